/*
 * Draws a single quad over the rect, with uvRect_ choosing the part of the texture that is
 * stretched across it.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void RawImage::DeclareFields(Fields& f) {
  Graphic::DeclareFields(f);
  f.Add("texture", &RawImage::texture_).Add("uvRect", &RawImage::uvRect_);
}

void RawImage::Paint(UiPainter& painter) {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  // These corners and the texture coordinates below must keep the same order, or the picture would
  // be twisted or flipped.
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  const Rect& uv = uvRect_;
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  painter.AddQuad(texture_.get(), corners, uvs, drawColor());
}

}  // namespace engine
