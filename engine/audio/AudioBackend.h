#pragma once

#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

class AudioClip;

/// Which kind of output mixes the sounds.
enum class AudioBackendKind {
  Null,      ///< No output: plays keep their timing but make no sound (headless runs).
  Device,    ///< The system's sound device through OpenAL Soft.
  Loopback,  ///< OpenAL Soft mixing into memory, read back by tests.
};

/// How a voice sounds, recomputed from its source whenever the source changes.
struct VoiceSettings {
  float gain = 1;     ///< 0 (silent, e.g. muted) to 1.
  float pitch = 1;    ///< Playback speed factor.
  bool loop = false;  ///< Starts again at the end until released.
};

/// One playing clip of a backend, named by a positive id. 0 names none.
using VoiceId = int;

/// The mixer behind the audio system: starts clips on voices, changes them while they play, and
/// reports when they finish. Every voice is 2D (not placed in space).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// The kind of output.
  virtual AudioBackendKind kind() const = 0;
  /// Starts a clip offset seconds in; returns the new voice, or 0 when no voice could be had.
  virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double offset) = 0;
  /// Applies new settings to a playing voice.
  virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
  /// Holds or resumes a voice.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  /// Moves a voice to a position in its clip, in seconds.
  virtual void Seek(VoiceId voice, double seconds) = 0;
  /// Stops a voice and frees it; its id names none afterwards.
  virtual void Release(VoiceId voice) = 0;
  /// True once a voice that does not loop has played to its end.
  virtual bool IsFinished(VoiceId voice) const = 0;
  /// A voice's position in its clip, in seconds.
  virtual double Position(VoiceId voice) const = 0;
  /// The listener's overall gain and its place in the world.
  virtual void SetListener(float gain, const Vector3& position) = 0;
  /// Lets real seconds of sound pass (the device mixes by itself; the others advance here).
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
