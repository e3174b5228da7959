#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Fields;
}

namespace game {

/// Shakes its object around its start position for a while, then puts it back.
class ShakeObj : public engine::Component {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Keeps the start position.
  void Start() override;
  /// Moves the object fps times a second while a shake lasts.
  void Update() override;

  /// Shakes for timer seconds by at most the given offset per axis.
  void ShakeCamera(float timer, float rangex, float rangey, float rangez);
  /// Stops shaking and leaves the object where it is.
  void EndShakeCamera();

  /// Remaining shake time, seconds.
  float shakeTime = 0.3f;
  /// Position changes per second.
  float fps = 50.0f;
  /// Maximum offset per axis.
  engine::Vector3 shakeRange{0.1f, 0.1f, 0.1f};
  /// Seconds since the last position change.
  float frameTime = 0.03f;
  /// Shaking.
  bool isshakeCamera = false;
  /// World position at start.
  engine::Vector3 v_StartPos;
};

}  // namespace game
