#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Transform;

/// How a rotation tween given in Euler angles turns.
enum class RotateMode {
  Fast,           ///< The shortest way to the end rotation.
  FastBeyond360,  ///< Each Euler angle runs from its current value to the given one, so 720 is two turns.
};

/// Tweens of a Transform's placement. Each one has the transform as its target: Tweens::Kill of
/// the transform cancels it, and it stops silently when the transform's object is destroyed.
class TransformTweens {
 public:
  /// Moves the world position to end.
  static TweenOf<Vector3> DoMove(Transform* transform, const Vector3& end, float duration);
  /// Moves the local position to end.
  static TweenOf<Vector3> DoLocalMove(Transform* transform, const Vector3& end, float duration);
  /// Turns the world rotation to Euler angles end (degrees).
  static Tween DoRotate(Transform* transform, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
  /// Turns the local rotation to Euler angles end (degrees).
  static Tween DoLocalRotate(Transform* transform, const Vector3& end, float duration,
                             RotateMode mode = RotateMode::Fast);
  /// Turns the world rotation to end.
  static TweenOf<Quaternion> DoRotateQuaternion(Transform* transform, const Quaternion& end, float duration);
  /// Turns the local rotation to end.
  static TweenOf<Quaternion> DoLocalRotateQuaternion(Transform* transform, const Quaternion& end, float duration);
  /// Turns the object to face a world point (forward towards it, up as close to up as it can be);
  /// the facing rotation is taken when the tween starts.
  static TweenOf<Quaternion> DoLookAt(Transform* transform, const Vector3& point, float duration,
                                      const Vector3& up = Vector3::up());
  /// Scales the local scale to end.
  static TweenOf<Vector3> DoScale(Transform* transform, const Vector3& end, float duration);
  /// Scales the local scale to (end, end, end).
  static TweenOf<Vector3> DoScale(Transform* transform, float end, float duration) {
    return DoScale(transform, Vector3(end, end, end), duration);
  }
  /// Moves the world position at even speed along straight lines through points, from where the
  /// object is when the tween starts; OnWaypointChange reports 0 at the start, then i on reaching
  /// points[i - 1]. Lines are straight, so resolution (the samples per segment of a curved path)
  /// does not change the motion; it is accepted so that callers can state it.
  static Tween DoPath(Transform* transform, std::vector<Vector3> points, float duration, int resolution = 10);
  /// DoPath with points in the parent's space.
  static Tween DoLocalPath(Transform* transform, std::vector<Vector3> points, float duration, int resolution = 10);
};

}  // namespace engine
