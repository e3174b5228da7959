#pragma once

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Application;
class GameObject;
class ScriptedInput;
enum class KeyCode;
}  // namespace engine

namespace engine::testing {

/// Boots the engine headless for a test: a fresh Application, a fake wall clock, a temporary
/// data folder holding an open preference store and analytics file (and read for remote settings
/// at each start, as the game reads its config folder), the shipped content,
/// captured log lines, a 1080 x 1920 screen and scripted input. Frames advance only when the
/// test steps them, each by an explicit delta, so every run is the same. Input calls queue
/// events that take effect at the next Step (Drag steps its own frames).
class Harness {
 public:
  /// The default frame delta: 60 frames per second.
  static constexpr double kFrame = 1.0 / 60.0;

  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  /// The engine under test.
  Application& app() { return *app_; }

  /// Runs one frame of dt seconds.
  void Step(double dt = kFrame);
  /// Runs count frames of dt seconds.
  void StepFrames(int count, double dt = kFrame);
  /// Runs frames of dt seconds until at least seconds have passed.
  void StepFor(double seconds, double dt = kFrame);
  /// Runs frames until the predicate holds (true) or timeout seconds pass (false).
  bool StepUntil(const std::function<bool()>& predicate, double timeout, double dt = kFrame);

  /// Sets the fake wall clock to a local date and time (UTC offset in seconds).
  void SetWallClock(int year, int month, int day, int hour, int minute, int second, int utcOffset = 0);
  /// Moves the fake wall clock.
  void AdvanceWallClock(double seconds);
  /// Quits the game as a player closing it would (every component hears OnApplicationQuit and the
  /// store is saved), then starts a fresh engine on the same data folder, wall clock and screen,
  /// as the next start of the process does; the wall clock moves on by closedSeconds in between.
  /// Nothing of the old run's scenes survives.
  void Restart(double closedSeconds = 0);
  /// Reports a focus change; components receive it in the next frame.
  void SetFocus(bool hasFocus);

  /// The temporary data folder, removed when the harness ends.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// The active object at a path or of a name, or nullptr.
  GameObject* Find(std::string_view path) const;

  /// Every log line written since the harness started.
  const std::vector<std::string>& logLines() const { return logLines_; }
  /// True when some log line contains text.
  bool LogContains(std::string_view text) const;

  /// Work run in the input phase of every frame.
  void AddInputSource(std::function<void()> source);

  /// The scripted input source behind the calls below.
  ScriptedInput& input() { return *input_; }
  /// Presses the pointer (left mouse button, touch 0) at a screen point.
  void PointerDown(float x, float y);
  /// Moves the pointer.
  void PointerMove(float x, float y);
  /// Lifts the pointer.
  void PointerUp();
  /// Presses and lifts the pointer within one frame.
  void Tap(float x, float y);
  /// Drags the pointer along screen points: down at the first, moving over frames frames, up at
  /// the last; steps all those frames before it returns.
  void Drag(const std::vector<Vector2>& points, int frames);
  /// Makes exactly n fingers touch the screen at distinct points (0 lifts them).
  void Touches(int n);
  /// Presses a key (by code or name, e.g. "n", "escape").
  void PressKey(KeyCode key);
  void PressKey(std::string_view name);
  /// Releases a key.
  void ReleaseKey(KeyCode key);
  void ReleaseKey(std::string_view name);
  /// Presses and releases a key within one frame.
  void TapKey(KeyCode key);
  void TapKey(std::string_view name);

 private:
  std::unique_ptr<Application> app_;
  std::unique_ptr<ScriptedInput> input_;
  std::filesystem::path dataDir_;
  std::vector<std::string> logLines_;
  int logSink_ = 0;
};

}  // namespace engine::testing
