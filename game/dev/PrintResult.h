#pragma once

#include <string>

namespace game {

/// Prints one of the autoplayer's result lines (a level won, what a hall visit gave) on the
/// console at once, and into the log.
void PrintResult(const std::string& line);

}  // namespace game
