#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

/// What a graphic draws with: it takes geometry in the graphic's local space and appends it to
/// the frame's draw list in screen pixels, with the vertex alpha multiplied by the canvas groups
/// above the graphic and clipped by the masks above it.
class UiPainter {
 public:
  /// A painter appending to list.
  explicit UiPainter(UiDrawList& list) : list_(list) {}

  /// Sets the placement, group alpha and clip (empty: none) for the next graphic.
  void Begin(const Matrix4x4& localToScreen, float groupAlpha, const Rect& clip) {
    localToScreen_ = localToScreen;
    groupAlpha_ = groupAlpha;
    clip_ = clip;
  }

  /// Appends a quad given in local space (lower left, upper left, upper right, lower right).
  void AddQuad(const Texture2D* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
               bool alphaMask = false) {
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = ToScreen(corners[i]);
    list_.AddQuad(texture, screen, uvs, Faded(color), clip_, alphaMask);
  }

  /// Appends triangles whose vertices are in local space (moved to the screen here).
  void AddTriangles(const Texture2D* texture, std::vector<UiVertex> vertices, const std::vector<std::uint32_t>& indices,
                    bool alphaMask = false) {
    for (UiVertex& v : vertices) {
      v.position = ToScreen(v.position);
      v.color = Faded(v.color);
    }
    list_.AddTriangles(texture, vertices, indices, clip_, alphaMask);
  }

  /// The group alpha of the current graphic.
  float groupAlpha() const { return groupAlpha_; }

 private:
  Vector2 ToScreen(const Vector2& local) const {
    const Vector3 p = localToScreen_.MultiplyPoint3x4(Vector3(local.x, local.y, 0.0f));
    return Vector2(p.x, p.y);
  }
  Color Faded(Color color) const {
    color.a *= groupAlpha_;
    return color;
  }

  UiDrawList& list_;
  Matrix4x4 localToScreen_;
  float groupAlpha_ = 1.0f;
  Rect clip_;
};

}  // namespace engine
