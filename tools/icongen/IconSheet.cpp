/*
 * Draws the "Icon" atlas: square icons of one size, none of them sliced. BuildIconAtlas names each
 * sprite and picks its motif; Icon supplies the canvas and a fitted frame, so the motifs never
 * deal in pixels. Switch builds on Icon to add a matching on and off pair from a single glyph.
 */
#include "tools/icongen/Motifs.h"
#include "tools/icongen/Palette.h"
#include "tools/icongen/Sheets.h"

#include <string>

namespace icongen {

namespace {

constexpr int kIconSize = 128;
// Pixels left free on each side for outlines and shadows; the frame spans 128 - 2 * 6 = 116
// pixels, a scale of 1.16.
constexpr float kMargin = 6;

void Icon(AtlasBuilder& atlas, const std::string& name, const std::function<void(Painter&, const Frame&)>& draw) {
  atlas.Draw(name, kIconSize, kIconSize, {0, 0, 0, 0}, [&](Painter& p) { draw(p, FitFrame(p, kMargin)); });
}

// A settings switch face: a coloured round button with a glyph when on, grey and struck through when off.
void Switch(AtlasBuilder& atlas, const std::string& name, void (*glyph)(Painter&, const Frame&)) {
  Icon(atlas, name + "_on", [&](Painter& p, const Frame& f) {
    DrawRoundButton(p, f, palette::kBlue);
    glyph(p, f.Sub(0, -2, 0.62f));
  });
  Icon(atlas, name + "_off", [&](Painter& p, const Frame& f) {
    DrawRoundButton(p, f, palette::kGrey);
    glyph(p, f.Sub(0, -2, 0.62f));
    // Uses the glyph's own sub-frame and comes last, so the stroke crosses the glyph.
    DrawOffSlash(p, f.Sub(0, -2, 0.62f));
  });
}

}  // namespace

AtlasBuilder BuildIconAtlas() {
  AtlasBuilder atlas("Icon");
  Icon(atlas, "icon_coin", [](Painter& p, const Frame& f) { DrawCoin(p, f); });
  Icon(atlas, "icon_gem", [](Painter& p, const Frame& f) { DrawGem(p, f); });
  Icon(atlas, "star_full", [](Painter& p, const Frame& f) { DrawStar(p, f, true); });
  Icon(atlas, "star_empty", [](Painter& p, const Frame& f) { DrawStar(p, f, false); });
  Icon(atlas, "icon_lock", [](Painter& p, const Frame& f) { DrawPadlock(p, f.Sub(0, 2, 0.92f), palette::kGold, false); });
  // The raised shackle reaches 59 units above the centre, but the canvas ends near 55. Scaling by
  // 0.86 and moving down 6 brings the top to about -45.
  Icon(atlas, "icon_lock_open",
       [](Painter& p, const Frame& f) { DrawPadlock(p, f.Sub(0, 6, 0.86f), palette::kGold, true); });
  Icon(atlas, "icon_gift", [](Painter& p, const Frame& f) { DrawGift(p, f); });
  Icon(atlas, "icon_play_ad", [](Painter& p, const Frame& f) { DrawPlayAd(p, f); });
  Icon(atlas, "icon_collection", [](Painter& p, const Frame& f) { DrawBook(p, f.Sub(0, -2, 0.94f)); });
  Icon(atlas, "icon_exhibition", [](Painter& p, const Frame& f) { DrawHall(p, f); });
  Icon(atlas, "icon_settings", [](Painter& p, const Frame& f) { DrawGear(p, f); });
  Icon(atlas, "icon_clock", [](Painter& p, const Frame& f) { DrawClock(p, f); });
  // Adds two sprites, "switch_music_on" and "switch_music_off"; the suffixes come from Switch.
  Switch(atlas, "switch_music", DrawMusicNote);
  Switch(atlas, "switch_sound", DrawSpeaker);
  Switch(atlas, "switch_vibrate", DrawVibration);
  return atlas;
}

}  // namespace icongen
