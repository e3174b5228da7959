#pragma once

#include "game/platform/NativeBridge.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class _jclass;
struct _jmethodID;

namespace game {

class JavaVirtualMachine;

/// A Java class reached through JNI: each static call builds its method's signature from the
/// kinds of its arguments and of its result, looks the method up once, converts strings to and
/// from the machine's modified UTF-8 and releases every local reference it made. A Java
/// exception is logged and cleared, and the call answers false, 0 or null; a missing method is
/// logged once and its calls do nothing. Calls may come from any thread. The class's native
/// method sendMessage(String object, String method, String message) is registered: whatever
/// thread Java calls it from, the message is posted to the engine, which delivers it between
/// frames.
class JniNativeBridge : public NativeBridge {
 public:
  /// The class by its qualified name ("com.kivora.UBridge"); nullptr, with one log line, when the
  /// machine has no such class.
  static std::shared_ptr<JniNativeBridge> Open(JavaVirtualMachine& machine, const std::string& className);
  /// A class finder for NativeBridge::SetClassFinder that opens each class on the machine once.
  static ClassFinder FinderOn(JavaVirtualMachine& machine);
  /// The JNI signature of a static method with these arguments and this result code ("V", "Z",
  /// "I", "J" or "Ljava/lang/String;"): ShowGifAds(int, int, int, float) is "(IIIF)V".
  static std::string Signature(const std::vector<NativeArg>& args, const std::string& result);

  ~JniNativeBridge() override;
  JniNativeBridge(const JniNativeBridge&) = delete;
  JniNativeBridge& operator=(const JniNativeBridge&) = delete;

  void CallStatic(const std::string& method, const std::vector<NativeArg>& args) override;
  bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) override;
  int CallStaticInt(const std::string& method, const std::vector<NativeArg>& args) override;
  std::int64_t CallStaticLong(const std::string& method, const std::vector<NativeArg>& args) override;
  std::optional<std::string> CallStaticString(const std::string& method, const std::vector<NativeArg>& args) override;

 private:
  enum class Result { Void, Bool, Int, Long, String };
  struct Answer;

  JniNativeBridge(JavaVirtualMachine& machine, std::string className, _jclass* javaClass);

  Answer Call(const std::string& method, const std::vector<NativeArg>& args, Result result);
  _jmethodID* MethodId(const std::string& method, const std::string& signature);

  JavaVirtualMachine& machine_;
  std::string className_;
  _jclass* class_;  ///< A global reference.
  std::mutex methodsLock_;
  std::map<std::pair<std::string, std::string>, _jmethodID*> methods_;  ///< nullptr: missing.
};

}  // namespace game
