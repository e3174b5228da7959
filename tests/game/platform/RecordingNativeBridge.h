#pragma once

#include "game/platform/NativeBridge.h"

#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Prints a native argument in test failure messages.
inline void PrintTo(const NativeArg& arg, std::ostream* out) { *out << arg.Describe(); }

}  // namespace game

namespace game::testing {

/// A stand-in for the native class: it records every static call with its typed arguments,
/// answers each call name as scripted (false, 0 or null until told otherwise), and sends the
/// native side's callback messages to the bridge's object, delivered in the next frame.
class RecordingNativeBridge : public NativeBridge {
 public:
  /// The kind of result a call asked for.
  enum class Result { None, Bool, Int, Long, String };
  /// One recorded call.
  struct Call {
    std::string method;
    std::vector<NativeArg> args;
    Result result = Result::None;
  };

  /// Makes a new double the native class "com.kivora.UBridge" for bridges created from now on
  /// (other class names find nothing).
  static std::shared_ptr<RecordingNativeBridge> Install();
  /// Leaves the platform without native classes.
  static void Uninstall();

  /// Every call so far, in order.
  const std::vector<Call>& calls() const { return calls_; }
  /// The calls of one method, in order.
  std::vector<Call> CallsOf(const std::string& method) const;
  /// How many times a method was called.
  int CountOf(const std::string& method) const;
  /// The arguments of the last call of a method; empty when it was never called.
  std::vector<NativeArg> LastArgs(const std::string& method) const;
  /// Forgets the recorded calls (the scripted answers stay).
  void ClearCalls() { calls_.clear(); }
  /// The class names bridges looked up.
  static const std::vector<std::string>& lookups();

  /// Scripts the answer of a method that returns a boolean.
  void AnswerBool(const std::string& method, bool value) { bools_[method] = value; }
  /// Scripts the answer of a method that returns an int.
  void AnswerInt(const std::string& method, int value) { ints_[method] = value; }
  /// Scripts the answer of a method that returns a long.
  void AnswerLong(const std::string& method, std::int64_t value) { longs_[method] = value; }
  /// Scripts the answer of a method that returns a string (nullopt: null).
  void AnswerString(const std::string& method, std::optional<std::string> value) { strings_[method] = std::move(value); }

  /// Queues a native callback message to "__kivapplication__"; it arrives in the next frame's
  /// message phase.
  static void SendCallback(const std::string& name, const std::string& argument = "");

  /// Each call is recorded, then answered as scripted.
  void CallStatic(const std::string& method, const std::vector<NativeArg>& args) override;
  bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) override;
  int CallStaticInt(const std::string& method, const std::vector<NativeArg>& args) override;
  std::int64_t CallStaticLong(const std::string& method, const std::vector<NativeArg>& args) override;
  std::optional<std::string> CallStaticString(const std::string& method, const std::vector<NativeArg>& args) override;

 private:
  template <class T>
  static T AnswerOf(const std::map<std::string, T>& answers, const std::string& method, T fallback) {
    const auto found = answers.find(method);
    return found == answers.end() ? fallback : found->second;
  }

  std::vector<Call> calls_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::int64_t> longs_;
  std::map<std::string, std::optional<std::string>> strings_;
};

}  // namespace game::testing
