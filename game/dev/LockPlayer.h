#pragma once

namespace game {

class PlayerHands;

/// How the autoplayer works one kind of lock: it looks for a lock of its kind that takes input
/// now and plays the next bit of it through the hands.
class LockPlayer {
 public:
  virtual ~LockPlayer() = default;
  /// Plays one step on an active lock of this kind; false when there is none.
  virtual bool Play(PlayerHands& hands) = 0;
  /// The lock kind's short name ("dial", "tap", "password", "wire", "cube").
  virtual const char* Kind() const = 0;
};

}  // namespace game
