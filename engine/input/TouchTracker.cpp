/*
 * Turns a stream of finger events into the list of touches for one frame. Apply sends an event to
 * Down, Move or Lift, which edit touches_ and the parallel slots_ at the same index. When the
 * finger's phase has already been decided this frame, the event goes to heldOver_ and the next
 * BeginFrame replays it. BeginFrame must therefore run before the events of its frame, because it
 * drops finished touches and clears the changed flags.
 */
#include "engine/input/TouchTracker.h"

#include "engine/scene/Screen.h"

#include <algorithm>

namespace engine {
namespace {

// Taps count as one series when each comes down soon after the last lifted, close to it.
constexpr double kTapInterval = 0.5;
// Kept in inches and scaled by the screen's dpi, so the distance feels alike on every density: at
// 160 dpi it is 40 pixels.
constexpr float kTapSlopInches = 0.25f;

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void TouchTracker::BeginFrame(double now) {
  now_ = now;
  // Runs backwards so that an erase shifts only entries already visited.
  for (std::size_t i = touches_.size(); i-- > 0;) {
    if (Finished(touches_[i].phase)) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Stationary;
    touches_[i].deltaPosition = Vector2();
    // Fixes the base for this frame's deltaPosition before any event moves the touch.
    slots_[i].frameStart = touches_[i].position;
    slots_[i].changed = false;
  }
  // Applying a held-over event may hold it over again (the lift after a down).
  std::vector<InputEvent> batch;
  // The queue must be empty before the replay, or Apply would find each finger still waiting and
  // hold its events over again. A down, up, down, up within frame 1 plays out as Began in frame 1,
  // Ended in 2, Began in 3 and Ended in 4.
  batch.swap(heldOver_);
  for (const InputEvent& event : batch) Apply(event);
}

void TouchTracker::Apply(const InputEvent& event) {
  // Later events of a finger whose earlier ones wait must wait too, to keep their order.
  if (HasHeldOver(event.finger)) {
    heldOver_.push_back(event);
    return;
  }
  switch (event.kind) {
    case InputEvent::Kind::TouchDown: Down(event); break;
    case InputEvent::Kind::TouchMove: Move(event); break;
    case InputEvent::Kind::TouchUp: Lift(event, TouchPhase::Ended); break;
    case InputEvent::Kind::TouchCancel: Lift(event, TouchPhase::Canceled); break;
    default: break;
  }
}

void TouchTracker::Down(const InputEvent& event) {
  if (IsIgnored(event.finger)) return;
  const int index = IndexOf(event.finger);
  if (index >= 0) {
    // A finger that lifted this frame comes down again next frame; a repeated down is noise.
    if (slots_[index].changed && Finished(touches_[index].phase)) heldOver_.push_back(event);
    return;
  }
  // With multi-touch off, a finger arriving in the frame the last touch lifted waits one frame for
  // the list to empty; one arriving while another is down is ignored until its own lift.
  if (!multiTouch_ && !touches_.empty()) {
    const bool allLifted = std::all_of(touches_.begin(), touches_.end(), [](const Touch& t) { return Finished(t.phase); });
    if (allLifted) {
      heldOver_.push_back(event);
    } else {
      ignored_.push_back(event.finger);
    }
    return;
  }
  Touch touch;
  // Touches that finished this frame still hold their numbers, so a number is free again only in
  // the next frame.
  touch.fingerId = FreeFingerId();
  touch.position = event.position;
  touch.phase = TouchPhase::Began;
  touch.tapCount = TapCountAt(event.position);
  touches_.push_back(touch);
  // Marked as changed so that this finger's moves and lift wait until Began has been seen for a
  // frame.
  slots_.push_back({event.finger, event.position, true});
}

void TouchTracker::Move(const InputEvent& event) {
  const int index = IndexOf(event.finger);
  if (index < 0) return;
  if (slots_[index].changed) {
    // Finished touches take no more moves; a touch that began this frame moves next frame.
    if (!Finished(touches_[index].phase)) heldOver_.push_back(event);
    return;
  }
  MoveTo(index, event.position);
}

void TouchTracker::Lift(const InputEvent& event, TouchPhase phase) {
  if (IsIgnored(event.finger)) {
    // The lift ends the ignoring, so the finger's next down is treated like any other.
    std::erase(ignored_, event.finger);
    return;
  }
  const int index = IndexOf(event.finger);
  if (index < 0) return;
  if (slots_[index].changed) {
    if (!Finished(touches_[index].phase)) heldOver_.push_back(event);
    return;
  }
  // The lift may carry a new position. This must come before the phase is set, because MoveTo
  // would overwrite it with Moved.
  if (phase == TouchPhase::Ended) MoveTo(index, event.position);
  Touch& touch = touches_[index];
  touch.phase = phase;
  slots_[index].changed = true;
  // A canceled touch is no tap and leaves the earlier tap series as it was.
  if (phase == TouchPhase::Ended) {
    lastTapTime_ = now_;
    lastTapPosition_ = touch.position;
    lastTapCount_ = touch.tapCount;
  }
}

void TouchTracker::MoveTo(int index, Vector2 position) {
  Touch& touch = touches_[index];
  if (position == touch.position) return;
  touch.position = position;
  // Measured from the frame's start, not the last event: moves from 10 to 14 to 20 in one frame
  // give 10.
  touch.deltaPosition = position - slots_[index].frameStart;
  touch.phase = TouchPhase::Moved;
}

void TouchTracker::CancelAll() {
  // Must be cleared before the loop, or Apply would queue the cancels behind waiting events. A
  // touch that began this frame still gets its cancel in the next one.
  heldOver_.clear();
  ignored_.clear();
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    if (Finished(touches_[i].phase)) continue;
    Apply(InputEvent::Finger(InputEvent::Kind::TouchCancel, slots_[i].finger, touches_[i].position));
  }
}

void TouchTracker::Reset() {
  touches_.clear();
  slots_.clear();
  heldOver_.clear();
  ignored_.clear();
  lastTapTime_ = -1e9;
  lastTapCount_ = 0;
  multiTouch_ = true;
}

void TouchTracker::SetMultiTouch(bool enabled) {
  multiTouch_ = enabled;
  if (enabled || touches_.size() <= 1) return;
  // Keep the oldest touch; the other fingers are left out until they lift.
  for (std::size_t i = 1; i < slots_.size(); ++i) {
    // Fingers that already lifted are not added, since no later lift would take them off the list.
    if (!Finished(touches_[i].phase)) ignored_.push_back(slots_[i].finger);
  }
  touches_.resize(1);
  slots_.resize(1);
}

bool TouchTracker::IsDown(std::int64_t finger) const {
  const int index = IndexOf(finger);
  // A touch whose lift is held over still counts as down.
  return index >= 0 && !Finished(touches_[index].phase);
}

bool TouchTracker::AnyDownExcept(std::int64_t except) const {
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    if (slots_[i].finger != except && !Finished(touches_[i].phase)) return true;
  }
  return false;
}

int TouchTracker::IndexOf(std::int64_t finger) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].finger == finger) return static_cast<int>(i);
  }
  return -1;
}

bool TouchTracker::HasHeldOver(std::int64_t finger) const {
  return std::any_of(heldOver_.begin(), heldOver_.end(), [finger](const InputEvent& e) { return e.finger == finger; });
}

bool TouchTracker::IsIgnored(std::int64_t finger) const {
  return std::find(ignored_.begin(), ignored_.end(), finger) != ignored_.end();
}

int TouchTracker::FreeFingerId() const {
  for (int id = 0;; ++id) {
    if (std::none_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; })) return id;
  }
}

int TouchTracker::TapCountAt(Vector2 position) const {
  // Squared lengths are compared to avoid a root. At 160 dpi, a down 30 pixels away and 0.3
  // seconds after a single tap returns 2.
  const float slop = Screen::dpi() * kTapSlopInches;
  const bool continues = now_ - lastTapTime_ <= kTapInterval && (position - lastTapPosition_).sqrMagnitude() <= slop * slop;
  return continues ? lastTapCount_ + 1 : 1;
}

}  // namespace engine
