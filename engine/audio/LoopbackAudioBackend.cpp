/*
 * Renders OpenAL Soft's mix into a growing buffer in step with the frame time. Open finds the
 * extension's functions, opens a device and a context, and hands both to the OpenAlBackend base.
 * Each Advance then appends the whole frames that have come due, and TakeOutput empties the
 * buffer.
 */
#include "engine/audio/LoopbackAudioBackend.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kExtension = "ALC_SOFT_loopback";
// More than this is never kept: a test that forgets to read the output does not grow without end.
constexpr double kMaxKeptSeconds = 60;

}  // namespace

bool LoopbackAudioBackend::Available() { return alcIsExtensionPresent(nullptr, kExtension) == ALC_TRUE; }

std::unique_ptr<LoopbackAudioBackend> LoopbackAudioBackend::Open(int frequency) {
  if (!Available()) {
    Log::Warning("audio: the OpenAL library has no {} extension", kExtension);
    return nullptr;
  }
  // The extension's functions are looked up by name at run time, and the device is opened only if
  // both are found, since without the render function it would be of no use.
  auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = openDevice != nullptr && render != nullptr ? openDevice(nullptr) : nullptr;
  if (device == nullptr) {
    Log::Warning("audio: no loopback device opened");
    return nullptr;
  }
  // Plain stereo panning and no limiter, so what is rendered is the plain sum of the voices.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) {
    // The error is read before the device is closed, while the handle is still valid.
    Log::Warning("audio: the loopback device refused float stereo at {} Hz (error {:#x})", frequency, alcGetError(device));
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<LoopbackAudioBackend>(
      new LoopbackAudioBackend(device, context, reinterpret_cast<RenderFn>(render), frequency));
}

LoopbackAudioBackend::LoopbackAudioBackend(ALCdevice* device, ALCcontext* context, RenderFn render, int frequency)
    : OpenAlBackend(device, context), render_(render), frequency_(frequency) {}

void LoopbackAudioBackend::Advance(double seconds) {
  // Whole frames are rendered and the fraction is carried over, so the output does not drift from
  // real time. At 44100 Hz a step of 1/64 s is 689.0625 frames: 689 are rendered, and the
  // sixteenth such step renders 690.
  owedFrames_ += std::max(0.0, seconds) * frequency_;
  const auto frames = static_cast<std::size_t>(owedFrames_);
  owedFrames_ -= static_cast<double>(frames);
  if (frames > 0) {
    const std::size_t start = output_.size();
    output_.resize(start + frames * kChannels);
    render_(device(), output_.data() + start, static_cast<int>(frames));
    const auto keep = static_cast<std::size_t>(kMaxKeptSeconds * frequency_) * kChannels;
    // Drops the oldest samples. Both sizes are multiples of kChannels, so the cut falls between
    // frames and left and right stay in order; at 44100 Hz the limit is 5,292,000 floats.
    if (output_.size() > keep) output_.erase(output_.begin(), output_.end() - static_cast<std::ptrdiff_t>(keep));
  }
  OpenAlBackend::Advance(seconds);
}

std::vector<float> LoopbackAudioBackend::TakeOutput() {
  std::vector<float> taken;
  // The swap leaves output_ empty without copying samples; the fraction in owedFrames_ is kept, so
  // timing runs on across calls.
  taken.swap(output_);
  return taken;
}

}  // namespace engine
