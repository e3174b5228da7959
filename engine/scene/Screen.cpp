/*
 * Holds one process-wide screen state that the static setters write and the getters read.
 */
#include "engine/scene/Screen.h"

namespace engine {
namespace {

// Headless runs use the UI's reference resolution, so the canvas scale is 1 there.
struct State {
  int width = 1080;
  int height = 1920;
  float dpi = 96;
  Rect safeArea;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
  const Rect& area = S().safeArea;
  // An area without extent falls back to the current size at each call, so it follows later
  // resizes.
  if (area.width <= 0 || area.height <= 0) return Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
  return area;
}

// Keeps both sides at least 1: SetSize(0, -5) stores 1 x 1.
void Screen::SetSize(int width, int height) {
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }

void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }

}  // namespace engine
