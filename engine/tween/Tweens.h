#pragma once

#include "engine/tween/TweenId.h"

#include <cstddef>
#include <memory>

namespace engine {

class TweenCore;

/// The tween runner: it advances every tween once per frame in the frame's tween phase (scaled
/// tweens by Time::deltaTime, unscaled ones by Time::unscaledDeltaTime) and cancels them by
/// identity. It hooks itself into each Application on first use and forgets its tweens when
/// that Application ends. Callbacks may start and kill tweens while the runner walks them: new
/// tweens first move in the next frame, killed ones never again.
class Tweens {
 public:
  /// Kills every tween whose identity or target is id, without callbacks; returns how many.
  static int Kill(const TweenId& id) { return Kill(id, false); }
  /// Kills every tween of id; with complete, each first jumps to its end and calls OnComplete.
  static int Kill(const TweenId& id, bool complete);
  /// Kills every tween, without callbacks.
  static void KillAll();
  /// True when some live tween has this identity or target.
  static bool IsTweening(const TweenId& id);
  /// Number of live tweens.
  static std::size_t Count();

  /// Takes a new tween into the runner (the factories do).
  static void Add(std::shared_ptr<TweenCore> tween);
};

}  // namespace engine
