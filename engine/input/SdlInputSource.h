#pragma once

#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

/// Turns SDL's events into input events: the mouse is the primary pointer (and touch 0 while no
/// finger is down), fingers become touches, keys become key events, and losing the window's
/// focus releases everything held. The window calls Handle for every event it polls.
class SdlInputSource {
 public:
  /// Queues the input of one SDL event; returns false for events that are not input.
  bool Handle(const SDL_Event& event);
  /// The key of an SDL key code (SDL_Keycode), or KeyCode::None for keys the engine does not name.
  static KeyCode KeyFromSdl(int sdlKey);
  /// The engine's mouse button (0 left, 1 right, 2 middle, 3 and 4 side) of an SDL button, or -1.
  static int ButtonFromSdl(int sdlButton);
};

}  // namespace engine
