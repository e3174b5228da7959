/*
 * Keeps a count of held stars in step with a row of marker animators. The count doubles as an
 * index: markers below it are held, the rest are lost. InitStarPos only places the markers and
 * leaves the count alone.
 */
#include "game/scene/StarSliderControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

void StarSliderControl::DeclareFields(engine::Fields& f) {
  f.Add("i_StartStarCount", &StarSliderControl::i_StartStarCount).Add("mLis_An_Star", &StarSliderControl::mLis_An_Star);
}

void StarSliderControl::InitStarPos(float oneStar, float twoStar, float threeStar) {
  auto* bar = dynamic_cast<engine::RectTransform*>(transform());
  const float width = bar ? bar->rect().width : 0.0f;
  const float shares[] = {oneStar, twoStar, threeStar};
  // The shorter of the two lists sets the limit, so extra markers stay where they are.
  const std::size_t count = std::min(mLis_An_Star.size(), std::size(shares));
  for (std::size_t i = 0; i < count; ++i) {
    if (!mLis_An_Star[i]) continue;
    if (auto* marker = dynamic_cast<engine::RectTransform*>(mLis_An_Star[i]->transform())) {
      // With a bar 600 wide and a share of 0.25, the marker lands at x = 150.
      marker->SetAnchoredPosition(engine::Vector2(width * shares[i], 0));
    }
  }
}

void StarSliderControl::LoseOneStar() {
  if (i_StartStarCount <= 0) return;
  // Lowering first makes the count the index: from 3 held it becomes 2, the third marker.
  --i_StartStarCount;
  // The marker at the new count is the highest star that was held.
  SetTrigger(i_StartStarCount, kLoseTrigger);
}

void StarSliderControl::GetOneStar() {
  if (i_StartStarCount >= static_cast<int>(mLis_An_Star.size())) return;
  ++i_StartStarCount;
  // The star gained is the highest one now held.
  SetTrigger(i_StartStarCount - 1, kAcquireTrigger);
}

void StarSliderControl::SetTrigger(int index, const char* trigger) {
  if (index < 0 || index >= static_cast<int>(mLis_An_Star.size())) return;
  if (engine::Animator* marker = mLis_An_Star[index].get()) marker->SetTrigger(trigger);
}

}  // namespace game
