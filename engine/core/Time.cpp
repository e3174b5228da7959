/*
 * Keeps one process-wide clock and advances it per frame: dt 0.02 at scale 0.5 adds 0.01 to time
 * but 0.02 to unscaledTime.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::state() {
  static State current;
  return current;
}

void Time::BeginFrame(double dt) {
  State& s = state();
  if (dt < 0) dt = 0;
  ++s.frameCount;
  s.unscaledDeltaTime = dt;
  s.unscaledTime += dt;
  s.deltaTime = dt * s.timeScale;
  s.time += s.deltaTime;
}

void Time::Reset() { state() = State{}; }

}  // namespace engine
