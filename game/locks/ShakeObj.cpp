/*
 * Jitters an object by random offsets while a countdown runs, then restores it. ShakeCamera sets
 * the range, duration and flag, and Update does the rest. Offsets are added to the position kept
 * by Start, not to the current one, so they do not build up into a drift.
 */
#include "game/locks/ShakeObj.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

constexpr float kDefaultShakeTime = 0.3f;
constexpr float kDefaultFrameTime = 0.03f;

float Offset(float range) { return engine::Random::Range(-range, range); }

}  // namespace

void ShakeObj::DeclareFields(engine::Fields& f) {
  f.Add("shakeTime", &ShakeObj::shakeTime);
  f.Add("fps", &ShakeObj::fps);
  f.Add("shakeRange", &ShakeObj::shakeRange);
  f.Add("frameTime", &ShakeObj::frameTime);
  f.Add("isshakeCamera", &ShakeObj::isshakeCamera);
}

void ShakeObj::Start() { v_StartPos = transform()->position(); }

void ShakeObj::ShakeCamera(float timer, float rangex, float rangey, float rangez) {
  shakeRange = engine::Vector3{rangex, rangey, rangez};
  shakeTime = timer;
  isshakeCamera = true;
}

void ShakeObj::EndShakeCamera() { isshakeCamera = false; }

void ShakeObj::Update() {
  if (!isshakeCamera || shakeTime <= 0.0f) return;
  const float dt = engine::Time::deltaTime();
  shakeTime -= dt;
  if (shakeTime <= 0.0f) {
    transform()->SetPosition(v_StartPos);
    isshakeCamera = false;
    shakeTime = kDefaultShakeTime;
    // The default 0.03 exceeds the 0.02 s interval of 50 fps, so the next shake can move on its
    // first frame.
    frameTime = kDefaultFrameTime;
    return;
  }
  frameTime += dt;
  if (frameTime > 1.0f / fps) {
    frameTime = 0.0f;
    const engine::Vector3 offset{Offset(shakeRange.x), Offset(shakeRange.y), Offset(shakeRange.z)};
    transform()->SetPosition(v_StartPos + offset);
  }
}

}  // namespace game
