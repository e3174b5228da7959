#include "engine/scene/Renderable.h"

namespace engine {

LiveComponents<Renderable>& Renderable::Live() {
  static LiveComponents<Renderable> live;
  return live;
}

Renderable::~Renderable() { Live().Remove(this); }
void Renderable::OnEnable() { Live().Add(this); }
void Renderable::OnDisable() { Live().Remove(this); }

}  // namespace engine
