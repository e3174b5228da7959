#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// A failure of the preference store, with the reason and the save file it concerns.
class PrefsError : public std::runtime_error {
 public:
  /// Why the store failed.
  enum class Reason {
    InUse,         ///< another running instance holds the save file
    Damaged,       ///< the file is corrupt or is not a preference store; it was left unchanged
    Inaccessible,  ///< the file cannot be opened, read or written (permissions, not a file, I/O)
    SaveFailed,    ///< committing the pending changes failed; they are still pending
    DiskFull,      ///< committing failed because the disk is full; the changes are still pending
  };

  /// Builds the error; the message names the path and explains the reason, with detail appended.
  PrefsError(Reason reason, std::filesystem::path path, const std::string& detail);

  /// Why the store failed.
  Reason reason() const { return reason_; }
  /// The save file concerned.
  const std::filesystem::path& path() const { return path_; }

 private:
  Reason reason_;
  std::filesystem::path path_;
};

}  // namespace engine
