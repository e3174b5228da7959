#include "game/ui/ParticleSystemTarget.h"

#include "game/sound/KivUtils.h"
#include "game/sound/SampleSound2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The particle system draws a whole texture per particle, so an atlas entry gets a texture of
// its own: the one loaded by the entry's path, which every flight shares, or a copy of its
// texels for a sprite made in code.
std::shared_ptr<engine::Texture2D> TextureOf(const engine::Sprite& sprite) {
  if (!sprite.path().empty() && engine::Resources::Locate(sprite.path(), typeid(engine::Texture2D))) {
    if (auto texture = engine::Resources::Load<engine::Texture2D>(sprite.path())) return texture;
  }
  return sprite.CopyTexels();
}

}  // namespace

void ParticleSystemTarget::DeclareFields(engine::Fields& f) {
  f.Add("f_Time", &ParticleSystemTarget::f_Time)
      .Add("Speed", &ParticleSystemTarget::Speed)
      .Add("SpeedSmoothness", &ParticleSystemTarget::SpeedSmoothness)
      .Add("Target", &ParticleSystemTarget::Target)
      .Add("needFinishSound", &ParticleSystemTarget::needFinishSound)
      .Add("finishSoundPlayTime", &ParticleSystemTarget::finishSoundPlayTime)
      .Add("currentParticleSystem", &ParticleSystemTarget::currentParticleSystem)
      .Add("sp_Particle", &ParticleSystemTarget::sp_Particle);
}

void ParticleSystemTarget::Awake() {
  if (!currentParticleSystem) currentParticleSystem = GetComponent<engine::ParticleSystem>();
  if (currentParticleSystem && sp_Particle && sp_Particle->texture()) {
    currentParticleSystem->SetTexture(TextureOf(*sp_Particle));
  }
}

void ParticleSystemTarget::Play(const engine::Vector3& start, engine::Transform* end, int count) {
  engine::ParticleSystem* system = currentParticleSystem.get();
  if (system == nullptr) return;
  engine::Transform* placed = system->transform();
  placed->SetPosition(start);
  placed->SetLocalPosition(placed->localPosition() + engine::Vector3(0, 0, -700));
  system->SetMaxParticles(count);
  system->SetRateOverTime(static_cast<float>(count));
  system->SetPrewarm(true);
  Target = end;
  system->Play();
}

void ParticleSystemTarget::LateUpdate() {
  engine::ParticleSystem* system = currentParticleSystem.get();
  if (!Target || system == nullptr || !system->IsAlive()) return;
  if (needFinishSound && finishSoundPlayTime > 0) finishSoundPlayTime -= engine::Time::deltaTime();
  Pull(TargetPoint());
  if (needFinishSound && finishSoundPlayTime <= 0) PlayArrivalSound();
}

engine::Vector3 ParticleSystemTarget::TargetPoint() const {
  const engine::Vector3 world = Target->position();
  if (currentParticleSystem->simulationSpace() == engine::SimulationSpace::World) return world;
  // Local particles live in the system's own space, scale included, so the inverse placement
  // alone gives the point.
  return currentParticleSystem->transform()->InverseTransformPoint(world);
}

void ParticleSystemTarget::Pull(const engine::Vector3& point) {
  currentParticleSystem->GetParticles(particles_);
  for (engine::Particle& p : particles_) {
    if (p.remainingLifetime > f_Time) continue;
    const float pull = std::pow(f_Time - p.remainingLifetime, SpeedSmoothness) * Speed;
    p.position = engine::Vector3::Lerp(p.position, point, pull);
    finishSoundPlayTime = std::min(finishSoundPlayTime, p.remainingLifetime);
  }
  currentParticleSystem->SetParticles(particles_);
}

void ParticleSystemTarget::PlayArrivalSound() {
  // One throttle for every mover: many bursts arriving together make one sound.
  if (!KivUtils::CanClick("playSound", 0.05f)) return;
  finishSoundPlayTime = 999;
  SampleSound2D::PlayEffect("gold02");
}

}  // namespace game
