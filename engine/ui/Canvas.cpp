/*
 * Fits a root canvas to the screen and converts points between its elements' world space and
 * screen pixels. ApplyScreen lays the canvas out in its parent's space so that one unit there is
 * one pixel, and the conversions rely on this by using only the parent's transform. Enabling
 * registers the canvas with the UI system, and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::DeclareFields(Fields& f) { f.Add("sortingOrder", &Canvas::sortingOrder_); }

float Canvas::scaleFactor() const {
  // A disabled scaler counts as none, so the canvas falls back to one unit per pixel.
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector2 Canvas::size() const {
  const float scale = scaleFactor();
  // A 2160 x 3840 screen at scale 2 gives 1080 x 1920 canvas units.
  return Vector2(static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale);
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent, so a canvas does not find itself; a disabled canvas above still
  // makes this one nested.
  for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::ApplyScreen() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !isRootCanvas()) return;
  const float scale = scaleFactor();
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Each property is set only when it differs, so an unchanged screen triggers no setters. For
  // 2160 x 3840 at scale 2, the size is 1080 x 1920, the centre pivot sits at (1080, 1920) and the
  // local scale is 2, so the rect covers the pixels from 0 to 2160 and 0 to 3840.
  if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
  if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
  if (rt->sizeDelta() != screen / scale) rt->SetSizeDelta(screen / scale);
  if (rt->anchoredPosition() != screen * 0.5f) rt->SetAnchoredPosition(screen * 0.5f);
  if (rt->localScale() != Vector3(scale, scale, scale)) rt->SetLocalScale(Vector3(scale, scale, scale));
  if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
}

Matrix4x4 Canvas::worldToScreenMatrix() const {
  // An overlay canvas ignores where its parents are: the canvas itself maps to the screen.
  const Transform* parent = transform()->parent();
  return parent != nullptr ? parent->worldToLocalMatrix() : Matrix4x4::identity();
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 screen = worldToScreenMatrix().MultiplyPoint3x4(world);
  return Vector2(screen.x, screen.y);
}

Vector3 Canvas::ScreenToWorldPoint(const Vector2& screen) const {
  const Transform* parent = transform()->parent();
  // Screen points lie on the plane z = 0 of the parent's space, the reverse of WorldToScreenPoint,
  // which drops z.
  const Vector3 point(screen.x, screen.y, 0.0f);
  return parent != nullptr ? parent->TransformPoint(point) : point;
}

void Canvas::OnEnable() {
  static unsigned long long sequence = 0;
  // Numbers start at 1 and grow with each enable, so a canvas that is enabled again sorts as the
  // newest.
  enableSequence_ = ++sequence;
  // The canvas is registered even after this error; ApplyScreen then returns without placing it.
  if (rectTransform() == nullptr) {
    Log::Error("canvas '{}' needs a RectTransform (create it with GameObject::CreateWith<RectTransform>)",
               gameObject()->name());
  }
  UiSystem::Current().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* system = UiSystem::Find()) system->RemoveCanvas(this);
}

}  // namespace engine
