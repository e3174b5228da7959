#pragma once

#include "engine/math/Vector2.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

class AwardControl;
class GroupHUD;
class PlayerHands;

/// The autoplayer's visits to the exhibition hall, through injected input only: from the home
/// screen after every few won levels it opens the hall, slides to each area with unlocked
/// exhibits, taps its bubble once it shows and prints what it collected, opens one unlocked
/// group's panel and closes it again, and leaves through the hall's own button once it has stayed
/// long enough.
class HallPlayer {
 public:
  /// Game seconds an area's bubble is awaited before the area is given up.
  static constexpr float kBubbleWait = 5.0f;
  /// Game seconds a screen is given to come before the visit is given up.
  static constexpr float kScreenWait = 30.0f;
  /// How long a visit may run past its stay before the player heads home whatever it was doing.
  static constexpr float kVisitSlack = 60.0f;
  /// Game seconds after arriving at an area before its bubble is tapped: new exhibits appear.
  static constexpr float kArrival = 1.5f;
  /// Game seconds an open panel is looked at.
  static constexpr float kLook = 1.0f;

  /// Visits after every `every` won levels (0: never) and stays `seconds` of game time.
  HallPlayer(int every, float seconds) : every_(every), seconds_(seconds) {}

  /// Plays one step of a visit; false when no visit is under way or due (wins won so far).
  bool Play(PlayerHands& hands, int wins, float dt);
  /// A visit is under way, or due and still awaiting the home screen.
  bool Due(int wins) const;

  /// Raised with "hall" (an area with exhibits and its bubble) and "group" (a group panel open).
  std::function<void(const std::string&)> onMoment;

 private:
  enum class Step { Idle, Entering, Opening, Touring, Sliding, Collecting, OpeningGroup, Looking, Closing, Staying, Leaving };

  bool Start(PlayerHands& hands, int wins, float dt);
  bool Slide(PlayerHands& hands, AwardControl& hall);
  bool Collect(PlayerHands& hands, AwardControl& hall);
  bool TapGroup(PlayerHands& hands, AwardControl& hall);
  bool Look(PlayerHands& hands, AwardControl& hall);
  bool Leave(PlayerHands& hands);
  /// The next area with unlocked exhibits after `after`, or -1.
  static int NextArea(const AwardControl& hall, int after);
  void Go(Step step);
  void CutShortWhenOverdue();
  void GiveUp(const char* why);

  int every_;
  float seconds_;
  int visitedAt_ = 0;
  Step step_ = Step::Idle;
  float inStep_ = 0;
  float inHall_ = 0;
  float inVisit_ = 0;
  float awaited_ = 0;
  int area_ = -1;
  int slides_ = 0;
  bool tapped_ = false;
};

}  // namespace game
