#include "game/ui/ParticleSystemTarget.h"

#include "game/sound/KivUtils.h"
#include "game/sound/SampleSound2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The particle system draws a whole texture per particle, so an atlas entry gets a texture of
// its own.
std::shared_ptr<engine::Texture2D> CutOut(const engine::Sprite& sprite) {
  const engine::Rect& rect = sprite.rect();
  const int x0 = static_cast<int>(std::lround(rect.x));
  const int y0 = static_cast<int>(std::lround(rect.y));
  const int width = std::max(1, static_cast<int>(std::lround(rect.width)));
  const int height = std::max(1, static_cast<int>(std::lround(rect.height)));
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, sprite.texture()->GetPixel(x0 + x, y0 + y));
  }
  texture->Apply();
  return texture;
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
    currentParticleSystem->SetTexture(CutOut(*sp_Particle));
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
