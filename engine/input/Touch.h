#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// Where a touch is in its life. A touch's phase changes at most once per frame, so a finger
/// that comes down and lifts within one frame is seen as Began in that frame and Ended in the
/// next.
enum class TouchPhase {
  Began,       ///< The finger came down this frame.
  Moved,       ///< The finger moved this frame.
  Stationary,  ///< The finger is down and did not move this frame.
  Ended,       ///< The finger lifted this frame.
  Canceled,    ///< The system took the touch away (focus lost) this frame.
};

/// One finger on the screen in the current frame.
struct Touch {
  /// The finger's number, the lowest free one when it came down; stable for the touch's life.
  int fingerId = -1;
  /// Position in screen pixels, origin at the lower left.
  Vector2 position;
  /// Movement since the previous frame, in pixels.
  Vector2 deltaPosition;
  /// The phase in this frame.
  TouchPhase phase = TouchPhase::Canceled;
  /// 1 for a fresh touch, 2 for the second tap of a double tap at the same place, and so on.
  int tapCount = 0;
};

}  // namespace engine
