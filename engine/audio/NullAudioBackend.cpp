/*
 * Plays nothing but keeps the time of each voice, so that clips end, loop and report positions
 * without a device. Start takes a slot in voices_, Advance moves each voice through Step, and a
 * finished voice keeps its slot until Release frees it for reuse.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double offset) {
  std::size_t slot = 0;
  while (slot < voices_.size() && voices_[slot].used) ++slot;
  if (slot == voices_.size()) voices_.emplace_back();
  Voice& voice = voices_[slot];
  voice = Voice{};
  voice.used = true;
  // Read before the samples are released and kept in the voice, so later steps do not need the
  // clip.
  voice.length = clip->length();
  // The length is all a silent play needs of the clip.
  clip->ReleaseSamples();
  voice.settings = settings;
  voice.fresh = true;
  voice.position = offset;
  // An empty clip has nothing to play, looping or not.
  voice.finished = voice.length <= 0 || (!settings.loop && offset >= voice.length);
  // Wraps a start beyond the end: offset 7 in a clip of 3 seconds starts at 1.
  if (settings.loop && voice.length > 0) voice.position = std::fmod(offset, voice.length);
  // Ids are the slot plus one, which leaves 0 free to mean no voice. Slots are reused, so an id
  // must not be used after its Release.
  return static_cast<VoiceId>(slot + 1);
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  if (voice <= 0 || static_cast<std::size_t>(voice) > voices_.size()) return nullptr;
  Voice& v = voices_[static_cast<std::size_t>(voice - 1)];
  return v.used ? &v : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::Seek(VoiceId voice, double seconds) {
  Voice* v = Find(voice);
  if (v == nullptr || v->finished) return;
  v->position = seconds < 0 ? 0 : seconds;
  // A step of 0 seconds applies the end rule at once: seeking to 7 in a clip of 3 seconds lands on
  // 1 when looping and otherwise finishes the voice.
  if (v->position >= v->length) Step(*v, 0);
}

void NullAudioBackend::Release(VoiceId voice) {
  if (Voice* v = Find(voice)) v->used = false;
}

bool NullAudioBackend::IsFinished(VoiceId voice) const {
  const Voice* v = Find(voice);
  // An unknown or released id counts as finished, so nobody waits on it forever.
  return v == nullptr || v->finished;
}

double NullAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v == nullptr || v->finished ? 0 : v->position;
}

void NullAudioBackend::SetListener(float gain, const Vector3& position) {
  listenerGain_ = gain;
  listenerPosition_ = position;
}

void NullAudioBackend::Step(Voice& voice, double seconds) {
  // Pitch scales the time: 0.5 s at pitch 2 moves 1 s, so a looping clip of 3 seconds goes from
  // 2.5 to 3.5 and wraps to 0.5. Empty clips must not get here, as fmod by 0 gives no number;
  // Start marks them finished and both callers skip finished voices.
  voice.position += seconds * voice.settings.pitch;
  if (voice.position < voice.length) return;
  if (voice.settings.loop) {
    voice.position = std::fmod(voice.position, voice.length);
  } else {
    voice.position = 0;
    voice.finished = true;
  }
}

void NullAudioBackend::Advance(double seconds) {
  for (Voice& voice : voices_) {
    if (!voice.used) continue;
    // The first Advance after Start only clears the flag, since its seconds passed before the
    // voice began; the voice still stands at its offset after that frame.
    if (voice.fresh) {
      voice.fresh = false;
      continue;
    }
    if (!voice.paused && !voice.finished) Step(voice, seconds);
  }
}

}  // namespace engine
