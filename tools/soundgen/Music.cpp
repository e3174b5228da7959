/*
 * Renders a looping tune into a buffer whose length is fixed up front. RenderSong works out the
 * beat and bar lengths, then lays chords and bass, melody and drums over one another with wrapping
 * on, so a tail past the end lands at the start. Reverb and normalising come last because they act
 * on the whole mix. Melody and drums draw from the same generator in that order, so swapping them,
 * or adding a draw, changes the result for a given seed.
 */
#include "tools/soundgen/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace soundgen {
namespace {

// Both values count beats from the start of the bar, so a rhythm stays independent of tempo until
// AddMelody multiplies by the beat length.
struct Hit {
  double beat;
  double length;
};

// Rhythms of one bar of melody, in beats.
const std::vector<std::vector<Hit>>& Rhythms() {
  static const std::vector<std::vector<Hit>> rhythms = {
      {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
      {{0, 1.5}, {1.5, 0.5}, {2, 2}},
      {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1}, {3, 1}},
      {{0, 2}, {2, 1}, {3, 1}},
      {{0, 1}, {2, 1}, {3, 1}},
  };
  return rhythms;
}
// Leaves the fourth beat free, so the phrase breathes before the next one starts.
const std::vector<Hit> kCadence = {{0, 3}};

// Pitch classes, wrapped at 12: A minor, root 9, gives 9, 0 and 4.
std::vector<int> ChordTones(const Chord& chord) {
  return {chord.root, (chord.root + (chord.minor ? 3 : 4)) % 12, (chord.root + 7) % 12};
}

bool InChord(int midi, const Chord& chord) {
  const std::vector<int> tones = ChordTones(chord);
  return std::find(tones.begin(), tones.end(), midi % 12) != tones.end();
}

bool InScale(int midi, int key) {
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  // The second modulo keeps the degree in 0-11 even if the difference is negative. In F (key 5),
  // MIDI 65 gives degree 0, the tonic.
  const int degree = ((midi - key) % 12 + 12) % 12;
  return std::find(std::begin(major), std::end(major), degree) != std::end(major);
}

// The next melody note: chord tones on strong beats (and always at a cadence), a nearby scale
// step elsewhere, never far from the last note.
int NextPitch(int previous, const Chord& chord, bool strong, const Song& song, Rng& rng) {
  std::vector<int> choices;
  for (int midi = song.leadLow; midi <= song.leadHigh; ++midi) {
    const int leap = std::abs(midi - previous);
    // A strong beat may repeat the last note (leap 0); a weak one must move by one to four
    // semitones.
    if (strong ? (InChord(midi, chord) && leap <= 7) : (InScale(midi, song.key) && leap >= 1 && leap <= 4)) {
      choices.push_back(midi);
    }
  }
  // Must come before the pick, which would otherwise index an empty list. The note repeats and no
  // random number is used.
  if (choices.empty()) return previous;
  return choices[static_cast<std::size_t>(rng.Pick(static_cast<int>(choices.size())))];
}

Note Pad(double hz, double seconds) {
  Note pad;
  pad.frequency = hz;
  pad.duration = seconds;
  pad.attack = 0.35;
  // No decay and whole-number partials let AddNote use its faster cycle-table path.
  pad.decay = 0;
  pad.release = 0.45;
  pad.amplitude = 0.07;
  // A softened sawtooth: all harmonics, falling faster than 1/n.
  for (int n = 1; n <= 8; ++n) pad.partials.emplace_back(n, std::pow(0.72, n) / n);
  return pad;
}

Note Bass(double hz, double seconds) {
  Note bass;
  bass.frequency = hz;
  bass.duration = seconds;
  bass.attack = 0.01;
  bass.decay = 0.6;
  bass.release = 0.08;
  bass.amplitude = 0.32;
  bass.partials = {{1, 1}, {2, 0.3}, {3, 0.08}};
  return bass;
}

// A bar of pad: the chord's three tones voiced between G3 and F#4, each as two slightly
// detuned voices.
Samples PadChord(const Chord& chord, double bar) {
  Samples pad;
  for (int tone : ChordTones(chord)) {
    // Folds the tone into 55-66: C (0) becomes 60, and G (7) stays at 55.
    const int midi = 55 + ((tone - 55) % 12 + 12) % 12;
    // The extra 0.4 s with a 0.45 s release starts the fade 0.05 s before the bar ends, so it
    // overlaps the next chord's attack.
    for (double detune : {-0.07, 0.07}) AddNote(pad, 0, Pad(MidiHz(midi + detune), bar + 0.4));
  }
  return pad;
}

void AddChords(Samples& out, const Song& song, double bar) {
  std::map<std::pair<int, bool>, Samples> pads;  // a chord sounds the same in every bar
  for (std::size_t i = 0; i < song.bars.size(); ++i) {
    const Chord& chord = song.bars[i];
    const double start = static_cast<double>(i) * bar;
    auto pad = pads.find({chord.root, chord.minor});
    if (pad == pads.end()) pad = pads.emplace(std::make_pair(chord.root, chord.minor), PadChord(chord, bar)).first;
    AddSound(out, start, pad->second, true);
    const int bassMidi = 36 + chord.root;
    AddNote(out, start, Bass(MidiHz(bassMidi), bar * 0.45), true);
    // The second half of the bar moves up a fifth in even bars and an octave in odd ones, counting
    // from 0.
    AddNote(out, start + bar * 0.5, Bass(MidiHz(bassMidi + (i % 2 == 0 ? 7 : 12)), bar * 0.45), true);
  }
}

void AddMelody(Samples& out, const Song& song, double beat, Rng& rng) {
  // Four-bar phrases share a rhythm; each phrase's last bar is a held cadence.
  std::vector<std::vector<Hit>> phrase;
  for (int b = 0; b < 3; ++b) phrase.push_back(Rhythms()[static_cast<std::size_t>(rng.Pick(static_cast<int>(Rhythms().size())))]);
  phrase.push_back(kCadence);
  int previous = (song.leadLow + song.leadHigh) / 2;
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    const std::vector<Hit>& rhythm = phrase[bar % 4];
    for (const Hit& hit : rhythm) {
      // Comparing addresses picks out the cadence bar, whatever beats its rhythm holds.
      const bool strong = hit.beat == 0 || hit.beat == 2 || &rhythm == &phrase[3];
      previous = NextPitch(previous, song.bars[bar], strong, song, rng);
      Note note = song.lead;
      note.frequency = MidiHz(previous);
      // The extra quarter second lets a note ring into the next.
      note.duration = hit.length * beat + 0.25;
      AddNote(out, (static_cast<double>(bar) * 4 + hit.beat) * beat, note, true);
    }
  }
}

void AddDrums(Samples& out, const Song& song, double beat, Rng& rng) {
  Note kick;
  kick.frequency = 110;
  kick.glideTo = 45;
  kick.duration = 0.2;
  kick.attack = 0.002;
  kick.decay = 0.08;
  kick.amplitude = 0.35;
  Noise hat;
  hat.duration = 0.06;
  hat.decay = 0.015;
  hat.amplitude = 0.05;
  hat.centre = 8000;
  hat.q = 0.8;
  const std::size_t beats = song.bars.size() * 4;
  for (std::size_t b = 0; b < beats; ++b) {
    const double at = static_cast<double>(b) * beat;
    if (b % 4 == 0 || (song.kickOnThree && b % 4 == 2)) AddNote(out, at, kick, true);
    AddNoise(out, at + beat * 0.5, hat, rng, true);
  }
}

}  // namespace

Samples RenderSong(const Song& song, Rng& rng) {
  const double beat = 60.0 / song.bpm;
  const double bar = beat * 4;
  // Wrapped sounds never grow the buffer, so it needs its full length here. At 100 bpm and 44100
  // samples a second a beat is 26460 samples, and 16 bars take 1693440.
  Samples out(static_cast<std::size_t>(std::lround(bar * static_cast<double>(song.bars.size()) * kRate)), 0.0f);
  AddChords(out, song, bar);
  AddMelody(out, song, beat, rng);
  AddDrums(out, song, beat, rng);
  AddReverb(out, 0.6, true);
  Normalise(out, 0.7);
  return out;
}

}  // namespace soundgen
