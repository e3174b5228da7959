#pragma once

#include "game/numbers/LargeNumberController.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

/// Pays gold into the balance with a burst of flying coins from a point of a panel.
class GoldReward {
 public:
  /// Where the flying coins are placed.
  static constexpr const char* CanvasName = "Canvas";

  /// Credits amount to the gold balance and opens the flying-gold panel under "Canvas", its coins
  /// starting at the world position of from (the origin when from is none); returns the coin count.
  static int Pay(const LargeNumber& amount, const engine::Transform* from);
};

}  // namespace game
