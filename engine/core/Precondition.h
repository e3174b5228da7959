#pragma once

#include <fmt/core.h>

#include <string>

namespace engine {

/// Precondition checks: the one way the engine and the game meet a fault of the program's own
/// code (a caller breaking a documented precondition, an object wired wrongly by code). Bytes from
/// outside never reach a check; they are input, reported with their file and field.
///
/// A failed check logs "file:line: check failed: <condition>; <what to do>" as an error and the
/// function returns, with a fallback where it returns a value. In fatal mode (every test program,
/// and the game run with --dev) the program stops at the failed check instead, so that the fault is
/// met where it is made. The macros below are the checks:
///
///     ENGINE_CHECK(layer >= 0 && layer < 32, "name layers 0-31, not {}", layer);
///     ENGINE_CHECK_OR(store != nullptr, defaultValue, "call PlayerPrefs::Open first");
///     ENGINE_VERIFY(object != nullptr, "test the Ref before dereferencing it");
///
/// ENGINE_VERIFY is for the misuse after which no return is sound (a reference to give back, an
/// engine that would be corrupted): it stops the program in every mode.
class Precondition {
 public:
  /// Whether a failed check stops the program.
  static bool Fatal();
  /// Sets whether a failed check stops the program; returns the previous setting.
  static bool SetFatal(bool fatal);

  /// Reports a failed check: logs it, and stops the program in fatal mode.
  static void Failed(const char* file, int line, const char* condition, const std::string& advice);
  /// Reports a failed check and stops the program whatever the mode.
  [[noreturn]] static void Stop(const char* file, int line, const char* condition, const std::string& advice);
  /// The line a failed check reports, with the file's path from the repository root.
  static std::string Message(const char* file, int line, const char* condition, const std::string& advice);

  /// Holds a mode for its lifetime (a test of what a release build does with a failed check).
  class ModeScope {
   public:
    explicit ModeScope(bool fatal) : previous_(SetFatal(fatal)) {}
    ~ModeScope() { SetFatal(previous_); }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

   private:
    bool previous_;
  };
};

}  // namespace engine

/// Returns from a function without a result when condition fails, after reporting it; the rest of
/// the arguments format what the caller should do.
#define ENGINE_CHECK(condition, ...)                                                     \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      ::engine::Precondition::Failed(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)); \
      return;                                                                             \
    }                                                                                     \
  } while (false)

/// Returns fallback when condition fails, after reporting it.
#define ENGINE_CHECK_OR(condition, fallback, ...)                                        \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      ::engine::Precondition::Failed(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)); \
      return fallback;                                                                    \
    }                                                                                     \
  } while (false)

/// Stops the program when condition fails, in every mode.
#define ENGINE_VERIFY(condition, ...)                                                  \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      ::engine::Precondition::Stop(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)); \
    }                                                                                   \
  } while (false)
