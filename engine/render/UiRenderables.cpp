/*
 * Turns a scene renderable into UI draws, choosing the route by its kind. A mesh enters the list
 * as a 3D item whose matrix leads straight to screen space, while a line is projected to pixels on
 * the CPU, widened into a ribbon and added as flat triangles; particles are left to ParticleQuads.
 * Each route appends to the caller's list, so the order of calls is the drawing order.
 */
#include "engine/render/UiRenderables.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/ParticleQuads.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"

#include <vector>

namespace engine {
namespace {

Color Faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

void AddMesh(const MeshRenderer& renderer, const Matrix4x4& worldToScreen, float alpha, const Rect& clip,
             UiDrawList& list) {
  std::shared_ptr<const Mesh> mesh = renderer.mesh();
  // A mesh left out here also does not use up the depth clear that the list gives to the first
  // mesh of a layer.
  if (!mesh || mesh->indices().empty()) return;
  list.AddMesh(
      {std::move(mesh), worldToScreen * renderer.transform()->localToWorldMatrix(), Faded(renderer.color(), alpha),
       renderer.texture(), renderer.lit(), renderer.transparent(), false, renderer.id()},
      clip);
}

void AddLine(const LineRenderer& line, const Matrix4x4& worldToScreen, float alpha, const Rect& clip,
             UiDrawList& list) {
  if (line.positionCount() < 2) return;
  // World-space points need only the screen mapping; local ones pass through the line's own
  // transform first.
  const Matrix4x4 toScreen =
      line.useWorldSpace() ? worldToScreen : worldToScreen * line.transform()->localToWorldMatrix();
  std::vector<Vector3> points;
  for (const Vector3& p : line.positions()) points.push_back(toScreen.MultiplyPoint3x4(p));
  // Widths are lengths, not points, so they scale by the x axis alone: at 100 pixels per unit a
  // width of 0.05 becomes 5 pixels.
  const float pixelsPerUnit = worldToScreen.MultiplyVector(Vector3::right()).magnitude();
  LineItem item;
  item.count = static_cast<std::uint32_t>(points.size());
  item.startWidth = line.startWidth() * pixelsPerUnit;
  item.endWidth = line.endWidth() * pixelsPerUnit;
  item.startColor = Faded(line.startColor(), alpha);
  item.endColor = Faded(line.endColor(), alpha);
  item.textureScale = line.textureScale();
  item.textureOffset = line.textureOffset();
  // Seen straight along +z, the ribbon lies flat on the screen.
  std::vector<SpriteVertex> strip;
  std::vector<std::uint32_t> indices;
  LineRibbon::Append(item, points.data(), Vector3::zero(), Vector3::forward(), true, strip, indices);
  std::vector<UiVertex> vertices;
  vertices.reserve(strip.size());
  for (const SpriteVertex& v : strip) vertices.push_back({Vector2(v.position.x, v.position.y), v.uv, v.color});
  // The list keeps only the raw texture pointer, so the texture must live until the list has been
  // drawn.
  list.AddTriangles(line.texture().get(), vertices, indices, clip);
}

}  // namespace

void UiRenderables::Add(Renderable& renderable, const Matrix4x4& worldToScreen, float alpha, const Rect& clip,
                        UiDrawList& list) {
  switch (renderable.kind()) {
    case RenderableKind::Mesh:
      AddMesh(static_cast<const MeshRenderer&>(renderable), worldToScreen, alpha, clip, list);
      return;
    case RenderableKind::Line:
      AddLine(static_cast<const LineRenderer&>(renderable), worldToScreen, alpha, clip, list);
      return;
    case RenderableKind::Particles:
      ParticleQuads::EmitUi(static_cast<const ParticleSystem&>(renderable), worldToScreen, alpha, list, clip);
      return;
  }
}

}  // namespace engine
