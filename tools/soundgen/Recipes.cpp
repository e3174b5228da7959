#include "tools/soundgen/Recipes.h"

#include "tools/soundgen/Music.h"

#include <functional>
#include <map>
#include <string>

namespace soundgen {
namespace {

// --- Instruments ---------------------------------------------------------------------------

// A struck bell: inharmonic partials, the high ones dying first.
Note Bell(double hz, double decay, double amplitude) {
  Note n;
  n.frequency = hz;
  n.duration = decay * 5;
  n.attack = 0.002;
  n.decay = decay;
  n.amplitude = amplitude;
  n.brightDecay = 0.6;
  n.partials = {{1, 1}, {2.0, 0.35}, {3.01, 0.15}, {4.23, 0.08}};
  return n;
}

// A coin: a thin metallic ring.
Note Coin(double hz, double amplitude) {
  Note n;
  n.frequency = hz;
  n.duration = 0.45;
  n.attack = 0.0008;
  n.decay = 0.09;
  n.amplitude = amplitude;
  n.brightDecay = 0.4;
  n.partials = {{1, 1}, {2.32, 0.55}, {4.25, 0.3}, {6.63, 0.12}};
  return n;
}

// A soft pitched pluck with a few harmonics, for arpeggios.
Note Pluck(double hz, double decay, double amplitude) {
  Note n;
  n.frequency = hz;
  n.duration = decay * 5;
  n.attack = 0.003;
  n.decay = decay;
  n.amplitude = amplitude;
  n.brightDecay = 1.2;
  n.partials = {{1, 1}, {2, 0.4}, {3, 0.25}, {4, 0.1}, {5, 0.06}};
  return n;
}

// A low body hit falling in pitch.
Note Thump(double from, double to, double decay, double amplitude) {
  Note n;
  n.frequency = from;
  n.glideTo = to;
  n.duration = decay * 5;
  n.attack = 0.001;
  n.decay = decay;
  n.amplitude = amplitude;
  n.partials = {{1, 1}, {2, 0.2}};
  return n;
}

// A short band of noise: the edge of a click, a page, a latch.
Noise Tick(double centre, double decay, double amplitude, double q = 2) {
  Noise n;
  n.duration = decay * 6;
  n.attack = 0.0003;
  n.decay = decay;
  n.amplitude = amplitude;
  n.centre = centre;
  n.q = q;
  return n;
}

// A rising or falling pitched blip.
Note Blip(double from, double to, double seconds, double amplitude) {
  Note n;
  n.frequency = from;
  n.glideTo = to;
  n.duration = seconds;
  n.attack = 0.003;
  n.decay = seconds * 0.6;
  n.release = seconds * 0.3;
  n.amplitude = amplitude;
  n.partials = {{1, 1}, {2, 0.15}};
  return n;
}

// --- Effects -------------------------------------------------------------------------------

// A dial's detent: a tiny mechanical tick; variant 0-2 moves it up in pitch a little.
Samples DialTick(int variant, Rng& rng) {
  Samples s;
  const double lift = 1.0 + 0.07 * variant;
  AddNoise(s, 0, Tick(4200 * lift, 0.0015, 1.2, 3), rng);
  Note body = Bell(1900 * lift, 0.01, 0.5);
  body.partials = {{1, 1}, {2.7, 0.4}};
  AddNote(s, 0, body);
  AddNote(s, 0, Thump(700 * lift, 500 * lift, 0.012, 0.3));
  return s;
}

Samples UiClick(Rng& rng) {
  Samples s;
  AddNote(s, 0, Blip(1500, 1000, 0.03, 0.6));
  AddNoise(s, 0, Tick(5000, 0.002, 0.8, 1.5), rng);
  return s;
}

Samples Correct(Rng&) {
  Samples s;
  AddNote(s, 0, Bell(MidiHz(84), 0.18, 0.6));     // C6
  AddNote(s, 0.09, Bell(MidiHz(91), 0.28, 0.7));  // G6
  AddNote(s, 0.09, Bell(MidiHz(100), 0.2, 0.15)); // E7 sparkle
  return s;
}

Samples SoftHit(Rng& rng) {
  Samples s;
  AddNote(s, 0, Thump(220, 70, 0.06, 0.9));
  AddNoise(s, 0, Tick(1200, 0.012, 0.6, 0.8), rng);
  return s;
}

Samples MetalHit(Rng& rng) {
  Samples s;
  Note ring = Coin(520, 0.6);
  ring.decay = 0.12;
  ring.partials = {{1, 1}, {2.4, 0.6}, {3.9, 0.4}, {5.6, 0.2}};
  AddNote(s, 0, ring);
  AddNote(s, 0, Thump(150, 60, 0.05, 0.7));
  AddNoise(s, 0, Tick(3000, 0.008, 0.5, 1.2), rng);
  return s;
}

// The safe springs open: a latch, a rising whoosh, then a sparkle.
Samples Unpacking(Rng& rng) {
  Samples s;
  AddNote(s, 0, Thump(160, 55, 0.07, 0.8));
  AddNoise(s, 0, Tick(2500, 0.01, 0.5, 2), rng);
  Noise whoosh;
  whoosh.duration = 0.55;
  whoosh.attack = 0.3;
  whoosh.decay = 0;
  whoosh.release = 0.25;
  whoosh.amplitude = 0.5;
  whoosh.centre = 400;
  whoosh.centreTo = 3200;
  whoosh.q = 1.5;
  AddNoise(s, 0.05, whoosh, rng);
  const double notes[] = {79, 84, 88, 91, 96};  // G5 C6 E6 G6 C7
  for (int i = 0; i < 5; ++i) AddNote(s, 0.45 + 0.06 * i, Bell(MidiHz(notes[i]), 0.2, 0.35));
  return s;
}

Samples Drop(Rng&) {
  Samples s;
  AddNote(s, 0, Blip(700, 240, 0.16, 0.6));
  AddNote(s, 0.02, Thump(150, 60, 0.05, 0.8));
  AddNote(s, 0.2, Thump(140, 60, 0.04, 0.3));
  return s;
}

// The gold box's gauge runs out: a bright major chord of bells over coins.
Samples CloseGold(Rng& rng) {
  Samples s;
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) AddNote(s, 0.03 * i, Bell(MidiHz(notes[i]), 0.25, 0.4));
  for (int i = 0; i < 4; ++i) AddNote(s, 0.05 + 0.07 * i, Coin(rng.Range(2600, 3400), 0.25));
  return s;
}

Samples TouchGold(Rng& rng) {
  Samples s;
  AddNote(s, 0, Coin(MidiHz(96), 0.8));
  AddNoise(s, 0, Tick(6000, 0.002, 0.3, 1.5), rng);
  return s;
}

Samples Activation(Rng&) {
  Samples s;
  Note first = Blip(660, 990, 0.12, 0.6);
  first.partials = {{1, 1}, {3, 0.15}};
  AddNote(s, 0, first);
  AddNote(s, 0.09, Bell(1320, 0.1, 0.5));
  return s;
}

// Coins: count rings at random moments within spread seconds, around a pitch.
Samples Coins(int count, double spread, double low, double high, Rng& rng) {
  Samples s;
  for (int i = 0; i < count; ++i) {
    const double at = count == 1 ? 0 : spread * i / (count - 1) + rng.Range(0, spread * 0.1);
    AddNote(s, at, Coin(rng.Range(low, high), 1.0 - 0.5 * i / count));
  }
  return s;
}

Samples GoldJingle(Rng& rng) {
  Samples s = Coins(4, 0.25, 2200, 3200, rng);
  const double notes[] = {84, 88, 91};
  for (int i = 0; i < 3; ++i) AddNote(s, 0.05 + 0.08 * i, Bell(MidiHz(notes[i]), 0.2, 0.5));
  return s;
}

Samples Bubble(Rng&) {
  Samples s;
  AddNote(s, 0, Blip(350, 1100, 0.08, 0.8));
  AddNote(s, 0.06, Blip(600, 1500, 0.06, 0.4));
  return s;
}

// A happy rising arpeggio ending on a held major chord.
Samples LevelUp(Rng&) {
  Samples s;
  const double arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) AddNote(s, 0.09 * i, Pluck(MidiHz(arpeggio[i]), 0.18, 0.5));
  for (double note : {84.0, 88.0, 91.0}) AddNote(s, 0.38, Pluck(MidiHz(note), 0.35, 0.35));
  AddNote(s, 0.38, Bell(MidiHz(96), 0.3, 0.2));
  return s;
}

// A treasure flies to the shelf: a quick rising pentatonic sparkle.
Samples Collecting(Rng& rng) {
  Samples s;
  const double scale[] = {79, 81, 84, 86, 88, 91, 93, 96, 98, 100};
  for (int i = 0; i < 10; ++i) AddNote(s, 0.05 * i, Bell(MidiHz(scale[i]), 0.08, 0.3 + 0.03 * i));
  Noise shimmer;
  shimmer.duration = 0.55;
  shimmer.attack = 0.3;
  shimmer.decay = 0;
  shimmer.release = 0.2;
  shimmer.amplitude = 0.15;
  shimmer.centre = 6000;
  shimmer.centreTo = 9000;
  shimmer.q = 1;
  AddNoise(s, 0, shimmer, rng);
  return s;
}

Samples Collected(Rng&) {
  Samples s;
  AddNote(s, 0, Bell(MidiHz(79), 0.2, 0.5));  // G5
  AddNote(s, 0, Bell(MidiHz(86), 0.2, 0.3));  // D6
  AddNote(s, 0.12, Bell(MidiHz(91), 0.3, 0.6));  // G6
  return s;
}

// Pages flutter, then the cover settles.
Samples BookOpen(Rng& rng) {
  Samples s;
  for (int i = 0; i < 4; ++i) {
    Noise page = Tick(rng.Range(1500, 2800), 0.02, 0.6, 0.9);
    page.attack = 0.006;
    AddNoise(s, 0.07 * i + rng.Range(0, 0.02), page, rng);
  }
  AddNote(s, 0.3, Thump(120, 60, 0.04, 0.4));
  return s;
}

// A safe door swings shut: a low thump, a metal clank and the latch; variant 0-2 changes its
// size a little.
Samples CloseDoor(int variant, Rng& rng) {
  Samples s;
  const double size = 1.0 + 0.1 * (variant - 1);
  AddNote(s, 0, Thump(140 / size, 45 / size, 0.09, 1.0));
  Note clank = Coin(320 / size, 0.35);
  clank.decay = 0.1;
  clank.partials = {{1, 1}, {2.76, 0.5}, {5.4, 0.25}};
  AddNote(s, 0.01, clank);
  AddNoise(s, 0, Tick(1800 / size, 0.01, 0.5, 1.2), rng);
  AddNoise(s, 0.12 + 0.02 * variant, Tick(3500 / size, 0.004, 0.6, 3), rng);
  return s;
}

Samples CloseDoorGold(Rng& rng) {
  Samples s = CloseDoor(2, rng);
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) AddNote(s, 0.15 + 0.05 * i, Bell(MidiHz(notes[i]), 0.15, 0.25));
  return s;
}

// --- Music ---------------------------------------------------------------------------------

// The exhibition hall: an unhurried tune in F major.
Samples HallMusic(Rng& rng) {
  Song song;
  song.bpm = 100;
  song.key = 5;
  const Chord F{5}, Am{9, true}, Bb{10}, C{0}, Dm{2, true}, Gm{7, true};
  song.bars = {F, Am, Bb, C, F, Dm, Gm, C, Dm, Bb, F, C, Bb, C, F, C};
  song.leadLow = 65;
  song.leadHigh = 84;
  song.lead = Bell(440, 0.35, 0.32);
  song.lead.partials = {{1, 1}, {3.93, 0.2}, {2, 0.1}};  // a soft marimba-like bar
  return RenderSong(song, rng);
}

// The game scene: a brighter, slightly livelier tune in C major.
Samples GameMusic(Rng& rng) {
  Song song;
  song.bpm = 112;
  song.key = 0;
  const Chord C{0}, G{7}, Am{9, true}, F{5};
  song.bars = {C, G, Am, F, C, G, F, G, Am, F, C, G, F, G, C, G};
  song.leadLow = 67;
  song.leadHigh = 86;
  song.lead = Pluck(440, 0.22, 0.3);
  song.kickOnThree = true;
  return RenderSong(song, rng);
}

// --- Finishing -----------------------------------------------------------------------------

struct Recipe {
  std::function<Samples(Rng&)> render;
  double peak;     ///< Loudness after normalising (clicks quieter than chimes).
  bool isMusic;    ///< Loops are left whole: no trimming or fades.
};

const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      {"Wriggle01", {[](Rng& r) { return DialTick(0, r); }, 0.6, false}},
      {"Wriggle02", {[](Rng& r) { return DialTick(1, r); }, 0.6, false}},
      {"Wriggle03", {[](Rng& r) { return DialTick(2, r); }, 0.6, false}},
      {"click", {UiClick, 0.55, false}},
      {"Correct", {Correct, 0.85, false}},
      {"Hit01", {SoftHit, 0.85, false}},
      {"Hit03", {MetalHit, 0.85, false}},
      {"Unpacking", {Unpacking, 0.85, false}},
      {"Drop", {Drop, 0.8, false}},
      {"CloseGold", {CloseGold, 0.85, false}},
      {"TouchGold", {TouchGold, 0.7, false}},
      {"Activation", {Activation, 0.75, false}},
      {"gold", {[](Rng& r) { return Coins(2, 0.07, 2500, 3200, r); }, 0.7, false}},
      {"gold_N", {[](Rng& r) { return Coins(8, 0.8, 2000, 3500, r); }, 0.75, false}},
      {"gold02", {[](Rng& r) { return Coins(2, 0.1, 1700, 2300, r); }, 0.7, false}},
      {"Gold02", {GoldJingle, 0.8, false}},
      {"Bubble", {Bubble, 0.75, false}},
      {"LevelUp", {LevelUp, 0.85, false}},
      {"Collecting", {Collecting, 0.75, false}},
      {"Collected", {Collected, 0.85, false}},
      {"BookOpen", {BookOpen, 0.75, false}},
      {"CloseDoor01", {[](Rng& r) { return CloseDoor(0, r); }, 0.9, false}},
      {"CloseDoor02", {[](Rng& r) { return CloseDoor(1, r); }, 0.9, false}},
      {"CloseDoor03", {[](Rng& r) { return CloseDoor(2, r); }, 0.9, false}},
      {"CloseDoorGold", {CloseDoorGold, 0.9, false}},
      {"bgm", {HallMusic, 0.7, true}},
      {"bgm02", {GameMusic, 0.7, true}},
  };
  return recipes;
}

}  // namespace

std::optional<Samples> RenderSound(std::string_view key, Rng& rng) {
  const auto recipe = Recipes().find(key);
  if (recipe == Recipes().end()) return std::nullopt;
  Samples samples = recipe->second.render(rng);
  if (!recipe->second.isMusic) {
    TrimTail(samples, 0.001, 0.03);
    Normalise(samples, recipe->second.peak);
    Fade(samples, 0.001, 0.01);
  } else {
    Normalise(samples, recipe->second.peak);
  }
  return samples;
}

}  // namespace soundgen
