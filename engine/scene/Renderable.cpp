/*
 * Each change to the list of running renderables also raises the shared version, so cached lists
 * can be checked by one comparison.
 */
#include "engine/scene/Renderable.h"

namespace engine {

LiveComponents<Renderable>& Renderable::Live() {
  static LiveComponents<Renderable> live;
  return live;
}

Renderable::~Renderable() {
  Live().Remove(this);
  ++runningVersion_;
}

void Renderable::OnEnable() {
  Live().Add(this);
  ++runningVersion_;
}

void Renderable::OnDisable() {
  Live().Remove(this);
  ++runningVersion_;
}

}  // namespace engine
