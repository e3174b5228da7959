/*
 * Follows a point given in the target's own space, so the point turns with the target. Start jumps
 * to a first place and seeds mLastTargetPos; from then on LateUpdate works out the wanted place
 * every frame and eases or snaps to it. The position and the looked-at point are eased separately
 * by the same share, so the view turns softly as well.
 */
#include "game/exhibition/CameraMove.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

void CameraMove::DeclareFields(engine::Fields& f) {
  f.Add("Target", &CameraMove::Target)
      .Add("TargetOffset", &CameraMove::TargetOffset)
      .Add("Height", &CameraMove::Height)
      .Add("MinHeight", &CameraMove::MinHeight)
      .Add("MaxHeight", &CameraMove::MaxHeight)
      .Add("Distance", &CameraMove::Distance)
      .Add("MinDistance", &CameraMove::MinDistance)
      .Add("MaxDistance", &CameraMove::MaxDistance)
      .Add("Angle", &CameraMove::Angle)
      .Add("OpenSmooth", &CameraMove::OpenSmooth)
      .Add("SmoothFactor", &CameraMove::SmoothFactor);
}

void CameraMove::Start() {
  if (Target) Reach();
}

engine::Vector3 CameraMove::FollowedPoint() const { return Target->localToWorldMatrix().MultiplyPoint3x4(TargetOffset); }

void CameraMove::Reach() {
  const engine::Vector3 p = FollowedPoint();
  const engine::Vector3 offset = engine::Quaternion::Euler(0, Angle, 0) * engine::Vector3(Distance, 0, 0);
  transform()->SetPosition(p + engine::Vector3(0, Height, 0) + offset);
  transform()->LookAt(p);
  // LateUpdate eases from this value, so it has to hold a real point before the first eased frame.
  mLastTargetPos = p;
}

void CameraMove::LateUpdate() {
  if (!Target) return;
  const engine::Vector3 p = FollowedPoint();
  // The clamped height stays local and Height keeps its value, whereas the clamped Distance is
  // written back.
  const float height = engine::Mathf::Clamp(Height, MinHeight, MaxHeight);
  Distance = engine::Mathf::Clamp(Distance, MinDistance, MaxDistance);
  const engine::Vector3 wanted =
      p + engine::Vector3(0, height, 0) + engine::Quaternion::Euler(0, Angle, 0) * engine::Vector3(0, 0, Distance);
  if (OpenSmooth) {
    // With SmoothFactor 1 and a frame of 0.02 s, 2% of the remaining way is covered, so the camera
    // slows as it gets near.
    const float t = engine::Time::deltaTime() * SmoothFactor;
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), wanted, t));
    mLastTargetPos = engine::Vector3::Lerp(mLastTargetPos, p, t);
  } else {
    transform()->SetPosition(wanted);
    mLastTargetPos = p;
  }
  transform()->LookAt(mLastTargetPos, engine::Vector3::up());
}

}  // namespace game
