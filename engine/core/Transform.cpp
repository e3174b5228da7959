/*
 * Keeps the scene tree and turns local placement into world placement on demand. Local position,
 * rotation and scale are what is stored; the world setters convert through the parent and end in
 * the local setters. A change marks the subtree stale through MarkDirty, and matrices are rebuilt
 * when next read, ancestors first. Tree edits go through Siblings, which picks its list from
 * parent_ and the object's scene, so those two must agree with the list the transform is really
 * in.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// The list that orders this transform: the parent's children, or the scene's roots when there is
// no parent.
std::vector<Transform*>& Transform::Siblings() {
  return parent_ != nullptr ? parent_->children_ : gameObject()->scene()->roots_;
}

int Transform::GetSiblingIndex() const {
  // The cast is needed because Siblings is not const; the list is only read here.
  auto& siblings = const_cast<Transform*>(this)->Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // Clamped after the erase, so index counts places among the others: in A, B, C, moving A to 1
  // gives B, A, C, and moving it to 9 clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  OnSiblingIndexChanged();
}

// The size still counts this transform, so it is one past the last place; SetSiblingIndex clamps
// it.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // Takes one name per level and keeps the first child that matches, without going back: if two
  // children are called A and the second alone holds B, "A/B" finds nothing. An empty path gives
  // this transform itself, and "A/" gives the same as "A".
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    // A child is tested before its own subtree, and that subtree before the next sibling. This
    // transform's own name is not tested.
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

// Leaves parent_ as it was, so a caller that moves the transform must set it next.
void Transform::DetachFromParent() { std::erase(Siblings(), this); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses a parent inside this subtree, or this transform itself, since that would close the
  // tree into a loop.
  if (parent == parent_ || (parent != nullptr && parent->IsChildOf(this))) return;
  // The world values must be read while parent_ is still the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // Detaching comes first because Siblings finds the old list through the old parent_ and scene.
  // The push_back below needs both to be the new ones.
  DetachFromParent();
  parent_ = parent;
  Scene* target = parent != nullptr ? parent->gameObject()->scene() : gameObject()->scene();
  if (target != gameObject()->scene()) Scene::MoveSubtree(this, *target);
  Siblings().push_back(this);

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
    // Undoes the new parent's scale per axis: world scale 6 under a parent scale of 2 gives local
    // 3. An axis where the parent has 0 cannot be divided and takes the world value.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                          divide(worldScale.z, parentScale.z));
    // The scale was written directly, not through SetLocalScale, so the local matrix has to be
    // marked stale by hand.
    localDirty_ = true;
  }
  // Needed even when no local value changed, because the world matrix now depends on another
  // parent.
  MarkDirty();
  gameObject()->RefreshActive();
  OnParentChanged();
}

// A transform whose world matrix is stale has a stale subtree already (reading a matrix brings
// every ancestor up to date), so marking stops there: an animator that writes many parts of one
// figure after its root has moved marks each part once. The version grows on each switch to
// stale, so a cache that read the matrix after the last switch sees every later change.
void Transform::MarkDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  ++worldVersion_;
  for (Transform* child : children_) child->MarkDirty();
}

// Writing the value a transform already has changes nothing, so it leaves the cached matrices of
// the subtree alone: animators and layout write the same values frame after frame.
void Transform::LocalChanged() {
  localDirty_ = true;
  MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  LocalChanged();
  OnLocalPositionChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Normalized before the comparison, because the stored rotation is normalized too.
  const Quaternion normalized = rotation.normalized();
  if (normalized == localRotation_) return;
  localRotation_ = normalized;
  LocalChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  LocalChanged();
}

// The parts of a moving figure keep their local matrices: only the products with the parents'
// new matrices are made again.
void Transform::UpdateWorldMatrix() const {
  if (localDirty_) {
    local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  // The parent's getter refreshes its own matrix first, so a read climbs the chain as far as it is
  // stale. The parent stands on the left: a point goes through the local matrix first.
  localToWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local_ : local_;
  worldDirty_ = false;
  inverseKnown_ = false;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  // Read before inverseKnown_ is tested, since refreshing a stale matrix clears that flag.
  const Matrix4x4& toWorld = localToWorldMatrix();
  if (!inverseKnown_) {
    worldToLocal_ = toWorld.Inverse();
    inverseKnown_ = true;
  }
  return worldToLocal_;
}

Vector3 Transform::position() const {
  // The local position is a point in the parent's space, so this transform's own matrix need not
  // be rebuilt.
  return parent_ != nullptr ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ != nullptr ? parent_->worldToLocalMatrix().MultiplyPoint3x4(position) : position);
}

Quaternion Transform::rotation() const {
  // Multiplied up the chain rather than taken from the matrix, which keeps scale out of the
  // result.
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ != nullptr ? parent_->rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  // Multiplies axis by axis and ignores rotations between the levels, so it is inexact when a
  // rotated child sits under an unevenly scaled parent.
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::Rotate(const Vector3& eulerAngles, Space space) {
  const Quaternion delta = Quaternion::Euler(eulerAngles);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Translate(const Vector3& translation, Space space) {
  // TransformDirection leaves scale out, so a Self move of 2 covers 2 world units even on an
  // object scaled by 3.
  SetPosition(position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
