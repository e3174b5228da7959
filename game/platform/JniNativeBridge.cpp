/*
 * Carries calls from C++ to static Java methods and posts messages from Java to the engine's
 * queue. Open finds a class, holds it by a global reference and registers the receiver; FinderOn
 * remembers what Open gave for each name. The typed calls all go through Call, which gets the
 * method id from MethodId and runs the method inside a local reference frame. Exceptions are
 * cleared where they arise, since few JNI functions may be called while one is pending.
 */
#include "game/platform/JniNativeBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MessageQueue.h"
#include "game/platform/JavaVirtualMachine.h"
#include "game/platform/ModifiedUtf8.h"

#include <jni.h>

#include <algorithm>
#include <variant>

namespace game {
namespace {

/// Local references a call may hold at once beyond its string arguments: the string answer, and
/// an exception with its class and text.
constexpr jint kSpareLocals = 4;

// A failed GetStringUTFChars leaves an exception pending; it is cleared here, so callers see the
// failure as nullopt, just like a null string.
std::optional<std::string> ToText(JNIEnv* env, jstring text) {
  if (text == nullptr) return std::nullopt;
  const char* bytes = env->GetStringUTFChars(text, nullptr);
  if (bytes == nullptr) {
    env->ExceptionClear();
    return std::nullopt;
  }
  std::string converted = ModifiedUtf8::ToUtf8(std::string_view(bytes, static_cast<std::size_t>(env->GetStringUTFLength(text))));
  env->ReleaseStringUTFChars(text, bytes);
  return converted;
}

/// The native method sendMessage(String object, String method, String message) of the Java
/// class: called on any Java thread, it posts the message for the engine's next message phase.
void JNICALL ReceiveMessage(JNIEnv* env, jclass /*javaClass*/, jstring object, jstring method, jstring message) {
  std::optional<std::string> target = ToText(env, object);
  std::optional<std::string> name = ToText(env, method);
  if (!target || !name) {
    engine::Log::Warning("a Java callback without a receiver or a message name was dropped");
    return;
  }
  engine::MessageQueue::Post(std::move(*target), std::move(*name), ToText(env, message).value_or(""));
}

void RegisterReceiver(JNIEnv* env, jclass javaClass, const std::string& className) {
  // The descriptor has to match ReceiveMessage's three strings and void result; the env and class
  // that JNI passes first are not part of it.
  const JNINativeMethod receiver{const_cast<char*>("sendMessage"),
                                 const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                 reinterpret_cast<void*>(&ReceiveMessage)};
  if (env->RegisterNatives(javaClass, &receiver, 1) == JNI_OK) return;
  env->ExceptionClear();
  engine::Log::Error("Java class {} declares no native sendMessage(String, String, String): its callbacks cannot reach "
                     "the game",
                     className);
}

/// The exception pending on env, cleared, as its toString text.
std::string TakeException(JNIEnv* env) {
  // There must be an exception pending on entry. It is cleared before the method lookup because
  // JNI forbids that call while one is pending; the local reference keeps the object usable.
  const jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  const jmethodID toString = env->GetMethodID(env->GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
  if (toString != nullptr) {
    const auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck()) return ToText(env, text).value_or("an exception");
  }
  // Reached when the lookup of toString failed or toString itself threw; either leaves a new
  // exception to clear.
  env->ExceptionClear();
  return "an exception";
}

}  // namespace

/// What a call answered: the raw value, and the converted text of a string result.
struct JniNativeBridge::Answer {
  // For a string result this holds a local reference that is dead once Call has popped its frame,
  // so the string leaves as text instead.
  jvalue value{};
  std::optional<std::string> text;
};

std::shared_ptr<JniNativeBridge> JniNativeBridge::Open(JavaVirtualMachine& machine, const std::string& className) {
  JNIEnv* env = machine.Env();
  if (env == nullptr) return nullptr;
  std::string jniName = className;
  // FindClass wants slashes: "com.kivora.UBridge" becomes "com/kivora/UBridge", the form the log
  // lines show too.
  std::replace(jniName.begin(), jniName.end(), '.', '/');
  const jclass local = env->FindClass(jniName.c_str());
  if (local == nullptr) {
    env->ExceptionClear();
    engine::Log::Error("Java class {} is not on the class path: its calls do nothing", jniName);
    return nullptr;
  }
  // A local reference is valid only on this thread and for a limited time; the global one can be
  // stored and used from other threads. The bridge built below owns it and deletes it in its
  // destructor.
  const auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  RegisterReceiver(env, global, jniName);
  return std::shared_ptr<JniNativeBridge>(new JniNativeBridge(machine, std::move(jniName), global));
}

NativeBridge::ClassFinder JniNativeBridge::FinderOn(JavaVirtualMachine& machine) {
  // Held through a shared_ptr so that copies of the finder use one table. The finder keeps only a
  // reference to machine, which must outlive it.
  struct Opened {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<JniNativeBridge>, std::less<>> classes;  ///< nullptr: missing.
  };
  return [&machine, opened = std::make_shared<Opened>()](std::string_view className) -> std::shared_ptr<NativeBridge> {
    // Held while Open runs, so two threads asking for one class cannot both open it. A nullptr
    // result is stored as well, and that class is not searched again.
    const std::lock_guard<std::mutex> guard(opened->lock);
    if (const auto found = opened->classes.find(className); found != opened->classes.end()) return found->second;
    std::shared_ptr<JniNativeBridge> bridge = Open(machine, std::string(className));
    opened->classes.emplace(std::string(className), bridge);
    return bridge;
  };
}

std::string JniNativeBridge::Signature(const std::vector<NativeArg>& args, const std::string& result) {
  struct Code {
    const char* operator()(const std::optional<std::string>&) const { return "Ljava/lang/String;"; }
    const char* operator()(bool) const { return "Z"; }
    const char* operator()(int) const { return "I"; }
    const char* operator()(std::int64_t) const { return "J"; }
    const char* operator()(float) const { return "F"; }
  };
  std::string signature = "(";
  for (const NativeArg& arg : args) signature += std::visit(Code{}, arg.value());
  return signature + ")" + result;
}

JniNativeBridge::JniNativeBridge(JavaVirtualMachine& machine, std::string className, _jclass* javaClass)
    : machine_(machine), className_(std::move(className)), class_(javaClass) {}

JniNativeBridge::~JniNativeBridge() {
  // The last owner may let go on another thread than the one that opened the class, so the env is
  // asked for here.
  if (JNIEnv* env = machine_.Env()) env->DeleteGlobalRef(class_);
}

void JniNativeBridge::CallStatic(const std::string& method, const std::vector<NativeArg>& args) {
  Call(method, args, Result::Void);
}

bool JniNativeBridge::CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) {
  return Call(method, args, Result::Bool).value.z == JNI_TRUE;
}

int JniNativeBridge::CallStaticInt(const std::string& method, const std::vector<NativeArg>& args) {
  return Call(method, args, Result::Int).value.i;
}

std::int64_t JniNativeBridge::CallStaticLong(const std::string& method, const std::vector<NativeArg>& args) {
  return Call(method, args, Result::Long).value.j;
}

std::optional<std::string> JniNativeBridge::CallStaticString(const std::string& method,
                                                             const std::vector<NativeArg>& args) {
  return Call(method, args, Result::String).text;
}

JniNativeBridge::Answer JniNativeBridge::Call(const std::string& method, const std::vector<NativeArg>& args,
                                              Result result) {
  // Both tables are indexed by Result, so their order must follow the enum: Int is 2, which gives
  // "I" and "0".
  static constexpr const char* kCodes[] = {"V", "Z", "I", "J", "Ljava/lang/String;"};
  static constexpr const char* kDefaults[] = {"nothing", "false", "0", "0", "null"};
  JNIEnv* env = machine_.Env();
  if (env == nullptr) return {};
  const std::string signature = Signature(args, kCodes[static_cast<int>(result)]);
  const jmethodID id = MethodId(method, signature);
  if (id == nullptr) return {};
  // The frame collects the local references made below; three arguments ask for room for 7. When
  // it cannot be made nothing was pushed, so this return needs no pop.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + kSpareLocals) != JNI_OK) {
    engine::Log::Error("Java call {}.{} dropped: {}", className_, method, TakeException(env));
    return {};
  }
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const auto* text = std::get_if<std::optional<std::string>>(&args[i].value())) {
      values[i].l = *text ? env->NewStringUTF(ModifiedUtf8::FromUtf8(**text).c_str()) : nullptr;
    } else if (const auto* flag = std::get_if<bool>(&args[i].value())) {
      values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
    } else if (const auto* number = std::get_if<int>(&args[i].value())) {
      values[i].i = *number;
    } else if (const auto* wide = std::get_if<std::int64_t>(&args[i].value())) {
      values[i].j = *wide;
    } else {
      values[i].f = std::get<float>(args[i].value());
    }
  }
  Answer answer;
  // Creating a string argument can fail and leave an exception pending. Java must not be entered
  // then, so the call is skipped and the failure is reported below like one thrown by the method.
  if (!env->ExceptionCheck()) {
    switch (result) {
      case Result::Void: env->CallStaticVoidMethodA(class_, id, values.data()); break;
      case Result::Bool: answer.value.z = env->CallStaticBooleanMethodA(class_, id, values.data()); break;
      case Result::Int: answer.value.i = env->CallStaticIntMethodA(class_, id, values.data()); break;
      case Result::Long: answer.value.j = env->CallStaticLongMethodA(class_, id, values.data()); break;
      case Result::String:
        answer.value.l = env->CallStaticObjectMethodA(class_, id, values.data());
        break;
    }
  }
  if (env->ExceptionCheck()) {
    engine::Log::Error("Java {}.{}{} threw {}; the call answers {}", className_, method, signature, TakeException(env),
                       kDefaults[static_cast<int>(result)]);
    answer = {};
  } else if (result == Result::String) {
    // Converted before the frame is popped, because the pop releases the Java string.
    answer.text = ToText(env, static_cast<jstring>(answer.value.l));
  }
  env->PopLocalFrame(nullptr);
  return answer;
}

// The signature is part of the key because Java methods can be overloaded: one name with "(I)V"
// and with "()V" makes two entries. Ids stay valid while the class is loaded, which the global
// reference ensures.
_jmethodID* JniNativeBridge::MethodId(const std::string& method, const std::string& signature) {
  const std::lock_guard<std::mutex> guard(methodsLock_);
  const auto key = std::make_pair(method, signature);
  if (const auto found = methods_.find(key); found != methods_.end()) return found->second;
  JNIEnv* env = machine_.Env();
  jmethodID id = env->GetStaticMethodID(class_, method.c_str(), signature.c_str());
  if (id == nullptr) {
    env->ExceptionClear();
    engine::Log::Error("Java class {} has no static method {}{}: its calls do nothing", className_, method, signature);
  }
  methods_.emplace(key, id);
  return id;
}

}  // namespace game
