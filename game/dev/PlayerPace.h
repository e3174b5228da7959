#pragma once

#include <optional>
#include <string_view>

namespace game {

class LockControl;

/// How quickly the autoplayer's hands move. At machine pace they act every frame the game lets
/// them. At human pace they play as a person does: a moment to study each lock before touching
/// it (a riddle to read, a path to plan), a finger that turns and drags at a hand's speed,
/// hesitations between strokes and after each button. Every draw is from the game's seeded
/// random numbers, so a seed replays the same person.
class PlayerPace {
 public:
  enum class Kind { Machine, Human };

  explicit PlayerPace(Kind kind = Kind::Machine) : kind_(kind) {}

  /// The pace named "machine" or "human"; none for another name.
  static std::optional<PlayerPace> Named(std::string_view name);

  Kind kind() const { return kind_; }
  bool Human() const { return kind_ == Kind::Human; }

  /// Seconds spent looking at a lock whose turn has just come, before the first touch.
  float StudySeconds(const LockControl& lock) const;
  /// Seconds the finger rests after a step of a drag.
  float StepSeconds() const;
  /// Seconds of hesitation after the finger lifts.
  float LiftSeconds() const;
  /// Seconds of hesitation after a tap.
  float TapSeconds() const;

 private:
  static float Between(float low, float high);

  Kind kind_;
};

}  // namespace game
