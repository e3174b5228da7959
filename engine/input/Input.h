#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

class InputSource;

/// The pointer, touch and keyboard state of the current frame. Sources queue events between
/// frames; the frame's input phase applies them, so the state stays the same for the whole
/// frame. Down and up edges belong to exactly one frame: a button pressed and released within
/// one frame reads Down and Up in that frame (and held in it), and not held afterwards.
///
/// The mouse is the primary pointer. While no real finger is down, the left mouse button also
/// acts as a touch, so code that reads touches works with a mouse as well.
class Input {
 public:
  /// Plugs the input phase into the running Application and starts from a clean state; call
  /// once per Application (the harness and the executable do). Calling it again is harmless.
  static void Install();
  /// Queues an event for the next input phase.
  static void Queue(const InputEvent& event);
  /// Adds a source polled at the start of every input phase (not owned).
  static void AddSource(InputSource* source);
  /// Removes a source.
  static void RemoveSource(InputSource* source);
  /// True while touch events applied in an input phase wait for a later one (the lift of a
  /// tap comes a frame after its press, since a touch changes phase once per frame).
  static bool HoldsEventsOver();

  /// True in the frame the mouse button (0 left, 1 right, 2 middle) went down.
  static bool GetMouseButtonDown(int button);
  /// True while the button is held, and in the frame it went down.
  static bool GetMouseButton(int button);
  /// True in the frame the button went up.
  static bool GetMouseButtonUp(int button);
  /// The mouse position in screen pixels, origin at the lower left (z is 0).
  static Vector3 mousePosition();
  /// True from the first mouse event until the mouse leaves the window: before that there is
  /// no mouse position to speak of (headless there never is one).
  static bool mousePresent();
  /// The wheel's turn in this frame (x right, y up).
  static Vector2 mouseScrollDelta();

  /// The number of touches this frame.
  static int touchCount();
  /// The touch at index (0..touchCount-1); a default Touch (fingerId -1) when out of range.
  static Touch GetTouch(int index);
  /// Every touch of this frame.
  static const std::vector<Touch>& touches();
  /// Whether several fingers are tracked at once (on by default).
  static bool multiTouchEnabled();
  /// Off: only the first finger down is tracked, the others are ignored until they lift.
  static void SetMultiTouchEnabled(bool enabled);

  /// True in the frame the key went down.
  static bool GetKeyDown(KeyCode key);
  /// True while the key is held, and in the frame it went down.
  static bool GetKey(KeyCode key);
  /// True in the frame the key went up.
  static bool GetKeyUp(KeyCode key);
  /// The same by key name ("n", "f5", "escape", "left ctrl"; see KeyNames); an unknown name is
  /// logged once and reads false.
  static bool GetKeyDown(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  /// True in a frame in which some key or mouse button went down.
  static bool anyKeyDown();
  /// True while some key or mouse button is held.
  static bool anyKey();
};

}  // namespace engine
