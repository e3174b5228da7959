/*
 * Paints distance-function shapes into an image, later layers blending over earlier ones. The
 * fills and the shadow go through ForEachNear, which passes on the distance at each pixel centre
 * to be turned into opacity; Glow walks the whole image on its own. Body stacks several fills into
 * one shaded solid, so the order of its steps decides what stays visible. Y grows downwards, so a
 * negative y offset moves a shape up.
 */
#include "tools/icongen/Painter.h"

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

// Turns a distance into opacity over a one-pixel band: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

constexpr int kBlock = 8;
// Half the diagonal of a block plus slack for shapes whose distance is only approximate.
constexpr float kBlockReach = kBlock * 0.7072f + 4.0f;

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Rgba InkColour() { return Rgba::Hex("#3B2418"); }

void Painter::Fill(const Shape& shape, const Rgba& colour) {
  Fill(shape, [&colour](Vec2, float) { return colour; });
}

void Painter::Fill(const Shape& shape, const std::function<Rgba(Vec2 p, float distance)>& colour) {
  ForEachNear(shape, 0.5f, [&](int x, int y, Vec2 p, float d) { image_.Blend(x, y, colour(p, d), Coverage(d)); });
}

void Painter::FillGradient(const Shape& shape, const Rgba& top, const Rgba& bottom, float y0, float y1) {
  // At least 1, so that a flat or empty extent from VerticalExtent cannot cause a division by
  // zero.
  const float span = std::max(y1 - y0, 1.0f);
  Fill(shape, [&](Vec2 p, float) { return Mix(top, bottom, std::clamp((p.y - y0) / span, 0.0f, 1.0f)); });
}

void Painter::Body(const Shape& shape, const Look& look) {
  Shape face = shape;
  if (look.outline > 0) {
    // Covers the whole shape; the shrunken face painted next leaves only the rim showing.
    Fill(shape, Mix(look.base.Scaled(0.55f), InkColour(), 0.4f).WithAlpha(look.base.a));
    face = Grown(shape, -look.outline);
  }
  if (look.lip > 0) {
    Fill(face, look.base.Scaled(0.78f));
    // Intersecting with a copy shifted up cuts the bottom off the face, where the darker fill
    // stays visible.
    face = Intersect(face, Moved(face, {0, -look.lip}));
  }
  float y0 = 0;
  float y1 = 0;
  VerticalExtent(face, y0, y1);
  FillGradient(face, look.base.Lightened(look.lighten), look.base, y0, y1);
  if (look.innerGlow > 0) {
    const Rgba white{1, 1, 1, 1};
    Fill(face, [&](Vec2, float d) {
      // With innerGlow 10, the glow has its full strength at the edge (d = 0), half at d = -5 and
      // none from d = -10 inwards.
      return white.WithAlpha(look.innerGlowAlpha * SmoothStep(1 + d / look.innerGlow));
    });
  }
  if (look.rim > 0) Fill(Subtract(face, Moved(face, {0, look.rim})), Rgba{1, 1, 1, look.rimAlpha});
}

void Painter::Shadow(const Shape& shape, Vec2 offset, float blur, float alpha) {
  const Shape moved = Moved(shape, offset);
  const Rgba shade = InkColour();
  const float width = std::max(blur, 1.0f);
  ForEachNear(moved, width * 0.5f, [&](int x, int y, Vec2, float d) {
    // With blur 10, opacity falls from alpha at d = -5 through half of it at the edge to zero at d
    // = 5, hence the reach of half the width.
    image_.Blend(x, y, shade, SmoothStep(0.5f - d / width) * alpha);
  });
}

void Painter::Glow(Vec2 centre, float radius, const Rgba& colour) {
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) {
      const float dx = float(x) + 0.5f - centre.x;
      const float dy = float(y) + 0.5f - centre.y;
      const float t = 1 - std::sqrt(dx * dx + dy * dy) / radius;
      if (t > 0) image_.Blend(x, y, colour, SmoothStep(t));
    }
  }
}

void Painter::ForEachNear(const Shape& shape, float reach,
                          const std::function<void(int, int, Vec2, float)>& visit) const {
  for (int by = 0; by < image_.height(); by += kBlock) {
    for (int bx = 0; bx < image_.width(); bx += kBlock) {
      const int ex = std::min(bx + kBlock, image_.width());
      const int ey = std::min(by + kBlock, image_.height());
      if (shape({float(bx + ex) / 2, float(by + ey) / 2}) > reach + kBlockReach) continue;
      for (int y = by; y < ey; ++y) {
        for (int x = bx; x < ex; ++x) {
          const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
          const float d = shape(p);
          if (d < reach) visit(x, y, p, d);
        }
      }
    }
  }
}

void Painter::VerticalExtent(const Shape& shape, float& y0, float& y1) const {
  y0 = float(image_.height());
  y1 = 0;
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) {
      if (shape({float(x) + 0.5f, float(y) + 0.5f}) < 0) {
        y0 = std::min(y0, float(y));
        // The lower edge of the row: rows 10 to 19 give y0 = 10 and y1 = 20.
        y1 = std::max(y1, float(y) + 1);
        break;
      }
    }
  }
}

}  // namespace icongen
