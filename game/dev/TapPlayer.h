#pragma once

#include "game/dev/LockPlayer.h"

namespace game {

/// Taps a tap lock's target, a tap every few frames, until it opens.
class TapPlayer : public LockPlayer {
 public:
  /// Frames between taps: quick, as a keen player's finger.
  static constexpr int kFramesBetweenTaps = 5;

  bool Play(PlayerHands& hands) override;
  const char* Kind() const override { return "tap"; }

 private:
  int wait_ = 0;
};

}  // namespace game
