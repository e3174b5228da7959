/*
 * Animates a line as a strip of noise samples. Start fills the points and keeps the height set at
 * that moment as the resting height, so it has to run before SetStrengh. Update shifts the samples
 * along at intervals, hands the points to the renderer and eases the height back.
 */
#include "game/locks/ShowLineEffect.h"

#include "game/locks/PerlinNoise.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/LineRenderer.h"

#include <algorithm>

namespace game {

void ShowLineEffect::DeclareFields(engine::Fields& f) {
  f.Add("PointCount", &ShowLineEffect::PointCount);
  f.Add("length", &ShowLineEffect::length);
  f.Add("line", &ShowLineEffect::line);
  f.Add("rate", &ShowLineEffect::rate);
  f.Add("moveSpeed", &ShowLineEffect::moveSpeed);
  f.Add("strengh", &ShowLineEffect::strengh);
  f.Add("updateTime", &ShowLineEffect::updateTime);
}

void ShowLineEffect::Start() {
  m_strengh = strengh;
  if (!line) line = GetComponent<engine::LineRenderer>();
  const int count = std::max(PointCount, 0);
  points.assign(static_cast<std::size_t>(count), engine::Vector3{});
  // With 5 points, x is 0, 0.25, 0.5, 0.75 and 1.
  for (int i = 0; i < count; ++i) {
    // A single point sits at the start; the others spread over 0..1.
    const float a = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    points[static_cast<std::size_t>(i)] = engine::Vector3{a, WaveHeight(a * rate), 0.0f};
  }
  if (engine::LineRenderer* renderer = line.get()) renderer->SetPositions(points);
}

void ShowLineEffect::Update() {
  m_updatetime += engine::Time::deltaTime();
  if (m_updatetime > updateTime && !points.empty()) {
    // Heights move one point toward the start while x stays put; a fresh sample then fills the
    // end.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) points[i].y = points[i + 1].y;
    points.back().y = WaveHeight(engine::Time::time() * rate);
    m_updatetime = 0.0f;
  }
  if (engine::LineRenderer* renderer = line.get()) renderer->SetPositions(points);
  // With time at 0 and a 0.02 s frame, this covers 4% of the remaining gap, so the return slows as
  // it nears the target.
  strengh = engine::Mathf::Lerp(strengh, m_strengh, time + 2.0f * engine::Time::deltaTime());
}

void ShowLineEffect::SetStrengh(float s) {
  time = 0.0f;
  strengh = s;
}

float ShowLineEffect::WaveHeight(float x) const { return (PerlinNoise::Noise(x, 0.0f) - 0.5f) * strengh; }

}  // namespace game
