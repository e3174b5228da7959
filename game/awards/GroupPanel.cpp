/*
 * Shows one area's unlocked exhibits and what they hold together. SuperOnStart builds a row for
 * each and sums their earnings into the area's capacity, then has UpdateEarnings repeated, which
 * takes the current total from GroupHUD::Held, as the area's bubble does outside the offline
 * variant. The panel only displays these amounts and pays nothing itself.
 */
#include "game/awards/GroupPanel.h"

#include "game/awards/AwardInfoItem.h"
#include "game/awards/GroupHUD.h"
#include "game/awards/RewardText.h"
#include "game/save/GameArchives.h"
#include "game/ui/PanelManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {
void GroupPanel::DeclareFields(engine::Fields& f) {
  f.Add("sAwardInfoItem", &GroupPanel::sAwardInfoItem)
      .Add("btn_back", &GroupPanel::btn_back)
      .Add("tx_earnings", &GroupPanel::tx_earnings)
      .Add("sMarker", &GroupPanel::sMarker)
      .Add("color_X1", &GroupPanel::color_X1)
      .Add("color_X2", &GroupPanel::color_X2);
}

void GroupPanel::SuperOnAwake() {
  if (btn_back) btn_back->onClick.AddListener(this, &GroupPanel::OnClickBack);
}

std::vector<std::shared_ptr<AwardEarnings>> GroupPanel::Unlocked() const {
  std::vector<std::shared_ptr<AwardEarnings>> unlocked;
  for (const auto& exhibit : lis_AwardData) {
    if (GameArchives::IsUnlockModel(exhibit->s_AwardName)) unlocked.push_back(exhibit);
  }
  return unlocked;
}

void GroupPanel::SuperOnStart() {
  lis_MaxEarnings = LargeNumberController::Create();
  for (const auto& exhibit : Unlocked()) {
    // Only an exhibit without a clock gets one; a running clock keeps the time already waited.
    if (!GameArchives::HasTimeKey(exhibit->s_AwardName)) GameArchives::SetActionTime(exhibit->s_AwardName);
    LargeNumberController::AddBalance(lis_MaxEarnings, exhibit->lis_RealTimeEarnings);
    // Skipped only after the sum is updated, so the capacity is complete even without a row
    // template.
    if (!sAwardInfoItem) continue;
    engine::GameObject* row =
        engine::Object::Instantiate(*sAwardInfoItem->gameObject(), sAwardInfoItem->transform()->parent());
    row->SetActive(true);
    AwardInfoItem* item = row->GetComponent<AwardInfoItem>();
    item->s_AwarkKey = exhibit->s_AwardTempKey;
    item->lis_MaxEarnings = exhibit->lis_RealTimeEarnings;
    lis_Item.push_back(item);
  }
  // Turns the sum per second into what the full area holds, in place: 5 gold a second with a cap
  // of 100 seconds makes 500.
  LargeNumberController::MultiplyBalance(lis_MaxEarnings, static_cast<float>(GroupHUD::MaxEarningsTime()));
  str_MaxEarnings = LargeNumberController::ToText(lis_MaxEarnings);
  if (sMarker) sMarker->Tager = tran_Traget;
  InvokeRepeating("UpdateEarnings", [this] { UpdateEarnings(); }, 0, 1);
}

void GroupPanel::UpdateEarnings() {
  const bool doubled = GameArchives::IsRemainingTimeing(BoostAction);
  lis_AllEarnings = GroupHUD::Held(Unlocked(), doubled ? 2.0f : 1.0f);
  if (!tx_earnings) return;
  tx_earnings->SetFontSize(doubled ? kFontSizeX2 : kFontSize);
  tx_earnings->SetColor(doubled ? color_X2 : color_X1);
  // The capacity doubles along with the factor given to Held, which pays full exhibits twice
  // during the boost: 500 becomes 1000. The offline variant shows this capacity alone, without the
  // current total.
  const std::string capacity =
      doubled ? LargeNumberController::ToText(LargeNumberController::Multiplication(lis_MaxEarnings, 2)) : str_MaxEarnings;
  tx_earnings->SetText(GroupHUD::OfflineVariant() ? RewardText::Get("@1055") + ":" + capacity
                                                  : LargeNumberController::ToText(lis_AllEarnings) + "/" + capacity);
}

void GroupPanel::OnClickBack() {
  // Further presses during the fade are ignored, so ED_OnClickBack is raised once and the panel is
  // closed once.
  if (closing_) return;
  closing_ = true;
  SetBlocksRaycasts(false);
  if (ED_OnClickBack) ED_OnClickBack.Raise();
  PanelManager::Instance()->ClosePanel(this, PanelManager::CloseType::FadeOutAndDestroy, {}, 0.3f,
                                       engine::Ease::Linear);
}

}  // namespace game
