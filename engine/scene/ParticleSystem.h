#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Particle.h"
#include "engine/scene/Range.h"
#include "engine/scene/Renderable.h"

#include <memory>
#include <vector>

namespace engine {

class Texture2D;

/// The volume new particles start in, moving outwards.
enum class ParticleShape {
  Cone,    ///< From a disc of the shape radius, spreading by the shape angle around +z.
  Sphere,  ///< From inside a sphere of the shape radius, in every direction.
  Box,     ///< From inside a box of the shape size, along +z.
};

/// Where particles live once emitted.
enum class SimulationSpace {
  Local,  ///< In the object's space: they move with it.
  World,  ///< In the world: they stay where they were emitted when the object moves.
};

/// A number of particles emitted at once, at a time of each cycle of the system.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  int cycles = 1;          ///< How many times it fires (0: every interval, forever).
  float interval = 0.01f;  ///< Seconds between its cycles.

  static void DeclareFields(Fields& f) {
    f.Add("time", &ParticleBurst::time)
        .Add("count", &ParticleBurst::count)
        .Add("cycles", &ParticleBurst::cycles)
        .Add("interval", &ParticleBurst::interval);
  }
};

/// Emits, moves and ages particles, drawn as camera-facing quads. Emission runs over the
/// duration (again and again when looping) at a rate per second plus bursts, up to a maximum
/// count. Each particle gets a lifetime, speed, size, rotation and colour picked from ranges;
/// gravity pulls it, and colour and size may change from a start key to an end key over its
/// life. It simulates in Update on game time (frozen at time scale 0) or on unscaled time.
class ParticleSystem : public Renderable {
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  static void DeclareFields(Fields& f);
  RenderableKind kind() const override { return RenderableKind::Particles; }

  /// Starts (or restarts, when stopped) emitting; a prewarmed looping system starts full.
  void Play();
  /// Stops emitting; living particles play out unless clear is set.
  void Stop(bool clear = false);
  /// Removes every particle.
  void Clear();
  /// Emits count particles now, whether playing or not.
  void Emit(int count);
  /// Advances the system by seconds (Update does this every frame).
  void Simulate(float seconds);

  /// True from Play until emission has ended and the last particle died (or Stop).
  bool isPlaying() const { return playing_; }
  /// True while the system would emit.
  bool isEmitting() const { return playing_ && emitting_; }
  /// True while it emits or particles live.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  /// The living particles.
  const std::vector<Particle>& particles() const { return particles_; }
  /// Number of living particles.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Copies the living particles into out; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  /// Replaces the living particles (beyond the maximum count are dropped, dead ones skipped).
  void SetParticles(const std::vector<Particle>& particles);
  /// From the simulation space to the world (the identity for world simulation).
  Matrix4x4 simulationToWorld() const;

  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  bool prewarm() const { return prewarm_; }
  void SetPrewarm(bool prewarm) { prewarm_ = prewarm; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
  SimulationSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(SimulationSpace space) { simulationSpace_ = space; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count < 0 ? 0 : count; }

  const Range<float>& startLifetime() const { return startLifetime_; }
  void SetStartLifetime(const Range<float>& seconds) { startLifetime_ = seconds; }
  const Range<float>& startSpeed() const { return startSpeed_; }
  void SetStartSpeed(const Range<float>& speed) { startSpeed_ = speed; }
  const Range<float>& startSize() const { return startSize_; }
  void SetStartSize(const Range<float>& size) { startSize_ = size; }
  const Range<float>& startRotation() const { return startRotation_; }
  void SetStartRotation(const Range<float>& degrees) { startRotation_ = degrees; }
  const Range<Color>& startColor() const { return startColor_; }
  void SetStartColor(const Range<Color>& color) { startColor_ = color; }
  /// Multiplies the world's gravity (9.81 down) pulling the particles.
  float gravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }

  /// Particles emitted per second while emitting.
  float rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float rate) { rateOverTime_ = rate; }
  const std::vector<ParticleBurst>& bursts() const { return bursts_; }
  void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }

  ParticleShape shape() const { return shape_; }
  void SetShape(ParticleShape shape) { shape_ = shape; }
  float shapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius; }
  const Vector3& shapeBoxSize() const { return shapeBoxSize_; }
  void SetShapeBoxSize(const Vector3& size) { shapeBoxSize_ = size; }

  /// Colour multiplier from birth (min) to death (max), when enabled.
  bool colorOverLifetimeEnabled() const { return colorOverLifetimeEnabled_; }
  const Range<Color>& colorOverLifetime() const { return colorOverLifetime_; }
  void SetColorOverLifetime(const Range<Color>& gradient) {
    colorOverLifetime_ = gradient;
    colorOverLifetimeEnabled_ = true;
  }
  /// Size multiplier from birth (min) to death (max), when enabled.
  bool sizeOverLifetimeEnabled() const { return sizeOverLifetimeEnabled_; }
  const Range<float>& sizeOverLifetime() const { return sizeOverLifetime_; }
  void SetSizeOverLifetime(const Range<float>& curve) {
    sizeOverLifetime_ = curve;
    sizeOverLifetimeEnabled_ = true;
  }

  /// The particles' sprite, or nullptr for the renderer's soft round dot.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture);
  /// Adds light instead of blending over (sparkles, glows).
  bool additive() const { return additive_; }
  void SetAdditive(bool additive) { additive_ = additive; }

  void OnEnable() override;
  void Update() override;

 private:
  void EmitOne();
  void RunEmission(float from, float to);
  void FireBursts(float from, float to);
  void Advance(float seconds);
  void StepParticles(float seconds);
  void ApplyOverLifetime(Particle& p) const;

  float duration_ = 5.0f;
  bool looping_ = true;
  bool prewarm_ = false;
  bool playOnAwake_ = true;
  bool useUnscaledTime_ = false;
  SimulationSpace simulationSpace_ = SimulationSpace::Local;
  int maxParticles_ = 1000;
  Range<float> startLifetime_{5.0f};
  Range<float> startSpeed_{5.0f};
  Range<float> startSize_{1.0f};
  Range<float> startRotation_{0.0f};
  Range<Color> startColor_{Color::white()};
  float gravityModifier_ = 0.0f;
  float rateOverTime_ = 10.0f;
  std::vector<ParticleBurst> bursts_;
  ParticleShape shape_ = ParticleShape::Cone;
  float shapeAngle_ = 25.0f;
  float shapeRadius_ = 1.0f;
  Vector3 shapeBoxSize_ = Vector3::one();
  bool colorOverLifetimeEnabled_ = false;
  Range<Color> colorOverLifetime_{Color::white(), Color(1, 1, 1, 0)};
  bool sizeOverLifetimeEnabled_ = false;
  Range<float> sizeOverLifetime_{1.0f, 0.0f};
  std::shared_ptr<Texture2D> texture_;
  bool additive_ = false;

  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;  ///< Fraction of a particle owed by the rate.
  bool playing_ = false;
  bool emitting_ = false;
  bool awakePlayPending_ = false;
};

}  // namespace engine
