#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace engine {

/// The kinds of light.
enum class LightType { Directional, Point };

/// A light: directional lights shine along their transform's forward axis, point lights from
/// their position up to their range. The renderer uses the first running directional light
/// and the nearest few point lights.
class Light : public Component {
 public:
  static void DeclareFields(Fields& f);

  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  /// How far a point light reaches.
  float range() const { return range_; }
  void SetRange(float range) { range_ = range; }

  /// Calls see(Light*) for every running light, in the order they started running.
  template <class See>
  static void ForEach(See&& see);

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
};

}  // namespace engine

#include "engine/scene/LiveComponents.h"

namespace engine {

/// The running lights.
LiveComponents<Light>& LiveLights();

template <class See>
void Light::ForEach(See&& see) {
  LiveLights().ForEach(see);
}

}  // namespace engine
