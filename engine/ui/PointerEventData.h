#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

/// What the event system knows of one pointer (a finger, or the mouse), handed to the
/// pointer handlers.
class PointerEventData {
 public:
  int pointerId = 0;     ///< The finger id (-1: the mouse while no button is held).
  int button = 0;        ///< 0: the primary button (touches are always 0).
  Vector2 position;      ///< Where the pointer is now, in screen pixels.
  Vector2 delta;         ///< Movement since the last frame.
  Vector2 pressPosition; ///< Where it went down.
  RaycastResult pointerCurrentRaycast;  ///< The topmost element under it now.
  RaycastResult pointerPressRaycast;    ///< The topmost element under it when it went down.
  Ref<GameObject> pointerEnter;     ///< The object it is over (entered).
  Ref<GameObject> pointerPress;     ///< The object that took the press (down or click handler).
  Ref<GameObject> rawPointerPress;  ///< The object under it when pressed, handler or not.
  Ref<GameObject> pointerDrag;      ///< The object receiving drags.
  bool pressed = false;             ///< Held down.
  bool dragging = false;            ///< A drag has begun.
  bool eligibleForClick = false;    ///< Lifting over pointerPress will click.
  int clickCount = 0;               ///< Clicks so far in quick succession.
  float clickTime = -1.0f;          ///< Unscaled time of the last click.
  bool used = false;                ///< Set by a handler that consumed the event.

  /// Marks the event as used.
  void Use() { used = true; }
};

}  // namespace engine
