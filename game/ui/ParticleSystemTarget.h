#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Particle.h"
#include "engine/scene/ParticleSystem.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace game {

/// Steers the particles of the particle system on its object to a target: each particle in the
/// last f_Time seconds of its life is pulled ever harder toward the target, and a sound marks
/// the arrivals.
class ParticleSystemTarget : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Starts a burst of count particles at start (world) flying to end.
  void Play(const engine::Vector3& start, engine::Transform* end, int count);

  void Awake() override;
  void LateUpdate() override;

  /// Remaining-lifetime threshold (seconds) below which a particle is pulled to the target.
  float f_Time = 0.8f;
  /// Pull factor.
  float Speed = 1;
  /// Exponent of the pull curve.
  float SpeedSmoothness = 1;
  /// Where the particles go.
  engine::Ref<engine::Transform> Target;
  /// Plays a sound as particles arrive.
  bool needFinishSound = false;
  /// Countdown to the arrival sound.
  float finishSoundPlayTime = 999;
  /// The particle system steered (the one on this object when not set).
  engine::Ref<engine::ParticleSystem> currentParticleSystem;
  /// The picture particles are drawn with, cut out of its atlas into the system's texture when
  /// the mover wakes; none keeps the system's own texture.
  std::shared_ptr<engine::Sprite> sp_Particle;

 private:
  engine::Vector3 TargetPoint() const;
  void Pull(const engine::Vector3& point);
  void PlayArrivalSound();

  std::vector<engine::Particle> particles_;
};

}  // namespace game
