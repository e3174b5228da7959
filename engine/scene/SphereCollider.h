#pragma once

#include "engine/scene/Collider.h"

namespace engine {

/// A sphere by its centre in local space and its radius, scaled by the transform's largest
/// world scale axis (it stays round under uneven scale).
class SphereCollider : public Collider {
 public:
  /// The centre in local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  /// The radius before scaling.
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  /// The world centre.
  Vector3 worldCenter() const;
  /// The world radius.
  float worldRadius() const;

  Bounds bounds() const override;

  /// The serialised fields.
  static void DeclareFields(Fields& f) {
    Collider::DeclareFields(f);
    f.Add("center", &SphereCollider::center_);
    f.Add("radius", &SphereCollider::radius_);
  }

 protected:
  bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

 private:
  Vector3 center_ = Vector3::zero();
  float radius_ = 0.5f;
};

}  // namespace engine
