/*
 * Turns scripted pointer, finger, wheel and key calls into input events held in a queue of frames,
 * whose front entry is what the next Poll hands to Input. Most calls append to that front entry,
 * while a drag also writes into later ones, so calls made during a drag merge with its remaining
 * frames. The remembered pointer position and finger list change when a call is made, not when its
 * events are delivered.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Precondition.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/scene/Screen.h"

#include <algorithm>

namespace engine {
namespace {

// The key of a name; none, after a failed check, for a name that no key has.
KeyCode Named(std::string_view name) {
  const KeyCode key = KeyNames::FromName(name);
  ENGINE_CHECK_OR(key != KeyCode::None, KeyCode::None,
                  "no key is named \"{}\"; name it as KeyNames does (\"n\", \"escape\", \"left ctrl\")", name);
  return key;
}

// The point a fraction t (0..1) of the way along a path, by length.
Vector2 AlongPath(const std::vector<Vector2>& path, float t) {
  // For the path (0,0), (10,0), (10,30) and t 0.5 the total is 40 and remaining 20; the first
  // segment uses up 10, and the other 10 of the second segment's 30 give (10,10).
  float total = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).magnitude();
  float remaining = total * t;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float segment = (path[i] - path[i - 1]).magnitude();
    // Repeated points make zero-length segments, which are passed over to avoid dividing by zero.
    if (remaining <= segment && segment > 0.0f) return Vector2::Lerp(path[i - 1], path[i], remaining / segment);
    remaining -= segment;
  }
  // Reached when rounding leaves a remainder after the last segment or the path has no length; the
  // path must not be empty.
  return path.back();
}

// Scripted fingers are numbered from 1 and placed evenly across the middle of the screen.
Vector2 FingerPoint(int index, int count) {
  // The index counts from 0: on a screen 1200 wide, two fingers land at x 400 and 800.
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  return {width * static_cast<float>(index + 1) / static_cast<float>(count + 1), height * 0.5f};
}

}  // namespace

ScriptedInput::ScriptedInput() { Input::AddSource(this); }

// Input does not own its sources, so it would keep polling a dangling pointer if this were left
// out.
ScriptedInput::~ScriptedInput() { Input::RemoveSource(this); }

// Frame 0 is the one the next Poll delivers; frames skipped on the way to a later one are created
// empty.
void ScriptedInput::At(std::size_t frame, const InputEvent& event) {
  if (frames_.size() <= frame) frames_.resize(frame + 1);
  frames_[frame].push_back(event);
}

bool ScriptedInput::Pending() const { return !frames_.empty() || Input::HoldsEventsOver(); }

void ScriptedInput::Poll() {
  if (frames_.empty()) return;
  for (const InputEvent& event : frames_.front()) Input::Queue(event);
  // Exactly one entry leaves per Poll, which is what spaces a drag out over successive frames.
  frames_.pop_front();
}

void ScriptedInput::PointerDown(float x, float y) {
  // Kept because PointerUp takes no position and lifts at the last one set.
  pointer_ = {x, y};
  Next(InputEvent::MouseDown(0, pointer_));
}

void ScriptedInput::PointerMove(float x, float y) {
  pointer_ = {x, y};
  Next(InputEvent::MouseMove(pointer_));
}

void ScriptedInput::PointerUp() { Next(InputEvent::MouseUp(0, pointer_)); }

void ScriptedInput::Tap(float x, float y) {
  PointerDown(x, y);
  PointerUp();
}

int ScriptedInput::Drag(const std::vector<Vector2>& path, int frames) {
  if (path.empty()) return 0;
  // With several points and frames 3, the press is in frame 0, the moves in 1 to 3 at t 1/3, 2/3
  // and 1, and the lift in 4, so 5 is returned. A count below 1 is raised to 1.
  const int moves = path.size() > 1 ? std::max(frames, 1) : 0;
  At(0, InputEvent::MouseDown(0, path.front()));
  for (int k = 1; k <= moves; ++k) {
    At(static_cast<std::size_t>(k), InputEvent::MouseMove(AlongPath(path, static_cast<float>(k) / static_cast<float>(moves))));
  }
  // Set at once, although the moves are still queued, so a following PointerUp would use the
  // path's end.
  pointer_ = path.back();
  At(static_cast<std::size_t>(moves + 1), InputEvent::MouseUp(0, pointer_));
  return moves + 2;
}

void ScriptedInput::Touches(int n) {
  const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
  while (fingers_.size() < count) {
    fingers_.push_back(FingerPoint(static_cast<int>(fingers_.size()), static_cast<int>(count)));
    // The size after the push is the finger's number, so the first finger is 1.
    Next(InputEvent::Finger(InputEvent::Kind::TouchDown, static_cast<std::int64_t>(fingers_.size()), fingers_.back()));
  }
  while (fingers_.size() > count) {
    // Queued before the pop, since both the number and the position come from the last entry; the
    // number thus matches the one sent with its TouchDown.
    Next(InputEvent::Finger(InputEvent::Kind::TouchUp, static_cast<std::int64_t>(fingers_.size()), fingers_.back()));
    fingers_.pop_back();
  }
}

void ScriptedInput::Scroll(Vector2 amount) { Next(InputEvent::Scroll(amount)); }

void ScriptedInput::PressKey(KeyCode key) { Next(InputEvent::Key(InputEvent::Kind::KeyDown, key)); }

void ScriptedInput::ReleaseKey(KeyCode key) { Next(InputEvent::Key(InputEvent::Kind::KeyUp, key)); }

void ScriptedInput::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}

void ScriptedInput::PressKey(std::string_view name) {
  // The KeyCode argument selects the other overload, so this does not call itself.
  if (const KeyCode key = Named(name); key != KeyCode::None) PressKey(key);
}

void ScriptedInput::ReleaseKey(std::string_view name) {
  if (const KeyCode key = Named(name); key != KeyCode::None) ReleaseKey(key);
}

void ScriptedInput::TapKey(std::string_view name) {
  if (const KeyCode key = Named(name); key != KeyCode::None) TapKey(key);
}

}  // namespace engine
