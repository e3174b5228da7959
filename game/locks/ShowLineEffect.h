#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Fields;
class LineRenderer;
}  // namespace engine

namespace game {

/// A line whose points form a smooth noisy wave that scrolls from the line's end toward its
/// start; its height can be raised at once and then eases back.
class ShowLineEffect : public engine::Component {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Lays the first wave out along the line.
  void Start() override;
  /// Scrolls the wave every updateTime seconds and eases the height back.
  void Update() override;

  /// Sets the wave height at once; it then eases back to the configured height.
  void SetStrengh(float s);

  /// Points of the line.
  int PointCount = 10;
  /// Line length setting.
  float length = 1.0f;
  /// The line (the object's own when not set).
  engine::Ref<engine::LineRenderer> line;
  /// The line's points in its local space.
  std::vector<engine::Vector3> points;
  /// Noise frequency.
  float rate = 1.0f;
  /// Noise scroll speed setting.
  float moveSpeed = 1.0f;
  /// Current wave height.
  float strengh = 1.0f;
  /// The configured height, kept at start.
  float m_strengh = 0.0f;
  /// Seconds between scroll steps.
  float updateTime = 0.1f;
  /// Seconds since the last scroll step.
  float m_updatetime = 0.0f;
  /// Easing offset.
  float time = 0.0f;

 private:
  float WaveHeight(float x) const;
};

}  // namespace game
