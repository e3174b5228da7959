#pragma once

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

/// The silent backend for headless runs: no output, but each voice keeps its clip's timing, so a
/// play lasts the clip's length divided by the pitch, and a looping one lasts until released.
class NullAudioBackend final : public AudioBackend {
 public:
  AudioBackendKind kind() const override { return AudioBackendKind::Null; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double offset) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Seek(VoiceId voice, double seconds) override;
  void Release(VoiceId voice) override;
  bool IsFinished(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetListener(float gain, const Vector3& position) override;
  void Advance(double seconds) override;

  /// The listener gain last set.
  float listenerGain() const { return listenerGain_; }
  /// The listener position last set.
  const Vector3& listenerPosition() const { return listenerPosition_; }

 private:
  struct Voice {
    bool used = false;
    double length = 0;
    double position = 0;
    VoiceSettings settings;
    bool paused = false;
    bool finished = false;
    bool fresh = false;  ///< Started during this frame: the frame's time had passed already.
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  static void Step(Voice& voice, double seconds);

  std::vector<Voice> voices_;
  float listenerGain_ = 1;
  Vector3 listenerPosition_;
};

}  // namespace engine
