/*
 * Keeps GPU copies of meshes and textures in two maps, each entry noting the revision it was
 * uploaded from and the frame it was last used in. A lookup stamps the entry with frame_ and
 * uploads again when the revisions differ; EndFrame sweeps out entries whose stamp is too old.
 * frame_ moves only in BeginFrame, so a lookup between frames counts towards the last one begun.
 * Texture work goes through the active unit's binding, which it changes.
 */
#include "engine/render/GlResourceCache.h"

#include "engine/core/Log.h"
#include "engine/scene/Mesh.h"

#include <cstddef>

namespace engine {
namespace {

constexpr std::uint64_t kEvictEveryFrames = 120;
constexpr std::uint64_t kEvictAfterFrames = 600;

// Sets the bound texture's filter and wrap modes; wrap, when given, replaces the texture's own.
void SetSampling(const Texture2D& texture, std::optional<WrapMode> wrap) {
  const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrapping = wrap.value_or(texture.wrapMode) == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so this has to be
  // set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
}

}  // namespace

// Component counts and byte offsets have to stay in step with the fields of GlMeshVertex.
GlMesh::GlMesh()
    : vertices(sizeof(GlMeshVertex), {{3, offsetof(GlMeshVertex, position)},
                                      {3, offsetof(GlMeshVertex, normal)},
                                      {2, offsetof(GlMeshVertex, uv)},
                                      {4, offsetof(GlMeshVertex, color)}}) {}

GlTexture::GlTexture() { glGenTextures(1, &id); }

GlTexture::~GlTexture() { glDeleteTextures(1, &id); }

GlResourceCache::GlResourceCache() {
  const std::uint8_t texel[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlResourceCache::BeginFrame() { ++frame_; }

void GlResourceCache::EndFrame() {
  if (frame_ % kEvictEveryFrames != 0) return;
  // An entry last used in frame 1 is 599 frames old at the sweep of frame 600 and stays; the sweep
  // of frame 720 releases it.
  const auto unused = [this](const auto& entry) { return frame_ - entry.second.lastUsed > kEvictAfterFrames; };
  std::erase_if(meshes_, unused);
  std::erase_if(textures_, unused);
}

const GlMesh& GlResourceCache::MeshFor(const Mesh& mesh) {
  // Builds a GlMesh only when the uid is new. References to entries survive later insertions, so
  // the returned one holds until EndFrame erases it.
  const auto [it, added] = meshes_.try_emplace(mesh.uid());
  GlMesh& gpu = it->second;
  gpu.lastUsed = frame_;
  // A new entry has revision 0, which a mesh might have too, hence the separate check of added.
  if (added || gpu.revision != mesh.revision()) Upload(gpu, mesh);
  return gpu;
}

void GlResourceCache::Upload(GlMesh& gpu, const Mesh& mesh) {
  // Recorded even for an invalid mesh, so the warning comes once per revision and not at each
  // draw.
  gpu.revision = mesh.revision();
  const bool valid = mesh.IsValid();
  if (!valid) Log::Warning("renderer: a mesh's normals, uvs, colours or indices do not match its vertices");
  scratch_.clear();
  // An invalid mesh skips the loop entirely, as its arrays may differ in length and indexing them
  // could run past an end.
  for (std::size_t i = 0; valid && i < mesh.vertices().size(); ++i) {
    const Vector3& p = mesh.vertices()[i];
    const Vector3& n = mesh.normals()[i];
    const Vector2& uv = mesh.uv()[i];
    const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
    scratch_.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}});
  }
  const std::size_t indexCount = valid ? mesh.indices().size() : 0;
  gpu.vertices.Upload(scratch_, mesh.indices().data(), indexCount, GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(indexCount);
}

void GlResourceCache::BindTexture(const Texture2D* texture, std::optional<WrapMode> wrap) {
  // The unit is chosen first because TextureFor itself binds and may upload.
  glActiveTexture(GL_TEXTURE0);
  const GLuint id = TextureFor(texture, wrap);
  // Needed for the white texture, which TextureFor returns without binding.
  glBindTexture(GL_TEXTURE_2D, id);
}

GLuint GlResourceCache::TextureFor(const Texture2D* texture, std::optional<WrapMode> wrap) {
  if (texture == nullptr || texture->width() == 0 || texture->height() == 0) return white_.id;
  GlTexture& gpu = textures_[texture->uid()];
  gpu.lastUsed = frame_;
  // Both the upload and SetSampling act on the bound texture.
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  if (gpu.revision != texture->revision()) Upload(gpu, *texture);
  // The GL holds a current copy, so texels that can be read again need not stay on the CPU.
  texture->ReleaseTexels();
  // Modes are public fields that may change without a new revision; setting them is cheap.
  SetSampling(*texture, wrap);
  return gpu.id;
}

void GlResourceCache::Upload(GlTexture& gpu, const Texture2D& texture) {
  gpu.revision = texture.revision();
  // Rows are tightly packed: an R8 row 5 texels wide is 5 bytes, and GL's default alignment of 4
  // would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool single = texture.format() == TextureFormat::R8;
  // Texture rows are bottom first, as GL expects.
  glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
               single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.rawPixels().data());
  // One channel samples as that value in all four, as the texture reads back.
  const GLint swizzle[4] = {GL_RED, single ? GL_RED : GL_GREEN, single ? GL_RED : GL_BLUE, single ? GL_RED : GL_ALPHA};
  // Set for both formats, so a new upload in the other format does not keep the old mapping.
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

}  // namespace engine
