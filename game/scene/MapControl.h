#pragma once

#include "game/locks/LockControl.h"
#include "game/locks/MapControlBase.h"
#include "game/locks/ShowRippleEffect.h"
#include "game/platform/TapticImpactType.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/MapTemplate.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Fields;
class GameObject;
}  // namespace engine

namespace game {

class GamePanel;
class UIAnimationEvent;

/// One lock of a level map, in playing order.
struct LockData {
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// The lock.
  engine::Ref<LockControl> sLockControl;
  /// A whole number of degrees from 0 to 359, drawn on the map's first frame; kept for content.
  float f_UnLockAngle = 0.0f;
};

/// The level map: a safe with its locks, a level camera and a place for the treasure. It puts
/// the treasure in, hands the map row to its locks, lets the player work on one lock at a time
/// in their order, counts opened locks and drives the safe's animation from "start" to "win",
/// reporting to the game scene through its events.
class MapControl : public MapControlBase {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Takes the box's animation-event hook, adding one to the box when it has none.
  void Awake() override;
  /// Places the treasure, hands the map row to the locks, sets "doorcount" and registers the
  /// box's authored-event callbacks.
  void Start() override;

  /// Begins play: the opening clip's inserted moments, box "start", level camera on, lock 0 active.
  void StartGame();
  /// Makes the next lock the active one; false when there is none left.
  bool NextCamera();
  /// A lock is open; callback (may be empty) runs now, or for the last lock when the light comes on.
  void OnUnlock(std::function<void()> callback) override;
  /// A lock's shake strength, forwarded to ED_OnFluctuate.
  void OnFluctuate(ShowRippleEffect::RippleImpactType type) override;
  /// A goal tip, forwarded to ED_OnChangeTips.
  void OnChangeTips(int index, std::string str, engine::GameObject* tager) override;
  /// A progress fraction, forwarded to ED_OnUpdateProgressBar.
  void OnUpdateProgressBar(float value) override;
  /// Hides the level camera.
  void EndGame();
  /// The box leaves after a win (trigger "recycle").
  void DoRecycle();
  /// The box leaves after a quit (trigger "exit").
  void DoExit();

  /// Guide step one is done: the guide panel's "b_one".
  void GuideOneEnd();
  /// Guide step two: the guide panel's "b_two".
  void GuideTwoEnd(bool b);
  /// Guide step three: the guide panel's "b_win".
  void GuideThreeEnd(bool b);

  /// Box moment "TurnOnTheLight": runs the last lock's held callback.
  void TurnOnTheLight();
  /// Box moment halfway through the opening clip: the unpacking sound and haptics.
  void PlaySound();
  /// Box moment at the end of the opening clip: the level is won.
  void Unlock();
  /// Box moment "CreateShake": the drop sound, a heavy haptic and, when guided, the guide panel.
  void CreateShake();
  /// Box moment "CloseDoor": the map row's door sound and a medium haptic.
  void CloseDoor();
  /// Box moment "RecycleObj": the map removes itself.
  void RecycleObj();

  /// The box's animator.
  engine::Ref<engine::Animator> an_Box;
  /// Where the treasure model is placed.
  engine::Ref<engine::GameObject> g_ItemPoint;
  /// The level's camera object.
  engine::Ref<engine::GameObject> g_GameCamera;
  /// The locks in playing order.
  std::vector<LockData> lis_LockData;

  /// The map row (set by the game scene before the first frame).
  std::shared_ptr<const MapTemplate> temp_Map;
  /// The treasure row (set by the game scene before the first frame).
  std::shared_ptr<const AwardTemplate> temp_Award;
  /// The first lock runs its guided version.
  bool b_Guide = false;
  /// The level HUD; kept for the game scene, read by nothing here.
  engine::Ref<GamePanel> sGamePanel;

  /// The box's animation-event hook.
  engine::Ref<UIAnimationEvent> sAnimationEvent;
  /// The guide panel's animator, once one was created.
  engine::Ref<engine::Animator> an_GuidePanel;
  /// Index of the next lock to make active.
  int i_CameraNum = 0;
  /// Number of locks opened.
  int i_Unlock = 0;
  /// All locks are open.
  bool b_IsGameEnd = false;
  /// The last lock's callback, held until the box's light comes on.
  engine::ED_Void ED_LockCallback;

  /// A lock's shake strength for the HUD.
  engine::ED_1Param<ShowRippleEffect::RippleImpactType> ED_OnFluctuate;
  /// A goal tip for the HUD: index, text, target object.
  engine::ED_Void_I_S_G ED_OnChangeTips;
  /// A progress fraction for the HUD.
  engine::ED_Void_F ED_OnUpdateProgressBar;
  /// The last lock opened: the level clock stops (raised once).
  engine::ED_Void ED_OnUnlockTimeStop;
  /// The box's opening animation ended: the level is won (raised once).
  engine::ED_Void ED_OnAttainStandard;

 private:
  int LockCount() const { return static_cast<int>(lis_LockData.size()); }
  std::string OpenClipName() const { return "open_" + std::to_string(LockCount()); }
  void PlaceAward();
  void PrepareLocks();
  void RegisterBoxMoments();
  void OpenGuidePanel();
  void SetGuideBool(const std::string& name, bool value);
  void SetBoxTrigger(const std::string& name);
  void SetBoxInteger(const std::string& name, int value);
  static void Taptic(TapticImpactType type);
};

}  // namespace game
