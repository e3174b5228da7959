#pragma once

#include "tools/soundgen/Rng.h"

#include <utility>
#include <vector>

namespace soundgen {

/// Samples per second of every generated sound.
constexpr int kRate = 44100;
/// A mono sound being built, samples in [-1, 1] once finished.
using Samples = std::vector<float>;

/// A pitched tone: a set of partials with a shared attack and an exponential decay, higher
/// partials dying faster, optionally gliding in pitch.
struct Note {
  double frequency = 440;   ///< Hz at the start.
  double glideTo = 0;       ///< Hz at the end (0: no glide); the glide is exponential.
  double duration = 0.3;    ///< Seconds until silence.
  double attack = 0.002;    ///< Seconds of linear rise.
  double decay = 0.2;       ///< Time constant of the exponential fall (0: held).
  double release = 0.02;    ///< Seconds of linear fade at the end.
  double amplitude = 1;
  double brightDecay = 1;   ///< Partial n decays (1 + brightDecay * (n - 1)) times faster.
  std::vector<std::pair<double, double>> partials;  ///< (frequency ratio, level); none: a pure sine.
};

/// Filtered noise with an envelope; the band centre may sweep.
struct Noise {
  double duration = 0.05;
  double attack = 0.001;
  double decay = 0.02;      ///< Time constant of the fall (0: held).
  double release = 0.005;
  double amplitude = 1;
  double centre = 2000;     ///< Hz of the band-pass centre at the start.
  double centreTo = 0;      ///< Hz at the end (0: fixed).
  double q = 1;             ///< Band width: higher is narrower.
};

/// Adds a note starting at start seconds; the buffer grows to hold it, or, when wrap is set, the
/// part past the end continues at the beginning (for seamless loops).
void AddNote(Samples& out, double start, const Note& note, bool wrap = false);
/// Adds a burst of band-passed noise starting at start seconds.
void AddNoise(Samples& out, double start, const Noise& noise, Rng& rng, bool wrap = false);
/// Adds a finished sound starting at start seconds, growing or wrapping as AddNote does.
void AddSound(Samples& out, double start, const Samples& sound, bool wrap = false);
/// A small room reverb mixed in at wet level. For a loop, the tail of the end continues at the start.
void AddReverb(Samples& samples, double wet, bool loop);
/// Scales to a peak level (below 1, so nothing clips).
void Normalise(Samples& samples, double peak);
/// Short linear fades at both ends, so the sound starts and stops without a click.
void Fade(Samples& samples, double inSeconds, double outSeconds);
/// Ends the sound once it has fallen below a level for good (keeps at least minSeconds).
void TrimTail(Samples& samples, double level, double minSeconds);

/// Hz of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double note);

}  // namespace soundgen
