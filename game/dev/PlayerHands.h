#pragma once

#include "game/dev/PlayerPace.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {
class Button;
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace game {

class StillPoint;

/// What a player's finger can do, as injected pointer input: tap a button where it shows on top,
/// tap a thing in the world, press, move and lift. It finds the screen points the way a player's
/// eye would: from where things are drawn. At a human pace the hands rest a little after each
/// gesture, and are busy while they rest.
class PlayerHands {
 public:
  explicit PlayerHands(engine::ScriptedInput& input, PlayerPace pace = PlayerPace()) : input_(input), pace_(pace) {}

  /// Input from earlier gestures is still being played, or the hands rest.
  bool Busy() const;
  /// Keeps the hands still for a while (game seconds, unscaled).
  void Rest(float seconds);
  const PlayerPace& pace() const { return pace_; }
  void SetPace(PlayerPace pace) { pace_ = pace; }
  /// Taps the button at a point where it is the topmost element; false when none of it shows.
  bool TapButton(const engine::Button* button);
  /// Taps the point where the main camera shows the world position, when a press there lands
  /// on target (see LandsOn); false when it would not.
  bool TapWorld(const engine::Vector3& position, const engine::GameObject* target);
  void Down(engine::Vector2 point);
  void Move(engine::Vector2 point);
  void Up();
  /// Presses at from, moves in a straight line to to over the given frames (one step a frame)
  /// and lifts in the frame after: a swipe the game sees as a drag, never as a tap.
  void Swipe(engine::Vector2 from, engine::Vector2 to, int frames);

  /// A screen point at which the button is the topmost element under the pointer.
  static std::optional<engine::Vector2> ButtonPoint(const engine::Button* button);
  /// Where the main camera shows a world position (screen pixels, origin lower left).
  static std::optional<engine::Vector2> WorldPoint(const engine::Vector3& position);
  /// Whether a ray from the main camera through the point first hits target's collider.
  static bool HitsCollider(engine::Vector2 point, const engine::GameObject* target);
  /// Whether a press at the point reaches target: the point is on screen, no UI element takes
  /// it, and it hits target's collider first.
  static bool LandsOn(engine::Vector2 point, const engine::GameObject* target);
  /// Where the main camera shows a world position, once that point has stood still (things drop
  /// and cameras move before a lock takes a finger) and a press there lands on target's collider.
  static std::optional<engine::Vector2> PressPoint(const engine::Vector3& position, const engine::GameObject* target,
                                                   StillPoint& still);

 private:
  engine::ScriptedInput& input_;
  PlayerPace pace_;
  double restUntil_ = 0;
};

}  // namespace game
