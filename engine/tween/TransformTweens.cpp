/*
 * Builds tweens that read and write one placement property of a Transform. Single values go
 * through On, which pairs a getter and a setter with the generic Tween::To. Paths and DoLookAt
 * need a core of their own, so they fill in its duration and target and register it themselves.
 * The getters and setters hold the raw transform pointer, so binding the target is what stops them
 * from running after the object is destroyed.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"

#include <memory>
#include <utility>

namespace engine {
namespace {

// T is deduced from end alone, so the getter and setter of a call must work with that same type.
template <class T, class Getter, class Setter>
TweenOf<T> On(Transform* transform, Getter getter, Setter setter, const T& end, float duration) {
  TweenOf<T> tween = Tween::To<T>(std::move(getter), std::move(setter), end, duration);
  tween.SetTarget(transform);
  return tween;
}

Tween Path(Transform* transform, std::vector<Vector3> points, float duration, bool local) {
  auto core = std::make_shared<PathTween>(transform, std::move(points), local);
  // A negative duration becomes 0, and such a tween finishes a loop as soon as it advances past
  // its delay.
  core->duration_ = duration > 0.0f ? duration : 0.0f;
  core->target_ = transform->id();
  // The returned handle holds only a weak pointer, so an unregistered core would be freed when
  // this function returns.
  Tweens::Add(core);
  return Tween(core);
}

}  // namespace

TweenOf<Vector3> TransformTweens::DoMove(Transform* t, const Vector3& end, float duration) {
  return On(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

TweenOf<Vector3> TransformTweens::DoLocalMove(Transform* t, const Vector3& end, float duration) {
  return On(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

// Fast turns the angles into one rotation first, which loses whole turns: 720 degrees about an
// axis equals no turn at all. The other mode keeps the three angles as plain numbers, so the same
// end gives two full turns. The value type differs by mode, hence the untyped Tween as the result.
Tween TransformTweens::DoRotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return DoRotateQuaternion(t, Quaternion::Euler(end), duration);
  return On(t, [t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, end, duration);
}

// Same choice of mode as DoRotate, but on the rotation relative to the parent.
Tween TransformTweens::DoLocalRotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return DoLocalRotateQuaternion(t, Quaternion::Euler(end), duration);
  return On(t, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, end,
            duration);
}

TweenOf<Quaternion> TransformTweens::DoRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return On(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration);
}

TweenOf<Quaternion> TransformTweens::DoLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return On(t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration);
}

TweenOf<Quaternion> TransformTweens::DoLookAt(Transform* t, const Vector3& point, float duration,
                                              const Vector3& up) {
  // The current rotation is only a provisional end value; the function set below supplies the real
  // one when the tween begins.
  auto core = std::make_shared<ValueTween<Quaternion>>([t] { return t->rotation(); },
                                                       [t](Quaternion q) { t->SetRotation(q); }, t->rotation());
  // The point and the up vector are captured by copy because the function runs after this call has
  // returned.
  core->SetEndAtBegin([t, point, up] {
    const Vector3 direction = point - t->position();
    // An object standing on the point (closer than about 1e-6, as the limit applies to the squared
    // length) has no direction to face, so it keeps its rotation.
    return direction.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction, up) : t->rotation();
  });
  core->duration_ = duration > 0.0f ? duration : 0.0f;
  core->target_ = t->id();
  Tweens::Add(core);
  return TweenOf<Quaternion>(core);
}

TweenOf<Vector3> TransformTweens::DoScale(Transform* t, const Vector3& end, float duration) {
  return On(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween TransformTweens::DoPath(Transform* t, std::vector<Vector3> points, float duration, int /*resolution*/) {
  // The flag selects world space here and the parent's space in DoLocalPath; it covers both the
  // start that is read and the positions that are written.
  return Path(t, std::move(points), duration, false);
}

Tween TransformTweens::DoLocalPath(Transform* t, std::vector<Vector3> points, float duration, int /*resolution*/) {
  return Path(t, std::move(points), duration, true);
}

}  // namespace engine
