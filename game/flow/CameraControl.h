#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Fields;
}

namespace game {

/// Holds the game scene's two cameras: the home view and the level camera rig.
class CameraControl : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Shows or hides the home view.
  void ShowStartCamera(bool show);

  /// The home view over the counter and the queue.
  engine::Ref<engine::GameObject> StartCamera;
  /// The level camera rig (each level map brings its own camera).
  engine::Ref<engine::GameObject> GametCamera;
};

}  // namespace game
