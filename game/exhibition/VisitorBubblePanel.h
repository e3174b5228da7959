#pragma once

#include "game/ui/EffectWidget.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

/// The layer of the visitors' bubbles as the visitors see it: a panel that makes a bubble over a
/// scene point. The bubble panel of the hall implements it; the visitors stand below the hall's
/// bubbles and reach them only through this.
class VisitorBubblePanel : public EffectWidget {
 public:
  /// A new active bubble that follows target; none when the panel cannot make one.
  virtual engine::Component* CreateCHHUD(engine::Transform* target) = 0;
};

}  // namespace game
