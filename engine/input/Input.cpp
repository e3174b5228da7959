/*
 * Turns input events into per-frame state that game code can poll. Queue stores events until the
 * hook added by Install runs ApplyFrame, which clears the last frame's edges, polls the registered
 * sources and applies the stored events in order. ApplyEvent passes them on to the buttons, the
 * keys, the scroll sum or the touch tracker, and a left mouse press can act as a touch as well.
 * The getters read this one shared state, so Install must run for each engine start to reset it
 * and hook it up.
 */
#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/Precondition.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyNames.h"
#include "engine/input/TouchTracker.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace engine {
namespace {

constexpr int kButtonCount = 5;
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
// The source finger of the touch that the left mouse button stands in for.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();

// The held values last until a release; the down and up values mark changes and are cleared at the
// start of the next applied frame. A press and release within one frame leave down and up set but
// held clear.
struct Edges {
  std::array<bool, kButtonCount> held{};
  std::array<bool, kButtonCount> down{};
  std::array<bool, kButtonCount> up{};
  std::bitset<kKeyCount> keyHeld;
  std::bitset<kKeyCount> keyDown;
  std::bitset<kKeyCount> keyUp;
};

struct State {
  std::vector<InputEvent> queue;
  // Not owned: a source has to be removed before it is destroyed, or the next poll uses a dead
  // pointer.
  std::vector<InputSource*> sources;
  Edges edges;
  Vector2 mouse;
  Vector2 scroll;
  TouchTracker touches;
  // True from a left press that was accepted as a touch until its release or a ReleaseAll.
  bool mouseIsTouch = false;
  bool mousePresent = false;
  std::int64_t appliedFrame = -1;
  std::set<std::string, std::less<>> reportedNames;
};

State& S() {
  static State state;
  return state;
}

bool ValidButton(int button) { return button >= 0 && button < kButtonCount; }

int KeyIndex(KeyCode key) {
  const int index = static_cast<int>(key);
  // Codes at 0 or below, or at Count or above, have no slot and give -1, which callers treat as
  // not pressed.
  return index > 0 && index < kKeyCount ? index : -1;
}

void Press(bool& held, bool& down) {
  // A repeated press of something already held raises no second down edge.
  if (held) return;
  held = true;
  down = true;
}

void Release(bool& held, bool& up) {
  if (!held) return;
  held = false;
  up = true;
}

// Does for keys what Press does for buttons; a bitset element cannot bind to the bool references
// that Press takes.
void PressKey(KeyCode key) {
  const int index = KeyIndex(key);
  if (index < 0 || S().edges.keyHeld[index]) return;
  S().edges.keyHeld[index] = true;
  S().edges.keyDown[index] = true;
}

void ReleaseKey(KeyCode key) {
  const int index = KeyIndex(key);
  if (index < 0 || !S().edges.keyHeld[index]) return;
  S().edges.keyHeld[index] = false;
  S().edges.keyUp[index] = true;
}

// The left mouse button is touch 0 as long as no real finger is down when it is pressed.
void MouseAsTouch(InputEvent::Kind kind, Vector2 position) {
  State& s = S();
  if (kind == InputEvent::Kind::TouchDown) {
    // A press made while a real finger is down is ignored as a touch for its whole length: the
    // flag stays false, so its moves and its release are dropped below.
    if (s.mouseIsTouch || s.touches.AnyDownExcept(kMouseFinger)) return;
    s.mouseIsTouch = true;
  } else if (!s.mouseIsTouch) {
    return;
  } else if (kind == InputEvent::Kind::TouchUp) {
    // Cleared first, but the release still goes on to the tracker so that the touch ends.
    s.mouseIsTouch = false;
  }
  s.touches.Apply(InputEvent::Finger(kind, kMouseFinger, position));
}

void ReleaseAll() {
  Edges& e = S().edges;
  for (int b = 0; b < kButtonCount; ++b) Release(e.held[b], e.up[b]);
  // Held keys get their up edge before keyHeld is reset. The |= keeps the edges of keys released
  // earlier in the same frame.
  e.keyUp |= e.keyHeld;
  e.keyHeld.reset();
  // Cleared along with the cancelled touches, so a later mouse release does not end a touch that
  // is already gone.
  S().mouseIsTouch = false;
  S().touches.CancelAll();
}

void ApplyMouse(const InputEvent& event) {
  State& s = S();
  s.mouse = event.position;
  s.mousePresent = true;
  // A mouse event that came from a touch still moves the pointer and works the buttons, but must
  // not become a touch again, or one finger would count twice.
  const bool primary = event.button == 0 && !event.fromTouch;
  switch (event.kind) {
    case InputEvent::Kind::MouseDown:
      if (ValidButton(event.button)) Press(s.edges.held[event.button], s.edges.down[event.button]);
      if (primary) MouseAsTouch(InputEvent::Kind::TouchDown, event.position);
      break;
    case InputEvent::Kind::MouseUp:
      if (ValidButton(event.button)) Release(s.edges.held[event.button], s.edges.up[event.button]);
      if (primary) MouseAsTouch(InputEvent::Kind::TouchUp, event.position);
      break;
    default:
      // ApplyEvent sends three kinds here, so this case is MouseMove.
      if (!event.fromTouch) MouseAsTouch(InputEvent::Kind::TouchMove, event.position);
      break;
  }
}

void ApplyEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
    case InputEvent::Kind::MouseMove: ApplyMouse(event); break;
    // The last position is kept; the next mouse event makes the mouse present again.
    case InputEvent::Kind::MouseLeave: S().mousePresent = false; break;
    // Scroll adds up over the frame, so two events of 1 read as 2.
    case InputEvent::Kind::Scroll: S().scroll += event.amount; break;
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel: S().touches.Apply(event); break;
    case InputEvent::Kind::KeyDown: PressKey(event.key); break;
    case InputEvent::Kind::KeyUp: ReleaseKey(event.key); break;
    case InputEvent::Kind::ReleaseAll: ReleaseAll(); break;
  }
}

void ApplyFrame() {
  State& s = S();
  // One application per frame, however many times the phase was hooked.
  if (s.appliedFrame == Time::frameCount()) return;
  s.appliedFrame = Time::frameCount();
  s.edges.down.fill(false);
  s.edges.up.fill(false);
  s.edges.keyDown.reset();
  s.edges.keyUp.reset();
  s.scroll = Vector2();
  // Unscaled time keeps the tracker's clock running while the time scale is 0.
  s.touches.BeginFrame(Time::state().unscaledTime);
  const std::vector<InputSource*> sources = s.sources;  // a source may remove itself
  for (InputSource* source : sources) {
    // Looked up again because a source polled earlier in this loop may have removed this one.
    if (std::find(s.sources.begin(), s.sources.end(), source) != s.sources.end()) source->Poll();
  }
  std::vector<InputEvent> events;
  // Swapped out after polling, so events that the sources queue in Poll count in this frame;
  // anything queued later waits for the next.
  events.swap(s.queue);
  for (const InputEvent& event : events) ApplyEvent(event);
}

// The key of a name; none for a name that no key has, a failed check the first time it is asked
// for (a key is read every frame).
KeyCode KeyOfName(std::string_view name) {
  const KeyCode key = KeyNames::FromName(name);
  // The insert runs for unknown names alone. It succeeds the first time, which leaves reported
  // false and lets the check fail; after that the name is already in the set and the check passes
  // quietly.
  const bool reported = key == KeyCode::None && !S().reportedNames.insert(std::string(name)).second;
  ENGINE_CHECK_OR(key != KeyCode::None || reported, KeyCode::None,
                  "there is no key named \"{}\"; name it as KeyNames does (\"n\", \"escape\", \"left ctrl\")", name);
  return key;
}

}  // namespace

void Input::Install() {
  // Resets the state field by field and leaves out the sources, so those registered earlier stay
  // registered.
  State& s = S();
  s.queue.clear();
  s.edges = Edges();
  s.mouse = Vector2();
  s.scroll = Vector2();
  s.touches.Reset();
  s.mouseIsTouch = false;
  s.mousePresent = false;
  // A new engine may count frames from the start again; -1 matches no frame number, so its first
  // frame is not taken for one already applied.
  s.appliedFrame = -1;
  s.reportedNames.clear();
  Application::Current().AddHook(FramePhase::Input, [] { ApplyFrame(); });
}

void Input::Queue(const InputEvent& event) { S().queue.push_back(event); }

bool Input::HoldsEventsOver() { return S().touches.HoldsEventsOver(); }

void Input::AddSource(InputSource* source) {
  // Adding a source twice has no effect; otherwise it would be polled twice a frame.
  if (std::find(S().sources.begin(), S().sources.end(), source) == S().sources.end()) S().sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(S().sources, source); }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().edges.down[button]; }

bool Input::GetMouseButton(int button) {
  // The down edge counts as held, so a click that starts and ends within one frame is still seen
  // for that frame.
  return ValidButton(button) && (S().edges.held[button] || S().edges.down[button]);
}

bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().edges.up[button]; }

Vector3 Input::mousePosition() { return Vector3(S().mouse); }

bool Input::mousePresent() { return S().mousePresent; }

Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.touches().size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& all = S().touches.touches();
  // An index outside the list gives a default Touch instead of reading past the end.
  return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : Touch();
}

const std::vector<Touch>& Input::touches() { return S().touches.touches(); }

bool Input::multiTouchEnabled() { return S().touches.multiTouch(); }

void Input::SetMultiTouchEnabled(bool enabled) { S().touches.SetMultiTouch(enabled); }

bool Input::GetKeyDown(KeyCode key) {
  const int index = KeyIndex(key);
  return index >= 0 && S().edges.keyDown[index];
}

bool Input::GetKey(KeyCode key) {
  const int index = KeyIndex(key);
  // As with the buttons, a key tapped within a single frame reads as held for that frame.
  return index >= 0 && (S().edges.keyHeld[index] || S().edges.keyDown[index]);
}

bool Input::GetKeyUp(KeyCode key) {
  const int index = KeyIndex(key);
  return index >= 0 && S().edges.keyUp[index];
}

bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyOfName(name)); }

bool Input::GetKey(std::string_view name) { return GetKey(KeyOfName(name)); }

bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(KeyOfName(name)); }

bool Input::anyKeyDown() {
  const Edges& e = S().edges;
  // Mouse buttons count as keys here; touches count through the mouse events made from them, if
  // there are any.
  return e.keyDown.any() || std::any_of(e.down.begin(), e.down.end(), [](bool d) { return d; });
}

bool Input::anyKey() {
  const Edges& e = S().edges;
  // The down edges are included for the same reason as in GetKey: a short tap is no longer held by
  // the time it is read.
  return e.keyHeld.any() || e.keyDown.any() ||
         std::any_of(e.held.begin(), e.held.end(), [](bool h) { return h; }) ||
         std::any_of(e.down.begin(), e.down.end(), [](bool d) { return d; });
}

}  // namespace engine
