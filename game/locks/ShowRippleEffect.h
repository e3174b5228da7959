#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Fields;
class RawImage;
class Texture2D;
}  // namespace engine

namespace game {

/// A waveform trace drawn into a texture, like a stethoscope display: each strength report
/// bakes three noisy bursts into the trace, which then flatten back to a thin centre line.
class ShowRippleEffect : public engine::Component {
 public:
  /// How hard a lock shakes: the ripple strength.
  enum class RippleImpactType { Light = 0, Medium = 1, Heavy = 2 };

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Sizes the texture after the element and shows it.
  void Start() override;
  /// Relaxes the trace, draws it and uploads the texture; developer keys q, w, e.
  void Update() override;

  /// Bakes a new waveform of the given strength (sizing the texture first when a report comes
  /// before the display has started).
  void SetStrengh(RippleImpactType type);

  /// Current burst amplitude.
  float Amplitude = 5.0f;
  /// Noise frequency factor.
  float rate = 1.0f;
  /// Flattening speed factor.
  float time = 1.0f;
  /// Amplitude for Light (x), Medium (y) and Heavy (z).
  engine::Vector3 v3_RippleImpact{1.1f, 1.2f, 1.3f};
  /// Trace colour.
  engine::Color color_Ripple{1.0f, 1.0f, 1.0f, 1.0f};
  /// Background colour.
  engine::Color color_Backgroud{0.0f, 0.0f, 0.0f, 1.0f};
  /// The drawing surface, width × height pixels, created at start.
  std::shared_ptr<engine::Texture2D> texture;
  /// Where the texture is shown (the element's own raw image when not set).
  engine::Ref<engine::RawImage> rawImage;
  /// Texture size; replaced at start by the element's size.
  int width = 400;
  int height = 200;
  /// The configured amplitude, kept at start.
  float m_Amplitude = 0.0f;
  /// Half-height of the trace per column, in pixels.
  std::vector<float> Pixels;
  /// First column of each burst.
  int randomA = 0;
  int randomB = 0;
  int randomC = 0;
  /// Burst lengths in columns.
  int lengthA = 0;
  int lengthB = 0;
  int lengthC = 0;

 private:
  void Prepare();
  void Bake();
  void BakeColumn(int i, int start, int length);
  void Draw();
  void DrawColumn(int column, int halfHeight);

  std::vector<int> drawnHeights_;  ///< Half-height of each column as drawn; -1 for none.
  engine::Color drawnRipple_;
  engine::Color drawnBackground_;
};

}  // namespace game
