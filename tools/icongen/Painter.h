#pragma once

#include "tools/icongen/Image.h"
#include "tools/icongen/Rgba.h"
#include "tools/icongen/Shape.h"

#include <functional>

namespace icongen {

/// How a solid body is shaded: the house style of every sprite — a flat colour that lightens
/// towards the top, a dark rim drawn inside the shape's edge, an optional darker lip along the
/// bottom, a thin light rim along the top and an optional soft glow inside the edge.
struct Look {
  Rgba base;                 ///< Main colour of the face.
  float outline = 4;         ///< Width of the dark rim in pixels (0: none).
  float lip = 0;             ///< Height of the darker band along the bottom (0: none).
  float rim = 3;             ///< Height of the light band along the top (0: none).
  float rimAlpha = 0.35f;    ///< Strength of the light band.
  float lighten = 0.18f;     ///< How much lighter the top of the face is than its bottom.
  float innerGlow = 0;       ///< Width of a soft light glow inside the face's edge (0: none).
  float innerGlowAlpha = 0.5f;  ///< Strength of that glow.
};

/// The colour of dark rims and ink strokes: a warm near-black, so outlines never look grey.
Rgba InkColour();

/// Draws antialiased shapes into one image: coverage comes from the signed distance at each
/// pixel centre, so edges are smooth without supersampling.
class Painter {
 public:
  /// Paints into image, which must outlive the painter.
  explicit Painter(Image& image) : image_(image) {}

  /// Width of the image painted.
  int width() const { return image_.width(); }
  /// Height of the image painted.
  int height() const { return image_.height(); }
  /// Fills the shape with one colour.
  void Fill(const Shape& shape, const Rgba& colour);
  /// Fills the shape with a colour chosen per pixel from its position and signed distance.
  void Fill(const Shape& shape, const std::function<Rgba(Vec2 p, float distance)>& colour);
  /// Fills the shape with a vertical gradient between y0 (top colour) and y1 (bottom colour).
  void FillGradient(const Shape& shape, const Rgba& top, const Rgba& bottom, float y0, float y1);
  /// Draws a solid body in the house style.
  void Body(const Shape& shape, const Look& look);
  /// Draws a soft shadow of the shape, moved by offset and blurred over blur pixels.
  void Shadow(const Shape& shape, Vec2 offset, float blur, float alpha);
  /// Draws a radial glow: colour at the centre fading smoothly to nothing at radius.
  void Glow(Vec2 centre, float radius, const Rgba& colour);

 private:
  /// Calls visit(x, y, p, distance) for every pixel whose distance to the shape is below reach.
  /// Blocks of pixels whose centre is far outside are skipped unseen: shapes are distance
  /// bounds (they never change faster than one per pixel), so nothing in such a block is near.
  void ForEachNear(const Shape& shape, float reach, const std::function<void(int, int, Vec2, float)>& visit) const;
  /// Top and bottom of the pixels inside the shape (y0 > y1 when it is empty).
  void VerticalExtent(const Shape& shape, float& y0, float& y1) const;

  Image& image_;
};

}  // namespace icongen
