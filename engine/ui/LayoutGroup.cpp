/*
 * Supplies the steps that concrete groups share: LayoutChildren picks who takes part,
 * PreferredSizeOf measures a child through its components, and Place writes the result back one
 * axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void LayoutGroup::DeclareFields(Fields& f) {
  f.Add("padding", &LayoutGroup::padding_);
  AddTextAnchorField(f, "childAlignment", &LayoutGroup::childAlignment_);
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  for (Transform* child : transform()->children()) {
    auto* rt = RectTransform::Of(child);
    // Children with a plain Transform have no rect to place, so they take up no room either.
    if (rt != nullptr && rt->gameObject()->activeSelf()) children.push_back(rt);
  }
  return children;
}

float LayoutGroup::PreferredSizeOf(RectTransform& child, int axis) {
  float size = 0.0f;
  // Disabled elements are ignored, and a child without elements measures 0. Groups are elements
  // too, so measuring a nested group recurses into its children.
  for (const auto& c : child.gameObject()->components()) {
    auto* element = dynamic_cast<ILayoutElement*>(c.get());
    if (element == nullptr || !c->enabled()) continue;
    size = std::max(size, axis == 0 ? element->preferredWidth() : element->preferredHeight());
  }
  return size;
}

void LayoutGroup::Place(RectTransform& child, int axis, float inset, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, inset, size);
}

}  // namespace engine
