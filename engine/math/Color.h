#pragma once

#include "engine/math/Mathf.h"

#include <string>
#include <string_view>

namespace engine {

/// A linear RGBA colour with float channels in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  /// Opaque black.
  constexpr Color() = default;
  /// A colour from its channels; opaque unless a is given.
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

  /// (1, 1, 1, 1).
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  /// (0, 0, 0, 1).
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  /// (0, 0, 0, 0): fully transparent.
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  /// (1, 0, 0, 1).
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  /// (0, 1, 0, 1).
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  /// (0, 0, 1, 1).
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  /// A warm yellow (1, 0.92, 0.016, 1), softer on white than pure (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  /// (0, 1, 1, 1).
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  /// (1, 0, 1, 1).
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  /// (0.5, 0.5, 0.5, 1).
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  /// The same as gray().
  static constexpr Color grey() { return gray(); }

  /// Interpolates every channel from a to b with t limited to [0, 1].
  static Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Interpolates (or extrapolates) every channel from a to b by any t.
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }

  /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case, '#' optional;
  /// alpha 1 when absent). Returns false and leaves out unchanged for any other text.
  static bool TryParseHtml(std::string_view text, Color& out);
  /// "RRGGBBAA" in upper-case hex, channels clamped to 0..1 and rounded to 0..255.
  std::string ToHtmlRGBA() const;
  /// "RRGGBB" in upper-case hex, channels clamped to 0..1 and rounded to 0..255.
  std::string ToHtmlRGB() const;

  /// The opaque colour of hue, saturation and value, each in 0..1 (hue wraps around).
  static Color HSVToRGB(float h, float s, float v);
  /// Hue, saturation and value (each in 0..1) of a colour's RGB channels; hue 0 for greys.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

  /// True when every channel matches within 1e-5.
  static bool Approximately(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= 1e-5f && std::fabs(a.g - b.g) <= 1e-5f && std::fabs(a.b - b.b) <= 1e-5f &&
           std::fabs(a.a - b.a) <= 1e-5f;
  }
};

/// Channel-wise sum.
constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
/// Channel-wise difference.
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
/// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
/// Every channel, alpha included, scaled by s.
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
/// Every channel, alpha included, scaled by s.
constexpr Color operator*(float s, const Color& c) { return c * s; }
/// Every channel, alpha included, divided by s.
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
/// Exact equality of the channels.
constexpr bool operator==(const Color& x, const Color& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
/// Exact inequality of the channels.
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
