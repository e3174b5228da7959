/*
 * Stores the points of a line and hands them out in world space. Points stay in whichever space
 * useWorldSpace_ names, and are converted only when WorldPositions is called, so switching the
 * flag reinterprets the stored numbers without changing them.
 */
#include "engine/scene/LineRenderer.h"

#include "engine/core/Transform.h"
// The texture type is the render module's; only its declaration (no GL) is used here.
#include "engine/scene/Texture2D.h"

namespace engine {

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::DeclareFields(Fields& f) {
  f.Add("positions", &LineRenderer::positions_)
      .Add("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Add("startWidth", &LineRenderer::startWidth_)
      .Add("endWidth", &LineRenderer::endWidth_)
      .Add("startColor", &LineRenderer::startColor_)
      .Add("endColor", &LineRenderer::endColor_)
      .Add("texture", &LineRenderer::texture_)
      .Add("textureScale", &LineRenderer::textureScale_)
      .Add("textureOffset", &LineRenderer::textureOffset_);
}

// A negative count becomes 0 here, as the cast would otherwise turn -1 into an enormous size.
// Shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(count > 0 ? count : 0)); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  // The index is checked while still signed, before the cast could hide a negative value.
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  std::vector<Vector3> world;
  world.reserve(positions_.size());
  // With an unrotated, unscaled object at (10, 0, 0), the point (1, 0, 0) becomes (11, 0, 0).
  for (const Vector3& p : positions_) world.push_back(toWorld.MultiplyPoint3x4(p));
  return world;
}

void LineRenderer::SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }

}  // namespace engine
