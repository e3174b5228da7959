#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The turning treasure on a reward panel's stand.
class AwardStand {
 public:
  /// Seconds of one full turn.
  static constexpr float TurnSeconds = 5.0f;

  /// Takes the treasure model from the object pool under point, at local position zero, and turns
  /// it about its vertical axis forever (tweens tagged with the model); nullptr when the pool has
  /// no such model.
  static engine::GameObject* ShowModel(const std::string& awardModel, engine::Transform* point);
};

}  // namespace game
