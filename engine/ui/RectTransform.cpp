/*
 * Turns anchors, pivot, anchored position and size delta into a rect and into the local x and y of
 * the inherited transform. Setters that alter the rect pass through EditRect, which takes over a
 * position written from outside, applies the change, notes it for layout and writes the local
 * position back. syncedPosition_ holds the x and y of the last sync, so a differing local position
 * reveals an outside write. rect() climbs the chain of parents, and while a RectMemo lives its
 * answers are kept by epoch.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutChanges.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// The kept rects belong to one epoch: a new memo, or a change of any rect, starts the next.
int memoScopes = 0;
// Starts at 1 because an element's memoEpoch_ of 0 means nothing is kept yet.
std::uint64_t memoEpoch = 1;

void RectsChanged() { ++memoEpoch; }

}  // namespace

RectTransform::RectMemo::RectMemo() {
  // A count rather than a flag, so nested memos keep the answers in use until the last one ends.
  ++memoScopes;
  RectsChanged();
}

RectTransform::RectMemo::~RectMemo() { --memoScopes; }

void RectTransform::DeclareFields(Fields& f) {
  f.Add("anchorMin", &RectTransform::anchorMin_)
      .Add("anchorMax", &RectTransform::anchorMax_)
      .Add("pivot", &RectTransform::pivot_)
      .Add("anchoredPosition", &RectTransform::anchoredPosition_)
      .Add("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
  EditRect([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  EditRect([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
  EditRect([&] { pivot_ = value; });
}

template <class Change>
void RectTransform::EditRect(Change&& change) {
  // Has to come before the change: the outside position is converted with the old anchors and
  // pivot, and the new ones would give a different anchored position.
  AdoptExternalPosition();
  RectsChanged();
  const Vector2 before[] = {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_};
  change();
  const Vector2 after[] = {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_};
  if (!std::equal(std::begin(before), std::end(before), std::begin(after))) LayoutChanges::Note();
  SyncLocalPosition();
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& local = localPosition();
  const Vector2 xy(local.x, local.y);
  if (syncedPosition_ && xy != *syncedPosition_) return xy - AnchorReference();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  // A new place moves no rect and is synced here: layout hears of it only where a group places
  // the element.
  if (value != anchoredPosition_ && PlacedByGroup()) LayoutChanges::Note();
  anchoredPosition_ = value;
  // Without this reset the sync below could take an outside write for newer and overwrite the
  // value just stored.
  syncedPosition_.reset();
  SyncLocalPosition();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  EditRect([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
  EditRect([&] {
    // With pivot 0.5 a shift of 10 takes 10 off the size and moves the pivot by 5, so the
    // upper-right corner stays where it was.
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
  });
}

void RectTransform::SetOffsetMax(const Vector2& value) {
  EditRect([&] {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
  });
}

Rect RectTransform::parentRect() const {
  const auto* parentRect = Of(parent());
  return parentRect != nullptr ? parentRect->rect() : Rect();
}

Rect RectTransform::rect() const {
  if (memoScopes == 0) return RectWithin(parentRect());
  if (memoEpoch_ != memoEpoch) {
    memoRect_ = RectWithin(parentRect());
    memoEpoch_ = memoEpoch;
  }
  return memoRect_;
}

Rect RectTransform::RectWithin(const Rect& parentRect) const {
  // Parent width 800, anchors 0 to 1 and size delta -20 give a width of 780; with pivot 0.5 the
  // rect then starts at x -390.
  const Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-Vector2::Scale(pivot_, size), size);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.position() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
  SyncChain();
  const Rect r = rect();
  corners[0] = TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f));
  corners[1] = TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f));
  corners[2] = TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f));
  corners[3] = TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  EditRect([&] {
    const int i = static_cast<int>(axis);
    // The size delta is what the span leaves over: parent width 800 with anchors 0.25 and 0.75
    // spans 400, so a size of 300 stores -100.
    const Vector2 span = Vector2::Scale(parentRect().size(), anchorMax_ - anchorMin_);
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - (i == 0 ? span.x : span.y);
  });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  EditRect([&] {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& anchorLo = horizontal ? anchorMin_.x : anchorMin_.y;
    float& anchorHi = horizontal ? anchorMax_.x : anchorMax_.y;
    // With both anchors on the edge the span is zero and the size delta is the whole size. For the
    // right edge, inset 10, size 100 and pivot 0.5 put the pivot at -10 - 50 = -60.
    anchorLo = anchorHi = anchor;
    (horizontal ? sizeDelta_.x : sizeDelta_.y) = size;
    const float pivot = horizontal ? pivot_.x : pivot_.y;
    (horizontal ? anchoredPosition_.x : anchoredPosition_.y) =
        fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
  });
}

void RectTransform::AdoptExternalPosition(const Rect& parentRect) {
  const Vector3& local = localPosition();
  const Vector2 xy(local.x, local.y);
  if (syncedPosition_ && xy != *syncedPosition_) anchoredPosition_ = xy - AnchorReference(parentRect);
  syncedPosition_.reset();
}

void RectTransform::SyncLocalPosition() { SyncLocalPosition(parentRect()); }

void RectTransform::SyncLocalPosition(const Rect& parentRect) {
  AdoptExternalPosition(parentRect);
  const Vector2 xy = AnchorReference(parentRect) + anchoredPosition_;
  const Vector3& local = localPosition();
  if (local.x != xy.x || local.y != xy.y) {
    // Marks the write as the sync's own, so OnLocalPositionChanged does not report it to layout; z
    // is kept as it was.
    syncing_ = true;
    SetLocalPosition(Vector3(xy.x, xy.y, local.z));
    syncing_ = false;
  }
  syncedPosition_ = xy;
}

void RectTransform::SyncChain() {
  // World placement runs through the local positions of the parents, so these are synced first;
  // the climb ends at the first parent that is no RectTransform.
  if (auto* parentRect = Of(parent())) parentRect->SyncChain();
  SyncLocalPosition();
}

void RectTransform::OnParentChanged() {
  // The anchored position is what the element keeps across a change of parent.
  AdoptExternalPosition();
  RectsChanged();
  LayoutChanges::Note();
  SyncLocalPosition();
}

bool RectTransform::PlacedByGroup() const {
  return parent() != nullptr && parent()->gameObject()->GetComponent<LayoutGroup>() != nullptr;
}

void RectTransform::OnLocalPositionChanged() {
  if (!syncing_) LayoutChanges::Note();
}

void RectTransform::OnSiblingIndexChanged() { LayoutChanges::Note(); }

void RectTransform::OnEnable() { LayoutChanges::Note(); }

void RectTransform::OnDisable() { LayoutChanges::Note(); }

}  // namespace engine
