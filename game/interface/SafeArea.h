#pragma once

#include "engine/core/Component.h"

namespace game {

/// Moves the top edge of its interface rectangle out of the screen's unsafe band (notch, status
/// bar) on its first frame; the lower-left corner stays.
class SafeArea : public engine::Component {
 public:
  /// Fits the rectangle once.
  void Start() override;

  /// How far the top edge moves down, in pixels, for a screen height and safe-area height
  /// (negative: it moves up).
  static float TopInset(float screenHeight, float safeHeight);
};

}  // namespace game
