/*
 * Shows a value as a fill bar. Start prepares the image, Update writes FillShare to it, and
 * TweenAdd changes only Value, so the bar moves with the next Update. The slider itself is the id
 * of its tween, which is how a new TweenAdd finds and replaces a running one.
 */
#include "game/interface/UISlider.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

void UISlider::DeclareFields(engine::Fields& f) {
  f.Add("FillRect", &UISlider::FillRect)
      .Add("Value", &UISlider::Value)
      .Add("MaxValue", &UISlider::MaxValue)
      .Add("TweenSpeed", &UISlider::TweenSpeed);
}

void UISlider::Start() {
  engine::Image* fill = FillRect.get();
  if (fill == nullptr) return;
  fill->SetType(engine::Image::Type::Filled);
  const auto method = fill->fillMethod();
  if (method != engine::Image::FillMethod::Horizontal && method != engine::Image::FillMethod::Vertical) {
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  }
  fill->SetFillAmount(1);
}

float UISlider::FillShare() const {
  // With MaxValue 50, a Value of 20 gives 0.4, and 80 is cut to 50 and gives 1.
  const float v = std::min(Value, MaxValue);
  // Maxima up to 1 are treated as shares already: the value is the fill itself.
  return MaxValue > 1 ? v / MaxValue : v;
}

void UISlider::Update() {
  if (engine::Image* fill = FillRect.get()) fill->SetFillAmount(FillShare());
}

void UISlider::TweenAdd(float value, std::function<void()> callback) {
  engine::Tweens::Kill(this);
  const float start = Value;
  const bool rising = value >= start;
  // From 0.2 to 0.7 at the default TweenSpeed of 3, the tween lasts 1.5 s.
  engine::Tween::To(
      [this] { return Value; },
      [this, rising](float v) {
        // A step that would move the value away from the target (someone set it meanwhile) is dropped.
        if (rising ? v >= Value : v <= Value) Value = v;
      },
      value, std::fabs(value - start) * TweenSpeed)
      .SetEase(engine::Ease::Linear)
      .SetId(this)
      .SetTarget(this)
      .OnComplete([callback = std::move(callback)] {
        // Calling an empty std::function would throw, and the default callback is empty.
        if (callback) callback();
      });
}

void UISlider::TweenAdd(float value, const engine::ED_Void& callback) {
  // The lambda holds its own copy of the event, so the caller's object need not last until the
  // tween ends.
  TweenAdd(value, [callback = engine::ED_Void(callback)]() mutable {
    if (callback) callback.Raise();
  });
}

}  // namespace game
