/*
 * Picks a map row and a treasure row through the injected save, table and draw functions. An
 * ordinary choice scans the save for the first map not yet won and falls back to a random older
 * one, then draws either a high-grade or a weighted treasure. The remembered map keys live in this
 * object, while treasure weights and the high-grade count go through the save functions, so
 * calling ChooseCommon changes later results.
 */
#include "game/scene/LevelChoice.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

std::string Key(int a, int b) { return std::to_string(a) + "_" + std::to_string(b); }

std::string WeightKey(const AwardTemplate& row) { return "RandomWeightA_" + row.AwardModel; }

}  // namespace

LevelChoice::LevelChoice(Save save, Tables tables, Draw draw)
    : save_(std::move(save)), tables_(std::move(tables)), draw_(std::move(draw)) {}

LevelChoice::Choice LevelChoice::ChooseOverride(const std::string& level, const std::string& award,
                                                const std::vector<AwardTemplate::RowPtr>& awards) const {
  Choice choice{tables_.Map(level), tables_.Award(award)};
  // The draw's upper bound is exclusive, so the list size is a valid limit; with an empty list the
  // treasure stays null.
  if (!choice.Award && !awards.empty()) choice.Award = awards[draw_(0, static_cast<int>(awards.size()))];
  return choice;
}

LevelChoice::Choice LevelChoice::ChooseCommon(const std::vector<AwardTemplate::RowPtr>& awards,
                                              const HighGrade& highGrade, Choice previous) {
  const int lockLevel = save_.GetInt("UnClock-LockLevel", 1);
  int index = 1;
  MapTemplate::RowPtr map = FirstUnwonMap(lockLevel, index);
  if (!map) map = DrawOldMap(lockLevel, index);
  if (map) {
    previous.Map = map;
    RememberMap(map->key);
  }
  if (HighGradeDue(highGrade)) {
    if (AwardTemplate::RowPtr award = DrawHighGradeAward(awards, highGrade.Level)) previous.Award = award;
    // The count restarts even when no row was high enough; the previous treasure then stays and
    // the weights are untouched.
    save_.ResetRandomAwardCount();
  } else if (AwardTemplate::RowPtr award = DrawWeightedAward(awards)) {
    previous.Award = award;
  }
  return previous;
}

// With "Achieve_2_1" and "Achieve_2_2" saved, lock level 2 gives index 3 and looks up "2_3". If
// the table has no such row, the result is null but index still bounds the fallback draw.
MapTemplate::RowPtr LevelChoice::FirstUnwonMap(int lockLevel, int& index) const {
  index = 1;
  while (save_.HasKey("Achieve_" + Key(lockLevel, index))) ++index;
  return tables_.Map(Key(lockLevel, index));
}

// Lock levels 1 … lockLevel and map indices below the first unwon one; a draw among the last
// maps is drawn again. The index is drawn before the lock level, in that order on every
// compiler, so that a seeded run keeps the maps it has always drawn.
MapTemplate::RowPtr LevelChoice::DrawOldMap(int lockLevel, int index) const {
  const int last = std::max(index - 1, 1);
  std::string key;
  do {
    const int drawnIndex = draw_(1, last + 1);
    key = Key(draw_(1, lockLevel + 1), drawnIndex);
  } while (std::find(lis_OldMap.begin(), lis_OldMap.end(), key) != lis_OldMap.end());
  return tables_.Map(key);
}

void LevelChoice::RememberMap(const std::string& key) {
  lis_OldMap.push_back(key);
  // A fourth key pushes out the oldest, so a map can be drawn again after three later choices.
  if (lis_OldMap.size() > kOldMapCount) lis_OldMap.pop_front();
}

bool LevelChoice::HighGradeDue(const HighGrade& highGrade) const {
  return save_.RandomAwardCount() >= highGrade.Wins && save_.PlayerLevel() < highGrade.MaxPlayerLevel;
}

AwardTemplate::RowPtr LevelChoice::DrawHighGradeAward(const std::vector<AwardTemplate::RowPtr>& awards,
                                                      int grade) const {
  std::vector<AwardTemplate::RowPtr> rows;
  for (const AwardTemplate::RowPtr& row : awards) {
    if (row->AwardLevel >= grade) rows.push_back(row);
  }
  engine::Log::Error("大于{}级别的宝物有{}个", grade, rows.size());
  if (rows.empty()) return nullptr;
  return rows[draw_(0, static_cast<int>(rows.size()))];
}

// Every treasure passed over gains a point per draw; the one drawn starts again from its grade.
AwardTemplate::RowPtr LevelChoice::DrawWeightedAward(const std::vector<AwardTemplate::RowPtr>& awards) {
  const int grade = save_.GetInt("UnClock-AwardLevel", 1);
  AwardTemplate::RowPtr best;
  int bestScore = 0;
  for (const AwardTemplate::RowPtr& row : awards) {
    // Treasures above the unlocked grade are skipped before their weight is touched, so they save
    // up no points while locked.
    if (row->AwardLevel > grade) continue;
    const int weight = save_.GetInt(WeightKey(*row), row->AwardLevel);
    save_.SetInt(WeightKey(*row), weight + 1);
    // A stored weight of 5, award level 1 and next threshold 4 score 5 + 1 - 4 = 2. Zero or less
    // cannot win, and a tie keeps the earlier row.
    const int score = weight + save_.AwardLevel(*row) - save_.NextAwardCount(*row);
    if (score > bestScore) {
      bestScore = score;
      best = row;
    }
  }
  if (best) save_.SetInt(WeightKey(*best), best->AwardLevel);
  return best;
}

LevelChoice::Choice LevelChoice::ChooseGoldBox() const {
  const int goldLevel = save_.GetInt("UnClock-GoldLevel", 1);
  // Gold level 4 draws from maps 1 to 3; level 1 would give an empty range, so it is raised to map
  // 1.
  const int last = std::max(goldLevel - 1, 1);
  return {tables_.Map("Gold_" + std::to_string(draw_(1, last + 1))), tables_.Award("Award_Gold_1")};
}

}  // namespace game
