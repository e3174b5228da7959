#pragma once

#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Synth.h"

#include <vector>

namespace soundgen {

/// A bar's harmony: the root as a pitch class (0 = C) and whether the triad is minor.
struct Chord {
  int root = 0;
  bool minor = false;
};

/// A looping tune: a chord per bar under a generated melody, with bass, a soft pad and light
/// percussion. The loop holds a whole number of samples and every tail wraps to the start, so it
/// repeats without a seam.
struct Song {
  double bpm = 100;                 ///< Beats per minute; 60 * 44100 / bpm should be whole.
  std::vector<Chord> bars;          ///< One chord per 4/4 bar; the last leads back to the first.
  int key = 0;                      ///< Pitch class of the key's tonic (major).
  int leadLow = 67;                 ///< MIDI range of the melody.
  int leadHigh = 84;
  Note lead;                        ///< The melody's instrument (frequency and duration are set per note).
  bool kickOnThree = false;         ///< A soft kick on beat 3 as well as beat 1.
};

/// Renders a song's loop.
Samples RenderSong(const Song& song, Rng& rng);

}  // namespace soundgen
