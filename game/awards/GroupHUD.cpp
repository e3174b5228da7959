/*
 * Runs an area's earnings bubble, whose lasting state lies outside it: a clock per exhibit and a
 * cool-down per area in GameArchives, the banked seconds in PlayerPrefs. SuperOnStart starts
 * missing clocks, then either schedules UpdateTime or, in the offline variant, shows the bubble
 * once if enough is banked. OnClickGet pays what Collectable works out, restarts the clocks and
 * hides the bubble. UpdateTime brings it back once the cool-down is over and the "FlyEnd"
 * animation event has set b_UpdateTime again.
 */
#include "game/awards/GroupHUD.h"

#include "game/awards/Boosts.h"
#include "game/awards/GoldReward.h"
#include "game/platform/Haptics.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/GameSetting.h"
#include "game/ui/TimerManager.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRun.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"

#include <algorithm>

namespace game {
namespace {

// The start offset of the next bubble's refresh, so the bubbles of a hall refresh 0.1 s apart.
engine::PerRun<float> f_addtime;


int MinTimeEarnings() { return GameSetting::Get().i_MinTimeEarnings; }

}  // namespace

void GroupHUD::DeclareFields(engine::Fields& f) {
  UIHUD::DeclareFields(f);
  f.Add("an_Animator", &GroupHUD::an_Animator)
      .Add("btn_get", &GroupHUD::btn_get)
      .Add("tx_info", &GroupHUD::tx_info)
      .Add("slider", &GroupHUD::slider);
}

int GroupHUD::MaxEarningsTime() { return GameSetting::Get().i_MaxEarningsTime; }

// Waiting exactly the cap still pays plain seconds; fullFactor counts only beyond it. With a cap
// of 100 seconds and a factor of 2, 100 seconds waited pay 100, but 101 pay 200.
LargeNumber GroupHUD::Held(const std::vector<std::shared_ptr<AwardEarnings>>& exhibits, float fullFactor) {
  const double cap = MaxEarningsTime();
  LargeNumber total = LargeNumberController::Create();
  for (const auto& exhibit : exhibits) {
    const double waited = GameArchives::GetActionTime(exhibit->s_AwardName, 0);
    const double paid = waited <= cap ? waited : fullFactor * cap;
    LargeNumberController::AddBalance(
        total, LargeNumberController::Multiplication(exhibit->lis_RealTimeEarnings, static_cast<float>(paid)));
  }
  return total;
}

bool GroupHUD::OfflineVariant() { return engine::RemoteSettings::GetInt(kVariantSetting, 0) == 1; }

void GroupHUD::SuperOnStart() {
  if (btn_get) btn_get->onClick.AddListener(this, &GroupHUD::OnClickGet);
  UIAnimationEvent* hooks = GetComponent<UIAnimationEvent>();
  if (hooks == nullptr) hooks = gameObject()->AddComponent<UIAnimationEvent>();
  // The animation event and the timer may fire after the bubble is destroyed, so their callbacks
  // hold a Ref and test it first.
  engine::Ref<GroupHUD> self(this);
  hooks->SetCallBackEvent("FlyEnd", [self] {
    if (self) self->b_UpdateTime = true;
  });
  for (const auto& exhibit : lis_AwardData) {
    // A clock already running is left alone, since restarting it would throw away what the exhibit
    // has earned so far.
    if (!GameArchives::HasTimeKey(exhibit->s_AwardName)) GameArchives::SetActionTime(exhibit->s_AwardName);
  }
  if (!OfflineVariant()) {
    TimerManager::Instance()
        ->DoTime(*f_addtime, 1,
                 [self] {
                   if (self) self->UpdateTime();
                 })
        ->SetId(std::string(kTimerTag));
    *f_addtime += 0.1f;
    return;
  }
  // The bank is judged once, here: below the minimum the bubble hides, and this variant has no
  // timer to bring it back.
  const bool banked = engine::PlayerPrefs::GetInt(kBankedKey, 0) >= MinTimeEarnings();
  if (btn_get) btn_get->SetInteractable(banked);
  if (!banked) {
    if (an_Animator) an_Animator->SetTrigger("t_hide");
    return;
  }
  SetShown(true);
  if (slider) slider->Value = 1;
}

void GroupHUD::UpdateTime() {
  if (!b_UpdateTime) return;
  if (GameArchives::IsRemainingTimeing(s_GroupName)) {
    SetShown(false);
    return;
  }
  // Undoes the switching off in OnClickGet, so the bubble can be collected again after its rest.
  if (btn_get) btn_get->SetInteractable(true);
  SetShown(true);
  if (slider) slider->TweenAdd(FillValue());
}

// The whole seconds waited over the seconds the area can hold; above 1 the bar shows full.
float GroupHUD::FillValue() const {
  if (lis_AwardData.empty()) return 0;
  long long waited = 0;
  for (const auto& exhibit : lis_AwardData) {
    waited += static_cast<long long>(GameArchives::GetActionTime(exhibit->s_AwardName, 0));
  }
  // Two exhibits with a cap of 100 seconds give 200; waits of 30.9 and 50 count as 30 + 50 = 80, a
  // fill of 0.4.
  const long long capacity = static_cast<long long>(lis_AwardData.size()) * MaxEarningsTime();
  return static_cast<float>(waited) / static_cast<float>(capacity);
}

// The boosts raise only what the exhibits hold once full.
LargeNumber GroupHUD::Collectable() const {
  const int k = std::max(1, Boosts::Multiplier());
  if (OfflineVariant()) {
    LargeNumber total = LargeNumberController::Create();
    for (const auto& exhibit : lis_AwardData) LargeNumberController::AddBalance(total, exhibit->lis_RealTimeEarnings);
    const int banked = engine::PlayerPrefs::GetInt(kBankedKey, 0);
    // The multiplier applies to the whole bank here: 5 gold a second, 60 banked seconds and a
    // multiplier of 2 give 600.
    return LargeNumberController::MultiplyBalance(total, static_cast<float>(k) * static_cast<float>(banked));
  }
  return Held(lis_AwardData, static_cast<float>(k));
}

void GroupHUD::OnClickGet() {
  Haptics::Impact(TapticImpactType::Heavy);
  if (btn_get) btn_get->SetInteractable(false);
  // Must come before the bank is emptied and the clocks restart below, because the amount is read
  // from them.
  const LargeNumber total = Collectable();
  if (OfflineVariant()) engine::PlayerPrefs::SetInt(kBankedKey, 0);
  const std::string text = LargeNumberController::ToText(total);
  if (tx_info) tx_info->SetText(text);
  GoldReward::Pay(total, btn_get ? btn_get->transform() : transform());
  for (const auto& exhibit : lis_AwardData) GameArchives::SetActionTime(exhibit->s_AwardName);
  GameArchives::SetRemainingTime(s_GroupName, kCoolDown);
  b_UpdateTime = false;
  SetShown(false);
  if (slider) slider->TweenAdd(0);
  SampleSound2D::PlayEffect("Bubble");
  GameArchives::AnalyticsEvent("GroupHUDGetGold", {{"gold", text}});
}

void GroupHUD::SetShown(bool shown) {
  if (an_Animator) an_Animator->SetBool("t_show", shown);
}

}  // namespace game
