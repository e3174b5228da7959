/*
 * Offers the gold earned by tapping and pays it once, plain or doubled by a rewarded
 * advertisement. temp_Award and i_getGold must be set before SuperOnStart, which turns the taps
 * into lis_Gold and shows it. Both buttons end in PayAndClose, which credits lis_Gold, raises
 * ED_OnClickNextLevel and closes the panel. They share closing_, which turns away later presses.
 */
#include "game/awards/GoldWinPanel.h"

#include "game/awards/AwardStand.h"
#include "game/awards/GoldReward.h"
#include "game/platform/AdsManager.h"
#include "game/save/GameArchives.h"
#include "game/ui/PanelManager.h"

#include <cstdint>
#include <string>

namespace game {

void GoldWinPanel::DeclareFields(engine::Fields& f) {
  f.Add("btn_ads", &GoldWinPanel::btn_ads)
      .Add("btn_get", &GoldWinPanel::btn_get)
      .Add("tx_gold", &GoldWinPanel::tx_gold)
      .Add("tx_gold_info", &GoldWinPanel::tx_gold_info)
      .Add("tx_gold_2", &GoldWinPanel::tx_gold_2)
      .Add("tran_ModelPoint", &GoldWinPanel::tran_ModelPoint);
}

void GoldWinPanel::SuperOnAwake() {
  if (btn_ads) btn_ads->onClick.AddListener(this, &GoldWinPanel::OnClickAds);
  if (btn_get) btn_get->onClick.AddListener(this, &GoldWinPanel::OnClickGet);
}

// Each tap is worth 0.3 seconds of earnings, with the base on top: at 100 gold a second, 10 taps
// give 3 seconds, so 300 + 20 = 320. Zero taps still give 20.
LargeNumber GoldWinPanel::ComputeGold(int taps) {
  LargeNumber gold = LargeNumberController::Multiplication(GameArchives::Run().lis_Earnings,
                                                           static_cast<float>(taps) * EarningSecondsPerTap);
  return LargeNumberController::AddBalance(gold, LargeNumberController::ToScientificCountForFloat(BaseGold));
}

void GoldWinPanel::SuperOnStart() {
  AwardStand::ShowModel(temp_Award.AwardModel, tran_ModelPoint.get());
  lis_Gold = ComputeGold(i_getGold);
  const std::string text = LargeNumberController::ToText(lis_Gold);
  if (tx_gold) tx_gold->SetText(text);
  if (tx_gold_info) tx_gold_info->SetText("+" + text);
  if (tx_gold_2) tx_gold_2->SetText(LargeNumberController::ToText(LargeNumberController::Multiplication(lis_Gold, 2)));
}

void GoldWinPanel::OnClickGet() {
  if (closing_) return;
  PayAndClose();
}

void GoldWinPanel::OnClickAds() {
  if (closing_) return;
  engine::Ref<GoldWinPanel> self(this);
  AdsManager::Instance()->PlayIncentivizedAd(
      AdsKey,
      [self](bool rewarded) {
        // The get button is not disabled during the advertisement, so the panel may be closing or
        // gone by now. Without a reward it stays open for another choice.
        if (!rewarded || !self || self->closing_) return;
        // Doubles lis_Gold in place, because PayAndClose pays whatever it holds.
        LargeNumberController::MultiplyBalance(self->lis_Gold, 2);
        self->PayAndClose();
      },
      {{"from", std::string("GoldWinPanelDouble")}, {"clicktimes", std::int64_t{i_getGold}}});
}

void GoldWinPanel::PayAndClose() {
  // Closing first: the gold is paid exactly once, whatever is pressed during the close.
  closing_ = true;
  GoldReward::Pay(lis_Gold, tx_gold ? tx_gold->transform() : nullptr);
  if (ED_OnClickNextLevel) ED_OnClickNextLevel.Raise(nullptr);
  PanelManager::Instance()->ClosePanel(this, PanelManager::CloseType::Animated, {}, 1.0f, engine::Ease::Linear);
}

}  // namespace game
