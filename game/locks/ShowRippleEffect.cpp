/*
 * Keeps one half-height per texture column in Pixels and paints it as a band around the middle
 * row. SetStrengh picks an amplitude, chooses random burst positions and bakes into Pixels; Update
 * then pulls the columns toward 1 and repaints what changed. Prepare creates the texture and sizes
 * Pixels; Start and SetStrengh both call it, as either may come first. Baking leaves untouched
 * columns as they are, so an older trace goes on flattening beside a new one.
 */
#include "game/locks/ShowRippleEffect.h"

#include "game/locks/PerlinNoise.h"
#include "game/platform/KivApplication.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {
namespace {

/// Columns of each burst.
constexpr int kBurstLength = 55;
/// Columns of the ramps into and out of a burst.
constexpr int kRampColumns = 10;

}  // namespace

void ShowRippleEffect::DeclareFields(engine::Fields& f) {
  f.Add("Amplitude", &ShowRippleEffect::Amplitude);
  f.Add("rate", &ShowRippleEffect::rate);
  f.Add("time", &ShowRippleEffect::time);
  f.Add("v3_RippleImpact", &ShowRippleEffect::v3_RippleImpact);
  f.Add("color_Ripple", &ShowRippleEffect::color_Ripple);
  f.Add("color_Backgroud", &ShowRippleEffect::color_Backgroud);
  f.Add("rawImage", &ShowRippleEffect::rawImage);
  f.Add("width", &ShowRippleEffect::width);
  f.Add("height", &ShowRippleEffect::height);
}

void ShowRippleEffect::Start() { Prepare(); }

void ShowRippleEffect::Prepare() {
  // The first call does all the work; a later one must not replace the texture or wipe the running
  // trace.
  if (texture) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    const engine::Rect size = rect->rect();
    width = static_cast<int>(size.width);
    height = static_cast<int>(size.height);
  }
  // A texture needs at least one pixel each way.
  width = std::max(width, 1);
  height = std::max(height, 1);
  Pixels.assign(static_cast<std::size_t>(width), 0.0f);
  m_Amplitude = Amplitude;
  texture = std::make_shared<engine::Texture2D>(width, height);
  if (!rawImage) rawImage = GetComponent<engine::RawImage>();
  if (engine::RawImage* image = rawImage.get()) image->SetTexture(texture);
}

void ShowRippleEffect::SetStrengh(RippleImpactType type) {
  Prepare();
  const int third = width / 3;
  switch (type) {
    case RippleImpactType::Light: Amplitude = v3_RippleImpact.x; break;
    case RippleImpactType::Medium: Amplitude = v3_RippleImpact.y; break;
    case RippleImpactType::Heavy: Amplitude = v3_RippleImpact.z; break;
  }
  // With width 400, third is 133: the first start is drawn from 10 up, the second from 133 and the
  // last from 266 to no later than 344, so its 55 columns end inside the texture.
  randomA = engine::Random::Range(10, third);
  randomB = engine::Random::Range(third, 2 * third);
  randomC = engine::Random::Range(2 * third, 3 * third - kBurstLength);
  lengthA = lengthB = lengthC = kBurstLength;
  Bake();
}

void ShowRippleEffect::Bake() {
  Pixels.resize(static_cast<std::size_t>(std::max(width, 0)), 0.0f);
  int start = 0;
  int length = 0;
  int burst = 0;
  for (int i = 0; i < width; ++i) {
    if (burst == 0 && i < randomA) {
      start = randomA, length = lengthA, burst = 1;
    } else if (burst == 1 && i >= randomA + lengthA && i < randomB) {
      start = randomB, length = lengthB, burst = 2;
    } else if (burst == 2 && i >= randomB + lengthB) {
      start = randomC, length = lengthC, burst = 3;
    }
    if (i >= start && i < start + length) BakeColumn(i, start, length);
  }
}

void ShowRippleEffect::BakeColumn(int i, int start, int length) {
  // The divisor is -1 at the burst's first column and 0 at its second, which gets height 0 instead
  // of a division by zero. From there it grows, so the noise is sampled in ever smaller steps:
  // with start 100 and rate 1, column 102 samples at 102, column 103 at 51.5 and column 154 at
  // about 2.9.
  const int divisor = i - start - 1;
  const float v = divisor == 0 ? 0.0f
                               : PerlinNoise::Noise(static_cast<float>(i) * rate / static_cast<float>(divisor), 0.0f) *
                                     Amplitude * engine::Random::Range(1.0f, 1.3f);
  // Ramps can run past the texture: a burst of 55 columns from 343 ramps out over 398 to 407, and
  // with width 400 those from 400 on are dropped.
  const auto set = [this](int column, float value) {
    if (column >= 0 && column < width) Pixels[static_cast<std::size_t>(column)] = value;
  };
  set(i, v);
  // Ramps up over columns start - 9 to start, scaled from 0.1 to 1.0, which also overwrites the
  // first column with a randomly lowered value.
  if (i == start && i > 0) {
    for (int g = kRampColumns; g >= 1; --g) {
      set(start - kRampColumns + g, v * static_cast<float>(g) / 10.0f * engine::Random::Range(0.3f, 1.0f));
    }
  }
  // Ramps down from 0.9 to 0 over the ten columns after the burst, based on the height of its last
  // column.
  if (i == start + length - 1) {
    for (int g = kRampColumns - 1; g >= 0; --g) {
      set(start + length + kRampColumns - 1 - g, v * static_cast<float>(g) / 10.0f * engine::Random::Range(0.3f, 1.0f));
    }
  }
}

void ShowRippleEffect::Update() {
  if (KivApplication::s_DevMode) {
    if (engine::Input::GetKeyDown("q")) SetStrengh(RippleImpactType::Heavy);
    if (engine::Input::GetKeyDown("w")) SetStrengh(RippleImpactType::Medium);
    if (engine::Input::GetKeyDown("e")) SetStrengh(RippleImpactType::Light);
  }
  Draw();
}

// The trace relaxes toward one pixel for ever, but what shows is each column's whole height:
// only the columns whose height changed are drawn again, and the texture is uploaded only then.
void ShowRippleEffect::Draw() {
  if (!texture) return;
  const bool repaint = drawnRipple_ != color_Ripple || drawnBackground_ != color_Backgroud ||
                       drawnHeights_.size() != static_cast<std::size_t>(width);
  if (repaint) {
    drawnRipple_ = color_Ripple;
    drawnBackground_ = color_Backgroud;
    drawnHeights_.assign(static_cast<std::size_t>(width), -1);
  }
  // Capped at 1 so that a long frame lands on the target height instead of overshooting it.
  const float relax = std::min(1.0f, 2.0f * time * engine::Time::deltaTime());
  const int columns = std::min(width, static_cast<int>(Pixels.size()));
  bool changed = false;
  for (int i = 0; i < width; ++i) {
    int h = 0;
    if (i < columns) {
      float& column = Pixels[static_cast<std::size_t>(i)];
      column += (1.0f - column) * relax;
      // Truncation decides when a column is redrawn: 5.0 relaxed by 0.04 gives 4.84, so the
      // half-height drops to 4 and the band to 9 rows.
      h = static_cast<int>(column);
    } else {
      h = -1;  // no trace there: background only
    }
    int& drawn = drawnHeights_[static_cast<std::size_t>(i)];
    // After a reset the stored -1 equals the mark of a column without a trace, so repaint has to
    // force that column to be drawn.
    if (!repaint && drawn == h) continue;
    drawn = h;
    DrawColumn(i, h);
    changed = true;
  }
  if (changed) texture->Apply();
}

void ShowRippleEffect::DrawColumn(int column, int halfHeight) {
  const int mid = static_cast<int>(static_cast<float>(height) * 0.5f);
  for (int y = 0; y < height; ++y) {
    const bool trace = y >= mid - halfHeight && y <= mid + halfHeight;
    texture->SetPixel(column, y, trace ? color_Ripple : color_Backgroud);
  }
}

}  // namespace game
