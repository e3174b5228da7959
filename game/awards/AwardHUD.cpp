/*
 * Makes the plain and the doubled text once at the start, then on each pop picks one by whether
 * the boost is running at that moment.
 */
#include "game/awards/AwardHUD.h"

#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace game {

void AwardHUD::DeclareFields(engine::Fields& f) {
  UIHUD::DeclareFields(f);
  f.Add("an_Animator", &AwardHUD::an_Animator).Add("tx_Earnings", &AwardHUD::tx_Earnings);
}

void AwardHUD::SuperOnStart() {
  if (tx_Earnings) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(tx_Earnings->transform())) {
      rect->SetAnchoredPosition(engine::Vector2(0, static_cast<float>(engine::Random::Range(-95, 95))));
    }
  }
  // lis_RealTimeEarnings must be set by now: a later change does not reach these two texts.
  str_Earnings = "+" + LargeNumberController::ToText(lis_RealTimeEarnings);
  str_EarningsX2 = "+" + LargeNumberController::ToText(LargeNumberController::Multiplication(lis_RealTimeEarnings, 2));
}

void AwardHUD::PlayEffect() {
  const bool doubled = GameArchives::IsRemainingTimeing(BoostAction);
  if (tx_Earnings) {
    tx_Earnings->SetText(doubled ? str_EarningsX2 : str_Earnings);
    tx_Earnings->SetFontSize(doubled ? kFontSizeX2 : kFontSize);
  }
  if (OnScreen()) SampleSound2D::PlayEffect("gold");
  if (an_Animator) an_Animator->SetTrigger("t_play");
}

bool AwardHUD::OnScreen() const {
  if (!sCanvas || !Rect_HUDUI) return false;
  const float half = sCanvas->rect().width / 2;
  // True for x from 0 to the canvas width, with height ignored: at width 1000, x 1000 gives 500 <=
  // 500 and counts, while 1001 gives 501 and does not.
  return std::abs(Rect_HUDUI->anchoredPosition().x - half) <= half;
}

}  // namespace game
