/*
 * Lays children out in two independent passes: ArrangeMain sets them one after another along
 * mainAxis_, and ArrangeCross fits each one separately on the other axis. Arrange collects the
 * children once and gives each pass the rect's size less the padding on its axis. PreferredAlong
 * measures with the same ChildSize as the passes, so the size the group asks for matches what it
 * later lays out from.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Where free space goes along an axis, measured from the left (axis 0) or the top (axis 1).
float AlignmentFrom(TextAnchor anchor, int axis) {
  const Vector2 fraction = AnchorFraction(anchor);
  // The y fraction is flipped because insets grow downwards from the top: a fraction of 1 gives 0,
  // leaving no free space above the child.
  return axis == 0 ? fraction.x : 1.0f - fraction.y;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::DeclareFields(Fields& f) {
  LayoutGroup::DeclareFields(f);
  f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
      .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
      .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_)
      .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
      .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
  return Controls(axis) ? PreferredSizeOf(child, axis) : AxisOf(child.rect().size(), axis);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  // ArrangeMain divides by the child count and takes one from it unsigned, so it must not be
  // reached with an empty list.
  if (children.empty()) return;
  const Vector2 size = rt->rect().size();
  const int crossAxis = 1 - mainAxis_;
  const float padMain = static_cast<float>(mainAxis_ == 0 ? padding_.horizontal() : padding_.vertical());
  const float padCross = static_cast<float>(crossAxis == 0 ? padding_.horizontal() : padding_.vertical());
  ArrangeMain(children, AxisOf(size, mainAxis_) - padMain);
  ArrangeCross(children, AxisOf(size, crossAxis) - padCross);
}

void HorizontalOrVerticalLayoutGroup::ArrangeMain(const std::vector<RectTransform*>& children, float available) {
  const int axis = mainAxis_;
  std::vector<float> sizes;
  float total = spacing_ * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    sizes.push_back(ChildSize(*child, axis));
    total += sizes.back();
  }
  const float extra = available - total;
  const float share = extra / static_cast<float>(children.size());
  // When the children overflow, extra is negative and expansion stays off; the alignment term then
  // shifts the start back, so centred children stick out equally at both ends.
  const bool expand = Expands(axis) && extra > 0.0f;
  const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float pos = expand ? start : start + extra * AlignmentFrom(childAlignment_, axis);
  for (std::size_t i = 0; i < children.size(); ++i) {
    float size = sizes[i];
    float slot = size;
    float offset = 0.0f;
    if (expand && Controls(axis)) {
      // With 300 available, children of 100 and 50 and spacing 10, extra is 140 and share 70: the
      // sizes become 170 and 120, which fill 300 with the gap.
      size += share;
      slot = size;
    } else if (expand) {
      // Children keep their size and sit inside equal shares of the space.
      slot = size + share;
      // The same numbers without control keep the first child at 100 in a slot of 170; centred, it
      // starts 35 in.
      offset = (slot - size) * AlignmentFrom(childAlignment_, axis);
    }
    Place(*children[i], axis, pos + offset, size);
    pos += slot + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeCross(const std::vector<RectTransform*>& children, float available) {
  const int axis = 1 - mainAxis_;
  const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  for (RectTransform* child : children) {
    float size = ChildSize(*child, axis);
    // An uncontrolled child is not capped, so it may be larger than the space, and the free space
    // below then turns negative.
    if (Controls(axis)) size = Expands(axis) ? available : std::min(size, available);
    Place(*child, axis, start + (available - size) * AlignmentFrom(childAlignment_, axis), size);
  }
}

float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) {
  const std::vector<RectTransform*> children = LayoutChildren();
  float result = 0.0f;
  for (RectTransform* child : children) {
    const float size = ChildSize(*child, axis);
    result = axis == mainAxis_ ? result + size : std::max(result, size);
  }
  // Gaps lie only between children, so three children add two; the empty check keeps the unsigned
  // count from wrapping.
  if (axis == mainAxis_ && !children.empty()) result += spacing_ * static_cast<float>(children.size() - 1);
  return result + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
}

}  // namespace engine
