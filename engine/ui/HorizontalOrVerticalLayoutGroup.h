#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lines the children up along one axis with spacing between them. With childControlWidth /
/// Height the group sets the children's sizes on that axis (their preferred size, grown to share
/// the free space when childForceExpand is on); without it they keep their own sizes and
/// childForceExpand only spreads them out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void DeclareFields(Fields& f);

  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { LayoutChanges::Assign(spacing_, spacing); }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool control) { LayoutChanges::Assign(childControlWidth_, control); }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool control) { LayoutChanges::Assign(childControlHeight_, control); }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool expand) { LayoutChanges::Assign(childForceExpandWidth_, expand); }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool expand) { LayoutChanges::Assign(childForceExpandHeight_, expand); }

  void Arrange() override;
  float preferredWidth() override { return PreferredAlong(0); }
  float preferredHeight() override { return PreferredAlong(1); }

 protected:
  /// The axis the children line up along: 0 horizontal, 1 vertical.
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  bool Controls(int axis) const { return axis == 0 ? childControlWidth_ : childControlHeight_; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_; }
  float ChildSize(RectTransform& child, int axis) const;
  void ArrangeMain(const std::vector<RectTransform*>& children, float available);
  void ArrangeCross(const std::vector<RectTransform*>& children, float available);
  float PreferredAlong(int axis);

  int mainAxis_;
  float spacing_ = 0.0f;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
};

}  // namespace engine
