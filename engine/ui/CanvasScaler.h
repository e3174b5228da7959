#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Scales a canvas to the screen: either a constant factor, or so that a reference resolution
/// fits the screen, matching the width, the height or a blend of both (in log space, so that a
/// screen twice as wide and half as high as the reference scales by 1 at a 0.5 blend).
class CanvasScaler : public Component {
 public:
  /// How the scale is chosen.
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  /// How ScaleWithScreenSize fits the reference resolution.
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  static void DeclareFields(Fields& f);

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  /// The resolution the layout was designed for.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution) { referenceResolution_ = resolution; }
  MatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(MatchMode mode) { screenMatchMode_ = mode; }
  /// 0 matches the width, 1 the height, between blends them.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);
  /// The factor used in ConstantPixelSize mode.
  float constantScaleFactor() const { return scaleFactor_; }
  void SetConstantScaleFactor(float factor) { scaleFactor_ = factor; }

  /// Screen pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080.0f, 1920.0f};
  MatchMode screenMatchMode_ = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
  // The last blend of the width and height ratios, asked for several times a frame.
  struct Blend {
    float byWidth = 0.0f, byHeight = 0.0f, match = 0.0f, scale = 0.0f;
    bool known = false;
  };
  mutable Blend lastBlend_;
};

}  // namespace engine
