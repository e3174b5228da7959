#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One particle of a ParticleSystem, in the system's simulation space. Code may read and
/// rewrite particles (GetParticles / SetParticles) to steer them.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 1.0f;
  /// Seconds left to live; the particle dies when it reaches 0.
  float remainingLifetime = 1.0f;
  float startSize = 1.0f;
  /// The size now (start size times size over lifetime).
  float size = 1.0f;
  Color startColor = Color::white();
  /// The colour now (start colour times colour over lifetime).
  Color color = Color::white();
  /// Rotation about the view axis, in degrees.
  float rotation = 0.0f;

  /// Share of its life gone, 0 at birth and 1 at death.
  float normalizedAge() const {
    return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f;
  }
};

}  // namespace engine
