/*
 * Translates between key codes and their text names through one table indexed by the numeric value
 * of KeyCode. The table is built on first use and then serves both directions: a code indexes it
 * directly, while a name is found by a linear search. Letters, digits and function keys are filled
 * by counting up from the first code of each run, so those enumerators must stay contiguous and in
 * order.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

KeyCode Offset(KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); }

std::array<std::string, kKeyCount> BuildNames() {
  // Slots start empty and None stays so; a code added to KeyCode without an entry here would have
  // an empty name too.
  std::array<std::string, kKeyCount> names;
  auto set = [&](KeyCode key, std::string name) { names[static_cast<int>(key)] = std::move(name); };
  for (int i = 0; i < 26; ++i) set(Offset(KeyCode::A, i), std::string(1, static_cast<char>('a' + i)));
  // Brackets keep the keypad apart from the main row: "7" is Alpha7, "[7]" is Keypad7.
  for (int i = 0; i < 10; ++i) {
    set(Offset(KeyCode::Alpha0, i), std::string(1, static_cast<char>('0' + i)));
    set(Offset(KeyCode::Keypad0, i), "[" + std::string(1, static_cast<char>('0' + i)) + "]");
  }
  for (int i = 0; i < 15; ++i) set(Offset(KeyCode::F1, i), "f" + std::to_string(i + 1));
  const std::pair<KeyCode, const char*> others[] = {
      {KeyCode::Escape, "escape"},        {KeyCode::Space, "space"},
      {KeyCode::Return, "return"},        {KeyCode::Backspace, "backspace"},
      {KeyCode::Tab, "tab"},              {KeyCode::Delete, "delete"},
      {KeyCode::Insert, "insert"},        {KeyCode::Home, "home"},
      {KeyCode::End, "end"},              {KeyCode::PageUp, "page up"},
      {KeyCode::PageDown, "page down"},   {KeyCode::UpArrow, "up"},
      {KeyCode::DownArrow, "down"},       {KeyCode::LeftArrow, "left"},
      {KeyCode::RightArrow, "right"},     {KeyCode::LeftShift, "left shift"},
      {KeyCode::RightShift, "right shift"}, {KeyCode::LeftControl, "left ctrl"},
      {KeyCode::RightControl, "right ctrl"}, {KeyCode::LeftAlt, "left alt"},
      {KeyCode::RightAlt, "right alt"},   {KeyCode::LeftCommand, "left cmd"},
      {KeyCode::RightCommand, "right cmd"}, {KeyCode::KeypadPlus, "[+]"},
      {KeyCode::KeypadMinus, "[-]"},      {KeyCode::KeypadMultiply, "[*]"},
      {KeyCode::KeypadDivide, "[/]"},     {KeyCode::KeypadPeriod, "[.]"},
      {KeyCode::KeypadEnter, "enter"},    {KeyCode::Minus, "-"},
      {KeyCode::Equals, "="},             {KeyCode::LeftBracket, "["},
      {KeyCode::RightBracket, "]"},       {KeyCode::Backslash, "\\"},
      {KeyCode::Semicolon, ";"},          {KeyCode::Quote, "'"},
      {KeyCode::Comma, ","},              {KeyCode::Period, "."},
      {KeyCode::Slash, "/"},              {KeyCode::BackQuote, "`"},
  };
  for (const auto& [key, name] : others) set(key, name);
  return names;
}

const std::array<std::string, kKeyCount>& Names() {
  // A function-local static is initialised once, on the first call, so lookups made during static
  // initialisation elsewhere also find a filled table.
  static const std::array<std::string, kKeyCount> names = BuildNames();
  return names;
}

}  // namespace

KeyCode KeyNames::FromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a signed char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto& names = Names();
  // Starts past None, so an empty input does not match its empty slot.
  for (int i = 1; i < kKeyCount; ++i) {
    if (names[i] == lower) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

std::string KeyNames::Name(KeyCode key) {
  const int index = static_cast<int>(key);
  // None and Count lie just outside the range; this also keeps a stray cast value from indexing
  // beyond the array.
  if (index <= 0 || index >= kKeyCount) return {};
  return Names()[index];
}

}  // namespace engine
