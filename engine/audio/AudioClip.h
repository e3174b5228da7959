#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono or stereo samples in [-1, 1] at a sample rate. Clips are shared
/// and never change once made, so any number of sources may play one at the same time.
///
/// A clip read from a file lets go of its samples once a backend holds what it needs of them (the
/// sound device its own copy, the silent backend only the length); reading them afterwards reads
/// the file again, so to its users the clip behaves as if they had stayed.
class AudioClip final : public Asset {
 public:
  /// A clip made in code from interleaved samples; nullptr (after logging why) when the channel
  /// count is not 1 or 2, the rate is not positive or the samples do not fill whole frames.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> data);
  /// Reads a WAV or OGG file (16-bit or float samples); nullptr (after logging why) when it cannot.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

  /// The clip's name (the last part of its resource path for loaded clips).
  const std::string& name() const { return name_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  /// Samples per second.
  int frequency() const { return frequency_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Samples per channel (frames).
  int samples() const { return frames_; }
  /// The interleaved samples.
  const std::vector<float>& data() const;
  /// Drops the samples of a clip read from a file (a backend calls it once it holds what it
  /// needs of them); does nothing for a clip made in code.
  void ReleaseSamples() const;
  /// True while the samples are dropped.
  bool samplesReleased() const { return released_; }
  /// A number no other clip of this run has; backends key their uploaded copies by it.
  std::uint64_t serial() const { return serial_; }

 private:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

  std::string name_;
  int channels_;
  int frequency_;
  mutable std::vector<float> data_;
  int frames_;
  std::filesystem::path file_;  ///< Where the samples can be read again; empty for a clip made in code.
  mutable bool released_ = false;
  std::uint64_t serial_;
};

}  // namespace engine
