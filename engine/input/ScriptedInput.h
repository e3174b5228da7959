#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <deque>
#include <string_view>
#include <vector>

namespace engine {

/// Input made up by tests and tools, frame by frame. Each call queues its events for the next
/// frame (calls in one frame happen in the order made); Drag spreads its events over the frames
/// after that. The pointer is the left mouse button, which also acts as touch 0 while no
/// finger is down; Touches adds real fingers. Positions are screen pixels, origin lower left.
class ScriptedInput : public InputSource {
 public:
  /// Registers with Input as a source.
  ScriptedInput();
  /// Unregisters.
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  /// Presses the pointer at a point.
  void PointerDown(float x, float y);
  /// Moves the pointer to a point.
  void PointerMove(float x, float y);
  /// Lifts the pointer where it is.
  void PointerUp();
  /// Presses and lifts the pointer at a point within one frame.
  void Tap(float x, float y);
  /// Presses at the first point, moves along the path over the given number of frames (one
  /// move per frame, ending at the last point), and lifts in the frame after. Returns the
  /// frames it spans (frames + 2; 2 for a single point, which is pressed and lifted there).
  int Drag(const std::vector<Vector2>& path, int frames);
  /// Makes exactly n fingers touch the screen, at distinct points across its middle: adds
  /// fingers or lifts the newest ones (0 lifts them all).
  void Touches(int n);
  /// Turns the wheel.
  void Scroll(Vector2 amount);
  /// Presses a key.
  void PressKey(KeyCode key);
  /// Releases a key.
  void ReleaseKey(KeyCode key);
  /// Presses and releases a key within one frame.
  void TapKey(KeyCode key);
  /// The same by key name ("n", "escape"); an unknown name is a failed check and sends nothing.
  void PressKey(std::string_view name);
  void ReleaseKey(std::string_view name);
  void TapKey(std::string_view name);

  /// True while some of its events have not reached the input state: frames still queued here,
  /// or touch events that Input holds over (a tap reaches the touches over two frames).
  bool Pending() const;
  /// Hands the next frame's events to Input.
  void Poll() override;

 private:
  void At(std::size_t frame, const InputEvent& event);
  void Next(const InputEvent& event) { At(0, event); }

  std::deque<std::vector<InputEvent>> frames_;
  Vector2 pointer_;
  std::vector<Vector2> fingers_;  ///< Where each scripted finger is down.
};

}  // namespace engine
