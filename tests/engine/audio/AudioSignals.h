/*
 * Makes a sine clip with known properties and measures sample buffers, so that a test can compare
 * what went in with what came out. The functions share no state. The measuring ones treat their
 * input as a single continuous signal, so interleaved output has to go through Channel first.
 */
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

/// A mono sine clip.
inline std::shared_ptr<AudioClip> SineClip(double hz, double seconds, double amplitude, int rate = 44100) {
  std::vector<float> data(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
  }
  return AudioClip::Create("sine", 1, rate, std::move(data));
}

/// One channel of interleaved samples.
inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel) {
  std::vector<float> out;
  // Starts at the wanted channel and skips a whole frame each time: channel 1 of 2 takes samples
  // 1, 3, 5. The channel count must be positive for the loop to advance.
  for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += static_cast<std::size_t>(channels)) {
    out.push_back(interleaved[i]);
  }
  return out;
}

/// Root mean square level.
inline double Rms(const std::vector<float>& samples) {
  // Without this an empty buffer would give 0 / 0, which is not a number.
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Largest absolute sample.
inline double Peak(const std::vector<float>& samples) {
  double peak = 0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
  return peak;
}

/// The frequency of a pure tone, from the number of its upward zero crossings.
inline double ZeroCrossingHz(const std::vector<float>& samples, int rate) {
  int crossings = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Strictly below zero and then at or above it: a sample of exactly zero counts once, not
    // twice.
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  // Crossings enclose one period fewer than their number. At rate 44100, crossings at 100, 200 and
  // 300 give 2 * 44100 / 200 = 441 Hz. Measuring between crossings leaves out the partial periods
  // at both ends.
  return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

/// The amplitude of one frequency in the samples (Goertzel's algorithm).
inline double ToneLevel(const std::vector<float>& samples, double hz, int rate) {
  const double w = 2 * M_PI * hz / rate;
  const double coefficient = 2 * std::cos(w);
  double s1 = 0;
  double s2 = 0;
  for (float x : samples) {
    const double s0 = x + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  // Rounding can push a power near zero slightly below it, which the square root could not take. A
  // tone of amplitude A over N samples gives a root of about A * N / 2, so 2 / N brings back A.
  return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(samples.size());
}

}  // namespace engine::testing
