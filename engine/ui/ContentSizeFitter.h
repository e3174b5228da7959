#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/LayoutChanges.h"

namespace engine {

/// Sizes its RectTransform to the preferred size of the layout elements on its object (a
/// text's lines, a layout group's children), on each axis that asks for it.
class ContentSizeFitter : public Component {
 public:
  /// Whether an axis follows the content.
  enum class FitMode { Unconstrained, PreferredSize };

  static void DeclareFields(Fields& f);

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode) { LayoutChanges::Assign(horizontalFit_, mode); }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode) { LayoutChanges::Assign(verticalFit_, mode); }

  /// Resizes now (the UI system does it every frame, before layout groups arrange).
  void Fit();

  void OnEnable() override { LayoutChanges::Note(); }
  void OnDisable() override { LayoutChanges::Note(); }

 private:
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

template <>
inline constexpr bool kComponentKind<ContentSizeFitter> = true;

}  // namespace engine
