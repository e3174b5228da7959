/*
 * Synthesises notes and filtered noise and mixes them into sample buffers, with whole-buffer
 * effects to finish them. The Add functions turn seconds into sample counts and write through a
 * Cursor, which either grows the buffer or wraps round it. AddNote chooses between a precomputed
 * cycle for steady harmonic notes and summing partials sample by sample. Sounds are added to what
 * is already there, so levels can pass 1 until Normalise scales the buffer.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableSize = 4096;

// A sine table read with linear interpolation: the music's many partials would spend most of the
// generator's time in std::sin otherwise.
const std::array<float, kTableSize + 1>& SineTable() {
  // The one extra entry lets Sine read index + 1 at the last position without a wrap test.
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

// sin(2 pi cycles) for cycles in [0, 1).
float Sine(double cycles) {
  const double position = cycles * kTableSize;
  const int index = static_cast<int>(position);
  const float fraction = static_cast<float>(position - index);
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Multiplies a linear attack, an exponential decay and a linear release. A decay or release of 0
// switches that part off. With a duration of 1 s and a release of 0.25 s, the level at 0.875 s is
// halved.
double Envelope(double t, double duration, double attack, double decay, double release) {
  double level = attack > 0 && t < attack ? t / attack : 1.0;
  // The time spent in the attack is subtracted, so decay starts from full level once the attack
  // ends; one decay time later about 37% is left.
  if (decay > 0) level *= std::exp(-(t - std::min(t, attack)) / decay);
  const double left = duration - t;
  if (release > 0 && left < release) level *= std::max(0.0, left / release);
  return level;
}

// Where the samples of a sound starting at sample first go: the buffer grows to hold them all,
// or, when wrapping, they run on from the beginning past the end.
class Cursor {
 public:
  // Without wrapping, first must not be negative. The buffer is held by reference, so nothing else
  // may shrink it while the cursor is in use.
  Cursor(Samples& out, long first, long count, bool wrap) : out_(out) {
    if (!wrap) {
      if (first + count > static_cast<long>(out.size())) out.resize(static_cast<std::size_t>(first + count), 0.0f);
      at_ = static_cast<std::size_t>(first);
    } else if (!out.empty()) {
      const auto size = static_cast<long>(out.size());
      // Folds the start into the buffer from either side: with 100 samples, 110 becomes 10 and -5
      // becomes 95.
      at_ = static_cast<std::size_t>(((first % size) + size) % size);
    }
  }
  /// Adds the next sample.
  void Add(double value) {
    if (out_.empty()) return;
    out_[at_] += static_cast<float>(value);
    // When not wrapping, this can only trigger after the last of the count samples, as the buffer
    // was sized to hold them.
    if (++at_ == out_.size()) at_ = 0;
  }

 private:
  Samples& out_;
  std::size_t at_ = 0;
};

// A topology-preserving state-variable filter, stable while its centre moves.
class BandPass {
 public:
  float Process(float input, double centre, double q) {
    // Tuning needs a tangent, so it is redone only when a setting changes. The initial -1 values
    // force it on the first sample.
    if (centre != centre_ || q != q_) Tune(centre, q);
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // v1 is the band-pass output; v2, the low-pass one, only feeds the filter's state.
    return static_cast<float>(v1);
  }

 private:
  void Tune(double centre, double q) {
    centre_ = centre;
    q_ = q;
    // The cap keeps the tangent's argument below a quarter turn, where it would blow up.
    const double g = std::tan(kPi * std::min(centre, kRate * 0.45) / kRate);
    const double k = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  double centre_ = -1;
  double q_ = -1;
  double a1_ = 0;
  double a2_ = 0;
  double a3_ = 0;
  double ic1_ = 0;
  double ic2_ = 0;
};

// A delay line whose output feeds back into itself. Smoothing the fed-back signal makes high
// frequencies die sooner, and feedback must stay below 1 for the echoes to fade.
class Comb {
 public:
  Comb(int length, double feedback) : buffer_(static_cast<std::size_t>(length), 0.0f), feedback_(feedback) {}
  float Process(float input) {
    const float out = buffer_[index_];
    damped_ = out * 0.7f + damped_ * 0.3f;
    buffer_[index_] = input + static_cast<float>(damped_ * feedback_);
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  double feedback_;
  float damped_ = 0;
  std::size_t index_ = 0;
};

// Spreads a sample into a train of echoes: an input of 1 gives -0.5 at once, 1 after the buffer's
// length, then 0.5, 0.25 and so on.
class AllPass {
 public:
  explicit AllPass(int length) : buffer_(static_cast<std::size_t>(length), 0.0f) {}
  float Process(float input) {
    const float delayed = buffer_[index_];
    const float out = delayed - input * 0.5f;
    buffer_[index_] = input + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

}  // namespace

// Note 69 is 440 Hz and 12 steps double it. Fractions are allowed, which the pads use for
// detuning.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

// Whole ratios make all partials end a cycle where they began; a decay or glide would change the
// waveform along the way.
bool IsHarmonicAndHeld(const Note& note) {
  if (note.decay > 0 || note.glideTo > 0) return false;
  for (const auto& partial : note.partials) {
    if (partial.first != std::floor(partial.first) || partial.first < 1) return false;
  }
  return true;
}

// A held note of whole-number partials has one waveform throughout: it is drawn once into a
// cycle table and read back, instead of summing every partial on every sample (the pads).
void AddHeldNote(Samples& out, long first, long count, const Note& note, bool wrap) {
  constexpr int kCycle = 2048;
  std::vector<float> cycle(kCycle + 1, 0.0f);
  for (const auto& [ratio, level] : note.partials) {
    // Partials near or above half the sample rate would fold back as false tones, so they are left
    // out.
    if (note.frequency * ratio >= kRate * 0.45) continue;
    for (int i = 0; i <= kCycle; ++i) {
      cycle[static_cast<std::size_t>(i)] += static_cast<float>(level * std::sin(2 * kPi * ratio * i / kCycle));
    }
  }
  const double step = note.frequency / kRate;
  double phase = 0;
  Cursor cursor(out, first, count, wrap);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double position = phase * kCycle;
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float value = cycle[index] + (cycle[index + 1] - cycle[index]) * fraction;
    phase += step;
    if (phase >= 1) phase -= 1;
    cursor.Add(value * Envelope(t, note.duration, note.attack, 0, note.release) * note.amplitude);
  }
}

}  // namespace

void AddNote(Samples& out, double start, const Note& given, bool wrap) {
  Note note = given;
  // Must precede the test below: a note without partials becomes a plain sine.
  if (note.partials.empty()) note.partials.emplace_back(1.0, 1.0);
  const long first = std::lround(start * kRate);
  const long count = std::lround(note.duration * kRate);
  if (IsHarmonicAndHeld(note)) return AddHeldNote(out, first, count, note, wrap);
  const double nyquist = kRate * 0.45;
  // Pitch glides and decays are exponential, so each advances by a constant factor per sample.
  const double glideStep = note.glideTo > 0 ? std::pow(note.glideTo / note.frequency, 1.0 / static_cast<double>(count)) : 1.0;
  struct Partial {
    double ratio;
    double level;
    double phase = 0;
    double fall = 1;
    double fallStep = 1;
  };
  std::vector<Partial> partials;
  for (const auto& [ratio, level] : note.partials) {
    // Higher partials die sooner: with a decay of 0.22 s and brightDecay 1.2, ratio 2 decays in
    // 0.22 / 2.2 = 0.1 s.
    const double decay = note.decay / (1.0 + note.brightDecay * std::max(0.0, ratio - 1.0));
    partials.push_back({ratio, level, 0, 1, note.decay > 0 ? std::exp(-1.0 / (decay * kRate)) : 1.0});
  }
  const long attack = std::lround(note.attack * kRate);
  double frequency = note.frequency;
  Cursor cursor(out, first, count, wrap);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Decay is passed as 0 because each partial carries its own in fall.
    const double envelope = Envelope(t, note.duration, note.attack, 0, note.release) * note.amplitude;
    double sum = 0;
    for (Partial& p : partials) {
      const double hz = frequency * p.ratio;
      p.phase += hz / kRate;
      // Sine needs a phase below 1, and a high partial may advance by more than one cycle per
      // sample, hence floor.
      if (p.phase >= 1) p.phase -= std::floor(p.phase);
      if (i >= attack) p.fall *= p.fallStep;
      // Tested per sample, since a glide can carry a partial across the limit.
      if (hz < nyquist) sum += p.level * p.fall * Sine(p.phase);
    }
    // Equal factors give a glide even to the ear: from 110 to 45 Hz, the midpoint is about 70 Hz.
    frequency *= glideStep;
    cursor.Add(sum * envelope);
  }
}

void AddNoise(Samples& out, double start, const Noise& noise, Rng& rng, bool wrap) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(noise.duration * kRate);
  // Rate of an exponential sweep: from 400 to 3200 Hz the centre passes about 1131 Hz halfway
  // through.
  const double sweep = noise.centreTo > 0 ? std::log(noise.centreTo / noise.centre) / noise.duration : 0.0;
  BandPass filter;
  Cursor cursor(out, first, count, wrap);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = Envelope(t, noise.duration, noise.attack, noise.decay, noise.release) * noise.amplitude;
    // Draws one random number per sample, so changing a noise's duration shifts what later users
    // of the generator get.
    const float filtered = filter.Process(static_cast<float>(rng.Noise()), noise.centre * std::exp(sweep * t), noise.q);
    cursor.Add(filtered * envelope);
  }
}

// The sound must be a different buffer from out, which changes while the sound is read.
void AddSound(Samples& out, double start, const Samples& sound, bool wrap) {
  Cursor cursor(out, std::lround(start * kRate), static_cast<long>(sound.size()), wrap);
  for (float sample : sound) cursor.Add(sample);
}

void AddReverb(Samples& samples, double wet, bool loop) {
  // The combs run side by side and are summed, then pass through the all-passes in turn. Their
  // differing lengths keep echoes from piling up at the same moments.
  std::vector<Comb> combs = {{1557, 0.80}, {1617, 0.79}, {1491, 0.81}, {1422, 0.82}, {1277, 0.80}, {1356, 0.79}};
  std::vector<AllPass> allPasses = {AllPass(556), AllPass(441), AllPass(341)};
  const std::size_t size = samples.size();
  // A loop is run through twice and the second pass kept: its start then holds the tail of its end.
  const std::size_t passes = loop ? 2 : 1;
  Samples out(size, 0.0f);
  for (std::size_t pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < size; ++i) {
      const float input = samples[i] * 0.15f;
      float sum = 0;
      for (Comb& comb : combs) sum += comb.Process(input);
      for (AllPass& allPass : allPasses) sum = allPass.Process(sum);
      // The second pass overwrites the first, while the filters keep their state between the two.
      out[i] = sum;
    }
  }
  // Mixed in only now, because a second pass must read the dry samples. The length stays the same,
  // so without loop the reverb stops at the buffer's end.
  for (std::size_t i = 0; i < size; ++i) samples[i] += static_cast<float>(out[i] * wet);
}

void Normalise(Samples& samples, double peak) {
  float highest = 0;
  for (float s : samples) highest = std::max(highest, std::abs(s));
  // Silence stays as it is, which also avoids dividing by zero.
  if (highest <= 0) return;
  const float scale = static_cast<float>(peak / highest);
  for (float& s : samples) s *= scale;
}

void Fade(Samples& samples, double inSeconds, double outSeconds) {
  const auto size = static_cast<long>(samples.size());
  // Limited to the length, so a very short sound is not indexed out of range.
  const long in = std::min(size, std::lround(inSeconds * kRate));
  const long out = std::min(size, std::lround(outSeconds * kRate));
  for (long i = 0; i < in; ++i) samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
  for (long i = 0; i < out; ++i) {
    // Counts back from the end, so the very last sample becomes 0.
    samples[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

void TrimTail(Samples& samples, double level, double minSeconds) {
  float highest = 0;
  for (float s : samples) highest = std::max(highest, std::abs(s));
  // Relative to the loudest sample, so trimming does not depend on volume. In silence the
  // threshold is 0 and nothing is cut.
  const float threshold = static_cast<float>(highest * level);
  std::size_t end = samples.size();
  while (end > 0 && std::abs(samples[end - 1]) < threshold) --end;
  // The minimum can exceed the sound's length; the test below then leaves it alone rather than
  // padding it.
  end = std::max(end, static_cast<std::size_t>(minSeconds * kRate));
  if (end < samples.size()) samples.resize(end);
}

}  // namespace soundgen
