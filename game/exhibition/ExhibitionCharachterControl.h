#pragma once

#include "game/exhibition/Character.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Fields;
class Prefab;
}  // namespace engine

namespace game {

class VisitorBubblePanel;

/// Fills the exhibition hall with visitors: some already walk when the hall opens, more come in
/// at the entrance one after another (faster while "DoubleSpeed" runs), each walks the chain of
/// waypoints, some stop at one waypoint's viewing spot to watch the exhibits there, and every
/// one that reaches the end is parked for the next spawn to reuse, oldest first.
class ExhibitionCharachterControl : public engine::Component {
 public:
  /// Name of a waypoint's viewing spot (a descendant of the waypoint).
  static constexpr const char* kLookName = "point_look";
  /// The template of the visitors' bubble panel.
  static constexpr const char* kBubblePanelPath = "UI/Prefabs/CHHUDPanel";
  /// Identity of the boost spawner's timer, cancelled when the player leaves the hall.
  static constexpr const char* kTimerTag = "ExhibitionScene";
  /// Seconds a watcher watches before it looks whether it may leave.
  static constexpr float kWatchSeconds = 5.0f;
  /// Seconds between two looks of a watcher whose way is blocked.
  static constexpr float kWatchRecheck = 0.5f;
  /// A watcher stays while another visitor stands this close.
  static constexpr float kCrowdDistance = 1.7f;
  /// The gap after a spawn before the next one, in seconds: drawn from this range.
  static constexpr float kGapMin = 1.5f, kGapMax = 3.5f;

  /// The controller of the current hall, or none.
  static ExhibitionCharachterControl* Instance();

  static void DeclareFields(engine::Fields& f);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Spawns one visitor at the entrance (a parked one when there is one) and sends it on its way.
  void InstantiateCharacter();
  /// A visitor has reached its viewing spot; onward is the rest of its route.
  void DoPathPhasesEnd(Character* visitor, std::vector<engine::Vector3> onward);
  /// A visitor has reached the end of its route: it is parked.
  void DoPathCallBack(Character* visitor);
  /// Shows a bubble over a walking visitor that has none (the walking bubble).
  void ShowWalkHUD(Character* visitor);

  /// The waypoint whose viewing spot the visitor occupies, or nullopt.
  std::optional<std::size_t> LookPointOf(const Character* visitor) const;
  /// The visitor watching at the waypoint, or none.
  Character* WatcherAt(std::size_t waypoint) const;

  /// One visitor's claim on a waypoint's viewing spot.
  struct LookCharacter {
    engine::Ref<Character> visitor;
    std::size_t waypoint = 0;
  };

  /// The waypoints in walking order.
  std::vector<engine::Ref<engine::GameObject>> lis_Point;
  /// The entrance: where spawned visitors appear and which way they face.
  engine::Ref<engine::GameObject> g_StartPoint;
  /// The visitor template.
  std::shared_ptr<engine::Prefab> sCharacter;
  /// The range of the spawner's first wait after each spawn, in seconds.
  engine::Vector2 v2_RandomTime{1.0f, 1.0f};
  /// The hall opens with i_StartMinCH to i_StartMaxCH - 1 visitors.
  int i_StartMinCH = 3;
  int i_StartMaxCH = 5;
  /// The visitors now walking or watching.
  std::vector<engine::Ref<Character>> lis_Character;
  /// The watchers and their waypoints; a waypoint holds at most one.
  std::vector<LookCharacter> lis_LookCharacter;
  /// Parked visitors, oldest first.
  std::deque<engine::Ref<Character>> lis_LeaveUnusedCharacter;
  /// The waypoints' positions, taken at the start.
  std::vector<engine::Vector3> array_Path;
  /// Visitors ever created here; each new one is named with the new count.
  int i_NowCharachterCount = 0;
  /// The visitors' bubble panel ("UI/Prefabs/CHHUDPanel").
  engine::Ref<VisitorBubblePanel> sCHHUDPanel;
  /// Game time of the last spawn.
  float f_LastCharachterWalk = 0;
  /// The least gap before the next spawn.
  float f_nextTime = 0;

 private:
  bool CheckContent() const;
  void CreateBubblePanel();
  Character* CreateCharacter();
  Character* TakeCharacter();
  void Place(Character& visitor, const engine::Transform& at);
  Character::PathCallback Parking();
  void Spawned();
  void BoostSpawn();
  bool Crowded(const Character& watcher) const;
  void FreeLookPoint(const Character* visitor);
  engine::Transform* LookSpot(std::size_t waypoint) const;
  engine::Routine InitialPopulation();
  engine::Routine Spawner();
  engine::Routine Watch(engine::Ref<Character> visitor, std::vector<engine::Vector3> onward);
};

}  // namespace game
