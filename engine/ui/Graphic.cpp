#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::DeclareFields(Fields& f) {
  f.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

bool Graphic::HitsLocalPoint(const Vector2& local) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return false;
  const Rect r = rt->rect();
  // Edges count on both sides so that a tap exactly on a border still hits.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
