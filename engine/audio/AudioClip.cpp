/*
 * Holds decoded sound as interleaved floats and can drop them to save memory. LoadFile decodes
 * through libsndfile and hands over to Create, which checks the format before constructing.
 * ReleaseSamples frees the samples of a clip that has a file, and the next data() call decodes
 * that file again.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <sndfile.h>

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Reads the frames of an open sound file as interleaved floats; returns how many were read.
sf_count_t ReadSamples(SNDFILE* sound, const SF_INFO& info, std::vector<float>& data) {
  data.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  return sf_readf_float(sound, data.data(), info.frames);
}

}  // namespace

// Counts frames from the member data_, since the parameter has been moved from; data_ must
// therefore be declared before frames_. Six stereo samples make 3 frames.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(data)),
      frames_(static_cast<int>(data_.size()) / channels),
      serial_(NextSerial()) {}

const std::vector<float>& AudioClip::data() const {
  if (!released_) return data_;
  // Cleared before the read, so a failed read is not tried again on every call; the silence stays
  // until the samples are next released.
  released_ = false;
  SF_INFO info{};
  SNDFILE* sound = sf_open(file_.c_str(), SFM_READ, &info);
  // The format is compared first, so samples are read only from a file that still matches the
  // clip.
  const bool same = sound != nullptr && info.channels == channels_ && info.samplerate == frequency_ &&
                    info.frames == frames_ && ReadSamples(sound, info, data_) == info.frames;
  if (sound != nullptr) sf_close(sound);
  if (!same) {
    Log::Warning("the sound {} cannot be read again as it was loaded; the clip '{}' reads as silence", file_.string(),
                 name_);
    // Silence of the original length keeps the buffer in step with frames_ and channels_.
    data_.assign(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
  }
  return data_;
}

// References obtained from data() must not be used for reading samples after this. Clips without a
// file keep theirs, having nothing to reload from.
void AudioClip::ReleaseSamples() const {
  if (file_.empty() || released_) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<float>().swap(data_);
  released_ = true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> data) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip '{}': {} channels (only mono and stereo are played)", name, channels);
    return nullptr;
  }
  if (frequency <= 0) {
    Log::Error("audio clip '{}': sample rate {} is not positive", name, frequency);
    return nullptr;
  }
  // Five samples in stereo leave a remainder of 1 and are refused.
  if (data.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("audio clip '{}': {} samples do not fill whole {}-channel frames", name, data.size(), channels);
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(data)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (sound == nullptr) {
    Log::Error("cannot read the sound {}: {}", file.string(), sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    Log::Error("the sound {} has {} channels (only mono and stereo are played)", file.string(), info.channels);
    sf_close(sound);
    return nullptr;
  }
  std::vector<float> data;
  const sf_count_t read = ReadSamples(sound, info, data);
  sf_close(sound);
  if (read != info.frames) {
    Log::Error("the sound {} is cut short: {} of {} frames read", file.string(), read, info.frames);
    return nullptr;
  }
  auto clip = Create(file.stem().string(), info.channels, info.samplerate, std::move(data));
  // Remembering the file is what lets ReleaseSamples drop this clip's samples.
  if (clip) clip->file_ = file;
  return clip;
}

}  // namespace engine
