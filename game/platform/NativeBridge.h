#pragma once

#include "game/platform/NativeArg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A native class reached by static calls by name: the door to the phone's own code. Each call
/// names the static method, passes its typed arguments in order and asks for one kind of result.
/// The native side answers asynchronously by sending named messages to a scene object.
class NativeBridge {
 public:
  /// Finds a native class by its qualified name; nullptr when the platform has no such class.
  using ClassFinder = std::function<std::shared_ptr<NativeBridge>(std::string_view className)>;

  virtual ~NativeBridge() = default;

  /// Calls a static method that returns nothing.
  virtual void CallStatic(const std::string& method, const std::vector<NativeArg>& args) = 0;
  /// Calls a static method that returns a boolean.
  virtual bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) = 0;
  /// Calls a static method that returns a 32-bit int.
  virtual int CallStaticInt(const std::string& method, const std::vector<NativeArg>& args) = 0;
  /// Calls a static method that returns a 64-bit long.
  virtual std::int64_t CallStaticLong(const std::string& method, const std::vector<NativeArg>& args) = 0;
  /// Calls a static method that returns a string; nullopt is the native null.
  virtual std::optional<std::string> CallStaticString(const std::string& method,
                                                      const std::vector<NativeArg>& args) = 0;

  /// Installs how native classes are found (the platform's glue, or a test double); an empty
  /// finder means the platform has no native classes.
  static void SetClassFinder(ClassFinder finder);
  /// The native class of that name, or nullptr.
  static std::shared_ptr<NativeBridge> FindClass(std::string_view className);
};

}  // namespace game
