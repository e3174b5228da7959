#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutChanges.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

/// Base of the layout groups: places the active children of its object inside its rect, minus
/// the padding, aligned by childAlignment. The UI system arranges every frame, top down.
class LayoutGroup : public Component, public ILayoutElement {
 public:
  static void DeclareFields(Fields& f);

  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding) { LayoutChanges::Assign(padding_, padding); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { LayoutChanges::Assign(childAlignment_, alignment); }

  /// Places the children now.
  virtual void Arrange() = 0;

  /// The preferred size of a child along an axis (0 horizontal, 1 vertical): the largest that its
  /// layout elements want.
  static float PreferredSizeOf(RectTransform& child, int axis);

  void OnEnable() override { LayoutChanges::Note(); }
  void OnDisable() override { LayoutChanges::Note(); }

 protected:
  /// The active RectTransform children, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  /// The group's own RectTransform (nullptr with a plain Transform).
  RectTransform* rectTransform() const;
  /// Places a child at an offset from the group's left (axis 0) or top (axis 1) edge.
  static void Place(RectTransform& child, int axis, float inset, float size);

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

template <>
inline constexpr bool kComponentKind<LayoutGroup> = true;

}  // namespace engine
