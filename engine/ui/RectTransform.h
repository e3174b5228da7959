#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>

namespace engine {

/// The transform of a UI element: a rectangle placed against its parent's rectangle by anchors
/// (fractions of the parent rect), a pivot (fraction of its own rect), an anchored position (the
/// pivot's offset from the anchor point) and a size delta (size beyond the anchors' span).
/// The inherited local position is kept in step: its x and y follow from these values and the
/// parent rect, so world placement, matrices and children work as for any transform.
class RectTransform : public Transform {
 public:
  /// The axes of SetSizeWithCurrentAnchors.
  enum class Axis { Horizontal = 0, Vertical = 1 };
  /// The parent edges of SetInsetAndSizeFromParentEdge.
  enum class Edge { Left, Right, Top, Bottom };

  static void DeclareFields(Fields& f);

  /// The transform as a RectTransform, or nullptr (for a plain transform or none).
  static RectTransform* Of(Transform* transform) {
    return transform != nullptr ? transform->As<RectTransform>() : nullptr;
  }

  /// Lower-left anchor, as a fraction of the parent rect.
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& value);
  /// Upper-right anchor, as a fraction of the parent rect.
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& value);
  /// The point the rect turns and is placed by, as a fraction of its own rect.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& value);
  /// The pivot's offset from the anchor reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& value);
  /// The rect's size minus the span between the anchors.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& value);
  /// The lower-left corner's offset from the lower-left anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& value);
  /// The upper-right corner's offset from the upper-right anchor.
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& value);

  /// The rect in its own local space (the pivot at the origin).
  Rect rect() const;
  /// The rect it has within a parent rect (rect() is this within parentRect()).
  Rect RectWithin(const Rect& parentRect) const;
  /// The parent's rect in the parent's local space (empty when the parent is no RectTransform).
  Rect parentRect() const;
  /// The four corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 (&corners)[4]);
  /// Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge and places the rect inset from it with a size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Recomputes the local x and y from the anchored position and the parent rect. A local
  /// position changed through the Transform interface is taken over as the new anchored position.
  void SyncLocalPosition();
  /// The same for a parent rect already known: layout walking down a tree hands each rect to
  /// the children instead of having each of them work out its chain of parents again.
  void SyncLocalPosition(const Rect& parentRect);
  /// SyncLocalPosition on every RectTransform from the top of the chain down to this one.
  void SyncChain();

  /// While one lives, rect() keeps each element's answer: the UI system's draw and raycast walks
  /// ask every element, and so every chain of parents, for its rect. A setter that changes a rect
  /// (anchors, pivot, size, parent) forgets every kept answer, so each stays exact.
  class RectMemo {
   public:
    RectMemo();
    ~RectMemo();
    RectMemo(const RectMemo&) = delete;
    RectMemo& operator=(const RectMemo&) = delete;
  };

 protected:
  void OnParentChanged() override;
  void OnLocalPositionChanged() override;
  void OnSiblingIndexChanged() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The anchor reference point in the parent's local space.
  Vector2 AnchorReference() const { return AnchorReference(parentRect()); }
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Runs a change of the rect's values between taking over an outside position and syncing,
  // telling layout when a value moved.
  template <class Change>
  void EditRect(Change&& change);
  // True when a layout group on the parent's object may place this element.
  bool PlacedByGroup() const;
  // Takes over a local position written from outside since the last sync.
  void AdoptExternalPosition() { AdoptExternalPosition(parentRect()); }
  void AdoptExternalPosition(const Rect& parentRect);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  std::optional<Vector2> syncedPosition_;  ///< The local x, y written by the last sync.
  bool syncing_ = false;                  ///< While a sync writes the local position itself.
  mutable Rect memoRect_;                 ///< rect() as kept while a RectMemo lives.
  mutable std::uint64_t memoEpoch_ = 0;   ///< The memo epoch memoRect_ belongs to (0: none).
};

template <>
inline constexpr bool kComponentKind<RectTransform> = true;

}  // namespace engine
