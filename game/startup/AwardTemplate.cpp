#include "game/startup/AwardTemplate.h"

#include <fmt/format.h>

namespace game {

AwardTemplate AwardTemplate::FromRow(const TableRow& fields) {
  AwardTemplate row;
  row.key = fields.Key();
  row.AwardLevel = fields.Int(1);
  row.Probability = fields.Int(2);
  row.ModelName = fields.String(3);
  row.Rank = fields.Int(4);
  row.AwardModel = fields.String(5);
  row.SellPrice = fields.String(6);
  row.SellPriceFloating = fields.String(7);
  row.GiftGold = fields.String(8);
  row.Earnings = fields.String(9);
  row.Exp = fields.Int(10);
  row.AdsPriceSpread = fields.Float(11);
  row.OneStarDiscount = fields.Float(12);
  row.LevelCoefficientA = fields.Int(13);
  row.LevelCoefficientB = fields.Int(14);
  row.SellPriceCoefficient = fields.Float(15);
  row.EarningsCoefficient = fields.Float(16);
  return row;
}

std::vector<std::pair<std::string, std::string>> AwardTemplate::Describe() const {
  return {{"key", key},
          {"AwardLevel", fmt::format("{}", AwardLevel)},
          {"Probability", fmt::format("{}", Probability)},
          {"ModelName", ModelName},
          {"Rank", fmt::format("{}", Rank)},
          {"AwardModel", AwardModel},
          {"SellPrice", SellPrice},
          {"SellPriceFloating", SellPriceFloating},
          {"GiftGold", GiftGold},
          {"Earnings", Earnings},
          {"Exp", fmt::format("{}", Exp)},
          {"AdsPriceSpread", fmt::format("{}", AdsPriceSpread)},
          {"OneStarDiscount", fmt::format("{}", OneStarDiscount)},
          {"LevelCoefficientA", fmt::format("{}", LevelCoefficientA)},
          {"LevelCoefficientB", fmt::format("{}", LevelCoefficientB)},
          {"SellPriceCoefficient", fmt::format("{}", SellPriceCoefficient)},
          {"EarningsCoefficient", fmt::format("{}", EarningsCoefficient)}};
}

}  // namespace game
