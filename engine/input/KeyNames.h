#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>

namespace engine {

/// The names keys go by in code and content: "a".."z", "0".."9", "f1".."f15", "escape",
/// "space", "return", "backspace", "tab", "delete", "insert", "home", "end", "page up",
/// "page down", "up", "down", "left", "right", "left shift", "right shift", "left ctrl",
/// "right ctrl", "left alt", "right alt", "left cmd", "right cmd", "[0]".."[9]", "[+]", "[-]",
/// "[*]", "[/]", "[.]", "enter" (the keypad's), "-", "=", "[", "]", "\\", ";", "'", ",", ".",
/// "/", "`".
class KeyNames {
 public:
  /// The key of a name (letters in any case), or KeyCode::None for an unknown name.
  static KeyCode FromName(std::string_view name);
  /// The name of a key; empty for None and Count.
  static std::string Name(KeyCode key);
};

}  // namespace engine
