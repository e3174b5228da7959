#pragma once

#include "game/dev/BubblePlayer.h"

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
/// long enough. A step that waits beyond its bound is reported as a stall, never passed over.
class HallPlayer {
 public:
  /// Game seconds an area's bubble is awaited before the area is given up.
  static constexpr float kBubbleWait = 5.0f;
  /// Game seconds any step of a visit may wait (for a screen, a panel, the camera) before the
  /// visit counts as stalled.
  static constexpr float kScreenWait = 30.0f;
  /// Game seconds after arriving at an area before its bubble is tapped: new exhibits appear.
  static constexpr float kArrival = 1.5f;
  /// Game seconds an open panel is looked at.
  static constexpr float kLook = 1.0f;
  /// Slides toward an area that may fail to bring it in before the visit counts as stalled.
  static constexpr int kMostSlides = 3;

  /// Visits after every `every` won levels (0: never) and stays `seconds` of game time.
  HallPlayer(int every, float seconds) : every_(every), seconds_(seconds) {}

  /// Plays one step of a visit; false when no visit is under way, also while a visit that is due
  /// waits for the home screen (the player's other hands clear the panels in its way).
  bool Play(PlayerHands& hands, int wins, float dt);
  /// A visit is under way, or due and still awaiting the home screen.
  bool Due(int wins) const;
  /// Visits that reached the hall.
  int visits() const { return visits_; }
  /// Areas' bubbles it saw pay, over all visits.
  int collections() const { return collections_; }
  /// Steps of visits that waited beyond their bound, each reported as an error naming what it
  /// waited for.
  int stalls() const { return stalls_; }

  /// Raised with "hall" (an area with exhibits and its bubble), "group" (a group panel open),
  /// "visitors" (a visitor's bubble about to be tapped) and "boosts" (the boost panel open).
  std::function<void(const std::string&)> onMoment;

 private:
  enum class Step { Idle, Entering, Opening, Touring, Sliding, Collecting, OpeningGroup, Looking, Closing, Staying, Leaving };

  bool Start(PlayerHands& hands, int wins, float dt);
  bool Enter(PlayerHands& hands, int wins);
  bool Slide(PlayerHands& hands, AwardControl& hall);
  bool Collect(PlayerHands& hands, AwardControl& hall);
  bool TapGroup(PlayerHands& hands, AwardControl& hall);
  bool Look(PlayerHands& hands, AwardControl& hall);
  bool Leave(PlayerHands& hands);
  /// The next area with unlocked exhibits after `after`, or -1.
  static int NextArea(const AwardControl& hall, int after);
  /// What the step waits for, as the stall report names it.
  static const char* Awaited(Step step);
  void Go(Step step);
  /// Reports the step that waited too long and heads home, or ends the visit where home is out
  /// of reach.
  void Stall(const std::string& what);

  int every_;
  float seconds_;
  int visitedAt_ = 0;
  Step step_ = Step::Idle;
  float inStep_ = 0;
  float inHall_ = 0;
  float awaited_ = 0;
  int area_ = -1;
  int slides_ = 0;
  bool tapped_ = false;
  int visits_ = 0;
  int collections_ = 0;
  int stalls_ = 0;
  BubblePlayer bubbles_;
};

}  // namespace game
