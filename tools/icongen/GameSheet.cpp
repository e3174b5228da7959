/*
 * Draws the interface art of the "Game" atlas: buttons, panels, bars, frames, plain shapes and
 * level icons. BuildGameAtlas creates the builder and passes it by reference through one function
 * per group, and each adds its sprites with AtlasBuilder::Draw. Stretchable art uses absolute
 * pixel coordinates chosen together with its 9-slice border, while round buttons and badges go
 * through a Frame of relative units. Draw runs its callback before returning, which is why the
 * lambdas may capture parameters by reference. Names must stay unique across all the groups.
 */
#include "tools/icongen/Motifs.h"
#include "tools/icongen/Palette.h"
#include "tools/icongen/Sheets.h"

#include <string>

namespace icongen {

namespace {

// Colours of one rank: border fills the outer frame and tints the line inside it, background fills
// the middle.
struct Rarity {
  Rgba border;
  Rgba background;
};

// One entry per treasure rank 0..4, the same scheme the result panel tints with.
const Rarity kRarities[] = {
    {Rgba::Hex("#8E9AAF"), Rgba::Hex("#EEF1F6")}, {Rgba::Hex("#4CAF6A"), Rgba::Hex("#E4F5E8")},
    {Rgba::Hex("#3D8BFD"), Rgba::Hex("#E2EDFF")}, {Rgba::Hex("#A25BE6"), Rgba::Hex("#F2E8FC")},
    {Rgba::Hex("#F2A01E"), Rgba::Hex("#FFF3D9")},
};

// The body starts 4 pixels in and has corner radius 40, so its corners end at pixel 44, inside the
// 48 pixel side borders. A larger radius needs larger borders, or the curve gets stretched.
void Button(AtlasBuilder& atlas, const std::string& name, const Rgba& colour, float gloss) {
  atlas.Draw(name, 256, 128, {48, 52, 48, 48}, [&](Painter& p) {
    Look look;
    look.base = colour;
    look.outline = 5;
    look.lip = 10;
    look.rim = 4;
    p.Body(RoundBox({128, 64}, {124, 60}, 40), look);
    // The gloss stays inside the top border so that stretching never smears it.
    p.Fill(RoundBox({128, 30}, {94, 13}, 13), Rgba{1, 1, 1, gloss});
  });
}

void RoundButton(AtlasBuilder& atlas, const std::string& name, const Rgba& colour,
                 void (*glyph)(Painter&, const Frame&)) {
  // Margin 3 leaves 122 of the 128 pixels, which makes the frame's scale 1.22.
  atlas.Draw(name, 128, 128, {0, 0, 0, 0}, [&](Painter& p) {
    const Frame f = FitFrame(p, 3);
    DrawRoundButton(p, f, colour);
    // A null glyph gives a plain face. The glyph is drawn after the button, in a smaller frame of
    // its own.
    if (glyph) glyph(p, f.Sub(0, -2, 0.62f));
  });
}

// The rounded ends take 2 + 17 = 19 pixels and the side borders are 20, so just the straight
// middle stretches as the bar grows.
void BarFill(AtlasBuilder& atlas, const std::string& name, const Rgba& colour) {
  atlas.Draw(name, 128, 40, {20, 18, 20, 18}, [&](Painter& p) {
    Look look;
    look.base = colour;
    look.outline = 3;
    look.lip = 4;
    look.rim = 3;
    look.rimAlpha = 0.45f;
    p.Body(RoundBox({64, 20}, {62, 18}, 17), look);
    // Covers y 8 to 16, within the 18 pixel top border.
    p.Fill(RoundBox({64, 12}, {50, 4}, 4), Rgba{1, 1, 1, 0.25f});
  });
}

// The glyph gets the whole badge frame and has to shrink itself with Sub to stay inside the disc.
// The kind becomes part of the sprite name, as in "Icon_Lock_1".
void LockIcon(AtlasBuilder& atlas, int kind, const Rgba& badge, const std::function<void(Painter&, const Frame&)>& glyph) {
  atlas.Draw("Icon_Lock_" + std::to_string(kind), 192, 192, {0, 0, 0, 0}, [&](Painter& p) {
    const Frame f = FitFrame(p, 6);
    DrawBadge(p, f, badge);
    glyph(p, f);
  });
}

void Buttons(AtlasBuilder& atlas) {
  Button(atlas, "btn_green", palette::kGreen, 0.24f);
  Button(atlas, "btn_orange", palette::kOrange, 0.24f);
  Button(atlas, "btn_blue", palette::kBlue, 0.24f);
  Button(atlas, "btn_red", palette::kRed, 0.24f);
  Button(atlas, "btn_grey", palette::kGrey, 0.12f);
  RoundButton(atlas, "btn_close", palette::kRed, DrawCross);
  // DrawArrow takes a direction as well, so a lambda adapts it to the glyph signature; false
  // points left. It must capture nothing, or it would not convert to a function pointer.
  RoundButton(atlas, "btn_back", palette::kBlue, [](Painter& p, const Frame& f) { DrawArrow(p, f, false); });
  RoundButton(atlas, "btn_round_blue", palette::kBlue, nullptr);
  RoundButton(atlas, "btn_round_orange", palette::kOrange, nullptr);
}

void Panels(AtlasBuilder& atlas) {
  atlas.Draw("panel_frame", 256, 256, {64, 64, 64, 64}, [](Painter& p) {
    // The centre lies 4 pixels above the middle of the sprite: the box spans y 6 to 242 and leaves
    // 14 pixels below for the shadow, which is moved down.
    const Shape box = RoundBox({128, 124}, {120, 118}, 48);
    p.Shadow(box, {0, 4}, 6, 0.3f);
    Look look;
    look.base = palette::kCream;
    look.outline = 6;
    look.rim = 0;
    look.lighten = 0.4f;
    look.innerGlow = 16;
    look.innerGlowAlpha = 0.75f;
    p.Body(box, look);
    p.Fill(Subtract(Grown(box, -13), Grown(box, -16)), Rgba::Hex("#E8CFA2").WithAlpha(0.8f));
  });
  atlas.Draw("panel_inner", 128, 128, {36, 36, 36, 36}, [](Painter& p) {
    const Shape box = RoundBox({64, 64}, {60, 60}, 28);
    p.Fill(box, palette::kParchment);
    // The box minus itself moved down 5 leaves a darker band along the top edge, which makes the
    // panel look sunken.
    p.Fill(Subtract(box, Moved(box, {0, 5})), Rgba::Hex("#D9BF94"));
    // Comes last so that the 2 pixel edge line runs over the band as well.
    p.Fill(Subtract(box, Grown(box, -2)), Rgba::Hex("#D2B183"));
  });
  atlas.Draw("panel_title", 320, 112, {56, 48, 56, 48}, [](Painter& p) {
    Look look;
    look.base = palette::kOrange;
    look.outline = 5;
    look.lip = 8;
    look.rim = 4;
    p.Body(RoundBox({160, 56}, {156, 52}, 36), look);
  });
  atlas.Draw("panel_dark", 128, 128, {44, 44, 44, 44}, [](Painter& p) {
    p.Fill(RoundBox({64, 64}, {60, 60}, 36), Rgba::Hex("#2B1D14").WithAlpha(0.8f));
  });
}

void Bars(AtlasBuilder& atlas) {
  atlas.Draw("bar_track", 128, 48, {24, 20, 24, 20}, [](Painter& p) {
    // The track is 48 pixels high and the fills are 40, so a centred fill shows 4 pixels of the
    // track sprite above and below it.
    const Shape track = RoundBox({64, 24}, {62, 22}, 21);
    p.Fill(track, Rgba::Hex("#4A3426").WithAlpha(0.9f));
    p.Fill(Subtract(track, Moved(track, {0, 4})), Rgba::Hex("#2A1B12").WithAlpha(0.8f));
    // Moving the copy up instead leaves a light strip of 2 pixels along the bottom.
    p.Fill(Subtract(track, Moved(track, {0, -2})), Rgba{1, 1, 1, 0.25f});
  });
  BarFill(atlas, "bar_fill", palette::kGreen);
  BarFill(atlas, "bar_fill_orange", palette::kOrange);
  BarFill(atlas, "bar_fill_blue", palette::kBlue);
}

void Frames(AtlasBuilder& atlas) {
  // The bound must match the number of entries in kRarities; a new rank needs both.
  for (int rank = 0; rank < 5; ++rank) {
    const Rarity rarity = kRarities[rank];
    atlas.Draw("frame_rarity_" + std::to_string(rank), 192, 192, {48, 48, 48, 48}, [&](Painter& p) {
      const Shape box = RoundBox({96, 96}, {92, 92}, 32);
      Look look;
      look.base = rarity.border;
      look.outline = 4;
      look.lighten = 0.3f;
      p.Body(box, look);
      // The box spans 4 to 188, so shrinking it by 13 gives 17 to 175. Those are the gradient's
      // limits below and have to follow any change here.
      const Shape inside = Grown(box, -13);
      p.FillGradient(inside, rarity.background.Lightened(0.6f), rarity.background, 17, 175);
      p.Fill(Subtract(inside, Moved(inside, {0, 4})), rarity.border.WithAlpha(0.35f));
    });
  }
  atlas.Draw("frame_white", 192, 192, {48, 48, 48, 48}, [](Painter& p) {
    const Shape box = RoundBox({96, 96}, {92, 92}, 32);
    p.Fill(Subtract(box, Grown(box, -12)), palette::kWhite);
    // Shades the innermost 3 pixels of the 12 pixel ring drawn before it.
    p.Fill(Subtract(Grown(box, -9), Grown(box, -12)), Rgba::Hex("#D6D6D6"));
  });
  atlas.Draw("rounded_white", 64, 64, {24, 24, 24, 24}, [](Painter& p) {
    p.Fill(RoundBox({32, 32}, {30, 30}, 20), palette::kWhite);
  });
}

void Shapes(AtlasBuilder& atlas) {
  atlas.Draw("glow", 256, 256, {0, 0, 0, 0}, [](Painter& p) { p.Glow({128, 128}, 126, palette::kWhite); });
  // Radius 0 and half size 8 fill all 16 x 16 pixels, so the sprite has no transparent edge.
  atlas.Draw("white_square", 16, 16, {0, 0, 0, 0},
             [](Painter& p) { p.Fill(RoundBox({8, 8}, {8, 8}, 0), palette::kWhite); });
  atlas.Draw("white_circle", 128, 128, {0, 0, 0, 0},
             [](Painter& p) { p.Fill(Circle({64, 64}, 62), palette::kWhite); });
  atlas.Draw("particle_coin", 48, 48, {0, 0, 0, 0}, [](Painter& p) { DrawCoin(p, FitFrame(p, 3)); });
  atlas.Draw("particle_star", 64, 64, {0, 0, 0, 0}, [](Painter& p) { DrawStar(p, FitFrame(p, 3), true); });
  atlas.Draw("particle_spark", 64, 64, {0, 0, 0, 0}, [](Painter& p) {
    // The glow goes first so that the sharp star lies on top of it.
    p.Glow({32, 32}, 30, palette::kWhite.WithAlpha(0.7f));
    p.Fill(Star({32, 32}, 30, 4, 0.2f), palette::kWhite);
  });
  // One bead of light for a path's line: repeated along the line and scrolled, it flows.
  atlas.Draw("line_flow", 32, 16, {0, 0, 0, 0}, [](Painter& p) {
    // Radius 8 just reaches the top and bottom of the 16 pixel height and leaves 8 pixels free at
    // each end, so repeated beads stay apart.
    p.Glow({16, 8}, 8, palette::kWhite.WithAlpha(0.6f));
    p.Fill(RoundBox({16, 8}, {7, 3}, 3), palette::kWhite);
  });
}

void LevelIcons(AtlasBuilder& atlas) {
  LockIcon(atlas, 1, palette::kBlue, [](Painter& p, const Frame& f) { DrawDial(p, f.Sub(0, 0, 0.72f)); });
  LockIcon(atlas, 2, palette::kPurple, [](Painter& p, const Frame& f) { DrawWheels(p, f.Sub(0, 0, 0.74f)); });
  LockIcon(atlas, 3, palette::kTeal, [](Painter& p, const Frame& f) { DrawWire(p, f.Sub(0, -2, 0.74f)); });
  LockIcon(atlas, 4, palette::kGreen, [](Painter& p, const Frame& f) { DrawCubePath(p, f.Sub(0, 0, 0.7f)); });
  // At scale 0.5 a padlock body is 34 units wide, so centres at -17 and 17 make the two bodies
  // meet in the middle.
  LockIcon(atlas, 5, palette::kOrange, [](Painter& p, const Frame& f) {
    DrawPadlock(p, f.Sub(-17, 3, 0.5f), palette::kPurple, false);
    DrawPadlock(p, f.Sub(17, -1, 0.5f), palette::kBlue, false);
  });
  LockIcon(atlas, 6, palette::kRed, [](Painter& p, const Frame& f) {
    DrawPadlock(p, f.Sub(-22, 6, 0.42f), palette::kBlue, false);
    DrawPadlock(p, f.Sub(22, 6, 0.42f), palette::kGreen, false);
    // Drawn last because it overlaps the two smaller padlocks behind it.
    DrawPadlock(p, f.Sub(0, -3, 0.5f), palette::kGold, false);
  });
  atlas.Draw("Icon_LevelGift", 192, 192, {0, 0, 0, 0}, [](Painter& p) {
    const Frame f = FitFrame(p, 6);
    DrawBadge(p, f, palette::kBlue);
    DrawGift(p, f.Sub(0, 2, 0.68f));
  });
}

}  // namespace

// The order of these calls is the order of the sprites in the written description.
AtlasBuilder BuildGameAtlas() {
  AtlasBuilder atlas("Game");
  Buttons(atlas);
  Panels(atlas);
  Bars(atlas);
  Frames(atlas);
  Shapes(atlas);
  LevelIcons(atlas);
  return atlas;
}

}  // namespace icongen
