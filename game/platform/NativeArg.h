#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace game {

/// One argument of a call into the native side, with its native type: a string (or null), a
/// boolean, a 32-bit int, a 64-bit long or a 32-bit float.
class NativeArg {
 public:
  /// The value: nullopt in the string slot is the native null.
  using Value = std::variant<std::optional<std::string>, bool, int, std::int64_t, float>;

  /// A string argument.
  NativeArg(std::string text) : value_(std::optional<std::string>(std::move(text))) {}
  /// A string argument.
  NativeArg(const char* text) : value_(std::optional<std::string>(text ? std::string(text) : std::string())) {}
  /// A string argument that may be null.
  NativeArg(std::optional<std::string> text) : value_(std::move(text)) {}
  /// A boolean argument.
  NativeArg(bool flag) : value_(flag) {}
  /// A 32-bit int argument.
  NativeArg(int number) : value_(number) {}
  /// A 64-bit long argument.
  NativeArg(std::int64_t number) : value_(number) {}
  /// A 32-bit float argument.
  NativeArg(float number) : value_(number) {}

  /// The null string.
  static NativeArg Null() { return NativeArg(std::optional<std::string>()); }

  /// The typed value.
  const Value& value() const { return value_; }
  /// True for a string argument that is null.
  bool IsNull() const;
  /// A readable form for logs and test messages: "null", "\"text\"", "true", "7", "7L", "1.5f".
  std::string Describe() const;

  friend bool operator==(const NativeArg& a, const NativeArg& b) = default;

 private:
  Value value_;
};

}  // namespace game
