#pragma once

#include "game/locks/ShowRippleEffect.h"

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// What a lock may ask of the level map that holds it. The level map (`MapControl`) derives
/// from this class, so that locks report to their map without the lock library depending on
/// the scene library that holds the map.
class MapControlBase : public engine::Component {
 public:
  /// A lock is open; the map runs callback (may be empty) now or when the safe's light comes on.
  virtual void OnUnlock(std::function<void()> callback) = 0;
  /// A lock's shake strength for the level HUD.
  virtual void OnFluctuate(ShowRippleEffect::RippleImpactType type) = 0;
  /// A goal tip for the level HUD: index, text and the object it points at.
  virtual void OnChangeTips(int index, std::string str, engine::GameObject* tager) = 0;
  /// A progress fraction for the level HUD.
  virtual void OnUpdateProgressBar(float value) = 0;

  /// Valid taps on a tap lock (the gold of a gold box).
  int i_ClickCount = 0;
};

}  // namespace game
