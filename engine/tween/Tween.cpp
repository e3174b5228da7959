/*
 * Implements the handle as a thin layer over a shared core. Each call first asks Live for the core
 * and does nothing, or answers with a neutral value, when there is none. Settings are written
 * straight into the core, so they also affect a tween that is already running. Starting, looping
 * and ending are left to TweenCore.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"

namespace engine {

// A killed core may still be in memory while someone holds it, so the expired pointer and the
// killed flag are both checked.
std::shared_ptr<TweenCore> Tween::Live() const {
  std::shared_ptr<TweenCore> core = core_.lock();
  return core != nullptr && !core->killed() ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto core = Live()) core->ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The delay is compared only while the tween is still waiting; a change after that matters only
  // from the next Restart.
  if (auto core = Live()) core->delay_ = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto core = Live()) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so the core sees either -1 or a
    // positive count.
    core->loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core->loopType_ = type;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (auto core = Live()) core->unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetId(const TweenId& id) {
  if (auto core = Live()) core->id_ = id;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // A null target replaces an earlier binding with a default id.
  if (auto core = Live()) core->target_ = target ? target->id() : ObjectId{};
  return *this;
}

Tween& Tween::SetLink(const Object* object) {
  if (auto core = Live()) core->link_ = object ? object->id() : ObjectId{};
  return *this;
}

Tween& Tween::From() {
  if (auto core = Live()) core->SwapEnds();
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Each event has a single slot, so a second call replaces the earlier callback; this holds for
  // the other events too.
  if (auto core = Live()) core->onStart_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto core = Live()) core->onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto core = Live()) core->onStepComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto core = Live()) core->onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnWaypointChange(std::function<void(int)> callback) {
  if (auto core = Live()) core->onWaypointChange_ = std::move(callback);
  return *this;
}

void Tween::Pause() {
  // The core checks this flag before it counts the delay, so a pause holds the waiting time as
  // well.
  if (auto core = Live()) core->playing_ = false;
}

void Tween::Play() {
  if (auto core = Live()) core->playing_ = true;
}

void Tween::Restart() {
  if (auto core = Live()) core->Restart();
}

void Tween::Complete() {
  // Works on a paused or still delayed tween too, as the core's Complete looks at neither state.
  if (auto core = Live()) core->Complete(true);
}

void Tween::Kill(bool complete) {
  if (auto core = Live()) {
    if (complete) {
      core->Complete(true);
    } else {
      core->Kill();
    }
  }
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  const auto core = Live();
  return core != nullptr && core->playing_;
}

float Tween::Elapsed() const {
  const auto core = Live();
  // A dead tween reports 0, which looks the same as one that has not moved yet; IsActive tells
  // them apart.
  return core ? core->Elapsed() : 0.0f;
}

float Tween::Duration() const {
  const auto core = Live();
  return core ? core->duration_ : 0.0f;
}

}  // namespace engine
