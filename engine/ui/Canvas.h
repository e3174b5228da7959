#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;

/// The root of a screen-space UI drawn over the scene. Its rect is the screen in canvas units
/// (screen pixels divided by the scale factor of a CanvasScaler on the same object), with its
/// world placement set so that, under an unmoved parent, world x and y are screen pixels.
/// Canvases draw in ascending sortingOrder, so a higher order is on top.
class Canvas : public Component {
 public:
  static void DeclareFields(Fields& f);

  /// Draw order among canvases: higher is drawn later, on top.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// Screen pixels per canvas unit (from the CanvasScaler, else 1).
  float scaleFactor() const;
  /// The canvas size in canvas units.
  Vector2 size() const;
  /// True when no canvas is above this one (only root canvases draw and receive pointers).
  bool isRootCanvas() const;
  /// The canvas's RectTransform, or nullptr when its object was made with a plain Transform.
  RectTransform* rectTransform() const;

  /// Places the canvas over the current screen; the UI system calls it every frame.
  void ApplyScreen();
  /// The matrix from world space to screen pixels for elements of this canvas.
  Matrix4x4 worldToScreenMatrix() const;
  /// A world point of this canvas's elements in screen pixels.
  Vector2 WorldToScreenPoint(const Vector3& world) const;
  /// A screen point in the world space of this canvas's elements.
  Vector3 ScreenToWorldPoint(const Vector2& screen) const;

  /// The order in which canvases were enabled, to keep equal sorting orders stable.
  unsigned long long enableSequence() const { return enableSequence_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  unsigned long long enableSequence_ = 0;
};

}  // namespace engine
