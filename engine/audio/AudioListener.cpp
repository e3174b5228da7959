/*
 * Forwards listener state and the overall volume to the AudioSystem. OnDisable goes through Find,
 * so a listener going away never installs a system just to leave it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Instance().volume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Instance().SetVolume(volume); }

void AudioListener::OnEnable() { AudioSystem::Instance().AddListener(*this); }

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(*this);
}

}  // namespace engine
