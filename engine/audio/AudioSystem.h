#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class Application;
class AudioClip;
class AudioListener;
class AudioSource;

/// How an application's sound is put out.
struct AudioSettings {
  /// No window: sounds keep their timing on the silent backend, unless loopback is asked for.
  bool headless = false;
  /// Mix into memory through OpenAL Soft's loopback device, for tests that listen to the output.
  bool loopback = false;
  /// Samples per second of the loopback output.
  int loopbackFrequency = 44100;
};

/// The sound of one running application: it owns the backend, keeps what every audio source is
/// playing, and advances in the audio phase of each frame. It starts delayed plays when their game
/// time has come, stops the plays of sources that are gone, inactive or disabled, lets finished
/// plays go, and places the listener. Sound runs in real time: at time scale 0 sounds go on
/// playing, while delays, being game time, stand still.
class AudioSystem {
 public:
  /// Installs the sound of app, replacing any it had (whose plays stop). Windowed runs open the
  /// sound device and fall back, with a log line, to the silent backend when none opens.
  static AudioSystem& Install(Application& app, const AudioSettings& settings = {});
  /// The audio system of the running application, or nullptr when none was installed.
  static AudioSystem* Find();
  /// The audio system of the running application, installing the silent one if none was.
  static AudioSystem& Instance();
  /// True when this OpenAL library can mix into memory (tests that listen skip without it).
  static bool LoopbackAvailable();

  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The kind of output in use.
  AudioBackendKind backendKind() const;
  /// The overall volume, 0 to 1 (the listener's volume).
  float volume() const { return volume_; }
  /// Sets the overall volume (clamped to 0-1).
  void SetVolume(float volume);
  /// How many sources play or wait for a delayed start (one-shots included).
  std::size_t playingSources() const { return playbacks_.size(); }
  /// With the loopback backend: the interleaved stereo samples mixed since the last call; else empty.
  std::vector<float> TakeLoopbackOutput();
  /// With the loopback backend: its samples per second; else 0.
  int loopbackFrequency() const;

  /// Starts source's clip from the beginning after delay seconds of game time (0: at once).
  void Play(const AudioSource& source, double delay);
  /// Plays a clip once on source beside what it plays, at its volume times volumeScale.
  void PlayOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale);
  /// Stops everything source plays.
  void Stop(const AudioSource& source);
  /// Holds or resumes everything source plays (a pending delay holds too).
  void SetPaused(const AudioSource& source, bool paused);
  /// Passes source's volume, mute, pitch and loop to what it plays.
  void Refresh(const AudioSource& source);
  /// True while source's clip plays or waits for its delay (a paused source is not playing).
  bool IsPlaying(const AudioSource& source) const;
  /// Position of source's clip in seconds (0 when it is not playing).
  double Time(const AudioSource& source) const;
  /// Moves source's playing clip to a position in seconds.
  void Seek(const AudioSource& source, double seconds);

  /// A listener became active; the most recently activated one places the listener.
  void AddListener(const AudioListener& listener);
  /// A listener stopped being active.
  void RemoveListener(const AudioListener& listener);

  /// The audio phase of a frame.
  void Update();

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  struct Playback {
    ObjectId source;
    VoiceId voice = 0;
    bool pending = false;  ///< A delayed start waits.
    double startAt = 0;    ///< Game time of the delayed start; while paused, the delay left.
    bool paused = false;
    std::vector<OneShot> oneShots{};
  };

  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  static std::unique_ptr<AudioBackend> MakeBackend(const AudioSettings& settings);
  static VoiceSettings SettingsOf(const AudioSource& source, float volumeScale, bool loop);

  Playback* PlaybackOf(const AudioSource& source);
  const Playback* PlaybackOf(const AudioSource& source) const;
  Playback& Track(const AudioSource& source);
  void StartNow(Playback& playback, const AudioSource& source);
  void ReleaseAll(Playback& playback);
  void PlaceListener();
  void Shutdown();

  static AudioSystem* current_;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Playback> playbacks_;
  std::vector<Ref<AudioListener>> listeners_;
  int hook_ = 0;
  float volume_ = 1;
};

}  // namespace engine
