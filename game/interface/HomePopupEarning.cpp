/*
 * Shows the stored earnings text of one rarity, or hides the object when that rarity earns
 * nothing. Popups share one delay: Start uses the present value for its own animator and then
 * raises it for the next popup, so their sequence follows the order in which they start.
 */
#include "game/interface/HomePopupEarning.h"

#include "game/numbers/LargeNumberController.h"
#include "game/save/GameArchives.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRun.h"

#include <utility>

namespace game {
namespace {

engine::PerRun<float> delay{0.0f};

// The pointers lead into the run's state and copy nothing. A rank outside the five enumerators
// yields two nulls, which Start treats like a rank without earnings.
std::pair<const LargeNumber*, const std::string*> EarningsOf(HomePopupEarning::EarningRank rank) {
  const GameArchives::State& run = GameArchives::Run();
  switch (rank) {
    case HomePopupEarning::EarningRank::A: return {&run.lis_EarningsA, &run.str_EarningsA};
    case HomePopupEarning::EarningRank::B: return {&run.lis_EarningsB, &run.str_EarningsB};
    case HomePopupEarning::EarningRank::C: return {&run.lis_EarningsC, &run.str_EarningsC};
    case HomePopupEarning::EarningRank::D: return {&run.lis_EarningsD, &run.str_EarningsD};
    case HomePopupEarning::EarningRank::E: return {&run.lis_EarningsE, &run.str_EarningsE};
  }
  return {nullptr, nullptr};
}

}  // namespace

float& HomePopupEarning::f_dtime() { return delay.get(); }

void HomePopupEarning::DeclareFields(engine::Fields& f) {
  f.AddEnum("em_EarningRank", &HomePopupEarning::em_EarningRank,
            {{"A", EarningRank::A}, {"B", EarningRank::B}, {"C", EarningRank::C}, {"D", EarningRank::D},
             {"E", EarningRank::E}})
      .Add("tx_Popup", &HomePopupEarning::tx_Popup)
      .Add("an_Popup", &HomePopupEarning::an_Popup);
}

void HomePopupEarning::Start() {
  const auto [earnings, text] = EarningsOf(em_EarningRank);
  // Returning here leaves the shared delay alone, so hidden popups cause no gap: if A and C earn
  // and B does not, A waits 0 s and C 0.2 s.
  if (earnings == nullptr || LargeNumberController::CompareTheSize(*earnings, 0) <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  if (tx_Popup) tx_Popup->SetText("+" + *text);
  if (TimerManager* timers = TimerManager::Instance(); timers != nullptr && an_Popup) {
    // The timer can fire after this popup is gone, so the callback holds its own Ref to the
    // animator instead of the popup.
    engine::Ref<engine::Animator> animator = an_Popup;
    timers->DoTime(f_dtime(), [animator] {
      if (animator) animator->SetEnabled(true);
    });
  }
  f_dtime() += kStagger;
}

}  // namespace game
