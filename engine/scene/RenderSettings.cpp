#include "engine/scene/RenderSettings.h"

namespace engine {
namespace {

// A soft, slightly cool fill so that faces turned away from the sun never go black.
Color& Ambient() {
  static Color ambient(0.42f, 0.43f, 0.48f, 1.0f);
  return ambient;
}

}  // namespace

Color RenderSettings::ambientLight() { return Ambient(); }
void RenderSettings::SetAmbientLight(const Color& color) { Ambient() = color; }

}  // namespace engine
