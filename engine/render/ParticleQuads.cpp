/*
 * Expands each particle into a rotated square of four corners, in the world along the camera's
 * axes or on the screen in pixels. Both paths share the corner tables, so sprites are oriented
 * alike in either. The UI path falls back to a soft dot for systems without a texture.
 */
#include "engine/render/ParticleQuads.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Texture2D.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>

namespace engine {
namespace {

// Entry k belongs to entry k of kCornerSign: lower left, upper left, upper right, lower right.
// Reordering one table alone would twist or flip the sprite.
constexpr Vector2 kCornerUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr float kCornerSign[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

std::shared_ptr<Texture2D> MakeSoftDot() {
  constexpr int kSize = 64;
  auto texture = std::make_shared<Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Samples at texel centres, mapping 0..63 to about -0.984..0.984, so the dot is symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      // The distance reaches about 1.39 in the corner texels, so the fade relies on SmoothStep
      // holding its end value beyond 1.
      const float fade = Mathf::SmoothStep(1.0f, 0.0f, std::sqrt(dx * dx + dy * dy));
      texture->SetPixel(x, y, Color(1, 1, 1, fade));
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace

const std::shared_ptr<Texture2D>& ParticleQuads::DefaultSprite() {
  // Built on the first call and shared by later ones.
  static const std::shared_ptr<Texture2D> dot = MakeSoftDot();
  return dot;
}

void ParticleQuads::AppendBillboards(const ParticleSprite* sprites, std::uint32_t count, const Vector3& right,
                                     const Vector3& up, std::vector<SpriteVertex>& vertices,
                                     std::vector<std::uint32_t>& indices) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const ParticleSprite& s = sprites[i];
    const float angle = s.rotation * Mathf::Deg2Rad;
    const float c = std::cos(angle), sn = std::sin(angle);
    const float half = s.size * 0.5f;
    // The axes turn together and stay perpendicular: at 90 degrees axisX points along up and axisY
    // along -right.
    const Vector3 axisX = (right * c + up * sn) * half;
    const Vector3 axisY = (up * c - right * sn) * half;
    // Taken before the corners are pushed, so quads can follow vertices already in the list: with
    // 8 present, the indices are 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int k = 0; k < 4; ++k) {
      vertices.push_back({s.position + axisX * kCornerSign[k][0] + axisY * kCornerSign[k][1], kCornerUv[k], s.color});
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  }
}

void ParticleQuads::EmitUi(const ParticleSystem& system, const Matrix4x4& worldToScreen, float alpha, UiDrawList& list,
                           const Rect& clip) {
  const Matrix4x4 toScreen = worldToScreen * system.simulationToWorld();
  // The length of one world x unit in pixels: at 50, a particle of size 0.2 gets a half-size of 5.
  const float pixelsPerUnit = worldToScreen.MultiplyVector(Vector3::right()).magnitude();
  const Texture2D* texture = system.texture() ? system.texture().get() : DefaultSprite().get();
  for (const Particle& p : system.particles()) {
    const Vector3 centre = toScreen.MultiplyPoint3x4(p.position);
    const float angle = p.rotation * Mathf::Deg2Rad;
    const float half = p.size * pixelsPerUnit * 0.5f;
    const Vector2 axisX(std::cos(angle) * half, std::sin(angle) * half);
    // axisX turned a quarter turn counter-clockwise, which saves a second sine and cosine.
    const Vector2 axisY(-axisX.y, axisX.x);
    Vector2 corners[4];
    for (int k = 0; k < 4; ++k) {
      corners[k] = Vector2(centre.x, centre.y) + axisX * kCornerSign[k][0] + axisY * kCornerSign[k][1];
    }
    Color color = p.color;
    color.a *= alpha;
    list.AddQuad(texture, corners, kCornerUv, color, clip);
  }
}

}  // namespace engine
