#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

class Renderable;
class UiDrawList;

/// Draws the scene renderables that live under a UI canvas as part of the UI, where they sit in
/// the canvas's draw order: meshes stay 3D (lit, with depth among themselves), lines and
/// particles become flat triangles in screen pixels.
class UiRenderables {
 public:
  /// Appends a renderable to the list. worldToScreen maps world space to screen pixels (x, y)
  /// and depth (z) (the identity when the canvas's world units are pixels); widths and
  /// particle sizes scale by its x axis. Alpha multiplies its colours (the groups above it);
  /// clip is the scissor rect (empty: none).
  static void Add(Renderable& renderable, const Matrix4x4& worldToScreen, float alpha, const Rect& clip,
                  UiDrawList& list);
};

}  // namespace engine
