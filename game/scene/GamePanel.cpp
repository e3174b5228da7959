/*
 * Drives the display shown during a level: caption, star clock, tips, shake display and progress
 * bar. The tips type of the map row decides which of these react and whether the slider shows time
 * left or progress. A tween counts the time down and takes stars away as the remaining share falls
 * below the row's thresholds. The end of the game stops that tween and turns the lost stars into
 * the result. The map row must be set before the panel starts.
 */
#include "game/scene/GamePanel.h"

#include "game/save/GameArchives.h"
#include "game/startup/StringTemplate.h"
#include "game/ui/PanelManager.h"

#include "engine/core/Precondition.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace game {
namespace {

// Matches the three threshold checks in OnClockStep, each of which can cost one star.
constexpr int kMaxStars = 3;

/// text with every "{0}" replaced by argument.
std::string FormatText(std::string text, const std::string& argument) {
  const std::string placeholder = "{0}";
  // The search resumes behind the inserted text, so an argument that itself contains the
  // placeholder cannot make the loop endless.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + argument.size())) {
    text.replace(at, placeholder.size(), argument);
  }
  return text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The map row is not declared here; the creator of the panel hands it over, as the check in
// SuperOnStart demands.
void GamePanel::DeclareFields(engine::Fields& f) {
  f.Add("btn_out", &GamePanel::btn_out)
      .Add("slider_Time", &GamePanel::slider_Time)
      .Add("sStarSliderControl", &GamePanel::sStarSliderControl)
      .Add("sShowRippleEffect", &GamePanel::sShowRippleEffect)
      .Add("g_Fluctuate", &GamePanel::g_Fluctuate)
      .Add("g_Tips", &GamePanel::g_Tips)
      .Add("sUIHUD", &GamePanel::sUIHUD)
      .Add("tx_TipsText", &GamePanel::tx_TipsText)
      .Add("tx_Level", &GamePanel::tx_Level);
}

void GamePanel::SuperOnAwake() {
  if (btn_out) btn_out->onClick.AddListener(this, &GamePanel::OnClickOut);
}

void GamePanel::SuperOnStart() {
  SetLevelCaption();
  // Progress levels have no clock because their slider belongs to OnUpdateProgressBar.
  if (temp_Map && TipsType() != kProgress) StartClock();
  SetTipsType();
  // Checked last, so the caption and the displays are set up even without a row.
  ENGINE_CHECK(temp_Map, "give the HUD its map row (temp_Map) when creating it; the level clock does not run");
}

int GamePanel::TipsType() const { return temp_Map ? temp_Map->TipsType : 0; }

void GamePanel::SetLevelCaption() {
  if (!tx_Level) return;
  const StringTemplate::RowPtr caption = StringTemplate::Tem(kLevelCaptionKey);
  if (!caption) {
    engine::Log::Warning("StringTemplate has no text \"{}\" for the level caption", kLevelCaptionKey);
    return;
  }
  tx_Level->SetText(FormatText(caption->text, std::to_string(GameArchives::LevelIndex())));
}

void GamePanel::StartClock() {
  const MapTemplate& map = *temp_Map;
  // Placed before the length check, so the star markers get their positions even when the clock
  // cannot run.
  if (sStarSliderControl) sStarSliderControl->InitStarPos(map.OneStar, map.TowStar, map.ThreeStar);
  // Without a positive length the shares of time mean nothing: the level keeps its stars.
  if (!(map.MaxTime > 0)) {
    // The negated comparison also catches NaN, which a test for "zero or less" would let through.
    engine::Log::Error("MapTemplate row \"{}\": MaxTime {} is not positive; the level clock does not run", map.key,
                       map.MaxTime);
    return;
  }
  if (slider_Time) slider_Time->MaxValue = map.MaxTime;
  engine::Ref<GamePanel> self(this);
  // Both lambdas share ownership of this value, since the tween goes on using it after the
  // function has returned.
  auto clock = std::make_shared<float>(map.MaxTime);
  // Linear easing over a duration equal to the start value makes the value the time left: with
  // MaxTime 60 it is 45 after 15. The id lets OnGameEnd stop it.
  engine::Tween::To([clock] { return *clock; },
                    [self, clock](float a) {
                      *clock = a;
                      if (self) self->OnClockStep(a);
                    },
                    0.0f, map.MaxTime)
      .From(map.MaxTime)
      .SetEase(engine::Ease::Linear)
      .SetId(kTimeTweenId)
      .SetLink(this);
}

void GamePanel::OnClockStep(float a) {
  if (slider_Time) slider_Time->Value = a;
  const MapTemplate& map = *temp_Map;
  // StartClock has ensured a positive length, so the share runs from 1 down to 0. With MaxTime 60,
  // a = 30 gives 0.5, which costs the first star if ThreeStar is 0.6.
  const float f = a / map.MaxTime;
  // Several thresholds may be crossed in one step: each check sees the losses before it.
  if (f < map.ThreeStar && i_LoseCount == 0) LoseStar();
  // The loss count fixes the order: this star can go only after the first, even if its threshold
  // is higher.
  if (f < map.TowStar && i_LoseCount == 1) LoseStar();
  if (f < map.OneStar && i_LoseCount == 2) LoseStar();
}

// The count is kept even without a star display, because OnGameEnd computes the result from it.
void GamePanel::LoseStar() {
  ++i_LoseCount;
  if (sStarSliderControl) sStarSliderControl->LoseOneStar();
}

void GamePanel::SetTipsType() {
  const int type = TipsType();
  // The shake display waits for the lock's first reaction and the tip box for its first tip: a
  // level shows no empty box over the safe.
  SetActive(g_Fluctuate, false);
  SetActive(g_Tips, type == kTip && tx_TipsText && !tx_TipsText->text().empty());
  if (!sStarSliderControl) return;
  for (const engine::Ref<engine::Animator>& marker : sStarSliderControl->mLis_An_Star) {
    if (marker) marker->gameObject()->SetActive(type != kProgress);
  }
}

// The strength goes to the ripple effect for every tips type; only the shake type reveals the
// display.
void GamePanel::OnFluctuate(ShowRippleEffect::RippleImpactType type) {
  if (TipsType() == kShake) SetActive(g_Fluctuate, true);
  if (sShowRippleEffect) sShowRippleEffect->SetStrengh(type);
}

// A null target clears the HUD's target, and an empty text hides the tip box.
void GamePanel::OnChangeTips(int /*index*/, std::string str, engine::GameObject* tager) {
  if (TipsType() != kTip) return;
  if (sUIHUD) sUIHUD->Tager = tager ? tager->transform() : nullptr;
  if (tx_TipsText) tx_TipsText->SetText(str);
  SetActive(g_Tips, !str.empty());
}

void GamePanel::OnUpdateProgressBar(float value) {
  // In the other types the clock owns the slider, and a progress value would overwrite the time
  // shown.
  if (TipsType() != kProgress) return;
  if (slider_Time) slider_Time->Value = value;
}

void GamePanel::OnGameEnd(int& starCount, int& goldCount) {
  // Stopped before counting, so no later step can take another star. One lost star then gives a
  // result of 2.
  engine::Tweens::Kill(kTimeTweenId);
  starCount = std::max(kMaxStars - i_LoseCount, 0);
  goldCount = 0;
}

void GamePanel::OnClickOut() {
  engine::Ref<GamePanel> self(this);
  if (ED_OnClickOut) ED_OnClickOut.Raise();
  // A listener may have destroyed the panel during the event, so nothing of it may be used before
  // this test.
  if (!self) return;
  PanelManager::Instance()->ClosePanel(this, PanelManager::CloseType::Animated, {}, 1, engine::Ease::Linear);
}

}  // namespace game
