#pragma once

namespace engine {

/// Registers the audio module's component classes (AudioSource, AudioListener) and the loader of
/// audio clips (".wav", ".ogg") with the resources.
void RegisterAudioTypes();

}  // namespace engine
