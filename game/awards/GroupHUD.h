#pragma once

#include "game/awards/AwardEarnings.h"
#include "game/interface/UIHUD.h"
#include "game/interface/UISlider.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

/// An area's earnings bubble: it fills as the area's unlocked exhibits earn (each up to the
/// settings' cap of seconds) and, when tapped, pays the whole area into the gold balance with
/// flying coins, then rests for a short cool-down. With the remote offline variant it pays the
/// banked offline seconds instead.
class GroupHUD : public UIHUD {
 public:
  /// The remote setting that selects the offline variant (1).
  static constexpr const char* kVariantSetting = "about_outline_Earning_test";
  /// Banked offline seconds of the offline variant.
  static constexpr const char* kBankedKey = "outline_earnings_time";
  /// Seconds of the bubble's cool-down after a collection.
  static constexpr double kCoolDown = 5;
  /// Identity of the bubbles' refresh timers, cancelled when the player leaves the hall.
  static constexpr const char* kTimerTag = "ExhibitionScene";

  static void DeclareFields(engine::Fields& f);

  /// Wires the button and the "FlyEnd" event, starts the exhibits' clocks and the refresh.
  void SuperOnStart() override;

  /// The once-a-second refresh: shows the bubble and its fill unless it rests.
  void UpdateTime();
  /// The collect button: pays the area.
  void OnClickGet();
  /// What a collection would pay now, with the boosts running now.
  LargeNumber Collectable() const;

  /// What the exhibits hold now: each its earnings per second times the whole seconds since its
  /// clock was reset, or times fullFactor x the settings' cap once it has waited beyond the cap.
  static LargeNumber Held(const std::vector<std::shared_ptr<AwardEarnings>>& exhibits, float fullFactor);
  /// Seconds of earnings an exhibit holds at most (the settings' i_MaxEarningsTime).
  static int MaxEarningsTime();
  /// Whether the offline variant is on (read each time).
  static bool OfflineVariant();

  /// Bool "t_show", trigger "t_hide"; its clip fires "FlyEnd".
  engine::Ref<engine::Animator> an_Animator;
  engine::Ref<engine::Button> btn_get;
  /// The last collected amount.
  engine::Ref<engine::Text> tx_info;
  engine::Ref<UISlider> slider;
  /// The area's unlocked exhibits.
  std::vector<std::shared_ptr<AwardEarnings>> lis_AwardData;
  /// The area's name.
  std::string s_GroupName;
  /// The periodic refresh may show the bubble.
  bool b_UpdateTime = true;

 private:
  float FillValue() const;
  void SetShown(bool shown);
};

}  // namespace game
