#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/exhibition/GameModel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class UIAnimationEvent;

/// One animated visitor figure, in the hall and in the game scene's queue: it dresses itself
/// (one body, one mask, one hair style), walks single points, fixed-time chains and waypoint
/// chains while the animator plays the walk, hands over the safe, varies its idle and carries
/// its bubble.
class Character : public engine::Component {
 public:
  /// What a waypoint-chain walk hands back on arrival.
  using PathCallback = engine::ED_1Param<Character*>;
  /// What a two-leg walk hands back on arrival: the figure and the second list.
  using PathsCallback = engine::ED_2Param<Character*, std::vector<engine::Vector3>>;

  static void DeclareFields(engine::Fields& f);

  void Start() override;

  /// Shows one body, one mask and one hair style: the last entries for the gold-box visitor
  /// (when the gold-box counter has reached its threshold, which resets it), else random ones.
  void UpdateCharacterModel();
  /// Walks the chain of positions in (count x 0.5) s, turning to rotation over 1 s.
  void MoveToPoint(const std::vector<engine::Vector3>& points, const engine::Quaternion& rotation,
                   engine::ED_Void callback);
  /// Walks straight to position at 1 unit per second, turning to rotation over 1 s.
  void MoveToPoint(const engine::Vector3& position, const engine::Quaternion& rotation, engine::ED_Void callback);
  /// Walks the waypoint chain at f_DoPointTime units per second, optionally with a walking bubble.
  void MoveToPath(const std::vector<engine::Vector3>& points, PathCallback callback, bool b_random);
  /// Walks the first chain and hands the second list to the callback on arrival.
  void MoveToPaths(const std::vector<engine::Vector3>& points, std::vector<engine::Vector3> onward,
                   PathsCallback callback);
  /// Plays one of the hand-over clips; the callback gets en_GameModel during it.
  void DoGive(engine::ED_1Param<GameModel> callback);
  /// Varies the idle (the target of the idle clip's event).
  void RandomIdle();

  /// Asks the bubble panel for a bubble over tran_HUDPoint and keeps it in sCHHUD. The panel is
  /// any type with CreateCHHUD(engine::Transform*) returning a component (the hall's bubble).
  template <class Panel>
  void ShowHUD(Panel* panel) {
    if (panel != nullptr) AdoptHUD(panel->CreateCHHUD(tran_HUDPoint.get()));
  }
  /// Keeps a new bubble in sCHHUD and names its object like the figure.
  void AdoptHUD(engine::Component* hud);
  /// Destroys the bubble's object, if any, and forgets it.
  void CloseHUD();

  /// The animation-event hook of the figure (added when missing).
  UIAnimationEvent* AnimationHook();
  /// Duration of a waypoint-chain walk at walking speed (the way to the first point excluded).
  float PathDuration(const std::vector<engine::Vector3>& points) const;

  /// Raised when a walking figure decides to show its bubble; the hall's visitor controller
  /// answers with ShowHUD on its bubble panel.
  static engine::ED_1Param<Character*> ED_ShowWalkHUD;

  /// The point over the head that a bubble follows.
  engine::Ref<engine::Transform> tran_HUDPoint;
  /// GoldBox for the gold-box visitor, else Common.
  GameModel en_GameModel = GameModel::Common;
  /// Place in the game scene's queue (0 in the hall).
  int i_PointIndex = 0;
  /// Body variants; the last one is the gold-box visitor's.
  std::vector<engine::Ref<engine::GameObject>> lis_Character;
  /// Mask variants; the last one is the gold-box visitor's.
  std::vector<engine::Ref<engine::GameObject>> lis_Mask;
  /// Hair variants; the last one is the gold-box visitor's.
  std::vector<engine::Ref<engine::GameObject>> lis_Hair;
  /// The figure's animator.
  engine::Ref<engine::Animator> an_Character;
  /// Walking speed along waypoint chains, units per second.
  float f_DoPointTime = 0.3f;
  /// The waypoint the figure heads for in a chain walk.
  int i_point_index = 0;
  /// The visitor's bubble, or none.
  engine::Ref<engine::Component> sCHHUD;

 private:
  void SetTrigger(const std::string& name);
  void StopWalking();
  engine::Tween TurnTowards(const engine::Vector3& point, float duration);
  void ScheduleWalkHUD(float duration);
  void WalkChain(const std::vector<engine::Vector3>& points, float turnTime, bool turnThenCount,
                 std::function<void()> arrived);
};

}  // namespace game
