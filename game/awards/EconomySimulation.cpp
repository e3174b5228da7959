#include "game/awards/EconomySimulation.h"

#include "game/numbers/LargeNumberController.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/GameSetting.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game {

namespace {

/// The gold a new player starts with.
constexpr double kStartGold = 50;
/// The treasure of every gold box.
constexpr const char* kGoldBoxTreasure = "Award_Gold_1";
/// Seconds a person spends on a lock, fewest and most (the autoplayer's human pace, averaged over
/// the lock kinds): the mean of two draws, so most take about the middle.
constexpr float kHumanLockLow = 5.0f;
constexpr float kHumanLockHigh = 32.0f;
/// Draws of an old map before giving up (tables with too few maps).
constexpr int kMaxMapDraws = 1000;

double Value(const std::string& tableNumber) {
  const std::optional<LargeNumber> number = LargeNumberController::ToScientificCountForTemp(tableNumber, false);
  if (!number) return 0;
  double value = 0;
  for (std::size_t i = number->size(); i-- > 0;) value = value * 1000.0 + (*number)[i].UnitNumber;
  return value;
}

std::string MapKey(int lockLevel, int index) { return std::to_string(lockLevel) + "_" + std::to_string(index); }

/// Locks on a map of a lock level: one up to level 4, then two, then three.
int LockCount(const MapTemplate& map) {
  const int level = std::atoi(map.key.c_str());
  return level >= 6 ? 3 : level == 5 ? 2 : 1;
}

}  // namespace

EconomySimulation::EconomySimulation(Pace pace) : pace_(pace), gold_(kStartGold) {
  const auto rows = ExpTemplate::Lis();
  if (!rows.empty()) ApplyUnlocks(rows.front()->UnclockGift);
}

std::vector<EconomySimulation::Win> EconomySimulation::Run(int wins, Pace pace) {
  EconomySimulation simulation(pace);
  std::vector<Win> played;
  for (int i = 0; i < wins; ++i) played.push_back(simulation.Next());
  return played;
}

EconomySimulation::Win EconomySimulation::Next() {
  Win win;
  win.win = ++wins_;
  win = GoldBoxDue() ? PlayGoldBox(win) : PlayCommon(win);
  // Every win counts toward the next gold box and the next special gift.
  ++gamesSinceGoldBox_;
  ++sinceHighGrade_;
  win.playerLevel = playerLevel_;
  win.lockLevel = lockLevel_;
  win.gold = gold_;
  win.earnings = Earnings();
  win.hallPerHour = win.earnings * 3600.0;
  win.seconds = seconds_;
  return win;
}

// The visitor queue brings a gold box once enough levels were won since the last one.
bool EconomySimulation::GoldBoxDue() const { return gamesSinceGoldBox_ >= GameSetting::Get().i_GoldBoxLevelCount; }

EconomySimulation::Win EconomySimulation::PlayGoldBox(Win win) {
  gamesSinceGoldBox_ = 0;
  const int index = goldLevel_ <= 1 ? 1 : engine::Random::Range(1, goldLevel_);
  const MapTemplate::RowPtr map = MapTemplate::Tem("Gold_" + std::to_string(index));
  const double gauge = map ? map->MaxTime / kGaugeLoss : 0.0;
  const double taps = std::floor(gauge * (pace_ == Pace::Human ? kHumanTaps : kMachineTaps));
  gold_ += Earnings() * taps * 0.3 + 20.0;
  seconds_ += kLevelOverhead + gauge;
  win.map = map ? map->key : "Gold_" + std::to_string(index);
  win.treasure = kGoldBoxTreasure;
  return win;
}

EconomySimulation::Win EconomySimulation::PlayCommon(Win win) {
  const MapTemplate::RowPtr map = ChooseMap();
  const AwardTemplate::RowPtr treasure = DrawTreasure();
  if (!map || !treasure) return win;
  const double seconds = LevelSeconds(*map);
  seconds_ += kLevelOverhead + seconds;
  gold_ += Earnings() * (kLevelOverhead + seconds);
  win.map = map->key;
  win.treasure = treasure->AwardModel;
  win.stars = Stars(*map, seconds);
  achieved_[map->key] = true;

  // The result panel: the gift, the experience, then keeping the treasure when the gold allows.
  gold_ += treasure->AwardLevel == 100 ? Earnings() * Value(treasure->GiftGold + "^@") : Value(treasure->GiftGold);
  AddExp(treasure->Exp);
  const double price = Price(*treasure) * (1.0 - std::max(0, win.stars - 1) * treasure->OneStarDiscount);
  if (wins_ + 1 > GameSetting::Get().i_BuyAwardGuideLevel && gold_ >= price) {
    gold_ -= price;
    ++copies_[treasure->AwardModel];
    win.kept = true;
  }
  return win;
}

// The first map of the current lock level not yet won; once all are, a random map of any unlocked
// lock level that is not among the last three played.
MapTemplate::RowPtr EconomySimulation::ChooseMap() {
  int index = 1;
  while (achieved_.count(MapKey(lockLevel_, index)) != 0) ++index;
  MapTemplate::RowPtr map = MapTemplate::Tem(MapKey(lockLevel_, index));
  for (int draws = 0; !map && draws < kMaxMapDraws; ++draws) {
    const std::string key = MapKey(engine::Random::Range(1, lockLevel_ + 1), engine::Random::Range(1, std::max(2, index)));
    if (std::find(oldMaps_.begin(), oldMaps_.end(), key) == oldMaps_.end()) map = MapTemplate::Tem(key);
  }
  if (!map) return map;
  oldMaps_.push_back(map->key);
  if (oldMaps_.size() > 3) oldMaps_.erase(oldMaps_.begin());
  return map;
}

// A special gift every few wins for a beginner; otherwise the weighted draw, in which a treasure
// passed over gains a point and one drawn starts again from its grade.
AwardTemplate::RowPtr EconomySimulation::DrawTreasure() {
  const GameSetting& setting = GameSetting::Get();
  if (sinceHighGrade_ >= setting.i_RandomHighGradeAward && playerLevel_ < setting.i_RandomHighGradeMaxExp) {
    std::vector<AwardTemplate::RowPtr> high;
    for (const auto& row : AwardTemplate::Lis()) {
      if (row->AwardLevel >= setting.i_LevelHighGradeAward) high.push_back(row);
    }
    if (!high.empty()) {
      sinceHighGrade_ = 0;
      lastTreasure_ = high[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(high.size())))];
      return lastTreasure_;
    }
  }
  AwardTemplate::RowPtr best;
  int bestScore = 0;
  for (const auto& row : AwardTemplate::Lis()) {
    if (row->AwardLevel > awardGrade_) continue;
    const auto known = weights_.find(row->AwardModel);
    const int weight = known != weights_.end() ? known->second : row->AwardLevel;
    weights_[row->AwardModel] = weight + 1;
    const int level = AwardLevel(*row);
    const int score = weight + level - NextCount(*row, level);
    if (score > bestScore) {
      bestScore = score;
      best = row;
    }
  }
  if (best) {
    weights_[best->AwardModel] = best->AwardLevel;
    lastTreasure_ = best;
  }
  return lastTreasure_;
}

double EconomySimulation::LevelSeconds(const MapTemplate& map) const {
  if (pace_ == Pace::Machine) return 2.0 * LockCount(map);
  double seconds = 0;
  for (int i = 0; i < LockCount(map); ++i) {
    seconds += (engine::Random::Range(kHumanLockLow, kHumanLockHigh) + engine::Random::Range(kHumanLockLow, kHumanLockHigh)) / 2.0;
  }
  return seconds;
}

// A star is lost each time the remaining share of the clock falls below a threshold.
int EconomySimulation::Stars(const MapTemplate& map, double seconds) const {
  const double left = map.MaxTime > 0 ? 1.0 - seconds / map.MaxTime : 1.0;
  return 3 - (left < map.ThreeStar) - (left < map.TowStar) - (left < map.OneStar);
}

void EconomySimulation::AddExp(int exp) {
  const auto rows = ExpTemplate::Lis();
  if (rows.empty()) return;
  exp_ = std::min(exp_ + exp, rows.back()->MaxExp);
  for (const auto& row : rows) {
    if (row->Level <= playerLevel_ || row->LastExp > exp_) continue;
    playerLevel_ = row->Level;
    ApplyUnlocks(row->UnclockGift);
  }
}

// Kind 1 opens a lock level, 2 a treasure grade, 3 pays a gold gift (the level-up panel), 4 opens
// a gold-box level.
void EconomySimulation::ApplyUnlocks(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    const std::string& kind = items[i];
    const std::string& value = items[i + 1];
    if (kind == "1") lockLevel_ = std::atoi(value.c_str());
    if (kind == "2") awardGrade_ = std::atoi(value.c_str());
    if (kind == "3") gold_ += Value(value);
    if (kind == "4") goldLevel_ = std::atoi(value.c_str());
  }
}

// A treasure's award level rises while its copies reach the next level's threshold.
int EconomySimulation::AwardLevel(const AwardTemplate& row) {
  int& level = awardLevels_.try_emplace(row.AwardModel, 1).first->second;
  const int copies = copies_[row.AwardModel];
  while (copies >= NextCount(row, level)) ++level;
  return level;
}

int EconomySimulation::NextCount(const AwardTemplate& row, int level) const {
  return static_cast<int>(0.5f * static_cast<float>(row.LevelCoefficientA * level * (level - 1)) +
                          static_cast<float>(row.LevelCoefficientB * level + 1));
}

double EconomySimulation::Price(const AwardTemplate& row) {
  const double floating = Value(row.SellPriceFloating) * engine::Random::Range(0.0f, 1.0f);
  return (Value(row.SellPrice) + floating) * std::pow(row.SellPriceCoefficient, copies_[row.AwardModel]);
}

double EconomySimulation::Earnings() {
  double sum = 0;
  for (const auto& row : AwardTemplate::Lis()) {
    if (copies_[row->AwardModel] > 0) sum += Value(row->Earnings) * AwardLevel(*row);
  }
  return sum;
}

}  // namespace game
