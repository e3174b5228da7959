#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutChanges.h"

#include <memory>

namespace engine {

class Sprite;

/// Draws a sprite, or a plain colour when it has none, over its rect: stretched (Simple), with
/// its 9-slice borders kept unstretched (Sliced), or partly, as a bar or a clock sweep (Filled).
class Image : public Graphic, public ILayoutElement {
 public:
  /// How the sprite covers the rect.
  enum class Type { Simple, Sliced, Filled };
  /// The shape of a Filled image's fill.
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom left, 1 top left,
  /// 2 top right, 3 bottom right. Radial180 and Radial360: 0 bottom, 1 left / right, 2 top,
  /// 3 right / left (Radial180 names the edge it turns about; Radial360 the side it starts at).
  using FillOrigin = int;

  static void DeclareFields(Fields& f);

  /// The picture (nullptr: a plain rectangle of color()).
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { LayoutChanges::Assign(sprite_, std::move(sprite)); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  /// The filled share, 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  /// Whether a radial fill sweeps clockwise.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// Whether a Sliced image draws its middle.
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill) { fillCenter_ = fill; }
  /// Whether Simple and Filled images keep the sprite's aspect inside the rect.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  /// Sizes the rect to the sprite's size in canvas units.
  void SetNativeSize();

  void OnEnable() override { LayoutChanges::Note(); }
  void OnDisable() override { LayoutChanges::Note(); }

  void Paint(UiPainter& painter) override;
  float preferredWidth() override;
  float preferredHeight() override;

 private:
  Rect DrawRect() const;
  void PaintQuad(UiPainter& painter, const Rect& area, const Rect& bounds);
  void PaintSliced(UiPainter& painter, const Rect& area);
  void PaintFilled(UiPainter& painter, const Rect& area);
  void PaintRadial(UiPainter& painter, const Rect& area);

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
