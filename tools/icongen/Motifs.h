#pragma once

#include "tools/icongen/Painter.h"

namespace icongen {

/// Where a motif is drawn: motifs are designed in a box from -50 to 50 units around the centre
/// and scaled by `scale` pixels per unit.
struct Frame {
  Vec2 centre;
  float scale = 1;

  /// The pixel position of the unit point (x, y).
  Vec2 operator()(float x, float y) const { return {centre.x + x * scale, centre.y + y * scale}; }
  /// A length in units as pixels.
  float L(float units) const { return units * scale; }
  /// The width of dark rims at this size.
  float Ink() const;
  /// A frame for a part of this motif: centred at unit point (x, y) and `factor` times as large.
  Frame Sub(float x, float y, float factor) const { return {(*this)(x, y), scale * factor}; }
};

/// A frame filling a sprite of the painter's size, leaving `margin` pixels around it.
Frame FitFrame(const Painter& painter, float margin);

/// Round button face in the house style (used behind icons and as a plain button).
void DrawRoundButton(Painter& p, const Frame& f, const Rgba& colour);
/// Round badge behind a lock-kind or reward icon.
void DrawBadge(Painter& p, const Frame& f, const Rgba& colour);
/// Gold coin seen from the front, with an embossed star.
void DrawCoin(Painter& p, const Frame& f);
/// Stack of `count` gold coins seen from the side, bottom coin at the frame's centre.
void DrawCoinStack(Painter& p, const Frame& f, int count);
/// Faceted gem.
void DrawGem(Painter& p, const Frame& f);
/// Five-point star: gold when full, a muted slot when empty.
void DrawStar(Painter& p, const Frame& f, bool full);
/// Padlock of the given body colour, closed or with the shackle lifted.
void DrawPadlock(Painter& p, const Frame& f, const Rgba& colour, bool open);
/// Rotary safe dial with ticks and a pointer.
void DrawDial(Painter& p, const Frame& f);
/// Three digit wheels of a combination lock.
void DrawWheels(Painter& p, const Frame& f);
/// Wavy wire between two terminals with a ring on it.
void DrawWire(Painter& p, const Frame& f);
/// 3 x 3 board of cubes with a lit one-stroke path.
void DrawCubePath(Painter& p, const Frame& f);
/// Wrapped gift box with a bow.
void DrawGift(Painter& p, const Frame& f);
/// Alarm clock.
void DrawClock(Painter& p, const Frame& f);
/// Two fast-forward chevrons with motion streaks.
void DrawSpeed(Painter& p, const Frame& f);
/// Screen with a play triangle: watching a video.
void DrawPlayAd(Painter& p, const Frame& f);
/// Closed book with a bookmark: the collection.
void DrawBook(Painter& p, const Frame& f);
/// Columned hall: the exhibition.
void DrawHall(Painter& p, const Frame& f);
/// Toothed gear: the settings.
void DrawGear(Painter& p, const Frame& f);
/// Pair of beamed music notes (white glyph).
void DrawMusicNote(Painter& p, const Frame& f);
/// Loudspeaker with sound waves (white glyph).
void DrawSpeaker(Painter& p, const Frame& f);
/// Phone shaking (white glyph).
void DrawVibration(Painter& p, const Frame& f);
/// Red slash across a switched-off glyph.
void DrawOffSlash(Painter& p, const Frame& f);
/// White cross glyph.
void DrawCross(Painter& p, const Frame& f);
/// White arrow glyph pointing left (or right when mirrored).
void DrawArrow(Painter& p, const Frame& f, bool right);
/// Heart.
void DrawHeart(Painter& p, const Frame& f);
/// Smiling face.
void DrawSmile(Painter& p, const Frame& f);
/// Cross red face with lowered brows and a frown: a visitor's bad mood.
void DrawAnger(Painter& p, const Frame& f);
/// A digit or ':' of the score-digit display: a gold stroke with a dark rim, 100 units high.
void DrawScoreDigit(Painter& p, const Frame& f, char c);
/// The text "x2" as yellow glyphs with a dark rim; the frame's centre is the text's centre.
void DrawTimesTwo(Painter& p, const Frame& f);

}  // namespace icongen
