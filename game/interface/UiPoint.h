#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace game {

/// Screen points in the local space of interface elements, shared by the touch widgets.
class UiPoint {
 public:
  /// The canvas of the UI root object named "Canvas", or nullptr.
  static engine::Canvas* RootCanvas();
  /// A screen point in the local space of space (x and y), through the canvas; without a canvas
  /// screen pixels are taken as world units, as the root canvas places them; without space the
  /// world point itself.
  static engine::Vector2 ScreenToLocal(const engine::Canvas* canvas, const engine::Transform* space,
                                       engine::Vector2 screenPoint);
};

}  // namespace game
