#pragma once

#include "game/startup/AwardTemplate.h"
#include "game/startup/MapTemplate.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// Chooses the map and the treasure of the level a visitor's safe brings. It reads and writes the
/// player's save, the tables and the random source only through what it is given, so the draws can
/// be checked against scripted saves and draws.
class LevelChoice {
 public:
  /// Maps remembered so that the fallback draw does not repeat them.
  static constexpr std::size_t kOldMapCount = 3;

  /// What the choice reads and writes of the player's save and progress.
  struct Save {
    std::function<bool(const std::string& key)> HasKey;
    std::function<int(const std::string& key, int fallback)> GetInt;
    std::function<void(const std::string& key, int value)> SetInt;
    /// The treasure's current award level.
    std::function<int(const AwardTemplate& row)> AwardLevel;
    /// The owned-copy threshold of the treasure's next award level.
    std::function<int(const AwardTemplate& row)> NextAwardCount;
    /// The player's level.
    std::function<int()> PlayerLevel;
    /// Levels won since the last high-grade draw, and its restart after one.
    std::function<int()> RandomAwardCount;
    std::function<void()> ResetRandomAwardCount;
  };
  /// Rows by key; none when the table has no such row.
  struct Tables {
    std::function<MapTemplate::RowPtr(const std::string& key)> Map;
    std::function<AwardTemplate::RowPtr(const std::string& key)> Award;
  };
  /// An integer in [minInclusive, maxExclusive).
  using Draw = std::function<int(int minInclusive, int maxExclusive)>;
  /// When a high-grade treasure is due, and which grades are high.
  struct HighGrade {
    /// Won levels since the last high-grade draw that make the next one due.
    int Wins = 0;
    /// Only players below this level draw high-grade treasures.
    int MaxPlayerLevel = 0;
    /// The lowest high grade.
    int Level = 0;
  };
  /// The map and the treasure of a level.
  struct Choice {
    MapTemplate::RowPtr Map;
    AwardTemplate::RowPtr Award;
  };

  LevelChoice(Save save, Tables tables, Draw draw);

  /// The test override: the map `level`, and the treasure `award` or, when it names none, any
  /// of `awards`.
  Choice ChooseOverride(const std::string& level, const std::string& award,
                        const std::vector<AwardTemplate::RowPtr>& awards) const;
  /// An ordinary level: the first unwon map of the lock level (or a drawn one once they are all
  /// won), and the high-grade or weighted treasure of `awards`; what is not found stays `previous`.
  Choice ChooseCommon(const std::vector<AwardTemplate::RowPtr>& awards, const HighGrade& highGrade,
                      Choice previous);
  /// A gold box: one of the unlocked gold maps and the gold treasure.
  Choice ChooseGoldBox() const;

  /// Keys of the last maps chosen, most recent last.
  std::deque<std::string> lis_OldMap;

 private:
  MapTemplate::RowPtr FirstUnwonMap(int lockLevel, int& index) const;
  MapTemplate::RowPtr DrawOldMap(int lockLevel, int index) const;
  void RememberMap(const std::string& key);
  bool HighGradeDue(const HighGrade& highGrade) const;
  AwardTemplate::RowPtr DrawHighGradeAward(const std::vector<AwardTemplate::RowPtr>& awards, int grade) const;
  AwardTemplate::RowPtr DrawWeightedAward(const std::vector<AwardTemplate::RowPtr>& awards);

  Save save_;
  Tables tables_;
  Draw draw_;
};

}  // namespace game
