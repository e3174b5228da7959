#pragma once

namespace engine {

struct Rect;

/// The fixed drawing settings the GL passes share.
class GlDrawState {
 public:
  /// Blends what is drawn over what is there by its alpha, adding to the coverage in alpha.
  static void BlendOver();
  /// Culls back faces, clockwise being the front, as meshes are wound.
  static void CullBackFaces();
  /// Limits drawing to the pixels a rectangle touches; an empty rectangle lifts the limit.
  static void Scissor(const Rect& clip);
  /// Draws into the pixels a rectangle touches and nowhere else; false when it touches none.
  static bool Viewport(const Rect& area);
};

}  // namespace engine
