#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine {

/// One platform happening for the input state: a pointer, finger or key change. Sources queue
/// them between frames; the frame's input phase applies them in order.
struct InputEvent {
  /// What happened.
  enum class Kind {
    MouseDown,    ///< A mouse button went down at position.
    MouseUp,      ///< A mouse button went up at position.
    MouseMove,    ///< The mouse moved to position.
    MouseLeave,   ///< The mouse left the window.
    Scroll,       ///< The wheel turned by amount (x right, y up).
    TouchDown,    ///< A finger came down at position.
    TouchMove,    ///< A finger moved to position.
    TouchUp,      ///< A finger lifted at position.
    TouchCancel,  ///< The system took a finger's touch away.
    KeyDown,      ///< A key went down (not repeats).
    KeyUp,        ///< A key went up.
    ReleaseAll,   ///< Focus was lost: every held button and key goes up, every touch is cancelled.
  };

  Kind kind = Kind::MouseMove;
  /// Screen pixels, origin at the lower left (mouse and touch events).
  Vector2 position;
  /// The wheel's turn (Scroll).
  Vector2 amount;
  /// Mouse button: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
  int button = 0;
  /// The source's own identity of a finger (touch events).
  std::int64_t finger = 0;
  /// The key (key events).
  KeyCode key = KeyCode::None;
  /// True for mouse events a device made up from a real touch; they move the mouse state only,
  /// since the touch itself arrives as touch events.
  bool fromTouch = false;

  /// A mouse button down.
  static InputEvent MouseDown(int button, Vector2 position, bool fromTouch = false) {
    return Mouse(Kind::MouseDown, button, position, fromTouch);
  }
  /// A mouse button up.
  static InputEvent MouseUp(int button, Vector2 position, bool fromTouch = false) {
    return Mouse(Kind::MouseUp, button, position, fromTouch);
  }
  /// A mouse move.
  static InputEvent MouseMove(Vector2 position, bool fromTouch = false) {
    return Mouse(Kind::MouseMove, 0, position, fromTouch);
  }
  /// The mouse leaving the window.
  static InputEvent MouseLeave() {
    InputEvent e;
    e.kind = Kind::MouseLeave;
    return e;
  }
  /// A wheel turn.
  static InputEvent Scroll(Vector2 amount) {
    InputEvent e;
    e.kind = Kind::Scroll;
    e.amount = amount;
    return e;
  }
  /// A finger event of kind TouchDown, TouchMove, TouchUp or TouchCancel.
  static InputEvent Finger(Kind kind, std::int64_t finger, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    return e;
  }
  /// A key down or up.
  static InputEvent Key(Kind kind, KeyCode key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
  }
  /// Loss of focus.
  static InputEvent ReleaseAll() {
    InputEvent e;
    e.kind = Kind::ReleaseAll;
    return e;
  }

 private:
  static InputEvent Mouse(Kind kind, int button, Vector2 position, bool fromTouch) {
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.position = position;
    e.fromTouch = fromTouch;
    return e;
  }
};

}  // namespace engine
