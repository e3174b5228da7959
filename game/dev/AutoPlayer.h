#pragma once

#include "game/dev/PlayerPace.h"

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/ObjectId.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ScriptedInput;
}

namespace game {

class EffectWidget;
class GameScene;
class HallPlayer;
class HomePanel;
class LockPlayer;
class PlayerHands;

/// Plays the game as a player would, through injected pointer input only: starts a level from
/// the home screen, works each lock, keeps the treasure when the result panel offers it and goes
/// on otherwise, takes gold boxes and level-up rewards, and stops after the levels asked for,
/// printing one line per won level.
class AutoPlayer : public engine::Component {
 public:
  /// Seconds a panel is given to open and settle before it is answered.
  static constexpr float kPanelSettle = 1.5f;
  /// Seconds the result panel is given: its stars and discount play first.
  static constexpr float kResultSettle = 4.0f;
  /// Seconds after the last answer before the game is asked to quit.
  static constexpr float kQuitDelay = 1.5f;
  /// Steps of play on a lock with the finger down before its kind's picture is taken.
  static constexpr int kMomentFrames = 6;
  /// Real seconds the home screen waits for the cross-promotion's fetch before its picture.
  static constexpr double kPromoWaitSeconds = 10.0;
  /// Seconds without a won level after which the autoplayer gives up.
  static constexpr float kStallSeconds = 240.0f;

  /// Starts an autoplayer that lives through scene changes; levels 0 plays on without end.
  static AutoPlayer* Launch(int levels);

  AutoPlayer();
  ~AutoPlayer() override;

  void Update() override;

  /// Plays every ordinary map, the first of each lock level first, then again, by asking the game
  /// scene for it (its test override); gold-box visitors still bring the game's own gold maps.
  void TourEveryMap();
  /// Stops playing, the finger lifted, once the named moment shows ("home", "dial", ...): the
  /// screen then stays as the player left it (a level never fails), for timing it.
  void HoldAt(std::string moment) { holdAt_ = std::move(moment); }

  /// Visits the exhibition hall after every `every` won levels (0: never) for `seconds` of game
  /// time each.
  void VisitHall(int every, float seconds);

  /// How fast the hands play (machine pace unless set).
  void SetPace(PlayerPace pace);

  /// Hall visits whose steps waited beyond their bound (each reported as an error): a run with
  /// any has failed.
  int HallStalls() const;

  /// Won levels so far.
  int wins() const { return wins_; }
  /// The levels asked for were won.
  bool Finished() const { return levels_ > 0 && wins_ >= levels_; }

  /// Levels to win before quitting (0: no end).
  int levels_ = 0;
  /// Raised once per name when the screen shows a moment worth a picture: "home", "result",
  /// "gold", each lock kind being played ("dial", "tap", "password", "wire", "cube"), in the
  /// hall "hall" and "group", and "promo" (the unfolded settings with the cross-promotion's card,
  /// when a content server is set).
  engine::ED_Void_S ED_OnMoment;

 private:
  bool Settled(const EffectWidget* panel, float seconds);
  bool CloseLevelUp();
  bool AnswerResult();
  bool AnswerGoldBox();
  bool PlayLock();
  void PictureLockInPlay();
  bool StudyNewLock();
  bool StartLevel();
  bool ShowPromo(HomePanel& home);
  void ChooseTourLevel(GameScene& scene) const;
  void Won(const std::string& line);
  void Moment(const std::string& name);

  std::unique_ptr<engine::ScriptedInput> input_;
  std::unique_ptr<PlayerHands> hands_;
  std::unique_ptr<HallPlayer> hall_;
  std::vector<std::unique_ptr<LockPlayer>> locks_;
  const LockPlayer* playing_ = nullptr;
  engine::ObjectId seenPanel_;
  engine::ObjectId answeredPanel_;
  float settle_ = 0;
  float stalled_ = 0;
  float quitIn_ = -1;
  int wins_ = 0;
  int playingFrames_ = 0;
  /// The map and lock last studied, so that each lock is studied once when its turn comes.
  engine::ObjectId studiedMap_;
  int studiedLock_ = -1;
  std::set<std::string> moments_;
  std::string holdAt_;
  bool holding_ = false;
  enum class Promo { Waiting, Unfolded, Done };
  Promo promo_ = Promo::Waiting;
  std::chrono::steady_clock::time_point promoSince_;
  std::vector<std::string> tour_;
  std::size_t tourNext_ = 0;
};

}  // namespace game
