/*
 * Plays the native side of the platform bridge for tests. Install puts a finder into NativeBridge
 * that answers the lookup of one class name with the new double; calls made through it are
 * recorded first and then answered from the scripted maps. The queries CallsOf, CountOf and
 * LastArgs filter that one record. SendCallback covers the opposite direction by sending a message
 * to KivApplication's object name.
 */
#include "tests/game/platform/RecordingNativeBridge.h"

#include "engine/core/MessageQueue.h"
#include "game/platform/KivApplication.h"
#include "game/platform/KivApplicationAndroidImp.h"

namespace game::testing {
namespace {

// Built on first use and shared by successive doubles, which is why Install has to empty it.
std::vector<std::string>& Lookups() {
  static std::vector<std::string> lookups;
  return lookups;
}

}  // namespace

std::shared_ptr<RecordingNativeBridge> RecordingNativeBridge::Install() {
  auto bridge = std::make_shared<RecordingNativeBridge>();
  Lookups().clear();
  // The finder outlives this function, so it holds the double weakly: once the test drops its
  // pointer, a lookup finds nothing instead of keeping the double alive.
  std::weak_ptr<RecordingNativeBridge> weak = bridge;
  NativeBridge::SetClassFinder([weak](std::string_view className) -> std::shared_ptr<NativeBridge> {
    // Noted before the name is checked, so failed lookups are listed too.
    Lookups().emplace_back(className);
    if (className != KivApplicationAndroidImp::kNativeClassName) return nullptr;
    return weak.lock();
  });
  return bridge;
}

void RecordingNativeBridge::Uninstall() { NativeBridge::SetClassFinder(nullptr); }

const std::vector<std::string>& RecordingNativeBridge::lookups() { return Lookups(); }

std::vector<RecordingNativeBridge::Call> RecordingNativeBridge::CallsOf(const std::string& method) const {
  std::vector<Call> found;
  for (const Call& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

int RecordingNativeBridge::CountOf(const std::string& method) const { return static_cast<int>(CallsOf(method).size()); }

std::vector<NativeArg> RecordingNativeBridge::LastArgs(const std::string& method) const {
  const std::vector<Call> found = CallsOf(method);
  return found.empty() ? std::vector<NativeArg>{} : found.back().args;
}

void RecordingNativeBridge::SendCallback(const std::string& name, const std::string& argument) {
  engine::MessageQueue::Instance().Send(KivApplication::kObjectName, name, argument);
}

void RecordingNativeBridge::CallStatic(const std::string& method, const std::vector<NativeArg>& args) {
  calls_.push_back({method, args, Result::None});
}

bool RecordingNativeBridge::CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) {
  calls_.push_back({method, args, Result::Bool});
  return AnswerOf(bools_, method, false);
}

int RecordingNativeBridge::CallStaticInt(const std::string& method, const std::vector<NativeArg>& args) {
  calls_.push_back({method, args, Result::Int});
  return AnswerOf(ints_, method, 0);
}

std::int64_t RecordingNativeBridge::CallStaticLong(const std::string& method, const std::vector<NativeArg>& args) {
  calls_.push_back({method, args, Result::Long});
  // The type is spelled out because the literal 0 is an int, which would clash with the map's
  // value type when T is deduced.
  return AnswerOf<std::int64_t>(longs_, method, 0);
}

std::optional<std::string> RecordingNativeBridge::CallStaticString(const std::string& method,
                                                                   const std::vector<NativeArg>& args) {
  calls_.push_back({method, args, Result::String});
  return AnswerOf<std::optional<std::string>>(strings_, method, std::nullopt);
}

}  // namespace game::testing
