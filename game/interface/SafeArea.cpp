#include "game/interface/SafeArea.h"

#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Half of a small unsafe band is forgiven: status bars up to this size leave the top where it is
// (or even lift it a little).
constexpr float kForgivenMargin = 23.0f;

}  // namespace

float SafeArea::TopInset(float screenHeight, float safeHeight) {
  float h = (screenHeight - safeHeight) * 0.5f;
  if (h > 0) h -= kForgivenMargin;
  return h;
}

void SafeArea::Start() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (rect == nullptr) return;
  const float h = TopInset(static_cast<float>(engine::Screen::height()), engine::Screen::safeArea().height);
  if (h == 0) return;
  const engine::Vector2 lowerLeft = rect->offsetMin();
  engine::Vector2 upperRight = rect->offsetMax();
  upperRight.y -= h;
  rect->SetOffsetMax(upperRight);
  rect->SetOffsetMin(lowerLeft);
}

}  // namespace game
