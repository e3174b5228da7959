#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned rectangle by its minimum corner and size (y up, like screen pixels).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  /// The empty rectangle at the origin.
  constexpr Rect() = default;
  /// A rectangle from its minimum corner and size.
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  /// A rectangle from its minimum corner and size.
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  /// The rectangle spanning xmin..xmax and ymin..ymax.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  /// Left edge.
  constexpr float xMin() const { return x; }
  /// Bottom edge.
  constexpr float yMin() const { return y; }
  /// Right edge.
  constexpr float xMax() const { return x + width; }
  /// Top edge.
  constexpr float yMax() const { return y + height; }
  /// The minimum corner.
  constexpr Vector2 position() const { return {x, y}; }
  /// Width and height.
  constexpr Vector2 size() const { return {width, height}; }
  /// The middle point.
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  /// True when point lies inside: minimum edges included, maximum edges excluded, so that
  /// rectangles tiling a plane claim every point exactly once.
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  /// True when the two rectangles share some area (touching edges do not count).
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
};

/// Exact equality.
constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
/// Exact inequality.
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
