/*
 * Resizes an object's RectTransform to the preferred size that LayoutGroup reports, one axis at a
 * time. An unconstrained axis keeps its size, and an object without a RectTransform is left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::DeclareFields(Fields& f) {
  f.AddEnum("horizontalFit", &ContentSizeFitter::horizontalFit_,
            {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}})
      .AddEnum("verticalFit", &ContentSizeFitter::verticalFit_,
               {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
}

void ContentSizeFitter::Fit() {
  auto* rt = RectTransform::Of(transform());
  if (rt == nullptr) return;
  // Width first: a wrapped text's preferred height depends on it.
  if (horizontalFit_ == FitMode::PreferredSize) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, LayoutGroup::PreferredSizeOf(*rt, 0));
  }
  if (verticalFit_ == FitMode::PreferredSize) {
    // Measured only here, after the width is set, so the height is not based on the old width.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, LayoutGroup::PreferredSizeOf(*rt, 1));
  }
}

}  // namespace engine
