#pragma once

#include <string>
#include <string_view>

#include "game/startup/DataTable.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one row per treasure.
class AwardTemplate : public DataTable<AwardTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "AwardTemplate";

  /// Row key (field 0).
  std::string key;
  /// Grade of the treasure.
  int AwardLevel = 0;
  /// Ascending threshold of the developer treasure draw.
  int Probability = 0;
  /// String-table key of the treasure's display name.
  std::string ModelName;
  /// Rarity level, an index into the settings' rarity scheme.
  int Rank = 0;
  /// Model name; the identity under which ownership and award levels are saved.
  std::string AwardModel;
  /// Sale price, a large number in table form.
  std::string SellPrice;
  /// Spread of the sale price, table form.
  std::string SellPriceFloating;
  /// Gold given with the treasure, table form (a plain integer of earning seconds for grade 100).
  std::string GiftGold;
  /// Earnings per second on display, table form.
  std::string Earnings;
  /// Experience for winning it.
  int Exp = 0;
  /// Price factor of the advertisement bonus.
  float AdsPriceSpread = 0.0f;
  /// Discount per star above one.
  float OneStarDiscount = 0.0f;
  /// Quadratic coefficient of the award-level thresholds.
  int LevelCoefficientA = 0;
  /// Linear coefficient of the award-level thresholds.
  int LevelCoefficientB = 0;
  /// Growth of the sale price by award level.
  float SellPriceCoefficient = 0.0f;
  /// Growth of the earnings by award level.
  float EarningsCoefficient = 0.0f;

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
