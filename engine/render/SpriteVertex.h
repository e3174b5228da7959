#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A vertex of the camera-facing geometry (particles, lines) the renderer builds each frame.
struct SpriteVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

}  // namespace engine
