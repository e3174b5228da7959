/*
 * Declares the columns of the treasure table, which DataTable uses through Columns to turn the
 * cells of a text row into an AwardTemplate.
 */
#include "game/startup/AwardTemplate.h"

#include "engine/core/Fields.h"

namespace game {

// The Add calls follow the order of the cells: the first cell fills key, the second AwardLevel,
// the third Probability. A column added here but not in the text would shift the values after it.
void AwardTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &AwardTemplate::key)
      .Add("AwardLevel", &AwardTemplate::AwardLevel)
      .Add("Probability", &AwardTemplate::Probability)
      .Add("ModelName", &AwardTemplate::ModelName)
      .Add("Rank", &AwardTemplate::Rank)
      .Add("AwardModel", &AwardTemplate::AwardModel)
      .Add("SellPrice", &AwardTemplate::SellPrice)
      .Add("SellPriceFloating", &AwardTemplate::SellPriceFloating)
      .Add("GiftGold", &AwardTemplate::GiftGold)
      .Add("Earnings", &AwardTemplate::Earnings)
      .Add("Exp", &AwardTemplate::Exp)
      .Add("AdsPriceSpread", &AwardTemplate::AdsPriceSpread)
      .Add("OneStarDiscount", &AwardTemplate::OneStarDiscount)
      .Add("LevelCoefficientA", &AwardTemplate::LevelCoefficientA)
      .Add("LevelCoefficientB", &AwardTemplate::LevelCoefficientB)
      .Add("SellPriceCoefficient", &AwardTemplate::SellPriceCoefficient)
      .Add("EarningsCoefficient", &AwardTemplate::EarningsCoefficient);
}

}  // namespace game
