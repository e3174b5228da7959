/*
 * Builds the "Parking" atlas of bubbles, moods, boost icons, arrow buttons and score digits. The
 * pictures go through Sprite, which hands a drawing function a frame fitted to the cell; Boost
 * adds a mark on top of such a picture. The digits bypass both and set their frame by hand, so
 * that they share one scale. Within a sprite, later drawing covers earlier drawing.
 */
#include "tools/icongen/Motifs.h"
#include "tools/icongen/Palette.h"
#include "tools/icongen/Sheets.h"

#include <algorithm>
#include <string>

namespace icongen {

namespace {

void Sprite(AtlasBuilder& atlas, const std::string& name, int size,
            const std::function<void(Painter&, const Frame&)>& draw) {
  atlas.Draw(name, size, size, {0, 0, 0, 0}, [&](Painter& p) { draw(p, FitFrame(p, 6)); });
}

// The bubble a visitor shows over its head; what it offers is drawn on top of it.
void SpeechBubble(Painter& p, const Frame& f) {
  // The tail starts at y = 18, inside the ellipse, which reaches down to y = 32, so the two join
  // without a gap. Growing the triangle by 2 units rounds its tip.
  const Shape bubble = Union(Ellipse(f(0, -7), f.L(47), f.L(39)), Grown(Polygon({f(-14, 18), f(12, 18), f(-6, 47)}), f.L(2)));
  p.Shadow(bubble, {0, f.L(3)}, f.L(5), 0.22f);
  Look look;
  look.base = palette::kWhite;
  look.outline = f.Ink();
  look.rim = 0;
  look.lighten = 0;
  p.Body(bubble, look);
  // The bubble inside its rim, minus a copy moved up 4 units, leaves a shaded band along the
  // bottom. The shrinking must match look.outline, or the band would overlap the rim or stand off
  // from it.
  p.Fill(Subtract(Grown(bubble, -f.Ink()), Moved(Grown(bubble, -f.Ink()), {0, -f.L(4)})), Rgba::Hex("#E4DCD2"));
}

// The round bubble over an area that collects its earnings when tapped.
void SoapBubble(Painter& p, const Frame& f) {
  const Shape ball = Circle(f(0, 0), f.L(47));
  p.Fill(ball, [&](Vec2, float d) {
    // Runs from 0 at the edge to 1 at 20 units inwards, so alpha falls from 0.85 through 0.6 at 10
    // units to 0.35.
    const float edge = std::min(1.0f, -d / f.L(20));
    return Mix(Rgba::Hex("#BFE7FF").WithAlpha(0.85f), Rgba::Hex("#E8F7FF").WithAlpha(0.35f), edge);
  });
  // Spans 44.5 to 47.5 units, so it covers the ball's edge at 47.
  p.Fill(Ring(f(0, 0), f.L(46), f.L(1.5f)), Rgba{1, 1, 1, 0.9f});
  p.Fill(Rotated(Ellipse(f(-20, -24), f.L(14), f.L(7)), f(-20, -24), -0.7f), Rgba{1, 1, 1, 0.8f});
  p.Fill(Circle(f(24, 26), f.L(4)), Rgba{1, 1, 1, 0.6f});
}

void Boost(AtlasBuilder& atlas, const std::string& name, const std::function<void(Painter&, const Frame&)>& glyph) {
  Sprite(atlas, name, 160, [&](Painter& p, const Frame& f) {
    glyph(p, f);
    DrawTimesTwo(p, f.Sub(22, 32, 0.42f));
  });
}

}  // namespace

AtlasBuilder BuildParkingAtlas() {
  AtlasBuilder atlas("Parking");
  Sprite(atlas, "bubble", 192, SpeechBubble);
  Sprite(atlas, "bubble_round", 160, SoapBubble);
  Sprite(atlas, "collect_coins", 160, [](Painter& p, const Frame& f) {
    DrawCoinStack(p, f.Sub(-24, 20, 0.52f), 4);
    DrawCoinStack(p, f.Sub(24, 24, 0.52f), 3);
    DrawCoin(p, f.Sub(2, 24, 0.46f));
  });
  Sprite(atlas, "heart", 128, DrawHeart);
  Sprite(atlas, "smile", 128, DrawSmile);
  Sprite(atlas, "anger", 128, DrawAnger);
  Sprite(atlas, "ad_badge", 64, [](Painter& p, const Frame& f) { DrawPlayAd(p, f); });
  Boost(atlas, "DoubleTime", [](Painter& p, const Frame& f) { DrawClock(p, f.Sub(-6, -6, 0.86f)); });
  Boost(atlas, "DoubleSpeed", [](Painter& p, const Frame& f) { DrawSpeed(p, f.Sub(-4, -10, 0.86f)); });
  Boost(atlas, "DoubleEarnings", [](Painter& p, const Frame& f) { DrawCoinStack(p, f.Sub(-12, 14, 0.84f), 3); });
  Sprite(atlas, "arrow_left", 128, [](Painter& p, const Frame& f) {
    DrawRoundButton(p, f, palette::kOrange);
    DrawArrow(p, f.Sub(0, -2, 0.62f), false);
  });
  Sprite(atlas, "arrow_right", 128, [](Painter& p, const Frame& f) {
    DrawRoundButton(p, f, palette::kOrange);
    DrawArrow(p, f.Sub(0, -2, 0.62f), true);
  });
  // The score digits of the boost panel's times left: 0 to 9 and a colon, all as tall.
  for (const char c : std::string("0123456789:")) {
    const bool colon = c == ':';
    const std::string name = colon ? "num_colon" : std::string("num_") + c;
    // At scale 0.8 a 100-unit digit is 80 pixels high, leaving 8 above and below in the 96-pixel
    // cell. The centre's x is half the cell's width: 18 of 36 or 36 of 72.
    atlas.Draw(name, colon ? 36 : 72, 96, {0, 0, 0, 0},
               [c, colon](Painter& p) { DrawScoreDigit(p, Frame{{colon ? 18.0f : 36.0f, 48.0f}, 0.8f}, c); });
  }
  return atlas;
}

}  // namespace icongen
