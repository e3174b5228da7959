/*
 * Runs a tween's clock: Advance counts the delay, begins the tween, steps through its loops and
 * ends it. Subclasses supply Begin, which captures the starting state, and ApplyProgress, which
 * shows a value. User callbacks may kill or restart the tween from inside, so they run through
 * Call, whose result says whether the caller may go on.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {
namespace {

bool Gone(ObjectId id) {
  // An unset id means that the tween is bound to nothing, which must not count as a lost object.
  if (!id.valid()) return false;
  const Object* object = ObjectRegistry::Instance().Resolve(id);
  return object == nullptr || object->IsDestroying();
}

}  // namespace

bool TweenCore::BoundObjectGone() const { return Gone(target_) || Gone(link_); }

bool TweenCore::Matches(const TweenId& id) const {
  if (!id.valid()) return false;
  // An object id also finds tweens that move that object; a text id is compared with the tag only.
  // The link is not searched.
  return id_ == id || (id.text().empty() && id.object() == target_);
}

bool TweenCore::Call(const std::function<void()>& callback) {
  if (!callback) return true;
  // Restart raises the generation, so a change during the callback shows that the caller's
  // position and loop count are out of date.
  const unsigned generation = generation_;
  callback();
  return generation == generation_ && !killed_;
}

void TweenCore::EnsureBegun() {
  if (begun_) return;
  // Begin runs once in the tween's life, even across Restart; a second run would, for example, put
  // another starting point in front of a path.
  begun_ = true;
  Begin();
}

void TweenCore::ApplyLoopPosition(float fraction, int loop) {
  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  // A returning yoyo loop retraces the same curve: a quarter of the way back evaluates the ease at
  // 0.75.
  const float t = backwards ? 1.0f - fraction : fraction;
  ApplyProgress(Evaluate(ease_, t), loopType_ == LoopType::Incremental ? loop : 0);
}

void TweenCore::Advance(float dt) {
  if (killed_ || !playing_) return;
  if (BoundObjectGone()) {
    Kill();  // silently: the object it served is gone
    return;
  }
  if (!delayDone_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay is kept: with a delay of 0.1 and two frames of 0.06, the tween starts
    // 0.02 in.
    dt = delayElapsed_ - delay_;
    delayDone_ = true;
    const bool first = !begun_;
    EnsureBegun();
    if (first && !Call(onStart_)) return;
  }
  position_ += dt;
  // A long frame may pass several loops; each ends with its own OnStepComplete.
  while (position_ >= duration_) {
    ApplyLoopPosition(1.0f, completedLoops_);
    // With a duration of 0.3, a position of 0.75 ends two loops here and leaves 0.15 for the next.
    position_ = duration_ > 0.0f ? position_ - duration_ : 0.0f;
    ++completedLoops_;
    if (loops_ >= 0 && completedLoops_ >= loops_) {
      position_ = 0.0f;
      if (!Call(onUpdate_) || !Call(onStepComplete_)) return;
      // The tween is dead before OnComplete runs, so a Restart from that callback does nothing.
      Kill();
      if (onComplete_) onComplete_();
      return;
    }
    if (!Call(onStepComplete_)) return;
    // This also applies to a finite count above one, and it keeps a zero duration away from the
    // division below.
    if (duration_ <= 0.0f) return;  // an empty endless loop ends one loop per frame
  }
  ApplyLoopPosition(position_ / duration_, completedLoops_);
  Call(onUpdate_);
}

void TweenCore::Complete(bool withCallback) {
  if (killed_) return;
  EnsureBegun();
  // An endless tween finishes its current loop. Otherwise the last loop decides the final value: a
  // yoyo of 2 loops ends on loop 1, which runs backwards, and so back at the start.
  const int lastLoop = loops_ >= 0 ? (loops_ > 0 ? loops_ - 1 : 0) : completedLoops_;
  ApplyLoopPosition(1.0f, lastLoop);
  completedLoops_ = lastLoop + 1;
  position_ = 0.0f;
  Kill();
  if (withCallback && onComplete_) onComplete_();
}

void TweenCore::Restart() {
  if (killed_) return;
  ++generation_;
  // Shows the starting value at once, even if a delay follows. A tween that has not begun has no
  // captured start to show.
  if (begun_) ApplyLoopPosition(0.0f, 0);
  delayElapsed_ = 0.0f;
  position_ = 0.0f;
  completedLoops_ = 0;
  // Once begun, a restart without delay runs on at once; OnStart is called only the first time.
  delayDone_ = begun_ && delay_ <= 0.0f;
  playing_ = true;
}

}  // namespace engine
