/*
 * Shows what a newly reached player level unlocks and pays its gold gift on closing. The start
 * step reads the level row's unlock list as kind and value pairs, shows the rows for each pair and
 * stores a gold gift in lis_GoldCount. Both buttons end in PayAndClose, the advertisement one
 * after doubling the stored amount, and closing_ keeps a second press or a late advertisement
 * result from paying again. temp_Exp has to be filled before SuperOnStart runs.
 */
#include "game/awards/LevelUpPanel.h"

#include "game/awards/GoldReward.h"
#include "game/awards/TableNumber.h"
#include "game/platform/AdsManager.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/ui/PanelManager.h"
#include "game/ui/UIAtlas.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace game {
namespace {

// Keeps empty items: an empty text gives one empty string and a trailing comma adds one at the
// end, so the result has at least one item.
std::vector<std::string> SplitAtComma(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  items.push_back(text.substr(start));
  return items;
}

void Show(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(true);
}

void SetText(const engine::Ref<engine::Text>& text, const LargeNumber& amount) {
  if (text) text->SetText(LargeNumberController::ToText(amount));
}

}  // namespace

void LevelUpPanel::DeclareFields(engine::Fields& f) {
  f.Add("go_row_0", &LevelUpPanel::go_row_0)
      .Add("go_row_1", &LevelUpPanel::go_row_1)
      .Add("go_row_2", &LevelUpPanel::go_row_2)
      .Add("go_Gold", &LevelUpPanel::go_Gold)
      .Add("go_Award", &LevelUpPanel::go_Award)
      .Add("tx_level", &LevelUpPanel::tx_level)
      .Add("tx_gold", &LevelUpPanel::tx_gold)
      .Add("tx_gold_1", &LevelUpPanel::tx_gold_1)
      .Add("tx_gold_2", &LevelUpPanel::tx_gold_2)
      .Add("sp_award_icon", &LevelUpPanel::sp_award_icon)
      .Add("btn_ads", &LevelUpPanel::btn_ads)
      .Add("btn_back", &LevelUpPanel::btn_back);
}

void LevelUpPanel::SuperOnAwake() {
  if (btn_ads) btn_ads->onClick.AddListener(this, &LevelUpPanel::OnClickAds);
  if (btn_back) btn_back->onClick.AddListener(this, &LevelUpPanel::OnClickBack);
}

void LevelUpPanel::SuperOnStart() {
  SampleSound2D::PlayEffect("LevelUp");
  GameArchives::AnalyticsEvent(
      "LevelUp", {{"level", std::int64_t{temp_Exp.Level}}, {"gametimes", std::int64_t{GameArchives::LevelIndex()}}});
  if (tx_level) tx_level->SetText(std::to_string(temp_Exp.Level));
  const std::vector<std::string> items = SplitAtComma(temp_Exp.UnclockGift);
  if (items.size() < 2) return;
  // Items are taken two at a time, so "2,0,3,500" gives the pairs (2, 0) and (3, 500); the i + 1
  // bound drops a last kind that has no value.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) ShowUnlock(items[i], items[i + 1]);
}

void LevelUpPanel::ShowUnlock(const std::string& kind, const std::string& value) {
  if (kind == "1") {
    Show(go_row_1);
    Show(go_row_2);
    if (sp_award_icon) sp_award_icon->SetSprite(UIAtlas::GetSprite(UIAtlas::AtlasType::Game, temp_Exp.GiftIcon));
  } else if (kind == "2") {
    Show(go_row_0);
    Show(go_Award);
  } else if (kind == "3") {
    Show(go_row_0);
    Show(go_Gold);
    // Filling lis_GoldCount is what makes closing pay. An unreadable value still fills it, with
    // zero, and a second gold pair would replace the first.
    lis_GoldCount = TableNumber::Parse("ExpTemplate", temp_Exp.key, "UnclockGift", value, false);
    SetText(tx_gold, *lis_GoldCount);
    SetText(tx_gold_1, *lis_GoldCount);
    SetText(tx_gold_2, LargeNumberController::Multiplication(*lis_GoldCount, 2));
  }
}

void LevelUpPanel::OnClickBack() {
  if (closing_) return;
  SetBlocksRaycasts(false);
  PayAndClose();
}

void LevelUpPanel::OnClickAds() {
  if (closing_) return;
  // A level without a gold gift has nothing to double: the button just closes the panel.
  if (!lis_GoldCount) {
    PayAndClose();
    return;
  }
  // The back button still works while the advertisement is requested, so the callback tests self
  // and closing_ again before it touches the gift.
  engine::Ref<LevelUpPanel> self(this);
  AdsManager::Instance()->PlayIncentivizedAd(AdsKey,
                                             [self](bool rewarded) {
                                               if (!rewarded || !self || self->closing_) return;
                                               // Doubles the stored gift in place, so PayAndClose
                                               // pays the new amount: a gift of 500 becomes 1000.
                                               LargeNumberController::MultiplyBalance(*self->lis_GoldCount, 2);
                                               self->PayAndClose();
                                             },
                                             {{"from", std::string("LevelUpPanelDouble")}});
}

void LevelUpPanel::PayAndClose() {
  // Set before paying, so neither button handler can enter again during the closing animation.
  closing_ = true;
  if (lis_GoldCount) GoldReward::Pay(*lis_GoldCount, tx_gold ? tx_gold->transform() : nullptr);
  GameArchives::UpdateUnclock();
  GameArchives::SetUpLevelExpTemp("");
  PanelManager::Instance()->ClosePanel(this, PanelManager::CloseType::Animated, {}, 1.0f, engine::Ease::Linear);
}

}  // namespace game
