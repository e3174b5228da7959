#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

#include <memory>
#include <utility>

namespace engine {

/// A handle to a tween of a value of type T, which can also be told its start value.
template <class T>
class TweenOf : public Tween {
 public:
  /// A handle to a value tween.
  explicit TweenOf(const std::shared_ptr<ValueTween<T>>& core) : Tween(core), typed_(core) {}

  /// Starts from this value instead of the current one, showing it at once.
  TweenOf& From(const T& start) {
    if (auto core = typed_.lock(); core && !core->killed()) core->SetStart(start);
    return *this;
  }
  using Tween::From;

 private:
  std::weak_ptr<ValueTween<T>> typed_;
};

template <class T, class Getter, class Setter>
TweenOf<T> Tween::To(Getter&& getter, Setter&& setter, const T& end, float duration) {
  auto core = std::make_shared<ValueTween<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                              std::function<void(T)>(std::forward<Setter>(setter)), end);
  core->duration_ = duration > 0.0f ? duration : 0.0f;
  Tweens::Add(core);
  return TweenOf<T>(core);
}

}  // namespace engine
