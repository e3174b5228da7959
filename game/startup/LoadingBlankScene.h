#pragma once

#include "engine/core/Component.h"

namespace game {

/// The empty scene between two scenes: on its first frame it frees every asset that nothing
/// uses any more.
class LoadingBlankScene : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
