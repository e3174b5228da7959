/*
 * Ties the audio classes to the engine's registries by name and by file extension.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/resources/Resources.h"

namespace engine {

void RegisterAudioTypes() {
  ComponentTypes::Register<AudioSource>("AudioSource");
  ComponentTypes::Register<AudioListener>("AudioListener");
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& file, const std::string&) {
    // A null clip from a failed load stays null through the cast, so the failure reaches the
    // resources as nullptr.
    return std::static_pointer_cast<Asset>(AudioClip::LoadFile(file));
  });
}

}  // namespace engine
