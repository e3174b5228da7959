/*
 * Turns a sprite, or a plain colour, into quads and triangle fans for the painter. Paint takes its
 * area from DrawRect and chooses by type_: one quad, a grid of up to nine, or a filled part. Bars
 * are a smaller quad that still takes its texture coordinates from the full area, while radial
 * fills pass through ShapeOf and SectorOutline in a unit square before being scaled. The geometry
 * is rebuilt on every Paint, so changed settings need no invalidation here.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Where a point of bounds falls in the sprite's texture coordinates.
Vector2 UvAt(const Vector2& p, const Rect& bounds, const Rect& uv) {
  // A bounds without extent maps to the start of the texture region instead of dividing by zero.
  const float u = bounds.width != 0.0f ? (p.x - bounds.x) / bounds.width : 0.0f;
  const float v = bounds.height != 0.0f ? (p.y - bounds.y) / bounds.height : 0.0f;
  return Vector2(uv.x + u * uv.width, uv.y + v * uv.height);
}

// The angle (degrees, counterclockwise from +x) in which a radial fill starts, its signed sweep
// for a full fill, and its centre in the unit square.
struct RadialShape {
  Vector2 centre;
  float start;
  float sweep;
};

RadialShape ShapeOf(Image::FillMethod method, int origin, bool clockwise) {
  // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
  // again: -1 becomes 3, and the four-entry tables are never indexed outside their range.
  origin = ((origin % 4) + 4) % 4;
  const float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case Image::FillMethod::Radial90: {
      static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float bisectors[4] = {45.0f, -45.0f, -135.0f, 135.0f};
      // Starting half a sweep to one side of the bisector makes both directions cover the same
      // quarter. Origin 0 clockwise starts at 45 + 45 = 90 degrees and sweeps -90, from the left
      // edge down to the bottom one.
      return {corners[origin], bisectors[origin] - 45.0f * turn, 90.0f * turn};
    }
    case Image::FillMethod::Radial180: {
      static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float normals[4] = {90.0f, 0.0f, -90.0f, 180.0f};
      // The same idea with a half turn: origin 0 clockwise starts at 90 + 90 = 180 degrees and
      // sweeps over the top to 0.
      return {edges[origin], normals[origin] - 90.0f * turn, 180.0f * turn};
    }
    default: {
      static constexpr float sides[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      // A full circle has no bisector to centre on, so the table holds the starting angle itself,
      // whichever way it turns.
      return {{0.5f, 0.5f}, sides[origin], 360.0f * turn};
    }
  }
}

// Where a ray from centre at angle degrees leaves the unit square.
Vector2 ExitPoint(const Vector2& centre, float degrees) {
  const float dx = std::cos(degrees * Mathf::Deg2Rad);
  const float dy = std::sin(degrees * Mathf::Deg2Rad);
  // The nearest side the ray heads towards sets t. Components close to zero are skipped: at 90
  // degrees rounding can leave a tiny negative cosine, which for a centre at x = 0 would give t =
  // 0 and collapse the outline onto the centre.
  float t = Mathf::Infinity;
  if (dx > 1e-6f) t = std::min(t, (1.0f - centre.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - centre.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
  return Vector2(centre.x + dx * t, centre.y + dy * t);
}

// The outline of the swept sector of the unit square, in sweep order, without the centre.
std::vector<Vector2> SectorOutline(const RadialShape& shape, float amount) {
  const float sweep = shape.sweep * amount;
  const float span = std::fabs(sweep);
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    const Vector2 d = corner - shape.centre;
    // A corner that is itself the centre, as in Radial90, has no direction to measure.
    if (d.sqrMagnitude() < 1e-8f) continue;
    const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Degrees travelled from the start to this corner in the direction of the sweep. With a start
    // of 90 going clockwise, a corner at 45 lies 45 along.
    const float along = Mathf::Repeat(sweep >= 0.0f ? angle - shape.start : shape.start - angle, 360.0f);
    // Corners at either end of the sweep are left out because ExitPoint already supplies those
    // points; the margin absorbs rounding.
    if (along > 1e-4f && along < span - 1e-4f) corners.emplace_back(along, corner);
  }
  // The corners were visited in a fixed order, but the fan needs them in the order the sweep meets
  // them.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> outline{ExitPoint(shape.centre, shape.start)};
  for (const auto& [along, corner] : corners) outline.push_back(corner);
  outline.push_back(ExitPoint(shape.centre, shape.start + sweep));
  return outline;
}

}  // namespace

void Image::DeclareFields(Fields& f) {
  Graphic::DeclareFields(f);
  f.Add("sprite", &Image::sprite_)
      .AddEnum("imageType", &Image::type_, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}})
      .AddEnum("fillMethod", &Image::fillMethod_,
               {{"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial90", FillMethod::Radial90},
                {"Radial180", FillMethod::Radial180},
                {"Radial360", FillMethod::Radial360}})
      .Add("fillOrigin", &Image::fillOrigin_)
      .Add("fillAmount", &Image::fillAmount_)
      .Add("fillClockwise", &Image::fillClockwise_)
      .Add("fillCenter", &Image::fillCenter_)
      .Add("preserveAspect", &Image::preserveAspect_);
}

// Out-of-range amounts are clamped, so 1.5 is stored as 1. No layout change is noted, since the
// preferred size depends on the sprite alone.
void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !sprite_) return;
  // The anchors are brought together first so that the size delta is the whole size, with no share
  // of the parent's added.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_->rect().size() / sprite_->pixelsPerUnit());
}

// Sprite pixels become canvas units: 64 pixels at 2 per unit want a width of 32. Without a sprite
// the image asks for no space.
float Image::preferredWidth() { return sprite_ ? sprite_->rect().width / sprite_->pixelsPerUnit() : 0.0f; }

float Image::preferredHeight() { return sprite_ ? sprite_->rect().height / sprite_->pixelsPerUnit() : 0.0f; }

// The RectTransform is used unchecked, so callers must rule out null first, as Paint does.
Rect Image::DrawRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt->rect();
  if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
  const float spriteAspect = sprite_->rect().width / sprite_->rect().height;
  const Vector2 pivot = rt->pivot();
  // The longer side is cut and the pivot decides where the slack goes. A square sprite in a 200 by
  // 100 rect has 2 > 1, so the width becomes 100 and a pivot x of 0.5 moves the left edge by 50.
  if (r.width / r.height > spriteAspect) {
    const float width = r.height * spriteAspect;
    r.x += (r.width - width) * pivot.x;
    r.width = width;
  } else {
    const float height = r.width / spriteAspect;
    r.y += (r.height - height) * pivot.y;
    r.height = height;
  }
  return r;
}

void Image::Paint(UiPainter& painter) {
  if (rectTransform() == nullptr) return;
  const Rect area = DrawRect();
  if (area.width <= 0 || area.height <= 0) return;
  switch (type_) {
    case Type::Simple:
      PaintQuad(painter, area, area);
      break;
    case Type::Sliced:
      PaintSliced(painter, area);
      break;
    case Type::Filled:
      PaintFilled(painter, area);
      break;
  }
}

// Texture coordinates are taken relative to bounds, not area, so a partial area shows the matching
// part of the sprite rather than all of it squeezed.
void Image::PaintQuad(UiPainter& painter, const Rect& area, const Rect& bounds) {
  if (area.width <= 0 || area.height <= 0) return;
  const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
  const Vector2 corners[4] = {{area.xMin(), area.yMin()}, {area.xMin(), area.yMax()}, {area.xMax(), area.yMax()},
                              {area.xMax(), area.yMin()}};
  const Vector2 uvs[4] = {UvAt(corners[0], bounds, uv), UvAt(corners[1], bounds, uv), UvAt(corners[2], bounds, uv),
                          UvAt(corners[3], bounds, uv)};
  painter.AddQuad(sprite_ ? sprite_->texture().get() : nullptr, corners, uvs, drawColor());
}

void Image::PaintSliced(UiPainter& painter, const Rect& area) {
  const Vector4 border = sprite_ ? sprite_->border() / sprite_->pixelsPerUnit() : Vector4();
  // An image without a sprite also leaves here through its default border, which is why sprite_ is
  // used unchecked below.
  if (border.x + border.y + border.z + border.w <= 0.0f) {
    PaintQuad(painter, area, area);
    return;
  }
  // Borders keep their size unless the rect is too small for both, then they shrink together.
  const float shrinkX = std::min(1.0f, area.width / std::max(border.x + border.z, 1e-6f));
  const float shrinkY = std::min(1.0f, area.height / std::max(border.y + border.w, 1e-6f));
  // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each, leaving nothing for the middle
  // column.
  const float xs[4] = {area.xMin(), area.xMin() + border.x * shrinkX, area.xMax() - border.z * shrinkX, area.xMax()};
  const float ys[4] = {area.yMin(), area.yMin() + border.y * shrinkY, area.yMax() - border.w * shrinkY, area.yMax()};
  const Rect uv = sprite_->uvRect();
  const float texW = static_cast<float>(sprite_->texture()->width());
  const float texH = static_cast<float>(sprite_->texture()->height());
  const Vector4 texBorder = sprite_->border();
  // Texture borders stay in pixels over the texture's size and ignore the shrink factors, so a
  // squeezed border still shows its whole artwork.
  const float us[4] = {uv.xMin(), uv.xMin() + texBorder.x / texW, uv.xMax() - texBorder.z / texW, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + texBorder.y / texH, uv.yMax() - texBorder.w / texH, uv.yMax()};
  const Texture2D* texture = sprite_->texture().get();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      // Strips without extent, from a zero border or a squeezed middle, produce no quad.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      const Vector2 corners[4] = {{xs[col], ys[row]}, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row + 1]},
                                  {xs[col + 1], ys[row]}};
      const Vector2 uvs[4] = {{us[col], vs[row]}, {us[col], vs[row + 1]}, {us[col + 1], vs[row + 1]},
                              {us[col + 1], vs[row]}};
      painter.AddQuad(texture, corners, uvs, drawColor());
    }
  }
}

void Image::PaintFilled(UiPainter& painter, const Rect& area) {
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
    PaintRadial(painter, area);
    return;
  }
  Rect part = area;
  // Only 1 means the far end; any other origin fills a bar from the left or bottom. A quarter of a
  // 200 wide area from the far end is 50 wide and starts 150 in.
  const bool fromEnd = fillOrigin_ == 1;
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = area.width * fillAmount_;
    if (fromEnd) part.x = area.xMax() - part.width;
  } else {
    part.height = area.height * fillAmount_;
    if (fromEnd) part.y = area.yMax() - part.height;
  }
  PaintQuad(painter, part, area);
}

void Image::PaintRadial(UiPainter& painter, const Rect& area) {
  // The sweep is measured in the unit square and stretched onto the rect, so a quarter turn
  // always fills a quarter of it whatever its aspect.
  const RadialShape shape = ShapeOf(fillMethod_, fillOrigin_, fillClockwise_);
  const std::vector<Vector2> outline = SectorOutline(shape, fillAmount_);
  const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
  const Color color = drawColor();
  auto vertexAt = [&](const Vector2& unit) {
    const Vector2 p(area.x + unit.x * area.width, area.y + unit.y * area.height);
    return UiVertex{p, UvAt(p, area, uv), color};
  };
  std::vector<UiVertex> vertices{vertexAt(shape.centre)};
  for (const Vector2& point : outline) vertices.push_back(vertexAt(point));
  std::vector<std::uint32_t> indices;
  // Each pair of neighbouring outline points forms a triangle with the centre at index 0. A full
  // Radial90 has four vertices and gives (0, 1, 2) and (0, 2, 3). The winding follows the sweep,
  // so it reverses with fillClockwise_.
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    indices.insert(indices.end(), {0u, i, i + 1});
  }
  painter.AddTriangles(sprite_ ? sprite_->texture().get() : nullptr, std::move(vertices), indices);
}

}  // namespace engine
