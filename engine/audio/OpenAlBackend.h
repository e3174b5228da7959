#pragma once

#include "engine/audio/AudioBackend.h"

#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

/// Mixes through OpenAL Soft on the system's sound device. Each voice is an OpenAL source played
/// relative to the listener (2D); each clip is uploaded once into a buffer that lives while a
/// voice or the clip itself does.
class OpenAlBackend : public AudioBackend {
 public:
  /// Opens the default sound device; nullptr when none opens.
  static std::unique_ptr<OpenAlBackend> OpenDevice();
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  AudioBackendKind kind() const override { return AudioBackendKind::Device; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double offset) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Seek(VoiceId voice, double seconds) override;
  void Release(VoiceId voice) override;
  bool IsFinished(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetListener(float gain, const Vector3& position) override;
  void Advance(double seconds) override;

 protected:
  /// Takes over an open device and a context on it, and makes the context current.
  OpenAlBackend(ALCdevice* device, ALCcontext* context);
  /// The device mixed into.
  ALCdevice* device() const { return device_; }

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned int id = 0;
    int users = 0;
  };
  struct Voice {
    unsigned int source = 0;
    std::uint64_t clip = 0;  ///< Serial of the clip whose buffer it plays; 0 while free.
    double length = 0;
    bool loop = false;
  };

  Buffer* BufferOf(const std::shared_ptr<const AudioClip>& clip);
  unsigned int SourceOf(VoiceId voice) const;
  VoiceId FreeVoice();
  void DropUnusedBuffers();

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<std::uint64_t, Buffer> buffers_;
  std::vector<Voice> voices_;
  bool reportedNoVoice_ = false;
};

}  // namespace engine
