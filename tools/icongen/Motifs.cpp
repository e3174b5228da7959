/*
 * Draws the motifs that the sheets put on their sprites: coins, locks, stars, dials, faces, digits
 * and button parts. A motif works in units of a Frame, roughly -50 to 50 around its centre with y
 * pointing down; f(x, y) places a point and f.L scales a length. It builds Shapes, combines them,
 * and paints from back to front: soft shadow, outlined Body, then flat Fill details. The local
 * helpers supply the common looks, unit-based shapes and digit strokes. No state is kept between
 * calls besides what is already on the Painter.
 */
#include "tools/icongen/Motifs.h"

#include "tools/icongen/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace icongen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The usual look for a motif: its outline and rim follow the frame's scale. Callers adjust single
// fields afterwards, often setting rim to 0 for small or overlapping parts.
Look Solid(const Rgba& colour, const Frame& f) {
  Look look;
  look.base = colour;
  look.outline = f.Ink();
  look.rim = f.L(3);
  return look;
}

// One pale look for the symbols on buttons, with a thinner outline than Solid, so that all of them
// match on any button colour.
Look Glyph(const Frame& f) {
  Look look;
  look.base = Rgba::Hex("#F2EEE8");
  look.outline = f.Ink() * 0.8f;
  look.rim = 0;
  look.lighten = 0.8f;
  return look;
}

// Takes the centre, half sizes and corner radius in frame units; a half width of 34 makes a box 68
// units wide.
Shape Box(const Frame& f, float x, float y, float hx, float hy, float r) {
  return RoundBox(f(x, y), {f.L(hx), f.L(hy)}, f.L(r));
}

Shape Poly(const Frame& f, std::initializer_list<Vec2> units) {
  std::vector<Vec2> points;
  for (const Vec2 u : units) points.push_back(f(u.x, u.y));
  return Polygon(std::move(points));
}

// Points can be computed in units and mapped once at the end, so stroke and curve code needs no
// scale.
std::vector<Vec2> Mapped(const Frame& f, const std::vector<Vec2>& units) {
  std::vector<Vec2> points;
  for (const Vec2 u : units) points.push_back(f(u.x, u.y));
  return points;
}

// Inside where x is greater than the frame's unit x0.
Shape RightOf(const Frame& f, float x0) {
  const float px = f(x0, 0).x;
  // A Shape returns a signed distance that is negative inside. With the edge at pixel 80, a point
  // at 90 gives -10. The edge is captured by value, so the shape does not depend on the frame's
  // lifetime.
  return [px](Vec2 p) { return px - p.x; };
}

// Has to come before the Body of the same shape, or the shadow would darken it.
void SoftShadow(Painter& p, const Frame& f, const Shape& shape) {
  p.Shadow(shape, {0, f.L(3)}, f.L(5), 0.22f);
}

// Digits are strokes in a box 0.62 wide and 1 high (y down), mapped to 100 units high around the
// centre.
std::vector<Vec2> DigitStroke(char digit) {
  std::vector<Vec2> glyph;
  auto arc = [&glyph](Vec2 c, float r, float a0, float a1) {
    const std::vector<Vec2> points = ArcPoints(c, r, a0, a1, 20);
    glyph.insert(glyph.end(), points.begin(), points.end());
  };
  // Writes 33 points, both ends included, so a full turn closes on its starting point.
  auto oval = [&glyph](Vec2 c, float rx, float ry, float a0, float a1) {
    for (int i = 0; i <= 32; ++i) {
      const float a = a0 + (a1 - a0) * float(i) / 32;
      glyph.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
  };
  switch (digit) {
    case '0':
      oval({0.31f, 0.5f}, 0.29f, 0.48f, 0, 2 * kPi);
      break;
    case '1':
      glyph = {{0.12f, 0.2f}, {0.36f, 0.0f}, {0.36f, 1.0f}};
      break;
    case '2':
      // Starts at the left, runs over the top and ends low on the right; the two points after it
      // add the diagonal and the base line.
      arc({0.31f, 0.29f}, 0.27f, kPi * 1.08f, kPi * 2.15f);
      glyph.push_back({0.02f, 1.0f});
      glyph.push_back({0.62f, 1.0f});
      break;
    case '3':
      // The upper arc ends at (0.3, 0.5), exactly where the lower one starts, so the stroke has no
      // jump at the waist.
      arc({0.3f, 0.25f}, 0.25f, kPi * 1.1f, kPi * 2.5f);
      arc({0.3f, 0.75f}, 0.25f, kPi * 1.5f, kPi * 2.9f);
      break;
    case '4':
      // One unbroken stroke: up the stem, down the diagonal to the left, then across.
      glyph = {{0.46f, 1.0f}, {0.46f, 0.0f}, {0.0f, 0.68f}, {0.62f, 0.68f}};
      break;
    case '5':
      glyph = {{0.58f, 0.0f}, {0.1f, 0.0f}, {0.06f, 0.46f}};
      arc({0.31f, 0.68f}, 0.3f, kPi * 1.2f, kPi * 2.85f);
      break;
    case '6':
    case '9':
      glyph = {{0.52f, 0.02f}, {0.25f, 0.2f}, {0.07f, 0.48f}};
      arc({0.31f, 0.71f}, 0.28f, kPi, kPi * 3);
      // A nine is a six turned upside down.
      if (digit == '9') {
        // Half a turn within the 0.62 x 1 box: (0.52, 0.02) becomes (0.10, 0.98).
        for (Vec2& g : glyph) g = {0.62f - g.x, 1.0f - g.y};
      }
      break;
    case '8':
      arc({0.31f, 0.25f}, 0.23f, kPi * 0.5f, kPi * 2.5f);
      arc({0.31f, 0.73f}, 0.26f, kPi * 1.5f, kPi * 3.5f);
      break;
    // Any character without a case of its own is drawn as a seven too, so callers must pass
    // digits.
    default:  // '7'
      glyph = {{0.0f, 0.0f}, {0.62f, 0.0f}, {0.22f, 1.0f}};
      break;
  }
  return glyph;
}

Shape DigitShape(const Frame& f, char digit, float halfWidth) {
  std::vector<Vec2> units;
  // The box centre (0.31, 0.5) becomes the origin; the corner (0.62, 0) lands on (31, -50). The
  // stroke's half width comes on top of these 100 units.
  for (const Vec2 g : DigitStroke(digit)) units.push_back({(g.x - 0.31f) * 100, (g.y - 0.5f) * 100});
  return Polyline(Mapped(f, units), f.L(halfWidth));
}

// One coin seen from the side at unit height y.
void SideCoin(Painter& p, const Frame& f, float y) {
  // A lower ellipse, a box and an upper ellipse merge into one cylinder, so a single outline runs
  // around it.
  const Shape body = Union(Ellipse(f(0, y + 5), f.L(32), f.L(12)),
                           Union(Box(f, 0, y, 32, 5, 0), Ellipse(f(0, y - 5), f.L(32), f.L(12))));
  Look side = Solid(palette::kGold.Scaled(0.85f), f);
  side.rim = 0;
  p.Body(body, side);
  // The top face is smaller by the ink width, which leaves the outline of the body visible.
  p.Fill(Ellipse(f(0, y - 5), f.L(32) - f.Ink(), f.L(12) - f.Ink()), palette::kGold);
  p.Fill(Subtract(Ellipse(f(0, y - 5), f.L(21), f.L(7)), Ellipse(f(0, y - 5), f.L(18), f.L(5.5f))),
         palette::kGold.Scaled(0.82f));
  p.Fill(Ellipse(f(-12, y - 9), f.L(9), f.L(3)), Rgba{1, 1, 1, 0.45f});
}

void Padlock(Painter& p, const Frame& f, const Rgba& colour, bool open) {
  const float lift = open ? 16.0f : 0.0f;
  // The left foot at y 8 lies inside the body, whose top edge is at 20 - 26 = -6.
  std::vector<Vec2> shackle{{-22, 8}};
  const std::vector<Vec2> arc = ArcPoints({0, -14 - lift}, 22, kPi, 2 * kPi, 24);
  shackle.insert(shackle.end(), arc.begin(), arc.end());
  // A closed shackle ends inside the body on this side as well; an open one stops at -20, above
  // the body, which makes the gap.
  shackle.push_back({22, open ? -20.0f : 8.0f});
  Look metal = Solid(palette::kSteel, f);
  metal.rim = f.L(2);
  const Shape body = Box(f, 0, 20, 34, 26, 9);
  SoftShadow(p, f, body);
  // The shackle goes before the body, which then hides its feet.
  p.Body(Polyline(Mapped(f, shackle), f.L(7)), metal);
  Look case_ = Solid(colour, f);
  case_.lip = f.L(5);
  p.Body(body, case_);
  const Shape keyhole = Union(Circle(f(0, 15), f.L(6.5f)), Poly(f, {{-3.5f, 16}, {3.5f, 16}, {5, 30}, {-5, 30}}));
  p.Fill(keyhole, InkColour().WithAlpha(0.85f));
}

}  // namespace

// The outline follows the scale within limits: scale 1.16 gives about 3.9 pixels, 0.42 is raised
// to 2.5 and 1.8 is cut to 6. Small sprites keep a visible line and large ones do not get a heavy
// one.
float Frame::Ink() const { return std::clamp(3.4f * scale, 2.5f, 6.0f); }

Frame FitFrame(const Painter& painter, float margin) {
  // The shorter side decides, so the frame fits canvases that are not square. 192 pixels with
  // margin 6 leave 180, a scale of 1.8. The margin must be under half the shorter side to keep the
  // scale positive.
  const float side = float(std::min(painter.width(), painter.height())) - 2 * margin;
  return {{float(painter.width()) / 2, float(painter.height()) / 2}, side / 100};
}

void DrawRoundButton(Painter& p, const Frame& f, const Rgba& colour) {
  Look look = Solid(colour, f);
  look.lip = f.L(6);
  // The disc nearly fills the frame, so a glyph on it needs a smaller sub-frame.
  p.Body(Circle(f(0, 0), f.L(48)), look);
  p.Fill(Ellipse(f(0, -24), f.L(27), f.L(11)), Rgba{1, 1, 1, 0.22f});
}

void DrawBadge(Painter& p, const Frame& f, const Rgba& colour) {
  const Shape disc = Circle(f(0, 0), f.L(47));
  SoftShadow(p, f, disc);
  Look look = Solid(colour, f);
  look.innerGlow = f.L(10);
  look.innerGlowAlpha = 0.3f;
  p.Body(disc, look);
  p.Fill(Ring(f(0, 0), f.L(39), f.L(1.2f)), Rgba{1, 1, 1, 0.35f});
}

void DrawCoin(Painter& p, const Frame& f) {
  const Shape disc = Circle(f(0, 0), f.L(46));
  SoftShadow(p, f, disc);
  p.Body(disc, Solid(palette::kGold, f));
  p.Fill(Ring(f(0, 0), f.L(33), f.L(2.2f)), palette::kGold.Scaled(0.82f));
  // Growing the star by 1.5 units rounds its points.
  const Shape star = Grown(Star(f(0, 2), f.L(17), 5, 0.45f), f.L(1.5f));
  // The darker copy goes first and lower, so the star painted over it looks raised.
  p.Fill(Moved(star, {0, f.L(2.5f)}), palette::kGold.Scaled(0.72f));
  p.Fill(star, palette::kGold.Lightened(0.4f));
  p.Fill(Rotated(Ellipse(f(-19, -22), f.L(12), f.L(5)), f(-19, -22), -0.7f), Rgba{1, 1, 1, 0.5f});
}

void DrawCoinStack(Painter& p, const Frame& f, int count) {
  p.Shadow(Ellipse(f(0, 8), f.L(34), f.L(12)), {0, f.L(3)}, f.L(5), 0.22f);
  // Coins go from the bottom up, each 11 units higher and covering part of the one below: with a
  // count of 3 they sit at 0, -11 and -22. A count of 0 leaves just the shared shadow.
  for (int i = 0; i < count; ++i) SideCoin(p, f, -11.0f * float(i));
}

void DrawGem(Painter& p, const Frame& f) {
  const Shape gem = Poly(f, {{-24, -34}, {24, -34}, {45, -11}, {0, 40}, {-45, -11}});
  const Rgba colour = Rgba::Hex("#4CCBF4");
  SoftShadow(p, f, gem);
  Look look = Solid(colour, f);
  look.rim = 0;
  p.Body(gem, look);
  // The facets are clipped to the gem shrunk by the ink width, so none of them paints over the
  // outline.
  const Shape face = Grown(gem, -f.Ink());
  // The facets share the corners (-14, -11), (14, -11) and (0, 40), so they meet without gaps. The
  // two small upper triangles at the sides are not painted and show the body colour.
  p.Fill(Intersect(face, Poly(f, {{-24, -34}, {24, -34}, {14, -11}, {-14, -11}})), colour.Lightened(0.55f));
  p.Fill(Intersect(face, Poly(f, {{-45, -11}, {-14, -11}, {0, 40}})), colour.Lightened(0.25f));
  p.Fill(Intersect(face, Poly(f, {{14, -11}, {45, -11}, {0, 40}})), colour.Scaled(0.78f));
  p.Fill(Intersect(face, Poly(f, {{-14, -11}, {14, -11}, {0, 40}})), colour.Scaled(0.92f));
  p.Fill(Star(f(-18, -24), f.L(9), 4, 0.25f), Rgba{1, 1, 1, 0.9f});
}

void DrawStar(Painter& p, const Frame& f, bool full) {
  // Both states use this one shape, so a full star covers an empty one of the same frame exactly.
  const Shape star = Grown(Star(f(0, 4), f.L(42), 5, 0.5f), f.L(5));
  if (full) {
    SoftShadow(p, f, star);
    p.Body(star, Solid(Rgba::Hex("#FFD23F"), f));
    p.Fill(Grown(Star(f(0, 2), f.L(22), 5, 0.5f), f.L(2)), Rgba{1, 1, 1, 0.25f});
    return;
  }
  Look slot = Solid(Rgba::Hex("#9C8F80"), f);
  slot.rim = 0;
  slot.lighten = 0.05f;
  p.Body(star, slot);
  // Shrunk by 2.2 ink widths and moved down, the darker star leaves a wider lit edge at the top,
  // so the slot looks hollow.
  p.Fill(Moved(Grown(star, -f.Ink() * 2.2f), {0, f.L(2)}), Rgba::Hex("#7D7064"));
}

void DrawPadlock(Painter& p, const Frame& f, const Rgba& colour, bool open) { Padlock(p, f, colour, open); }

void DrawDial(Painter& p, const Frame& f) {
  const Shape rimShape = Circle(f(0, 2), f.L(45));
  SoftShadow(p, f, rimShape);
  p.Body(rimShape, Solid(Rgba::Hex("#A3AEBD"), f));
  Look face = Solid(Rgba::Hex("#3A4350"), f);
  face.outline = 0;
  face.rim = 0;
  face.lighten = 0.12f;
  p.Body(Circle(f(0, 2), f.L(35)), face);
  // 24 ticks stand 15 degrees apart, and every sixth, at the quarter turns, starts further in and
  // is thicker. All end at radius 32, inside the face of radius 35.
  for (int i = 0; i < 24; ++i) {
    const float angle = 2 * kPi * float(i) / 24;
    const bool major = i % 6 == 0;
    const float r0 = major ? 25.0f : 29.0f;
    const Vec2 a{std::cos(angle) * r0, 2 + std::sin(angle) * r0};
    const Vec2 b{std::cos(angle) * 32, 2 + std::sin(angle) * 32};
    p.Fill(Segment(f(a.x, a.y), f(b.x, b.y), f.L(major ? 2.4f : 1.5f)), Rgba::Hex("#E9EEF5"));
  }
  p.Body(Circle(f(0, 2), f.L(16)), Solid(palette::kSteel, f));
  p.Fill(Ring(f(0, 2), f.L(10), f.L(1.2f)), palette::kSteel.Scaled(0.75f));
  p.Fill(Segment(f(0, -3), f(0, -11), f.L(2.5f)), palette::kRed);
  Look pointer = Solid(palette::kRed, f);
  pointer.outline = f.Ink() * 0.7f;
  pointer.rim = 0;
  // Painted last: the tip reaches down to -37 and crosses the upper edge of the rim, which lies at
  // 2 - 45 = -43.
  p.Body(Grown(Poly(f, {{-7, -50}, {7, -50}, {0, -37}}), f.L(1)), pointer);
}

void DrawWheels(Painter& p, const Frame& f) {
  const Shape plate = Box(f, 0, 0, 48, 34, 10);
  SoftShadow(p, f, plate);
  p.Body(plate, Solid(Rgba::Hex("#C98F3E"), f));
  const char digits[3] = {'3', '7', '1'};
  for (int i = 0; i < 3; ++i) {
    // The drums stand at -28, 0 and 28. Each is 25 units wide, so 3 units of plate show between
    // them.
    const float x = -28.0f + 28.0f * float(i);
    const Shape drum = Box(f, x, 0, 12.5f, 27, 4);
    const Rgba edge = Rgba::Hex("#A79C8E");
    const Rgba middle = Rgba::Hex("#FFFDF8");
    // Two gradients meet in the light colour at y 0, dark towards top and bottom, so the flat drum
    // reads as a cylinder. The clip boxes are wider than the drum and cut it by height alone.
    p.FillGradient(Intersect(drum, Box(f, x, -14, 20, 14, 0)), edge, middle, f(0, -27).y, f(0, 0).y);
    p.FillGradient(Intersect(drum, Box(f, x, 14, 20, 14, 0)), middle, edge, f(0, 0).y, f(0, 27).y);
    // Gradient fills bring no outline, so a thin ring of ink is cut from the drum itself.
    p.Fill(Subtract(drum, Grown(drum, -f.Ink() * 0.6f)), InkColour());
    p.Fill(DigitShape(f.Sub(x, 0, 0.24f), digits[i], 7), InkColour());
  }
  for (const float side : {-1.0f, 1.0f}) {
    p.Fill(Grown(Poly(f, {{side * 50, -6}, {side * 50, 6}, {side * 43, 0}}), f.L(0.8f)), palette::kRed);
  }
}

void DrawWire(Painter& p, const Frame& f) {
  const Shape plank = Box(f, 0, 32, 47, 6, 3);
  SoftShadow(p, f, plank);
  p.Body(plank, Solid(palette::kWood, f));
  const Rgba copper = Rgba::Hex("#E08A44");
  for (const float x : {-38.0f, 38.0f}) p.Body(Box(f, x, 14, 7, 14, 3), Solid(copper, f));
  std::vector<Vec2> wire;
  for (int i = 0; i <= 40; ++i) {
    const float t = float(i) / 40;
    // One full sine wave from post to post whose second half is flatter: the crest is about 22
    // units high, the dip about 19 deep. Both ends lie at y 2, on the posts.
    wire.push_back({-38 + 76 * t, 2 - 24 * std::sin(2 * kPi * t) * (1 - 0.3f * t)});
  }
  p.Body(Polyline(Mapped(f, wire), f.L(5)), Solid(palette::kRed, f));
  // Taken from the wire's own points, so the ring sits on the line whatever its curve. Point 12 of
  // 40 is t = 0.3, about (-15, -19); changing the number of steps moves the ring.
  const Vec2 ring = wire[12];
  p.Body(Ring(f(ring.x, ring.y), f.L(11), f.L(4)), Solid(palette::kGold, f));
}

void DrawCubePath(Painter& p, const Frame& f) {
  struct Cell {
    int col, row;
  };
  // Listed in walking order, because the white line joins the cells in this order. Neighbouring
  // entries share a side, which keeps the line straight between cubes.
  const Cell path[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
  const Cell idle[] = {{0, 2}, {1, 2}, {2, 2}};
  // Cells are 31 units apart and the cubes 26 wide, so the gaps are 5; cell (0, 0) is at the upper
  // left.
  auto centre = [](Cell c) { return Vec2{-31.0f + 31.0f * float(c.col), -31.0f + 31.0f * float(c.row)}; };
  auto cube = [&](Cell c, const Rgba& colour) {
    const Vec2 u = centre(c);
    Look look = Solid(colour, f);
    look.lip = f.L(4);
    p.Body(Box(f, u.x, u.y, 13, 13, 4), look);
  };
  for (const Cell c : idle) cube(c, Rgba::Hex("#8FA3B8"));
  for (const Cell c : path) cube(c, palette::kOrange);
  std::vector<Vec2> line;
  for (const Cell c : path) line.push_back(centre(c) + Vec2{0, -2});
  p.Fill(Polyline(Mapped(f, line), f.L(2.6f)), Rgba{1, 1, 1, 0.95f});
  // A dot on the first cell marks where the path begins.
  p.Fill(Circle(f(line.front().x, line.front().y), f.L(5.5f)), Rgba{1, 1, 1, 1});
}

void DrawGift(Painter& p, const Frame& f) {
  const Rgba red = palette::kRed;
  const Rgba ribbon = Rgba::Hex("#FFD23F");
  const Shape box = Box(f, 0, 20, 36, 25, 5);
  SoftShadow(p, f, box);
  p.Body(box, Solid(red.Scaled(0.92f), f));
  // The ribbon is cut to the box without its ink width, so the outline stays whole where the
  // ribbon meets it.
  p.Fill(Intersect(Box(f, 0, 20, 7, 26, 0), Grown(box, -f.Ink())), ribbon);
  const Shape lid = Box(f, 0, -9, 42, 11, 5);
  // Spans y -20 to 2 and comes after the box, whose top edge at -5 it hides.
  p.Body(lid, Solid(red, f));
  p.Fill(Intersect(Box(f, 0, -9, 8, 12, 0), Grown(lid, -f.Ink())), ribbon);
  Look bow = Solid(ribbon, f);
  bow.rim = 0;
  p.Body(Rotated(Ellipse(f(-15, -28), f.L(15), f.L(9)), f(-15, -28), 0.45f), bow);
  p.Body(Rotated(Ellipse(f(15, -28), f.L(15), f.L(9)), f(15, -28), -0.45f), bow);
  // The knot is painted last and covers the inner ends of both loops.
  p.Body(Circle(f(0, -23), f.L(7)), bow);
}

void DrawClock(Painter& p, const Frame& f) {
  Look metal = Solid(palette::kGold, f);
  metal.rim = 0;
  // Feet and bells are mirrored by side and painted before the body, which covers their inner
  // parts.
  for (const float side : {-1.0f, 1.0f}) {
    p.Body(Segment(f(side * 22, 34), f(side * 30, 45), f.L(4)), metal);
    p.Body(Rotated(Ellipse(f(side * 27, -34), f.L(14), f.L(9)), f(side * 27, -34), side * 0.6f), metal);
  }
  const Shape body = Circle(f(0, 4), f.L(40));
  p.Body(body, Solid(palette::kRed, f));
  Look face = Solid(palette::kCream, f);
  face.outline = f.Ink() * 0.6f;
  face.rim = 0;
  p.Body(Circle(f(0, 4), f.L(31)), face);
  for (int i = 0; i < 12; ++i) {
    const float angle = 2 * kPi * float(i) / 12;
    const float r = 24;
    p.Fill(Circle(f(std::cos(angle) * r, 4 + std::sin(angle) * r), f.L(i % 3 == 0 ? 2.8f : 1.6f)), InkColour());
  }
  p.Fill(Segment(f(0, 4), f(0, -15), f.L(3)), InkColour());
  // This shorter hand points about 118 degrees clockwise from the top, so with the upright long
  // hand the clock shows roughly four.
  p.Fill(Segment(f(0, 4), f(13, 11), f.L(3)), InkColour());
  p.Fill(Circle(f(0, 4), f.L(4)), palette::kRed);
}

void DrawSpeed(Painter& p, const Frame& f) {
  Look look = Solid(palette::kGreen, f);
  for (const float y : {-16.0f, 0.0f, 16.0f}) {
    // An exact comparison works because y takes its value straight from the list above; the middle
    // line is the longer one.
    const float len = y == 0 ? 14.0f : 9.0f;
    p.Body(Segment(f(-46, y), f(-46 + len, y), f.L(3.5f)), look);
  }
  // The right chevron is painted second, so its shadow falls on the left one.
  for (const float x : {-16.0f, 14.0f}) {
    const Shape chevron = Polyline(Mapped(f, {{x, -28}, {x + 26, 0}, {x, 28}}), f.L(10));
    SoftShadow(p, f, chevron);
    p.Body(chevron, look);
  }
}

void DrawPlayAd(Painter& p, const Frame& f) {
  const Rgba colour = palette::kPurple;
  Look stand = Solid(colour.Scaled(0.8f), f);
  stand.rim = 0;
  p.Body(Grown(Poly(f, {{-12, 26}, {12, 26}, {20, 42}, {-20, 42}}), f.L(2)), stand);
  const Shape screen = Box(f, 0, -4, 46, 34, 10);
  SoftShadow(p, f, screen);
  Look look = Solid(colour, f);
  look.lip = f.L(4);
  p.Body(screen, look);
  // The gradient limits repeat the top and bottom of this box, -6 - 23 = -29 and -6 + 23 = 17;
  // move them together.
  p.FillGradient(Box(f, 0, -6, 35, 23, 6), Rgba::Hex("#4A3A6E"), Rgba::Hex("#2A2142"), f(0, -29).y, f(0, 17).y);
  // The average of the three corners lies at about (0, -6), the centre of the screen, so the
  // triangle looks centred.
  p.Fill(Grown(Poly(f, {{-8, -20}, {-8, 8}, {15, -6}}), f.L(3)), palette::kWhite);
}

void DrawBook(Painter& p, const Frame& f) {
  Look ribbon = Solid(palette::kGold, f);
  ribbon.rim = 0;
  // The book is stacked from back to front: ribbon, pages, cover, emblem.
  p.Body(Poly(f, {{14, 36}, {25, 36}, {25, 50}, {19.5f, 45}, {14, 50}}), ribbon);
  const Shape pages = Box(f, 7, 4, 33, 42, 5);
  SoftShadow(p, f, pages);
  Look paper = Solid(palette::kCream, f);
  paper.rim = 0;
  p.Body(pages, paper);
  for (const float y : {-30.0f, -10.0f, 10.0f, 30.0f}) {
    // The pages reach x 40 and the cover ends at 31, so these short lines from 34 to 38 fall on
    // the visible strip of paper.
    p.Fill(Segment(f(34, y), f(38, y), f.L(0.8f)), Rgba::Hex("#C8B79A"));
  }
  const Shape cover = Box(f, -3, -2, 34, 42, 6);
  p.Body(cover, Solid(Rgba::Hex("#C9553F"), f));
  p.Fill(Intersect(Box(f, -31, -2, 6, 42, 0), Grown(cover, -f.Ink())), Rgba::Hex("#A8402F"));
  Look emblem = Solid(palette::kGold, f);
  emblem.outline = f.Ink() * 0.7f;
  emblem.rim = 0;
  p.Body(Grown(Star(f(3, -6), f.L(14), 5, 0.48f), f.L(2)), emblem);
  p.Fill(Box(f, 3, 20, 14, 2, 1), palette::kGold.WithAlpha(0.9f));
}

void DrawHall(Painter& p, const Frame& f) {
  const Rgba stone = Rgba::Hex("#F4E3BE");
  Look look = Solid(stone, f);
  look.rim = f.L(2);
  const Shape steps = Box(f, 0, 40, 49, 6, 2);
  SoftShadow(p, f, steps);
  p.Body(Grown(Poly(f, {{-46, -18}, {0, -46}, {46, -18}}), f.L(2)), look);
  p.Body(Circle(f(0, -27), f.L(6)), Solid(palette::kRed, f));
  for (const float x : {-31.0f, -10.5f, 10.5f, 31.0f}) p.Body(Box(f, x, 9, 6, 21, 1.5f), look);
  // The beam comes after the columns and hides their tops, as the base below hides their feet.
  p.Body(Box(f, 0, -14, 45, 5, 2), look);
  p.Body(Box(f, 0, 30.5f, 43, 4.5f, 1.5f), look);
  p.Body(steps, look);
}

void DrawGear(Painter& p, const Frame& f) {
  Shape gear = Circle(f(0, 0), f.L(32));
  for (int i = 0; i < 8; ++i) {
    // Each tooth is the top one turned by a multiple of 45 degrees. It reaches down to radius 28,
    // inside the disc of 32, so no gap opens at its foot.
    gear = Union(gear, Rotated(Box(f, 0, -38, 9.5f, 10, 3), f(0, 0), kPi * float(i) / 4));
  }
  // The hole is cut after the teeth are joined, so that nothing fills it again.
  gear = Subtract(gear, Circle(f(0, 0), f.L(13)));
  SoftShadow(p, f, gear);
  p.Body(gear, Solid(Rgba::Hex("#8E9CB1"), f));
  p.Fill(Ring(f(0, 0), f.L(22), f.L(1.6f)), Rgba::Hex("#6F7C90"));
}

void DrawMusicNote(Painter& p, const Frame& f) {
  // All parts are merged before the single Body call; painting them one by one would draw outlines
  // across the joints.
  Shape note = Union(Rotated(Ellipse(f(-17, 24), f.L(13), f.L(9.5f)), f(-17, 24), -0.4f),
                     Rotated(Ellipse(f(19, 16), f.L(13), f.L(9.5f)), f(19, 16), -0.4f));
  note = Union(note, Segment(f(-6, 20), f(-6, -26), f.L(4)));
  note = Union(note, Segment(f(30, 12), f(30, -36), f.L(4)));
  note = Union(note, Poly(f, {{-10, -28}, {34, -39}, {34, -26}, {-10, -15}}));
  p.Body(note, Glyph(f));
}

void DrawSpeaker(Painter& p, const Frame& f) {
  Shape speaker = Grown(Poly(f, {{-34, -11}, {-18, -11}, {0, -28}, {0, 28}, {-18, 11}, {-34, 11}}), f.L(3));
  for (const float r : {18.0f, 31.0f}) {
    // Keeps just the part of each ring to the right of x 8 and within 0.85 of its radius in
    // height, which turns circles into sound waves.
    speaker = Union(speaker, Intersect(Ring(f(2, 0), f.L(r), f.L(4.5f)), Intersect(RightOf(f, 8), Box(f, 20, 0, 30, r * 0.85f, 0))));
  }
  p.Body(speaker, Glyph(f));
}

void DrawVibration(Painter& p, const Frame& f) {
  Shape phone = Subtract(Box(f, 0, 0, 16, 28, 6), Box(f, 0, -2, 10, 18, 2));
  for (const float side : {-1.0f, 1.0f}) {
    // The side factor mirrors the zigzag, so both stand 27 to 34 units from the centre.
    const std::vector<Vec2> zigzag{{side * 27, -16}, {side * 34, -8}, {side * 27, 0}, {side * 34, 8}, {side * 27, 16}};
    phone = Union(phone, Polyline(Mapped(f, zigzag), f.L(3.2f)));
  }
  phone = Union(phone, Circle(f(0, 21.5f), f.L(2.5f)));
  p.Body(phone, Glyph(f));
}

void DrawOffSlash(Painter& p, const Frame& f) {
  // A wider white stroke goes under the red one and leaves 3.5 units of white on each side, which
  // separates the slash from the glyph.
  p.Fill(Segment(f(-32, -32), f(32, 32), f.L(9.5f)), palette::kWhite);
  Look slash = Solid(palette::kRed, f);
  slash.outline = 0;
  slash.rim = 0;
  p.Body(Segment(f(-32, -32), f(32, 32), f.L(6)), slash);
}

void DrawCross(Painter& p, const Frame& f) {
  const Shape cross = Union(Segment(f(-19, -19), f(19, 19), f.L(8)), Segment(f(19, -19), f(-19, 19), f.L(8)));
  p.Body(cross, Glyph(f));
}

void DrawArrow(Painter& p, const Frame& f, bool right) {
  // The points are written for an arrow to the left with its tip at -20; s = -1 mirrors them to
  // the right.
  const float s = right ? -1.0f : 1.0f;
  const Shape arrow = Union(Polyline(Mapped(f, {{s * 4, -24}, {s * -20, 0}, {s * 4, 24}}), f.L(8)),
                            Segment(f(s * -18, 0), f(s * 22, 0), f.L(8)));
  p.Body(arrow, Glyph(f));
}

void DrawHeart(Painter& p, const Frame& f) {
  // The classic heart curve as one polygon: a union of circles would leave a seam inside.
  std::vector<Vec2> outline;
  // Stops one step short of the full turn, so the first point is not repeated.
  for (int i = 0; i < 96; ++i) {
    const float t = 2 * kPi * float(i) / 96;
    // An odd whole power keeps the sign of the sine, so the left half is mirrored properly.
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve has y pointing up, so it is negated. The notch ends up at -5 * 2.7 - 4 = -17.5 and
    // the tip at 17 * 2.7 - 4 = 41.9.
    outline.push_back(f(x * 2.7f, -y * 2.7f - 4));
  }
  const Shape heart = Polygon(std::move(outline));
  SoftShadow(p, f, heart);
  p.Body(heart, Solid(palette::kPink, f));
  p.Fill(Rotated(Ellipse(f(-20, -20), f.L(8), f.L(4.5f)), f(-20, -20), -0.6f), Rgba{1, 1, 1, 0.6f});
}

void DrawSmile(Painter& p, const Frame& f) {
  const Shape face = Circle(f(0, 0), f.L(42));
  SoftShadow(p, f, face);
  p.Body(face, Solid(Rgba::Hex("#FFD23F"), f));
  for (const float side : {-1.0f, 1.0f}) {
    p.Fill(Ellipse(f(side * 14, -10), f.L(5), f.L(7)), InkColour());
    p.Fill(Circle(f(side * 26, 9), f.L(7)), palette::kPink.WithAlpha(0.45f));
  }
  // With y pointing down, angles between 0 and pi lie below the centre, so this arc bends into a
  // smile.
  p.Fill(Polyline(Mapped(f, ArcPoints({0, 2}, 21, kPi * 0.2f, kPi * 0.8f, 16)), f.L(3.5f)), InkColour());
}

void DrawAnger(Painter& p, const Frame& f) {
  const Shape face = Circle(f(0, 0), f.L(42));
  SoftShadow(p, f, face);
  p.Body(face, Solid(Rgba::Hex("#F2683C"), f));
  for (const float side : {-1.0f, 1.0f}) {
    p.Fill(Ellipse(f(side * 14, -6), f.L(5), f.L(6)), InkColour());
    // The inner end is 8 units lower than the outer one, so the brows slope down to the middle.
    p.Fill(Segment(f(side * 24, -22), f(side * 6, -14), f.L(3.5f)), InkColour());
  }
  // This is the top of a circle centred at y 36: the middle is at 18 and the ends at about 23, so
  // the corners of the mouth hang down.
  p.Fill(Polyline(Mapped(f, ArcPoints({0, 36}, 18, kPi * 1.25f, kPi * 1.75f, 16)), f.L(3.5f)), InkColour());
}

void DrawScoreDigit(Painter& p, const Frame& f, char c) {
  // The colon is made of two dots here because DigitStroke has no case for it and would return a
  // seven.
  const Shape glyph = c == ':' ? Union(Circle(f(0, -22), f.L(11)), Circle(f(0, 24), f.L(11))) : DigitShape(f, c, 10);
  p.Shadow(glyph, {0, f.L(3)}, f.L(3), 0.35f);
  Look look = Solid(Rgba::Hex("#FFD84A"), f);
  look.lighten = 0.6f;
  p.Body(glyph, look);
}

void DrawTimesTwo(Painter& p, const Frame& f) {
  const Shape cross = Union(Segment(f(-44, -2), f(-18, 24), f.L(6)), Segment(f(-18, -2), f(-44, 24), f.L(6)));
  // Cross and digit become one shape and share a shadow and a look. The half width 12 is scaled by
  // the sub-frame, to about 7.4 units of the outer frame.
  const Shape text = Union(cross, DigitShape(f.Sub(16, 0, 0.62f), '2', 12));
  p.Shadow(text, {0, f.L(2)}, f.L(3), 0.3f);
  Look look = Solid(Rgba::Hex("#FFE066"), f);
  look.lighten = 0.6f;
  p.Body(text, look);
}

}  // namespace icongen
