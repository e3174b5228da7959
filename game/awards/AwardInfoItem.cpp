/*
 * Fills one treasure card when it starts: name, model, level progress and rarity are set once, and
 * the earnings line is then refreshed every second. s_AwarkKey and lis_MaxEarnings have to be set
 * before Start reads them.
 */
#include "game/awards/AwardInfoItem.h"

#include "game/awards/RewardText.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"
#include "game/ui/PoolManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void AwardInfoItem::DeclareFields(engine::Fields& f) {
  f.Add("img_Border", &AwardInfoItem::img_Border)
      .Add("img_Bg", &AwardInfoItem::img_Bg)
      .Add("tx_name", &AwardInfoItem::tx_name)
      .Add("tx_earnings", &AwardInfoItem::tx_earnings)
      .Add("tx_rank", &AwardInfoItem::tx_rank)
      .Add("tx_level", &AwardInfoItem::tx_level)
      .Add("tx_slider", &AwardInfoItem::tx_slider)
      .Add("tran_ModelPoint", &AwardInfoItem::tran_ModelPoint)
      .Add("slider_Level", &AwardInfoItem::slider_Level)
      .Add("color_X1", &AwardInfoItem::color_X1)
      .Add("color_X2", &AwardInfoItem::color_X2);
}

void AwardInfoItem::Start() {
  temp_Award = AwardTemplate::Tem(s_AwarkKey);
  // Without a row nothing is filled in and the refresh is not started, which is what lets
  // ShowLevel and ShowRarity use temp_Award unchecked.
  if (!temp_Award) return;
  SetText(tx_name, RewardText::Get(temp_Award->ModelName));
  if (engine::GameObject* model =
          PoolManager::Instance()->CreatePool(temp_Award->AwardModel, PoolType::Award, tran_ModelPoint.get())) {
    model->transform()->SetLocalPosition(engine::Vector3::zero());
  }
  str_MaxEarnings = LargeNumberController::ToText(lis_MaxEarnings);
  ShowLevel();
  ShowRarity();
  // The boost can begin or run out while the card is open, so the line is checked again each
  // second, the first time with no delay.
  InvokeRepeating("UpdateUI", [this] { UpdateUI(); }, 0, 1);
}

// Progress counts from the level's lower bound: bounds 10 and 20 with 13 owned give 0.3 and
// "3/10". When both bounds are equal the bar is full, which also avoids a division by zero.
void AwardInfoItem::ShowLevel() {
  int lower = 0, upper = 0;
  const int level = GameArchives::GetAwardLevelRange(*temp_Award, lower, upper);
  const int owned = GameArchives::GetModelCount(temp_Award->AwardModel);
  const int span = upper - lower;
  if (slider_Level) slider_Level->Value = span != 0 ? static_cast<float>(owned - lower) / static_cast<float>(span) : 1;
  SetText(tx_slider, std::to_string(owned - lower) + "/" + std::to_string(span));
  SetText(tx_level, "Lv." + std::to_string(level));
}

void AwardInfoItem::ShowRarity() {
  const GameSetting& setting = GameSetting::Get();
  // A rank outside the rarity table leaves the card's colours and rank text as they were.
  if (temp_Award->Rank < 0 || temp_Award->Rank >= static_cast<int>(setting.lis_AwardRarityData.size())) return;
  const AwardRarityData& rarity = setting.lis_AwardRarityData[temp_Award->Rank];
  if (img_Border) img_Border->SetColor(rarity.color_LevelBorderColor);
  if (img_Bg) img_Bg->SetColor(rarity.color_LevelBgColor);
  SetText(tx_rank, RewardText::Get(rarity.str_LevelName));
}

void AwardInfoItem::UpdateUI() {
  if (!tx_earnings) return;
  const bool doubled = GameArchives::IsRemainingTimeing(BoostAction);
  // Doubles from lis_MaxEarnings each time, so the amount does not build up over repeated
  // refreshes.
  tx_earnings->SetText(doubled ? LargeNumberController::ToText(LargeNumberController::Multiplication(lis_MaxEarnings, 2))
                               : str_MaxEarnings);
  tx_earnings->SetColor(doubled ? color_X2 : color_X1);
  tx_earnings->SetFontSize(doubled ? kFontSizeX2 : kFontSize);
}

}  // namespace game
