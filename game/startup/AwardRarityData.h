#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Fields;
}

namespace game {

/// The colours and caption of one treasure rarity.
struct AwardRarityData {
  /// String-table key of the rarity's name.
  std::string str_LevelName;
  /// Colour of the rarity frame and caption.
  engine::Color color_LevelBorderColor;
  /// Background colour of the treasure card.
  engine::Color color_LevelBgColor;
  /// Colour of the result panel's first glow image.
  engine::Color color_LightA;
  /// Colour of the result panel's second glow image.
  engine::Color color_LightB;

  /// The serialised fields, in declaration order.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
