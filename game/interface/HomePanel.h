#pragma once

#include "game/interface/UISlider.h"
#include "game/save/GameArchives.h"
#include "game/ui/EffectWidget.h"
#include "game/ui/PanelManager.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>

namespace game {

/// The game scene's home screen between levels: player level and experience bar, the start,
/// collection and exhibition buttons, the fold-out settings group, the delivery of a treasure
/// just taken, and the level-up reward once one is pending. The game scene's controller listens
/// to ED_OnTouchDown (start a level) and ED_OnClickLock, and calls FlyAwardModel.
class HomePanel : public EffectWidget {
 public:
  /// The template of the level-up reward panel.
  static constexpr const char* kLevelUpPanelPath = "UI/Prefabs/LevelUpPanel";
  /// The template of the collection panel.
  static constexpr const char* kCollectionPanelPath = "UI/Prefabs/CollectionPanel";
  /// The settings group's spacing when unfolded.
  static constexpr float kGroupOpenSpacing = 10.0f;
  /// The settings group's spacing when folded: the buttons stack behind the settings button.
  static constexpr float kGroupClosedSpacing = -104.0f;
  /// Seconds the settings group takes to fold or unfold.
  static constexpr float kGroupFoldDuration = 0.3f;

  /// Opens the level-up panel under parent for the pending row.
  using LevelUpOpener = std::function<void(engine::Transform* parent, const GameArchives::ExpRow& row)>;
  /// Opens the collection panel under parent for home; false when it could not be made.
  using CollectionOpener = std::function<bool(HomePanel* home, engine::Transform* parent)>;

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override;
  void SuperOnStart() override;

  /// Shows the player level, the experience within it and the bar, then any pending level-up.
  void UpdateExp();
  /// Opens the level-up panel when a level-up is pending and no delivery is playing.
  void UpdateLevelUp();
  /// Plays the delivery of the treasure object go to tran_AwardPos; the panel takes no input
  /// until it arrives.
  void FlyAwardModel(engine::GameObject* go);

  /// Folds or unfolds the settings group; unfolded, it shows the "More games" card when one is
  /// ready.
  void OnClickSetting();
  /// Opens the collection panel.
  void OnClickLock();
  /// The guide's exhibition button: remembers that the guide was used, then goes to the hall.
  void OnClickExhibitionB();
  /// Goes to the exhibition hall.
  void OnClickExhibition();
  /// Asks the game scene to start the next level.
  void OnClickStart();

  /// The level-up panel's class installs how it is opened (its module stands on this one);
  /// Panel::temp_Exp receives a copy of the pending row.
  template <class Panel>
  static void UseLevelUpPanel() {
    s_OpenLevelUpPanel = [](engine::Transform* parent, const GameArchives::ExpRow& row) {
      PanelManager::Instance()->Create<Panel>(
          kLevelUpPanelPath, parent, [row](Panel* panel) { panel->temp_Exp = *row; }, PanelManager::OpenType::Animated,
          0.3f, engine::Ease::InOutSine);
    };
  }
  /// The collection panel's class installs how it is opened; its ED_OnClickClose tells the home
  /// panel that it closed.
  template <class Panel>
  static void UseCollectionPanel() {
    s_OpenCollectionPanel = [](HomePanel* home, engine::Transform* parent) {
      engine::Ref<HomePanel> owner(home);
      Panel* panel = PanelManager::Instance()->Create<Panel>(
          kCollectionPanelPath, parent,
          [owner](Panel* opened) {
            opened->ED_OnClickClose.Subscribe([owner] {
              if (owner) owner->ED_OnClickLock.Raise(false);
            });
          },
          PanelManager::OpenType::Animated, 1.0f, engine::Ease::InOutSine);
      return panel != nullptr;
    };
  }

  /// How the level-up panel is opened; empty until its class installs it.
  static inline LevelUpOpener s_OpenLevelUpPanel;
  /// How the collection panel is opened; empty until its class installs it.
  static inline CollectionOpener s_OpenCollectionPanel;

  /// Folds the settings group in and out.
  engine::Ref<engine::Button> btn_Setting;
  /// Opens the collection panel.
  engine::Ref<engine::Button> btn_Lock;
  /// Starts the next level (the whole screen behind the other buttons).
  engine::Ref<engine::Button> btn_start;
  /// Goes to the exhibition hall.
  engine::Ref<engine::Button> btn_exhibition;
  /// The exhibition button of the guide.
  engine::Ref<engine::Button> btn_exhibition_2;
  /// Experience bar.
  engine::Ref<UISlider> slider_exp;
  /// Player level.
  engine::Ref<engine::Text> tx_Level;
  /// Experience within the level.
  engine::Ref<engine::Text> tx_Exp;
  /// Where a delivered treasure flies to.
  engine::Ref<engine::Transform> tran_AwardPos;
  /// Exhibition guide, shown until it is used once.
  engine::Ref<engine::GameObject> go_Guide;
  /// Played when a treasure arrives and on going to the exhibition.
  engine::Ref<engine::ParticleSystem> sParticleSystem;
  /// The settings buttons, folded by their spacing.
  engine::Ref<engine::VerticalLayoutGroup> s_BtnGroup;
  /// The home screen's gold popup.
  engine::Ref<engine::GameObject> go_PopupGold;
  /// Where the cross-promotion card shows while the settings group is unfolded.
  engine::Ref<engine::Transform> tran_MoreGame;

  /// True when the collection panel opens, false when it closes.
  engine::ED_Void_B ED_OnClickLock;
  /// Raised by the start button.
  engine::ED_Void ED_OnTouchDown;

  /// Settings group unfolded.
  bool b_IsOpen = false;
  /// A treasure delivery is playing.
  bool b_FlyAwark = false;

 private:
  void ShowMoreGame(bool shown);
  void ShrinkDone(const engine::Ref<engine::GameObject>& go);
  void DeliveryArrived();
  void PlayParticles();
  void SetTrigger(const char* trigger);
  static engine::Transform* PanelParent();

  engine::Ref<engine::GameObject> delivery2_;
};

}  // namespace game
