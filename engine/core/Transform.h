#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// Whether a rotation or translation is in the object's own axes or the world's.
enum class Space { Self, World };

/// Places an object in its scene: local position, rotation and scale relative to the parent, and
/// the ordered children that form the scene's tree.
class Transform : public Component {
 public:
  ~Transform() override;

  /// The parent, or nullptr for a root.
  Transform* parent() const { return parent_; }
  /// Moves under a new parent (nullptr: a root of its scene), keeping the world placement when
  /// worldPositionStays, else the local one. The object is appended as the last child.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  /// The children in sibling order.
  const std::vector<Transform*>& children() const { return children_; }
  /// Number of children.
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at index, or nullptr.
  Transform* GetChild(int index) const;
  /// Index among the parent's children (or the scene's roots).
  int GetSiblingIndex() const;
  /// Moves to index among the siblings (clamped).
  void SetSiblingIndex(int index);
  /// Moves to the end of the siblings (drawn last, on top).
  void SetAsLastSibling();
  /// Moves to the front of the siblings.
  void SetAsFirstSibling();
  /// The topmost ancestor.
  Transform* root();
  /// True when this is ancestor or this itself.
  bool IsChildOf(const Transform* ancestor) const;
  /// The descendant at a relative path "A/B/C" (inactive ones included), or nullptr.
  Transform* Find(std::string_view path) const;
  /// The first descendant named name, depth first (inactive ones included), or nullptr.
  Transform* FindDeep(std::string_view name) const;
  /// Calls visit on this transform and every descendant, depth first; visit returns false to
  /// skip a subtree.
  template <class Visit>
  void VisitSubtree(Visit&& visit) {
    if (!visit(this)) return;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->VisitSubtree(visit);
  }

  /// Position relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  /// Rotation relative to the parent.
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  /// Scale relative to the parent.
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  /// Local rotation as Euler angles in degrees, each in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

  /// Position in the world.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  /// Rotation in the world.
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  /// World rotation as Euler angles.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
  /// Approximate world scale.
  Vector3 lossyScale() const;
  /// The object's axes in the world.
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  /// Rotates by Euler angles, in the object's axes or the world's.
  void Rotate(const Vector3& eulerAngles, Space space = Space::Self);
  /// Rotates by angle degrees about an axis.
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  /// Moves by a distance, in the object's axes or the world's.
  void Translate(const Vector3& translation, Space space = Space::Self);
  /// Turns forward toward a world point, keeping up as close to worldUp as possible.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  /// Turns forward toward another transform.
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  /// Local point to world.
  Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
  /// World point to local.
  Vector3 InverseTransformPoint(const Vector3& point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
  /// Local direction to world (rotation only).
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  /// World direction to local (rotation only).
  Vector3 InverseTransformDirection(const Vector3& direction) const { return rotation().Inverse() * direction; }
  /// Local vector to world (rotation and scale).
  Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
  /// Matrix from local to world space.
  const Matrix4x4& localToWorldMatrix() const {
    if (worldDirty_) UpdateWorldMatrix();
    return localToWorld_;
  }
  /// Matrix from world to local space.
  Matrix4x4 worldToLocalMatrix() const;
  /// A count that grows whenever the world placement may have changed (this transform's or an
  /// ancestor's local values, or the parent). Caches of world values read localToWorldMatrix()
  /// and then this count, and stay valid while it holds.
  std::uint32_t worldVersion() const { return worldVersion_; }

 protected:
  /// Called after the parent changed.
  virtual void OnParentChanged() {}
  /// Called after the local position changed.
  virtual void OnLocalPositionChanged() {}
  /// Called after the place among the siblings was set.
  virtual void OnSiblingIndexChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Destroyer;

  void MarkDirty();
  void LocalChanged();
  void UpdateWorldMatrix() const;
  void DetachFromParent();
  std::vector<Transform*>& Siblings();

  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // Cached matrices: the local one until a local value changes, the world one (and its inverse,
  // once asked for) until this transform or an ancestor changes.
  mutable Matrix4x4 local_;
  mutable Matrix4x4 localToWorld_;
  mutable Matrix4x4 worldToLocal_;
  mutable bool localDirty_ = true;
  mutable bool worldDirty_ = true;
  mutable bool inverseKnown_ = false;
  std::uint32_t worldVersion_ = 0;
};

}  // namespace engine
