#pragma once

#include <string>

namespace engine {

/// A saved row that cannot be used (out of range for its kind, or refused by the game's own
/// check): it reads as absent, and it stays in the file until something is written over it.
struct SetAsideRow {
  std::string key;
  std::string reason;
};

}  // namespace engine
