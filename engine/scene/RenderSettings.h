#pragma once

#include "engine/math/Color.h"

namespace engine {

/// Lighting settings shared by every camera.
class RenderSettings {
 public:
  /// The light that reaches every surface from all sides.
  static Color ambientLight();
  /// Sets the ambient light.
  static void SetAmbientLight(const Color& color);
};

}  // namespace engine
