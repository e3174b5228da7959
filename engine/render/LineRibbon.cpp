/*
 * Turns a polyline into a camera-facing strip: two vertices per point, offset sideways from it,
 * and two triangles per segment. Width, colour and the texture's u run along the line by length,
 * and the result is appended to whatever the vectors hold.
 */
#include "engine/render/LineRibbon.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderFrame.h"

namespace engine {

void LineRibbon::Append(const LineItem& item, const Vector3* points, const Vector3& eye, const Vector3& viewDirection,
                        bool orthographic, std::vector<SpriteVertex>& vertices, std::vector<std::uint32_t>& indices) {
  const std::uint32_t count = item.count;
  if (count < 2) return;
  float total = 0;
  for (std::uint32_t i = 1; i < count; ++i) total += Vector3::Distance(points[i - 1], points[i]);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  float along = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) along += Vector3::Distance(points[i - 1], points[i]);
    // For segments of length 3 and 1, t is 0, 0.75 and 1; when the points all coincide the index
    // is used instead, avoiding a division by zero.
    const float t = total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(count - 1);
    // Inner points take the direction between both neighbours, so adjoining segments share one
    // edge; the ends use their single neighbour.
    const Vector3 tangent = (points[i + 1 < count ? i + 1 : i] - points[i > 0 ? i - 1 : i]).normalized();
    const Vector3 view = orthographic ? viewDirection : (points[i] - eye).normalized();
    Vector3 side = Vector3::Cross(tangent, view);
    // A line pointing straight at the camera has no visible side; any perpendicular will do.
    if (side.sqrMagnitude() < 1e-10f) side = Vector3::Cross(tangent, Vector3::up());
    if (side.sqrMagnitude() < 1e-10f) side = Vector3::right();
    side = side.normalized() * (Mathf::LerpUnclamped(item.startWidth, item.endWidth, t) * 0.5f);
    const Color color = Color::LerpUnclamped(item.startColor, item.endColor, t);
    const float u = t * item.textureScale.x + item.textureOffset.x;
    vertices.push_back({points[i] - side, {u, item.textureOffset.y}, color});
    vertices.push_back({points[i] + side, {u, item.textureScale.y + item.textureOffset.y}, color});
  }
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    // Indices count from base because earlier geometry may precede: with base 4, segment 1 has a =
    // 6 and uses 6, 7, 9 and 6, 9, 8.
    const std::uint32_t a = base + i * 2;
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace engine
