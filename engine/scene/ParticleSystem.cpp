/*
 * Simulates a particle effect on the CPU: particles are born from a steady rate and timed bursts,
 * moved under gravity, faded over their life and dropped when it ends. Update, Simulate and the
 * prewarm in Play all go through Advance, which moves the living first and then emits for the
 * stretch of the cycle that passed. Births end in EmitOne, where the particle cap is checked and
 * the shape gives place and direction. Two flags steer this: one says the effect is running, the
 * other that it still emits, so a finished effect runs on until its last particle is gone.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
// The texture type is the render module's; only its declaration (no GL) is used here.
#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPrewarmStep = 1.0f / 30.0f;

Vector3 RandomDirection() {
  // Rejection sampling keeps the directions uniform over the sphere.
  for (;;) {
    const Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    const float lengthSquared = v.sqrMagnitude();
    // Points outside the unit ball are redrawn, as the cube's corners would otherwise favour the
    // diagonals; points nearer than 0.01 to the centre are redrawn so that the division stays well
    // conditioned.
    if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) return v / std::sqrt(lengthSquared);
  }
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Values reach the members without passing a setter, so limits such as the smallest duration,
// burst interval and lifetime are applied where the values are used.
void ParticleSystem::DeclareFields(Fields& f) {
  f.Add("duration", &ParticleSystem::duration_)
      .Add("looping", &ParticleSystem::looping_)
      .Add("prewarm", &ParticleSystem::prewarm_)
      .Add("playOnAwake", &ParticleSystem::playOnAwake_)
      .Add("useUnscaledTime", &ParticleSystem::useUnscaledTime_)
      .AddEnum("simulationSpace", &ParticleSystem::simulationSpace_,
               {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}})
      .Add("maxParticles", &ParticleSystem::maxParticles_)
      .Add("startLifetime", &ParticleSystem::startLifetime_)
      .Add("startSpeed", &ParticleSystem::startSpeed_)
      .Add("startSize", &ParticleSystem::startSize_)
      .Add("startRotation", &ParticleSystem::startRotation_)
      .Add("startColor", &ParticleSystem::startColor_)
      .Add("gravityModifier", &ParticleSystem::gravityModifier_)
      .Add("rateOverTime", &ParticleSystem::rateOverTime_)
      .Add("bursts", &ParticleSystem::bursts_)
      .AddEnum("shape", &ParticleSystem::shape_,
               {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}})
      .Add("shapeAngle", &ParticleSystem::shapeAngle_)
      .Add("shapeRadius", &ParticleSystem::shapeRadius_)
      .Add("shapeBoxSize", &ParticleSystem::shapeBoxSize_)
      .Add("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled_)
      .Add("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
      .Add("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled_)
      .Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
      .Add("texture", &ParticleSystem::texture_)
      .Add("additive", &ParticleSystem::additive_);
}

void ParticleSystem::OnEnable() {
  Renderable::OnEnable();
  // Played at the first Update rather than here, so that code setting fields right after
  // AddComponent is heard.
  awakePlayPending_ = true;
}

void ParticleSystem::Update() {
  if (awakePlayPending_) {
    awakePlayPending_ = false;
    if (playOnAwake_ && !playing_) Play();
  }
  const float dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Particles left over after Stop, or made by Emit without Play, still age and move until they
  // die.
  if (dt > 0 && (playing_ || !particles_.empty())) Advance(dt);
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  if (!playing_) {
    time_ = 0;
    emitCarry_ = 0;
  }
  // Both flags must be set before the prewarm, because Advance emits only when they are.
  playing_ = true;
  emitting_ = true;
  if (prewarm_ && looping_) {
    // Runs one whole cycle in small steps, the last cut short to end at the duration, so the
    // effect appears already filled.
    for (float t = 0; t < duration_; t += kPrewarmStep) Advance(std::min(kPrewarmStep, duration_ - t));
  }
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds > 0) Advance(seconds);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
  particles_.clear();
  for (const Particle& p : particles) {
    if (particleCount() >= maxParticles_) break;
    // Size and colour are taken as given but recomputed from the start values at the next step, so
    // a lasting change has to go into startSize or startColor.
    if (p.remainingLifetime > 0) particles_.push_back(p);
  }
}

Matrix4x4 ParticleSystem::simulationToWorld() const {
  return simulationSpace_ == SimulationSpace::Local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
}

void ParticleSystem::SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }

void ParticleSystem::Advance(float seconds) {
  // Living particles move first; the ones born in this step start from their birthplace.
  StepParticles(seconds);
  if (playing_ && emitting_) {
    // The floor keeps the wrapping loop below finite, since each pass takes one length off the
    // remaining time.
    const float length = std::max(duration_, 1e-3f);
    float from = time_;
    float to = time_ + seconds;
    // Splits the step at the cycle's end. With a length of 1, a clock at 0.9 and a step of 0.25,
    // it emits for 0.9 to 1.0, wraps, emits for 0 to 0.15 and leaves the clock at 0.15.
    for (;;) {
      const float end = std::min(to, length);
      RunEmission(from, end);
      FireBursts(from, end);
      if (to < length) {
        time_ = to;
        break;
      }
      if (!looping_) {
        time_ = length;
        emitting_ = false;
        break;
      }
      from = 0;
      to -= length;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::RunEmission(float from, float to) {
  // The fraction is carried to the next step, so low rates work at any frame rate: 10 per second
  // over 0.25 s gives 2.5, which emits 2 and keeps 0.5.
  emitCarry_ += rateOverTime_ * (to - from);
  const int count = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= static_cast<float>(count);
  Emit(count);
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts_) {
    const float interval = std::max(burst.interval, 1e-3f);
    for (int k = 0; burst.cycles <= 0 || k < burst.cycles; ++k) {
      const float at = burst.time + interval * static_cast<float>(k);
      if (at >= to) break;
      // The window includes its start but not its end, so a burst on the border of two steps fires
      // once. With time 0.2 and interval 0.5, the window 0.6 to 0.75 fires only the repeat at 0.7.
      if (at >= from) Emit(burst.count);
    }
  }
}

void ParticleSystem::EmitOne() {
  if (particleCount() >= maxParticles_) return;
  Vector3 position;
  Vector3 direction = Vector3::forward();
  switch (shape_) {
    case ParticleShape::Cone: {
      // The square root spreads births evenly over the disc's area; a draw of 0.25 lands at half
      // the radius and leans by half the angle.
      const float spread = std::sqrt(Random::value());
      const float around = Random::Range(0.0f, 2.0f * Mathf::PI);
      const float tilt = shapeAngle_ * Mathf::Deg2Rad * spread;
      position = Vector3(std::cos(around), std::sin(around), 0) * (spread * shapeRadius_);
      direction = {std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt), std::cos(tilt)};
      break;
    }
    case ParticleShape::Sphere:
      direction = RandomDirection();
      // The cube root fills the ball evenly by volume: a draw of 0.125 lands at half the radius.
      position = direction * (shapeRadius_ * std::cbrt(Random::value()));
      break;
    case ParticleShape::Box:
      position = {Random::Range(-0.5f, 0.5f) * shapeBoxSize_.x, Random::Range(-0.5f, 0.5f) * shapeBoxSize_.y,
                  Random::Range(-0.5f, 0.5f) * shapeBoxSize_.z};
      break;
  }
  // World particles take the object's placement once, at birth, and stay behind when it moves;
  // local ones follow it through simulationToWorld.
  if (simulationSpace_ == SimulationSpace::World) {
    position = transform()->TransformPoint(position);
    direction = transform()->TransformDirection(direction);
  }
  Particle p;
  p.position = position;
  p.velocity = direction * startSpeed_.Pick();
  p.startLifetime = std::max(startLifetime_.Pick(), 1e-3f);
  p.remainingLifetime = p.startLifetime;
  p.startSize = startSize_.Pick();
  p.startColor = startColor_.Pick();
  p.rotation = startRotation_.Pick();
  ApplyOverLifetime(p);
  particles_.push_back(p);
}

void ParticleSystem::StepParticles(float seconds) {
  Vector3 gravity = Vector3::down() * (kGravity * gravityModifier_);
  // Gravity is turned into the object's space so that local particles still fall down in the world
  // when the object is tilted.
  if (simulationSpace_ == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.remainingLifetime -= seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    ApplyOverLifetime(p);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::ApplyOverLifetime(Particle& p) const {
  // A step can overshoot the end of life before the particle is erased, so the age is clamped to
  // 1.
  const float t = Mathf::Clamp01(p.normalizedAge());
  p.size = sizeOverLifetimeEnabled_ ? p.startSize * sizeOverLifetime_.Lerp(t) : p.startSize;
  p.color = colorOverLifetimeEnabled_ ? p.startColor * colorOverLifetime_.Lerp(t) : p.startColor;
}

}  // namespace engine
