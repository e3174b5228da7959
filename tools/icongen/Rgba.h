#pragma once

#include <cstdint>
#include <string_view>

namespace icongen {

/// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  /// Parses "#RRGGBB" or "#RRGGBBAA"; a malformed text is a programming error and aborts.
  static Rgba Hex(std::string_view text);
  /// The same colour with another alpha.
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Colour channels multiplied by factor (darker below 1), alpha kept.
  Rgba Scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
  /// Mixed towards white by t (0 = unchanged, 1 = white), alpha kept.
  Rgba Lightened(float t) const;
};

/// Linear blend of every channel: t = 0 gives a, t = 1 gives b.
Rgba Mix(const Rgba& a, const Rgba& b, float t);

}  // namespace icongen
