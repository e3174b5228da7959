#pragma once

#include <string>
#include <vector>

namespace soundgen {

/// A row of the sound table as the generator needs it.
struct SoundRow {
  std::string key;       ///< The sound's key (field 0).
  std::string clipPath;  ///< Resource path of its clip, "Sounds/<Key>" (field 1).
};

/// The rows of the sound table's text: rows separated by "%-%", fields by "%^%". Throws
/// std::runtime_error naming the row when a row has no clip path.
std::vector<SoundRow> ParseSoundTable(const std::string& text);

}  // namespace soundgen
