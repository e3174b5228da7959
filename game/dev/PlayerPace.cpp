#include "game/dev/PlayerPace.h"

#include "game/locks/LockClick.h"
#include "game/locks/LockCube.h"
#include "game/locks/LockDial.h"
#include "game/locks/LockPassword.h"
#include "game/locks/LockWire.h"

#include "engine/core/Random.h"

namespace game {

namespace {

/// Seconds a person takes to size up a lock before touching it, fewest and most.
struct Study {
  float low;
  float high;
};

// A dial or a wire is felt for rather than read, so the search for the target goes into the
// study time; a riddle wants reading and thinking; a path over cubes wants planning.
Study StudyOf(const LockControl& lock) {
  if (dynamic_cast<const LockDial*>(&lock) != nullptr) return {5.0f, 32.0f};
  if (dynamic_cast<const LockWire*>(&lock) != nullptr) return {6.0f, 36.0f};
  if (dynamic_cast<const LockPassword*>(&lock) != nullptr) return {5.0f, 40.0f};
  if (dynamic_cast<const LockCube*>(&lock) != nullptr) return {4.0f, 26.0f};
  if (dynamic_cast<const LockClick*>(&lock) != nullptr) return {0.3f, 1.0f};
  return {1.0f, 4.0f};
}

}  // namespace

std::optional<PlayerPace> PlayerPace::Named(std::string_view name) {
  if (name == "machine") return PlayerPace(Kind::Machine);
  if (name == "human") return PlayerPace(Kind::Human);
  return std::nullopt;
}

float PlayerPace::Between(float low, float high) { return engine::Random::Range(low, high); }

float PlayerPace::StudySeconds(const LockControl& lock) const {
  if (!Human()) return 0.0f;
  const Study study = StudyOf(lock);
  // The mean of two draws: most people take about the middle time, a few are very quick or slow.
  return (Between(study.low, study.high) + Between(study.low, study.high)) / 2.0f;
}

float PlayerPace::StepSeconds() const { return Human() ? Between(0.0f, 0.05f) : 0.0f; }

float PlayerPace::LiftSeconds() const { return Human() ? Between(0.3f, 1.2f) : 0.0f; }

float PlayerPace::TapSeconds() const { return Human() ? Between(0.4f, 1.5f) : 0.0f; }

}  // namespace game
