#pragma once

#include "game/startup/AwardTemplate.h"
#include "game/startup/MapTemplate.h"

#include <map>
#include <string>
#include <vector>

namespace game {

/// Plays the progression arithmetically, without a scene: one safe after another as the game
/// chooses them (maps, treasures, gold boxes, special gifts) from the shipped tables and settings,
/// paying gift gold, experience, level-up gifts and the hall's earnings, and keeping every
/// treasure it can pay for, as the autoplayer does. Machine pace wins every safe at once with
/// three stars; human pace takes a person's time over each lock, so stars (and discounts) vary.
/// Random draws come from the engine's seeded random numbers.
class EconomySimulation {
 public:
  enum class Pace { Machine, Human };

  /// The state after one won level.
  struct Win {
    int win = 0;
    std::string map;
    /// Stars of the level (the gold box reports 3).
    int stars = 3;
    /// Treasure drawn ("Award_Gold_1" for a gold box) and whether it was kept.
    std::string treasure;
    bool kept = false;
    int playerLevel = 1;
    int lockLevel = 1;
    double gold = 0;
    /// The hall's earnings per second.
    double earnings = 0;
    /// What the hall earns in an hour (the earnings per second, an hour long).
    double hallPerHour = 0;
    /// Game seconds played so far.
    double seconds = 0;
  };

  /// Game seconds a level takes beside its locks: the visitor, the safe dropping in and opening,
  /// the result panel.
  static constexpr double kLevelOverhead = 15.0;
  /// Taps per second on a gold box: the autoplayer's, and a person's.
  static constexpr double kMachineTaps = 10.0;
  static constexpr double kHumanTaps = 6.0;
  /// How much of a gold box's gauge drains per second.
  static constexpr double kGaugeLoss = 0.6;

  explicit EconomySimulation(Pace pace = Pace::Machine);

  /// Plays the next level and returns the state after it.
  Win Next();
  /// Plays wins levels from the start.
  static std::vector<Win> Run(int wins, Pace pace);

 private:
  bool GoldBoxDue() const;
  Win PlayGoldBox(Win win);
  Win PlayCommon(Win win);
  MapTemplate::RowPtr ChooseMap();
  AwardTemplate::RowPtr DrawTreasure();
  double LevelSeconds(const MapTemplate& map) const;
  int Stars(const MapTemplate& map, double seconds) const;
  void AddExp(int exp);
  void ApplyUnlocks(const std::string& list);
  int AwardLevel(const AwardTemplate& row);
  int NextCount(const AwardTemplate& row, int level) const;
  double Price(const AwardTemplate& row);
  double Earnings();

  Pace pace_;
  int wins_ = 0;
  int exp_ = 0;
  int playerLevel_ = 1;
  int lockLevel_ = 1;
  int awardGrade_ = 1;
  int goldLevel_ = 1;
  double gold_ = 0;
  double seconds_ = 0;
  int gamesSinceGoldBox_ = 0;
  int sinceHighGrade_ = 0;
  std::map<std::string, int> copies_;
  std::map<std::string, int> awardLevels_;
  std::map<std::string, int> weights_;
  std::map<std::string, bool> achieved_;
  std::vector<std::string> oldMaps_;
  AwardTemplate::RowPtr lastTreasure_;
};

}  // namespace game
