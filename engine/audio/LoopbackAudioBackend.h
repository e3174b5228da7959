#pragma once

#include "engine/audio/OpenAlBackend.h"

#include <memory>
#include <vector>

namespace engine {

/// OpenAL Soft mixing into memory instead of a device (its loopback extension): each frame's
/// real seconds are rendered as 32-bit float stereo and kept for a test to read back.
class LoopbackAudioBackend final : public OpenAlBackend {
 public:
  /// Output channels: stereo.
  static constexpr int kChannels = 2;

  /// True when the OpenAL library offers loopback devices.
  static bool Available();
  /// Opens a loopback device mixing at frequency samples per second; nullptr (after logging why)
  /// when the extension is missing or the format is refused.
  static std::unique_ptr<LoopbackAudioBackend> Open(int frequency);

  AudioBackendKind kind() const override { return AudioBackendKind::Loopback; }
  void Advance(double seconds) override;

  /// The samples per second of the output.
  int frequency() const { return frequency_; }
  /// Hands over the interleaved stereo samples rendered since the last call.
  std::vector<float> TakeOutput();

 private:
  using RenderFn = void (*)(ALCdevice*, void*, int);
  LoopbackAudioBackend(ALCdevice* device, ALCcontext* context, RenderFn render, int frequency);

  RenderFn render_;
  int frequency_;
  double owedFrames_ = 0;  ///< Fractions of a frame carried to the next render.
  std::vector<float> output_;
};

}  // namespace engine
