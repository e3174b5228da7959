#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"

#include <functional>
#include <memory>

namespace engine {

class Object;
template <class T>
class TweenOf;

/// A weak handle to a running tween, with the settings in chaining form:
///
///     Tween::To([&] { return bar.fill; }, [&](float v) { bar.fill = v; }, 1.0f, 0.3f)
///         .SetEase(Ease::Linear).SetDelay(0.1f).SetId("HudFill").OnComplete([] { ... });
///
/// Any value with a getter and a setter can be tweened this way; the modules that own a property
/// add their own helpers on this generic form (TransformTweens here; the UI module tweens
/// anchored positions, colours and alphas, the audio module volumes, each passing its component
/// to SetTarget so the tween dies with it). Once the tween is killed or complete the handle is
/// inert: setters do nothing and queries answer "not active".
class Tween {
 public:
  /// An empty handle.
  Tween() = default;
  /// A handle to a tween core (the factories make them).
  explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

  /// Tweens a value of type T (float, int, Vector2, Vector3, Color, Quaternion) from its current
  /// value (read when the delay has passed) to end over duration seconds.
  template <class T, class Getter, class Setter>
  static TweenOf<T> To(Getter&& getter, Setter&& setter, const T& end, float duration);

  /// The ease of the progress (default OutQuad).
  Tween& SetEase(Ease ease);
  /// Seconds to wait before starting.
  Tween& SetDelay(float seconds);
  /// Runs loops times (-1: forever) in the given way.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on unscaled time (it moves while the time scale is 0), or on game time.
  Tween& SetUnscaledTime(bool unscaled = true);
  /// Tags the tween for Tweens::Kill: an object or a text.
  Tween& SetId(const TweenId& id);
  /// The object the tween moves: Kill(object) reaches it and it stops, silently, when the object is
  /// destroyed.
  Tween& SetTarget(const Object* target);
  /// Stops the tween silently when this object is destroyed.
  Tween& SetLink(const Object* object);
  /// Runs from the end value back to the current one (showing the end value at once).
  Tween& From();

  /// Called once when the tween starts, after its delay.
  Tween& OnStart(std::function<void()> callback);
  /// Called every frame the tween moves, after the new value is shown.
  Tween& OnUpdate(std::function<void()> callback);
  /// Called at the end of every loop.
  Tween& OnStepComplete(std::function<void()> callback);
  /// Called once when the last loop ends (or on Complete / Kill with completion).
  Tween& OnComplete(std::function<void()> callback);
  /// Called by path tweens with the index of each waypoint reached (0: the start).
  Tween& OnWaypointChange(std::function<void(int)> callback);

  /// Holds the tween where it is.
  void Pause();
  /// Resumes a paused tween.
  void Play();
  /// Back to the start, before the delay, playing.
  void Restart();
  /// Jumps to the end and calls OnComplete; the tween is then dead.
  void Complete();
  /// Stops the tween; with complete, it first jumps to the end and calls OnComplete.
  void Kill(bool complete = false);

  /// True until the tween is killed or completes.
  bool IsActive() const;
  /// True while active and not paused.
  bool IsPlaying() const;
  /// Seconds played, delay excluded, loops included (0 for a dead tween).
  float Elapsed() const;
  /// Seconds of one loop.
  float Duration() const;

 protected:
  /// The live core, or nullptr; held by the caller so that callbacks cannot free it meanwhile.
  std::shared_ptr<TweenCore> Live() const;

  std::weak_ptr<TweenCore> core_;
};

}  // namespace engine

#include "engine/tween/TweenOf.h"
