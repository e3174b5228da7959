#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/scene/RaycastHit.h"

namespace engine {

/// Base of the shapes that ray casts hit. A collider counts while it is enabled and its object
/// is active in the hierarchy; it follows its transform's world placement, rotation and scale
/// included. Subclasses that override OnEnable or OnDisable call these versions too.
class Collider : public Component {
 public:
  /// A trigger marks an area rather than a solid; ray casts hit triggers too.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  /// The world-space box around the collider.
  virtual Bounds bounds() const = 0;
  /// Casts a ray against this collider alone (whatever its layer or state); a ray that starts
  /// inside the shape does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

  void OnEnable() override;
  void OnDisable() override;

  /// The serialised fields.
  static void DeclareFields(Fields& f) { f.Add("isTrigger", &Collider::isTrigger_); }

 protected:
  /// Where a ray with a unit direction first enters the shape from outside: the distance along
  /// the ray and the world normal there; false when it misses or starts inside.
  virtual bool Intersect(const Ray& ray, float& distance, Vector3& normal) const = 0;

 private:
  bool isTrigger_ = false;
};

}  // namespace engine
