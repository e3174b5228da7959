#pragma once

#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Application;
class GameObject;
}  // namespace engine

namespace engine::testing {

/// Boots the engine headless for a test: a fresh Application, a fake wall clock, a temporary
/// data folder holding an open preference store and analytics file, the shipped content, and
/// captured log lines. Frames advance only when the test steps them, each by
/// an explicit delta, so every run is the same.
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

  /// Work run in the input phase of every frame (the input module's scripted source plugs in).
  void AddInputSource(std::function<void()> source);

 private:
  std::unique_ptr<Application> app_;
  std::filesystem::path dataDir_;
  std::vector<std::string> logLines_;
  int logSink_ = 0;
};

}  // namespace engine::testing
