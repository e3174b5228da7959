/*
 * Plays clips through OpenAL: a clip's float samples become 16-bit PCM in one buffer shared by its
 * voices, and a voice's source is kept for reuse after release. Start finds or uploads the buffer,
 * takes a free voice, then configures and plays it. The id it returns is the voice's index plus
 * one, so 0 means that nothing plays. The other voice calls resolve the id through SourceOf and do
 * nothing for a free or unknown one. Buffers count their voices, and Advance deletes those that
 * neither a voice nor a live clip needs.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& data) {
  std::vector<std::int16_t> pcm(data.size());
  std::transform(data.begin(), data.end(), pcm.begin(), [](float s) {
    // Clamping first keeps loud samples inside the 16-bit range: 1.5 becomes 1.0 and then 32767,
    // while -1.0 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return pcm;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    Log::Warning("audio: the sound device refused a context (error {:#x})", alcGetError(device));
    // No backend will exist to own the device, so it is closed here; otherwise the destructor
    // closes it.
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  // AL calls act on the current context, so this must come before the first of them.
  alcMakeContextCurrent(context_);
  // Sources are placed relative to the listener at its own position, so distance never
  // attenuates them.
  alDistanceModel(AL_NONE);
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
  // Both need the context, which is therefore destroyed after them and before its device.
  for (const Voice& voice : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  for (const auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

OpenAlBackend::Buffer* OpenAlBackend::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  if (auto found = buffers_.find(clip->serial()); found != buffers_.end()) return &found->second;
  const std::vector<std::int16_t> pcm = ToPcm16(clip->data());
  // Clears any older error, so the check below reports only this upload.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Error("audio: cannot upload the clip '{}' (error {:#x})", clip->name(), error);
    alDeleteBuffers(1, &id);
    return nullptr;
  }
  // The buffer holds its own copy for as long as the clip lives.
  clip->ReleaseSamples();
  // The clip has let go of its samples by now, so a second upload could not rely on them. The
  // entry must stay while the clip lives, even with no voice playing it.
  Buffer& buffer = buffers_[clip->serial()];
  buffer.clip = clip;
  buffer.id = id;
  return &buffer;
}

// Reuses the first released voice and generates a new source only when none is free. Returns 0
// when the device gives no more; the warning is logged once per backend.
VoiceId OpenAlBackend::FreeVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].clip == 0) return static_cast<VoiceId>(i + 1);
  }
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    if (!reportedNoVoice_) Log::Warning("audio: every one of the device's {} voices is busy; a sound is dropped", voices_.size());
    reportedNoVoice_ = true;
    return 0;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  voices_.push_back({source, 0, 0, false});
  return static_cast<VoiceId>(voices_.size());
}

// Maps an id to its source, or to 0 when out of range or free. An id is good only until Release:
// afterwards the same number can belong to another sound.
unsigned int OpenAlBackend::SourceOf(VoiceId voice) const {
  if (voice <= 0 || static_cast<std::size_t>(voice) > voices_.size()) return 0;
  const Voice& v = voices_[static_cast<std::size_t>(voice - 1)];
  return v.clip == 0 ? 0 : v.source;
}

VoiceId OpenAlBackend::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double offset) {
  Buffer* buffer = BufferOf(clip);
  if (buffer == nullptr) return 0;
  const VoiceId id = FreeVoice();
  if (id == 0) return 0;
  // Taken only after FreeVoice, whose push_back can move the voices. The buffer pointer stays
  // valid because map entries do not move.
  Voice& voice = voices_[static_cast<std::size_t>(id - 1)];
  voice.clip = clip->serial();
  voice.length = clip->length();
  ++buffer->users;
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer->id));
  Apply(id, settings);
  if (offset > 0) alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
  alSourcePlay(voice.source);
  return id;
}

void OpenAlBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
  const ALuint source = SourceOf(voice);
  if (source == 0) return;
  alSourcef(source, AL_GAIN, settings.gain);
  alSourcef(source, AL_PITCH, settings.pitch);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  voices_[static_cast<std::size_t>(voice - 1)].loop = settings.loop;
}

// Acts only on a playing or paused source: playing a running source again would restart it, and
// resuming a finished one would replay it.
void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
  const ALuint source = SourceOf(voice);
  if (source == 0) return;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(source);
  if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlBackend::Seek(VoiceId voice, double seconds) {
  const ALuint source = SourceOf(voice);
  if (source == 0) return;
  const Voice& v = voices_[static_cast<std::size_t>(voice - 1)];
  // Looping positions wrap: 5 s into a 2 s clip lands at 1 s. The length check avoids a remainder
  // by zero.
  if (v.loop && v.length > 0) seconds = std::fmod(std::max(0.0, seconds), v.length);
  // Seeking to or past the end of a clip that does not loop ends the voice, so IsFinished then
  // reports true.
  if (seconds >= v.length) {
    alSourceStop(source);
    return;
  }
  alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

void OpenAlBackend::Release(VoiceId voice) {
  const ALuint source = SourceOf(voice);
  if (source == 0) return;
  Voice& v = voices_[static_cast<std::size_t>(voice - 1)];
  alSourceStop(source);
  // Detaches the buffer, so that DropUnusedBuffers can delete it once its count reaches 0.
  alSourcei(source, AL_BUFFER, 0);
  if (auto buffer = buffers_.find(v.clip); buffer != buffers_.end()) --buffer->second.users;
  v.clip = 0;
}

// A paused voice is not finished; a free or unknown id is.
bool OpenAlBackend::IsFinished(VoiceId voice) const {
  const ALuint source = SourceOf(voice);
  if (source == 0) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

double OpenAlBackend::Position(VoiceId voice) const {
  const ALuint source = SourceOf(voice);
  if (source == 0 || IsFinished(voice)) return 0;
  ALfloat seconds = 0;
  alGetSourcef(source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetListener(float gain, const Vector3& position) {
  alListenerf(AL_GAIN, gain);
  alListener3f(AL_POSITION, position.x, position.y, position.z);
}

void OpenAlBackend::Advance(double) { DropUnusedBuffers(); }

void OpenAlBackend::DropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // Both conditions matter: a voice may outlast its clip, and a silent clip that is still alive
    // may be started again.
    if (it->second.users == 0 && it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
