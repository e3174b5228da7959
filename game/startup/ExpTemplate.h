#pragma once

#include <string>
#include <string_view>

#include "game/startup/DataTable.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one row per player level.
class ExpTemplate : public DataTable<ExpTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "ExpTemplate";

  /// Row key (field 0).
  std::string key;
  /// Player level.
  int Level = 0;
  /// Experience at which the level begins.
  int LastExp = 0;
  /// Experience at which the next level begins.
  int MaxExp = 0;
  /// Icon of the level-up reward.
  std::string GiftIcon;
  /// Unlock list of kind,value pairs applied on reaching the level.
  std::string UnclockGift;

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
