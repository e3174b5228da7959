/*
 * Draws meshes with the shader variant that fits their lighting, texture and number of point
 * lights, and leaves out uniforms a variant already holds. Begin has to come first: it stores the
 * view, keeps a pointer to the lighting and advances run_, which makes the values held by every
 * variant stale at once. Each draw then fetches the GPU mesh, lets Use choose and prepare the
 * program, and sets its own uniforms. A bit mask of point lights runs through it all: its bit
 * count helps choose the variant, and its bits index lighting.points.
 */
#include "engine/render/GlMeshDrawer.h"

#include "engine/render/GlResourceCache.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Texture2D.h"

#include <bit>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// The point lights of the frame whose reach touches a world box, one bit each: the others add
// nothing to its pixels, and a shader without them is cheaper.
unsigned PointLightsReaching(const FrameLighting& lighting, const Vector3& center, const Vector3& extents) {
  unsigned reaching = 0;
  for (std::size_t i = 0; i < lighting.points.size(); ++i) {
    const PointLightData& light = lighting.points[i];
    const Vector3 offset = light.position - center;
    // Per axis, how far the light lies beyond the box, or 0 within its span. An offset of 5 with
    // half-size 2 leaves 3, so a range of 4 reaches the box (9 < 16) and a range of 3 does not.
    const Vector3 outside(std::fmax(std::fabs(offset.x) - extents.x, 0.0f),
                          std::fmax(std::fabs(offset.y) - extents.y, 0.0f),
                          std::fmax(std::fabs(offset.z) - extents.z, 0.0f));
    if (outside.sqrMagnitude() < light.range * light.range) reaching |= 1u << i;
  }
  return reaching;
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
  Matrix4x4 inverse;
  // A model scaled to zero on an axis has no inverse; the identity gives such a mesh usable
  // normals.
  if (!model.TryInverse(inverse)) inverse = Matrix4x4::identity();
  // The inverse transpose keeps normals perpendicular under non-uniform scale.
  for (int col = 0; col < 3; ++col) {
    // out is column by column, so reading inverse with row and column swapped does the transpose.
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = inverse(col, row);
  }
}

void SetRgb(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void SetVector(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

GlMeshDrawer::GlMeshDrawer(GlShaders& shaders, GlResourceCache& cache) : shaders_(shaders), cache_(cache) {}

void GlMeshDrawer::Begin(const FrameLighting& lighting, const Vector3& eye, const Matrix4x4& viewProjection) {
  lighting_ = &lighting;
  eye_ = eye;
  viewProjection_ = viewProjection;
  // Runs count from 1 while held_ starts at 0, so a variant's first use sets its uniforms.
  ++run_;
  inUse_ = nullptr;
}

void GlMeshDrawer::Draw(const MeshItem& item) {
  const unsigned lights = PointLightsReaching(*lighting_, item.center, item.extents);
  Draw(*item.mesh, item.model, item.color, item.lit, item.texture.get(), lights);
}

void GlMeshDrawer::Draw(const Mesh& mesh, const Matrix4x4& model, const Color& color, bool lit,
                        const Texture2D* texture, unsigned lights) {
  const GlMesh& gpu = cache_.MeshFor(mesh);
  if (gpu.indexCount == 0) return;
  const bool textured = texture != nullptr && texture->width() > 0 && texture->height() > 0;
  // Unlit draws pass no lights, whatever the caller gave, so they do not split into variants by
  // light count.
  const GlMeshShader& shader = Use(lit, textured, lit ? lights : 0);
  glUniformMatrix4fv(shader.model, 1, GL_FALSE, model.m);
  glUniform4f(shader.color, color.r, color.g, color.b, color.a);
  if (lit) {
    float normal[9];
    NormalMatrix(model, normal);
    glUniformMatrix3fv(shader.normal, 1, GL_FALSE, normal);
  }
  if (textured) cache_.BindTexture(texture);
  gpu.vertices.DrawTriangles(gpu.indexCount);
}

const GlMeshShader& GlMeshDrawer::Use(bool lit, bool textured, unsigned lights) {
  const auto count = static_cast<std::size_t>(std::popcount(lights));
  const std::size_t kind = GlShaders::MeshKind(lit, textured, count);
  const GlMeshShader& shader = shaders_.Mesh(kind);
  // Has to precede the uniform calls below, which write to the program in use.
  if (&shader != inUse_) glUseProgram(shader.program);
  inUse_ = &shader;
  Held& held = held_[kind];
  // Comes before the point light check because it clears held.pointLights: an equal mask from an
  // earlier run may stand for lights that have since moved.
  if (held.run != run_) SetRunUniforms(shader, held);
  if (count > 0 && held.pointLights != lights) SetPointLights(shader, held, lights);
  return shader;
}

void GlMeshDrawer::SetRunUniforms(const GlMeshShader& shader, Held& held) const {
  held.run = run_;
  held.pointLights = 0;
  glUniformMatrix4fv(shader.viewProjection, 1, GL_FALSE, viewProjection_.m);
  SetVector(shader.eye, eye_);
  SetVector(shader.toSun, lighting_->toSun);
  // Black light stands for a missing sun, which saves a separate shader variant.
  SetRgb(shader.sunColor, lighting_->hasSun ? lighting_->sunColor : Color::black());
  SetRgb(shader.ambient, lighting_->ambient);
}

void GlMeshDrawer::SetPointLights(const GlMeshShader& shader, Held& held, unsigned lights) const {
  held.pointLights = lights;
  float places[FrameLighting::kMaxPointLights * 4] = {};
  float colors[FrameLighting::kMaxPointLights * 3] = {};
  GLint count = 0;
  for (std::size_t i = 0; i < lighting_->points.size(); ++i) {
    // Chosen lights are packed to the front: mask 101 in binary puts points[0] in slot 0 and
    // points[2] in slot 1, with count 2.
    if ((lights & (1u << i)) == 0) continue;
    const PointLightData& light = lighting_->points[i];
    float* place = places + count * 4;
    float* color = colors + count * 3;
    place[0] = light.position.x;
    place[1] = light.position.y;
    place[2] = light.position.z;
    // A range of 0 or less becomes 0.001, giving 1000 instead of a division by zero.
    place[3] = 1.0f / (light.range > 0 ? light.range : 1e-3f);  // the shader multiplies by it
    color[0] = light.color.r;
    color[1] = light.color.g;
    color[2] = light.color.b;
    ++count;
  }
  glUniform4fv(shader.pointPlaces, count, places);
  glUniform3fv(shader.pointColors, count, colors);
}

}  // namespace engine
