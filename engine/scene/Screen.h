#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// The size of the game's screen in pixels (the window's drawable area, or the headless
/// screen), and the part of it that is safe from notches and rounded corners.
class Screen {
 public:
  /// Width in pixels.
  static int width();
  /// Height in pixels.
  static int height();
  /// Dots per inch (96 when unknown).
  static float dpi();
  /// The safe area in pixels, origin at the lower left; the whole screen unless set.
  static Rect safeArea();

  /// Sets the size (the window does on start and resize; tests and headless runs too).
  static void SetSize(int width, int height);
  /// Sets the dots per inch.
  static void SetDpi(float dpi);
  /// Sets the safe area; an empty rect means the whole screen.
  static void SetSafeArea(const Rect& area);
};

}  // namespace engine
