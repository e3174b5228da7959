#pragma once

#include "engine/render/SpriteVertex.h"

#include <cstdint>
#include <vector>

namespace engine {

struct LineItem;

/// Builds the camera-facing strip of a line: two vertices per point, spread across the line
/// and across the view direction, with widths, colours and texture coordinates running from
/// the line's start values to its end values.
class LineRibbon {
 public:
  /// Appends the strip of a line whose world points are points[0, item.count), seen from eye
  /// (perspective) or along viewDirection (orthographic, when orthographic is set).
  static void Append(const LineItem& item, const Vector3* points, const Vector3& eye, const Vector3& viewDirection,
                     bool orthographic, std::vector<SpriteVertex>& vertices, std::vector<std::uint32_t>& indices);
};

}  // namespace engine
