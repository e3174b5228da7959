/*
 * Converts colours to and from hex text and between RGB and HSV. The hex writers share ToHex,
 * which clamps and rounds each channel, while the parser fills a local array and assigns the
 * result only once all digits have proved valid. The HSV pair splits the hue circle into six
 * sectors, each with its own order of channels.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

/// The value of a hex digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// A channel as a byte: clamped to 0..1, then rounded.
int ToByte(float channel) { return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

/// Channels as upper-case hex pairs.
std::string ToHex(std::initializer_list<float> channels) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const float channel : channels) {
    const int byte = ToByte(channel);
    // High digit first: 0.5 becomes 127.5, rounds to 128 and is written as "80".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::size_t length = text.size();
  if (length != 3 && length != 4 && length != 6 && length != 8) return false;
  // Short forms have one digit per channel, repeated ("F80" is "FF8800").
  const bool shortForm = length <= 4;
  const std::size_t digitsPerChannel = shortForm ? 1 : 2;
  const std::size_t channelCount = length / digitsPerChannel;
  // Alpha starts at 1 and stays so when the text has only three channels.
  std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < channelCount; ++i) {
    const int high = HexValue(text[i * digitsPerChannel]);
    const int low = shortForm ? high : HexValue(text[i * digitsPerChannel + 1]);
    if (high < 0 || low < 0) return false;
    // Repeating a digit lets short forms reach full range: "F" gives 15 * 16 + 15 = 255, so
    // exactly 1.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string Color::ToHtmlRGBA() const { return ToHex({r, g, b, a}); }

std::string Color::ToHtmlRGB() const { return ToHex({r, g, b}); }

Color Color::HSVToRGB(float h, float s, float v) {
  s = Mathf::Clamp01(s);
  v = Mathf::Clamp01(v);
  // An infinite or NaN hue would make the conversion to int below undefined.
  if (!std::isfinite(h)) h = 0.0f;
  const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  // Repeat may return 1 itself, making sector 6; index 5 with f = 1 then gives the same red as hue
  // 0.
  const int index = std::min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(index);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (index) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float maxChannel = std::max({rgb.r, rgb.g, rgb.b});
  const float minChannel = std::min({rgb.r, rgb.g, rgb.b});
  const float range = maxChannel - minChannel;
  v = maxChannel;
  s = maxChannel > 0.0f ? range / maxChannel : 0.0f;
  // Greys have no hue, and leaving here avoids dividing by a zero range.
  if (range <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (maxChannel == rgb.r) {
    sector = (rgb.g - rgb.b) / range;
  } else if (maxChannel == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / range;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / range;
  }
  // The red sector is negative when blue exceeds green: (1, 0, 0.5) gives -0.5, which wraps to a
  // hue of about 0.917.
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
  // A tiny negative hue can round up to 1 in Repeat; folding it to 0 keeps one value for red.
  if (h >= 1.0f) h = 0.0f;
}

}  // namespace engine
