#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/startup/AwardRarityData.h"
#include "game/startup/LayoutGroupData.h"

namespace engine {
class Fields;
}

namespace game {

/// The game's tuning record: times, percentages, thresholds, the rarity colours and the
/// cube-path boards. Shipped as the content file "GameSetting" (one JSON object whose members are
/// the fields below); the running game only reads it.
class GameSetting {
 public:
  /// Resource path of the shipped record.
  static constexpr std::string_view ResourcePath = "GameSetting";

  /// Seconds a dial, combination or wire lock must be held in place before it opens.
  float f_UnLockTime = 2.0f;
  /// Turn events of the guided dial after which one guided turn is complete.
  int i_GuideRotTimes = 30;
  /// The saved boards of the cube-path lock.
  std::vector<LayoutGroupData> lis_LayoutGroupData;
  /// Wins since the last high-grade draw from which the next level draws a high grade.
  int i_RandomHighGradeAward = 3;
  /// Treasure grade from which a treasure counts as high-grade.
  int i_LevelHighGradeAward = 10;
  /// Player level from which the high-grade draw stops.
  int i_RandomHighGradeMaxExp = 10;
  /// Unused discount kept with the record.
  float f_SellMoreModelDiscount = 0.5f;
  /// Percent chance (roll 0-99 at most this) that a watching visitor shows a bubble.
  int i_CharacterPopupHUDForWatch = 10;
  /// Percent chance that a walking visitor shows a bubble.
  int i_CharacterPopupHUDForWalk = 10;
  /// Range of the random factor on earnings when a gold bubble is collected.
  engine::Vector2 v2_ExhibitionRandom{1.0f, 3.0f};
  /// Seconds of earnings an exhibit group holds at most.
  int i_MaxEarningsTime = 3600;
  /// Seconds of absence up to which no offline time is banked.
  int i_MinTimeEarnings = 60;
  /// Cap of the banked offline seconds.
  int i_MaxEarningsTime_Test = 360;
  /// Wins after which the next visitor brings a gold box.
  int i_GoldBoxLevelCount = 6;
  /// Level index above which the result panel offers its buy guide and button.
  int i_BuyAwardGuideLevel = 3;
  /// Cumulative percent threshold of the happy bubble.
  int i_RandomHappy = 10;
  /// Cumulative percent threshold of the anger bubble.
  int i_RandomAnger = 10;
  /// Cumulative percent threshold of the "DoubleTime" bubble.
  int i_RandomTime = 10;
  /// Cumulative percent threshold of the "DoubleSpeed" bubble.
  int i_RandomSpeed = 10;
  /// Cumulative percent threshold of the "DoubleEarnings" bubble.
  int i_RandomEarnings = 10;
  /// Seconds one advertisement adds to "DoubleTime".
  int i_DoubleTime = 30;
  /// Seconds one advertisement adds to "DoubleSpeed".
  int i_DoubleSpeed = 30;
  /// Seconds one advertisement adds to "DoubleEarnings".
  int i_DoubleEarnings = 30;
  /// The rarity scheme, indexed by a treasure's Rank.
  std::vector<AwardRarityData> lis_AwardRarityData;

  /// The record of this engine run: the shipped one, loaded on first use in the run, or the
  /// defaults of a new record when the shipped one is missing or has any problem; the problems
  /// are logged once, when it is loaded. A new run loads it again, so a reference to it (or to
  /// one of its lists' entries) is good for the run it was taken in only.
  static GameSetting& Get();
  /// Whether Get's record was read from the shipped content (rather than being the defaults).
  static bool IsShipped();

  /// The serialised fields, in declaration order.
  static void DeclareFields(engine::Fields& f);

  /// Reads a record from its JSON text; fields left out keep their defaults. Every unknown
  /// member, wrongly typed value or number out of its field's range is a problem naming the
  /// file and the member; none when there is any problem.
  static std::optional<GameSetting> FromJson(std::string_view text, std::string_view file,
                                             std::vector<std::string>& problems);
  /// The record as its JSON text, fields in declaration order.
  std::string ToJson() const;

  /// The first layout whose Key is key, or nullptr.
  LayoutGroupData* GetLayoutGroupData(std::string_view key);
  /// Removes the first layout whose Key is key (logging "成功删除布局"); nothing when there is none.
  void RemoveLayoutGroupData(std::string_view key);
  /// Writes the values into the layout named key, appending a new one when there is none, and
  /// logs "成功保存除布局".
  void SaveLayoutGroupData(const std::string& key, int columns, int row, int startindex, engine::Vector3 size,
                           engine::Vector2 cell, const std::vector<int>& lis_hideindex);
};

}  // namespace game
