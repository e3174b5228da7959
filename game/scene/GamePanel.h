#pragma once

#include "game/interface/UIHUD.h"
#include "game/interface/UISlider.h"
#include "game/locks/ShowRippleEffect.h"
#include "game/scene/StarSliderControl.h"
#include "game/startup/MapTemplate.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

/// The level HUD: the level caption, the quit button and the goal display the map row's
/// TipsType asks for. It runs the level clock, which costs a star each time the remaining share
/// of time falls below one of the map's thresholds; running out of time only costs stars.
class GamePanel : public EffectWidget {
 public:
  /// The template of the HUD.
  static constexpr const char* kTemplatePath = "UI/Prefabs/GamePanel";
  /// Tween identity of the level clock.
  static constexpr const char* kTimeTweenId = "time";
  /// String-table key of the level caption ("{0}" is the level index).
  static constexpr const char* kLevelCaptionKey = "@1022";
  /// TipsType values with a display of their own.
  enum TipsKind { kShake = 1, kTip = 2, kProgress = 3 };

  static void DeclareFields(engine::Fields& f);

  /// Subscribes OnClickOut to the quit button.
  void SuperOnAwake() override;
  /// Writes the caption, starts the level clock unless the bar shows a lock's progress, and
  /// shows the displays of the tips type.
  void SuperOnStart() override;

  /// Shows a lock's shake strength on the shake indicator.
  void OnFluctuate(ShowRippleEffect::RippleImpactType type);
  /// On tip levels: anchors the tip to tager and shows str. index is not used.
  void OnChangeTips(int index, std::string str, engine::GameObject* tager);
  /// On progress levels: shows value (a fraction) on the bar.
  void OnUpdateProgressBar(float value);
  /// Stops the level clock; starCount = the stars still held, goldCount = 0.
  void OnGameEnd(int& starCount, int& goldCount);
  /// The quit button: raises ED_OnClickOut, then closes the HUD with its closing clip.
  void OnClickOut();
  /// Shows and hides the shake, tip and star displays by the map row's TipsType.
  void SetTipsType();

  /// The quit button.
  engine::Ref<engine::Button> btn_out;
  /// The time bar (or, on progress levels, the lock's gauge).
  engine::Ref<UISlider> slider_Time;
  /// The star markers on the bar.
  engine::Ref<StarSliderControl> sStarSliderControl;
  /// The shake indicator.
  engine::Ref<ShowRippleEffect> sShowRippleEffect;
  /// The map row, given by the game scene controller when the HUD is created.
  MapTemplate::RowPtr temp_Map;
  /// The shake display object.
  engine::Ref<engine::GameObject> g_Fluctuate;
  /// The tip display object.
  engine::Ref<engine::GameObject> g_Tips;
  /// Raised when the player quits.
  engine::ED_Void ED_OnClickOut;
  /// Keeps the tip next to its target.
  engine::Ref<UIHUD> sUIHUD;
  /// The tip text.
  engine::Ref<engine::Text> tx_TipsText;
  /// The level caption.
  engine::Ref<engine::Text> tx_Level;
  /// Stars lost so far (0 to 3).
  int i_LoseCount = 0;

 private:
  int TipsType() const;
  void SetLevelCaption();
  void StartClock();
  void OnClockStep(float a);
  void LoseStar();
};

}  // namespace game
