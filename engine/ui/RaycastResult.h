#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/math/Vector2.h"

namespace engine {

/// One UI element under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;  ///< The object of the graphic hit.
  Ref<Graphic> graphic;        ///< The graphic hit.
  int sortingOrder = 0;        ///< Its canvas's sorting order.
  int depth = 0;               ///< Its place in its canvas's draw order (higher is on top).
  Vector2 screenPosition;      ///< The point cast at.

  /// True when something was hit.
  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
