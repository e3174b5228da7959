/*
 * Runs a visitor's bubble from its mood to its dismissal. The first start rolls a mood and sets
 * the animator bool of that name; the buttons then either pay a gift at once or play an
 * advertisement whose callback grants the boost. Both ways end in HideUI, which clears the moods
 * and deactivates the bubble after a delay. Callbacks that may outlive the bubble hold weak
 * handles to it.
 */
#include "game/awards/CHHUD.h"

#include "game/awards/AwardControl.h"
#include "game/awards/Boosts.h"
#include "game/awards/GoldReward.h"
#include "game/numbers/LargeNumberController.h"
#include "game/platform/AdsManager.h"
#include "game/platform/Haptics.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/GameSetting.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <array>

namespace game {
namespace {

// The order must match the thresholds in MoodFor, which picks a mood by index. HideUI walks the
// same list to clear the bools.
constexpr std::array<const char*, 5> kMoods{CHHUD::kHappy, CHHUD::kAnger, CHHUD::kTime, CHHUD::kSpeed,
                                            CHHUD::kEarnings};

void Enable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

void CHHUD::DeclareFields(engine::Fields& f) {
  UIHUD::DeclareFields(f);
  f.Add("an_Animator", &CHHUD::an_Animator)
      .Add("btn_gold", &CHHUD::btn_gold)
      .Add("btn_time", &CHHUD::btn_time)
      .Add("btn_speed", &CHHUD::btn_speed)
      .Add("btn_earnings", &CHHUD::btn_earnings)
      .Add("tx_info", &CHHUD::tx_info)
      .Add("effect_GetGold", &CHHUD::effect_GetGold);
}

void CHHUD::SuperOnAwake() {
  UIHUD::SuperOnAwake();
  if (btn_gold) btn_gold->onClick.AddListener(this, &CHHUD::OnClickGold);
  if (btn_time) btn_time->onClick.AddListener(this, &CHHUD::OnClickTime);
  if (btn_speed) btn_speed->onClick.AddListener(this, &CHHUD::OnClickSpeed);
  if (btn_earnings) btn_earnings->onClick.AddListener(this, &CHHUD::OnClickEarnings);
}

void CHHUD::SuperOnStart() {
  mood_ = MoodFor(engine::Random::Range(0, 100));
  if (!mood_.empty() && an_Animator) an_Animator->SetBool(mood_, true);
}

std::string CHHUD::MoodFor(int r) {
  // A running speed boost overrides the roll, so no bubble takes an offer mood meanwhile.
  if (Boosts::IsRunning(Boosts::kDoubleSpeed)) return kHappy;
  const GameSetting& s = GameSetting::Get();
  // The thresholds are cumulative: each mood takes the rolls between the one before and its own.
  const std::array<int, 5> thresholds{s.i_RandomHappy, s.i_RandomAnger, s.i_RandomTime, s.i_RandomSpeed,
                                      s.i_RandomEarnings};
  // With thresholds 10, 30, 35, 40 and 45, a roll of 10 is not below 10 but is below 30, so it
  // gives anger; a roll of 45 passes them all and gives no mood. A threshold no higher than an
  // earlier one leaves its mood without rolls.
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    if (r < thresholds[i]) return kMoods[i];
  }
  return {};
}

void CHHUD::PlayPressEffect() {
  if (effect_GetGold) effect_GetGold->Play();
}

void CHHUD::OnClickGold() {
  PlayPressEffect();
  Haptics::Impact(TapticImpactType::Heavy);
  // The bubble stays active during the hide delay, so the button is disabled first to keep a
  // second press from paying again.
  Enable(btn_gold, false);
  // The bubble stays where it is on screen while the coins fly.
  Tager.reset();
  const engine::Vector2 range = GameSetting::Get().v2_ExhibitionRandom;
  // The factor is drawn once, and the same amount is shown, paid and reported.
  const LargeNumber gift =
      LargeNumberController::Multiplication(GameArchives::Run().lis_Earnings, engine::Random::Range(range.x, range.y));
  const std::string text = LargeNumberController::ToText(gift);
  if (tx_info) tx_info->SetText(text);
  GoldReward::Pay(gift, btn_gold ? btn_gold->transform() : transform());
  SampleSound2D::PlayEffect("Bubble");
  GameArchives::AnalyticsEvent("CHHUDGetGold", {{"gold", text}});
  HideUI();
}

void CHHUD::OnClickTime() { OfferBoost(Boosts::kDoubleTime); }
void CHHUD::OnClickSpeed() { OfferBoost(Boosts::kDoubleSpeed); }
void CHHUD::OnClickEarnings() { OfferBoost(Boosts::kDoubleEarnings); }

void CHHUD::OfferBoost(const std::string& name) {
  PlayPressEffect();
  SampleSound2D::PlayEffect("Gold02");
  engine::Ref<CHHUD> self(this);
  // The player has watched the video when it completes: the boost is theirs even when the
  // visitor has left the hall meanwhile and taken the bubble with it.
  AdsManager::Instance()->PlayIncentivizedAd(
      name,
      [self, name](bool rewarded) {
        // Without a reward the bubble stays as it is, so the offer can be pressed again.
        if (!rewarded) return;
        Earned(name);
        if (self) self->HideUI();
      },
      {{"from", name}});
}

void CHHUD::Earned(const std::string& name) {
  // The check must come before Grant, which would make the boost count as running. Extending a
  // boost that already runs therefore does not shake the hall.
  if (name == Boosts::kDoubleTime && !Boosts::IsRunning(name)) ShakeHall();
  Boosts::Grant(name);
}

// A "DoubleTime" that starts shakes the whole hall at once: every unlocked exhibit shows and
// shakes, every locked one stays hidden.
void CHHUD::ShakeHall() {
  AwardControl* hall = AwardControl::Instance();
  // Without a hall only the shake is skipped; Earned still grants the boost.
  if (hall == nullptr) return;
  for (const AwardArea& area : hall->lis_AwardArea) {
    for (const AwardGroup& group : area.lis_AwardGroup) {
      for (const auto& exhibit : group.lis_AwardData) {
        const bool unlocked = GameArchives::IsUnlockModel(exhibit->s_AwardName);
        if (exhibit->go_Award) exhibit->go_Award->SetActive(unlocked);
        if (unlocked && exhibit->an_Award) exhibit->an_Award->SetTrigger("t_shake");
      }
    }
  }
}

void CHHUD::HideUI() {
  if (an_Animator) {
    for (const char* mood : kMoods) an_Animator->SetBool(mood, false);
    an_Animator->SetTrigger("t_idle");
  }
  // Two rewarded advertisements can both end here, since the boost buttons are not disabled; the
  // flag keeps the deactivation to one timer.
  if (hiding_) return;
  hiding_ = true;
  TimerManager* timers = TimerManager::Instance();
  if (timers == nullptr) return;
  engine::Ref<CHHUD> self(this);
  timers->DoTime(kHideDelay, [self] {
    if (self) self->gameObject()->SetActive(false);
  });
}

}  // namespace game
