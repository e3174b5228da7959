#pragma once

#include <functional>
#include <vector>

namespace icongen {

/// A point or offset in sprite pixels; y grows downwards, as in the image.
struct Vec2 {
  float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }

/// A shape as a signed distance in pixels: negative inside, positive outside, about 1 per pixel
/// near the edge, which is what the painter's antialiasing relies on.
using Shape = std::function<float(Vec2)>;

/// Disc of radius r around c.
Shape Circle(Vec2 c, float r);
/// Ellipse with half-axes rx, ry around c (distance approximate away from the edge).
Shape Ellipse(Vec2 c, float rx, float ry);
/// Rectangle centred at c with half extents `half`, corners rounded by radius.
Shape RoundBox(Vec2 c, Vec2 half, float radius);
/// Stroke of half width hw along the segment a-b, with round caps.
Shape Segment(Vec2 a, Vec2 b, float hw);
/// Stroke of half width hw along an open polyline, with round joins and caps.
Shape Polyline(std::vector<Vec2> points, float hw);
/// Closed polygon (any winding, may be concave).
Shape Polygon(std::vector<Vec2> points);
/// Regular star with n points: outer radius r, inner radius r * inner, first point straight up.
Shape Star(Vec2 c, float r, int n, float inner);
/// Ring of radius r and half width hw around c.
Shape Ring(Vec2 c, float r, float hw);

/// Points on a circular arc from angle a0 to a1 (radians, 0 = +x, positive turns towards +y).
std::vector<Vec2> ArcPoints(Vec2 c, float r, float a0, float a1, int steps);

/// Inside either shape.
Shape Union(Shape a, Shape b);
/// Inside a and outside b.
Shape Subtract(Shape a, Shape b);
/// Inside both shapes.
Shape Intersect(Shape a, Shape b);
/// The shape grown outwards by amount (negative shrinks it).
Shape Grown(Shape a, float amount);
/// The shape moved by offset.
Shape Moved(Shape a, Vec2 offset);
/// The shape turned by angle (radians) around pivot.
Shape Rotated(Shape a, Vec2 pivot, float angle);

}  // namespace icongen
