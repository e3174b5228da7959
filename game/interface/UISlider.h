#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <functional>

namespace game {

/// A fill bar driven by a value: every frame the fill image shows Value against MaxValue (a full
/// bar at or beyond the maximum), and TweenAdd moves Value linearly toward a new value.
class UISlider : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Makes the fill image a horizontal or vertical filled bar, shown full.
  void Start() override;
  /// Shows the current value on the fill image.
  void Update() override;

  /// Tweens Value to value over |value - Value| x TweenSpeed seconds, replacing any running
  /// tween of this slider (whose callback is then never called); callback runs at the end.
  void TweenAdd(float value, std::function<void()> callback = {});
  /// TweenAdd with an event raised at the end.
  void TweenAdd(float value, const engine::ED_Void& callback);

  /// The share of the bar the value fills, as shown on the fill image.
  float FillShare() const;

  /// The bar's fill image.
  engine::Ref<engine::Image> FillRect;
  /// The current value.
  float Value = 1;
  /// The value of a full bar.
  float MaxValue = 1;
  /// Seconds of tween per unit of change.
  float TweenSpeed = 3;
};

}  // namespace game
