/*
 * Builds shapes as functions from a point to a signed distance, negative inside. Primitives
 * capture their parameters by value, and the combinators keep the shapes passed in and wrap them,
 * so evaluating a nested shape calls down through its parts for each point. Union, Subtract and
 * Intersect use min and max, which keep the result from changing faster than its parts.
 */
#include "tools/icongen/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icongen {

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // The clamp keeps the nearest point between a and b; a zero-length segment is treated as the
  // point a.
  const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * h);
}

}  // namespace

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Length(p - c) - r; };
}

Shape Ellipse(Vec2 c, float rx, float ry) {
  return [=](Vec2 p) {
    const Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    const float k = Length(q);
    // The gradient below would divide by zero at the centre, where the nearest edge is the smaller
    // radius away.
    if (k == 0) return -std::min(rx, ry);
    // First-order correction by the gradient length keeps the edge about one unit per pixel.
    const Vec2 grad{q.x / (rx * k), q.y / (ry * k)};
    // For rx = ry = 10 and a point 15 from the centre, k is 1.5, the gradient length 0.1 and the
    // result 5.
    return (k - 1) / std::max(Length(grad), 1e-6f);
  };
}

Shape RoundBox(Vec2 c, Vec2 half, float radius) {
  return [=](Vec2 p) {
    // Measured from the box shrunk by radius: with half 20 and radius 5, a point 25 to the right
    // of the centre has q.x = 10 and distance 10 - 5 = 5.
    const Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Segment(Vec2 a, Vec2 b, float hw) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - hw; };
}

Shape Polyline(std::vector<Vec2> points, float hw) {
  return [points = std::move(points), hw](Vec2 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < points.size(); ++i) best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
    return best - hw;
  };
}

Shape Polygon(std::vector<Vec2> points) {
  return [points = std::move(points)](Vec2 p) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[i];
      const Vec2 b = points[j];
      best = std::min(best, SegmentDistance(p, a, b));
      // Each edge that a ray going right from p crosses flips inside. The first test rules out
      // horizontal edges, so b.y - a.y is not zero here.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Star(Vec2 c, float r, int n, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 2 * n; ++i) {
    // Starts straight up, as y grows downwards; n = 5 gives ten points 36 degrees apart, with the
    // tips at even i.
    const float angle = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * float(i) / float(n);
    const float radius = (i % 2 == 0) ? r : r * inner;
    points.push_back({c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)});
  }
  return Polygon(std::move(points));
}

Shape Ring(Vec2 c, float r, float hw) {
  return [=](Vec2 p) { return std::abs(Length(p - c) - r) - hw; };
}

std::vector<Vec2> ArcPoints(Vec2 c, float r, float a0, float a1, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    // Both ends are included, giving steps + 1 points; steps must be at least 1 because it
    // divides.
    const float angle = a0 + (a1 - a0) * float(i) / float(steps);
    points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  return points;
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Grown(Shape a, float amount) {
  return [a = std::move(a), amount](Vec2 p) { return a(p) - amount; };
}

Shape Moved(Shape a, Vec2 offset) {
  return [a = std::move(a), offset](Vec2 p) { return a(p - offset); };
}

Shape Rotated(Shape a, Vec2 pivot, float angle) {
  // The sampled point is turned back by the angle instead of turning the shape, so a positive
  // angle appears clockwise with y downwards.
  const float cs = std::cos(-angle);
  const float sn = std::sin(-angle);
  return [a = std::move(a), pivot, cs, sn](Vec2 p) {
    const Vec2 d = p - pivot;
    return a({pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs});
  };
}

}  // namespace icongen
