#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;
class UiPainter;

/// Base of everything a canvas draws: a colour, whether it catches pointer ray casts, and the
/// geometry it emits into the frame's draw list over its RectTransform's rect.
class Graphic : public Component {
 public:
  static void DeclareFields(Fields& f);

  /// The graphic's colour (multiplies its texture).
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  /// Whether pointer ray casts can hit this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  /// A colour multiplier set by controls (a button's pressed tint), kept apart from color().
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  /// color() times tint(): what the vertices carry before group alphas.
  Color drawColor() const { return color_ * tint_; }

  /// The graphic's RectTransform, or nullptr when its object has a plain Transform.
  RectTransform* rectTransform() const;
  /// Emits the graphic's geometry (in its local space) through the painter.
  virtual void Paint(UiPainter& painter) = 0;
  /// True when a point in local space hits the graphic (its rect by default).
  virtual bool HitsLocalPoint(const Vector2& local) const;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

template <>
inline constexpr bool kComponentKind<Graphic> = true;

}  // namespace engine
