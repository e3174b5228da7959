/*
 * Turns linear progress into eased progress by pure arithmetic, with no stored state. Evaluate
 * clamps its input, returns the two ends untouched and picks a curve by the enum value. Apart from
 * the bounce, each curved family is written once as an "in" curve, and Out and InOut mirror it
 * into the other two forms. The bounce is written in its "out" form, which InBounce mirrors.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// InOut halves the height of its curve, so the dip has to be deeper beforehand. With kBack, InBack
// falls to about -0.1; with this value (about 2.595) it falls to about -0.2, which InOut halves to
// -0.1 again.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas of equal steepness that meet at height 1 where t is 1/d, 2/d and 2.5/d. The later
// ones are shifted to their own lowest points. For t = 0.5 the second applies: 0.5 - 1.5/2.75 is
// about -0.045, which gives about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The in-out form of an "in" curve: the first half eased in, the second its mirror image.
template <class In>
float InOut(float t, In in) {
  // With a quadratic curve, 0.25 gives 0.125 and 0.75 gives 0.875. The halves join at 0.5 because
  // in(1) is 1.
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InPower(float t, int power) {
  float v = 1.0f;
  for (int i = 0; i < power; ++i) v *= t;
  return v;
}

// The power alone would give 2^-10, about 0.001, at 0, so the start is set to exactly 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// The fmax keeps a rounding error from passing a negative number to sqrt, which would return NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // A sine of period 0.3 under a growing exponential. The offset 1.075 puts a crest at t = 1,
  // where the value is -sin(-PI/2) = 1.
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * Mathf::PI) / 0.3f);
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The "out" form of an "in" curve: its point mirror.
template <class In>
float Out(float t, In in) {
  return 1.0f - in(1.0f - t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  // The exact ends keep a finished tween exactly on its target whatever the curve.
  if (t == 0.0f || t == 1.0f) return t;
  const auto quad = [](float v) { return InPower(v, 2); };
  const auto cubic = [](float v) { return InPower(v, 3); };
  const auto quart = [](float v) { return InPower(v, 4); };
  const auto quint = [](float v) { return InPower(v, 5); };
  const auto sine = [](float v) { return 1.0f - std::cos(v * kHalfPi); };
  const auto back = [](float v) { return InBack(v, kBack); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return Out(t, sine);
    case Ease::InOutSine: return InOut(t, sine);
    case Ease::InQuad: return quad(t);
    case Ease::OutQuad: return Out(t, quad);
    case Ease::InOutQuad: return InOut(t, quad);
    case Ease::InCubic: return cubic(t);
    case Ease::OutCubic: return Out(t, cubic);
    case Ease::InOutCubic: return InOut(t, cubic);
    case Ease::InQuart: return quart(t);
    case Ease::OutQuart: return Out(t, quart);
    case Ease::InOutQuart: return InOut(t, quart);
    case Ease::InQuint: return quint(t);
    case Ease::OutQuint: return Out(t, quint);
    case Ease::InOutQuint: return InOut(t, quint);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out(t, InExpo);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(t, InCirc);
    case Ease::InOutCirc: return InOut(t, InCirc);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return Out(t, back);
    case Ease::InOutBack: return InOut(t, [](float v) { return InBack(v, kBackInOut); });
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(t, InElastic);
    case Ease::InOutElastic: return InOut(t, InElastic);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
  }
  // Reached only by a value that is none of the enumerators; such a tween moves linearly.
  return t;
}

}  // namespace engine
