#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box by its centre and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  /// The empty box at the origin.
  constexpr Bounds() = default;
  /// A box from its centre and its full size (extents are half of it).
  constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  /// The minimum corner.
  constexpr Vector3 min() const { return center - extents; }
  /// The maximum corner.
  constexpr Vector3 max() const { return center + extents; }
  /// The full size.
  constexpr Vector3 size() const { return extents * 2.0f; }
  /// Makes the box span min..max.
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  /// True when point lies inside or on the surface.
  constexpr bool Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
  }
  /// Grows the box to include point.
  constexpr void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  /// Grows the box to include another box.
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  /// True when the boxes touch or overlap.
  constexpr bool Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
  }
  /// True when the ray hits the box; distance is then how far along the ray it enters (0 when
  /// the ray starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
};

/// Exact equality.
constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
/// Exact inequality.
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
