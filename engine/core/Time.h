#pragma once

#include <cstdint>

namespace engine {

/// Game time of the running engine. Scaled values stand still at time scale 0; unscaled ones do not.
class Time {
 public:
  /// Scaled seconds since start, at the beginning of this frame.
  static float time() { return static_cast<float>(state().time); }
  /// Scaled seconds since start, in double precision.
  static double timeAsDouble() { return state().time; }
  /// Scaled seconds of this frame; the fixed step while fixed updates run.
  static float deltaTime() { return static_cast<float>(state().inFixedStep ? state().fixedDeltaTime : state().deltaTime); }
  /// Unscaled seconds since start.
  static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
  /// Unscaled seconds of this frame.
  static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
  /// The factor from real to game time.
  static float timeScale() { return static_cast<float>(state().timeScale); }
  /// Sets the factor from real to game time (0 freezes game time); negative values are taken as 0.
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0.0 : scale; }
  /// Game seconds between fixed updates.
  static float fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
  /// Sets the game seconds between fixed updates.
  static void SetFixedDeltaTime(float seconds) { state().fixedDeltaTime = seconds; }
  /// Game time of the fixed step being run (or the last one).
  static float fixedTime() { return static_cast<float>(state().fixedTime); }
  /// Frames begun since start.
  static std::int64_t frameCount() { return state().frameCount; }
  /// Real seconds since start (the sum of the frames' real deltas; fakeable in headless runs).
  static float realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
  /// True while fixed updates run.
  static bool inFixedTimeStep() { return state().inFixedStep; }

  /// The mutable state, driven by the frame loop.
  struct State {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  /// The state of the running engine.
  static State& state();
  /// Starts a frame of dt real seconds.
  static void BeginFrame(double dt);
  /// Back to the values of a fresh start.
  static void Reset();
};

}  // namespace engine
