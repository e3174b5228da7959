/*
 * Works out how many screen pixels make one canvas unit, either from a constant or from the ratios
 * of screen to reference resolution. The blended result is remembered together with its inputs, so
 * repeated calls skip the logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::DeclareFields(Fields& f) {
  f.AddEnum("uiScaleMode", &CanvasScaler::uiScaleMode_,
            {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
      .Add("referenceResolution", &CanvasScaler::referenceResolution_)
      .AddEnum("screenMatchMode", &CanvasScaler::screenMatchMode_,
               {{"MatchWidthOrHeight", MatchMode::MatchWidthOrHeight},
                {"Expand", MatchMode::Expand},
                {"Shrink", MatchMode::Shrink}})
      .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Add("scaleFactor", &CanvasScaler::scaleFactor_);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = Mathf::Clamp01(match); }

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  // A factor of zero or less becomes 1, since Canvas divides the screen size by the result.
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  // Keeps the ratios below positive, as the divisions and logarithms need.
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f) {
    return 1.0f;
  }
  // With a 1080 x 1920 reference, a 2160 x 1920 screen gives 2 by width and 1 by height: Expand
  // picks 1, so the whole reference fits, and Shrink picks 2.
  const float byWidth = screenWidth / referenceResolution_.x;
  const float byHeight = screenHeight / referenceResolution_.y;
  switch (screenMatchMode_) {
    case MatchMode::Expand:
      return std::min(byWidth, byHeight);
    case MatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case MatchMode::MatchWidthOrHeight:
      break;
  }
  Blend& last = lastBlend_;
  // Comparing the inputs themselves means no setter has to reset the stored blend.
  if (!last.known || last.byWidth != byWidth || last.byHeight != byHeight || last.match != matchWidthOrHeight_) {
    // Ratios 2 and 1 have logarithms 1 and 0; a match of 0.5 gives 0.5, and so a scale of about
    // 1.41.
    const float logScale = Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight_);
    last = {byWidth, byHeight, matchWidthOrHeight_, std::exp2(logScale), true};
  }
  return last.scale;
}

}  // namespace engine
