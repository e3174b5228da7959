#pragma once

#include "engine/scene/Collider.h"

namespace engine {

/// A box in the object's local space, by its centre and full size; it turns and stretches with
/// the transform.
class BoxCollider : public Collider {
 public:
  /// The box's centre in local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  /// The box's full size in local space.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) { size_ = size; }

  Bounds bounds() const override;

  /// The serialised fields.
  static void DeclareFields(Fields& f) {
    Collider::DeclareFields(f);
    f.Add("center", &BoxCollider::center_);
    f.Add("size", &BoxCollider::size_);
  }

 protected:
  bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

 private:
  Vector3 center_ = Vector3::zero();
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
