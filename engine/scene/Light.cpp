/*
 * Keeps running lights in one shared list, which Light::ForEach walks.
 */
#include "engine/scene/Light.h"

namespace engine {

LiveComponents<Light>& LiveLights() {
  static LiveComponents<Light> lights;
  return lights;
}

void Light::DeclareFields(Fields& f) {
  f.AddEnum("lightType", &Light::type_, {{"Directional", LightType::Directional}, {"Point", LightType::Point}})
      .Add("color", &Light::color_)
      .Add("intensity", &Light::intensity_)
      .Add("range", &Light::range_);
}

void Light::OnEnable() { LiveLights().Add(this); }
void Light::OnDisable() { LiveLights().Remove(this); }
// Covers a light destroyed while still listed; if OnDisable already removed it, no entry matches
// its id.
Light::~Light() { LiveLights().Remove(this); }

}  // namespace engine
