#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The player for positional effects, added beside Sound2D by the application object. Nothing
/// in the game plays through it yet; it only makes itself reachable as the instance.
class Sound3D : public engine::Component {
 public:
  /// The player of this engine run (set when it wakes), else nullptr.
  static Sound3D* Instance();

  /// Becomes the instance.
  void Awake() override;
};

}  // namespace game
