#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The ears of the scene: while active, the latest activated listener's object is where sound
/// is heard from. Every sound of the game is 2D, so sounds play without one too. The overall
/// volume belongs to the listener, as a setting of the whole application.
class AudioListener final : public Component {
 public:
  /// The overall volume, 0 to 1.
  static float volume();
  /// Sets the overall volume (clamped to 0-1).
  static void SetVolume(float volume);

  /// Becomes the listener in use.
  void OnEnable() override;
  /// Hands the place back to the listener active before it, if any.
  void OnDisable() override;
};

}  // namespace engine
