/*
 * Bakes the opaque mesh renderers at and below one object into one new mesh for each distinct
 * look: texture, lit flag and layer. Combine gathers the candidates, expresses each in the
 * combiner's space, groups them by look, copies their geometry and disables them, then hangs the
 * results on new child objects. The renderers it makes are remembered in combined_, so a later
 * call folds only sources that are new or enabled again, and adds further meshes beside the
 * earlier ones.
 */
#include "engine/scene/MeshCombiner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace engine {
namespace {

// A renderer to fold, placed relative to the combiner.
struct Part {
  MeshRenderer* renderer;
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 place;
  float volume;
};

// The renderers of one look and the mesh they make.
struct Merge {
  std::shared_ptr<Texture2D> texture;
  bool lit;
  int layer;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
};

// Serves only to order parts by size, so a constant factor would not matter. The determinant
// brings in the placement's scale, its absolute value keeps mirrored parts positive, and a flat
// mesh gives 0.
float Volume(const Mesh& mesh, const Matrix4x4& place) {
  const Vector3 e = mesh.bounds().extents;
  return std::fabs(place.determinant()) * e.x * e.y * e.z;
}

// Normals follow the inverse transpose, so that they stay perpendicular under uneven scale.
Vector3 PlaceNormal(const Matrix4x4& inverse, const Vector3& n) {
  // Summing down the inverse's columns applies its transpose. With x scaled by 2, the normal
  // direction (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the stretched surface
  // direction (2, -1, 0).
  const Vector3 placed(inverse(0, 0) * n.x + inverse(1, 0) * n.y + inverse(2, 0) * n.z,
                       inverse(0, 1) * n.x + inverse(1, 1) * n.y + inverse(2, 1) * n.z,
                       inverse(0, 2) * n.x + inverse(1, 2) * n.y + inverse(2, 2) * n.z);
  return placed.normalized();
}

void Append(const Part& part, Merge& merge) {
  const Mesh& mesh = *part.mesh;
  // Taken before any vertex is added, this shifts the part's indices past those already merged:
  // after a part of 4 vertices, the next part's index 2 becomes 6.
  const auto base = static_cast<std::uint32_t>(merge.vertices.size());
  Matrix4x4 inverse;
  // A placement flattened to zero scale on an axis has no inverse; its normals then keep the
  // mesh's own directions.
  if (!part.place.TryInverse(inverse)) inverse = Matrix4x4::identity();
  const Color tint = part.renderer->color();
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    merge.vertices.push_back(part.place.MultiplyPoint3x4(mesh.vertices()[i]));
    // Normals and uvs are read by vertex index without a check, which relies on Combine having
    // passed the mesh through IsValid.
    merge.normals.push_back(PlaceNormal(inverse, mesh.normals()[i]));
    merge.uv.push_back(mesh.uv()[i]);
    // The renderer's colour is baked into the vertices, so parts of different colours can share
    // one merge.
    merge.colors.push_back(mesh.colors().empty() ? tint : tint * mesh.colors()[i]);
  }
  // A mirroring placement turns the triangles over: their corners swap to keep the front in front.
  const bool mirrored = part.place.determinant() < 0;
  const std::vector<std::uint32_t>& indices = mesh.indices();
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    merge.indices.push_back(base + indices[t]);
    merge.indices.push_back(base + indices[mirrored ? t + 2 : t + 1]);
    merge.indices.push_back(base + indices[mirrored ? t + 1 : t + 2]);
  }
}

// Sizes each merge's lists for its parts up front: the meshes keep them as they are, so growing
// them part by part would leave up to half of each list unused for as long as the mesh lives.
void Reserve(const std::vector<Part>& parts, const std::vector<std::size_t>& mergeOf, std::vector<Merge>& merges) {
  std::vector<std::size_t> vertices(merges.size(), 0);
  std::vector<std::size_t> indices(merges.size(), 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    vertices[mergeOf[i]] += parts[i].mesh->vertices().size();
    // Counts whole triangles only, matching the loop in Append.
    indices[mergeOf[i]] += parts[i].mesh->indices().size() / 3 * 3;
  }
  for (std::size_t m = 0; m < merges.size(); ++m) {
    merges[m].vertices.reserve(vertices[m]);
    merges[m].normals.reserve(vertices[m]);
    merges[m].uv.reserve(vertices[m]);
    merges[m].colors.reserve(vertices[m]);
    merges[m].indices.reserve(indices[m]);
  }
}

}  // namespace

void MeshCombiner::Start() { Combine(); }

std::vector<MeshRenderer*> MeshCombiner::Foldable() const {
  std::vector<MeshRenderer*> found;
  transform()->VisitSubtree([&](Transform* t) {
    const GameObject& go = *t->gameObject();
    if (!go.activeInHierarchy()) return false;
    // Another combiner's object is left to that combiner. The first test is needed because this
    // object carries a MeshCombiner too.
    if (t != transform() && go.GetComponent<MeshCombiner>() != nullptr) return false;
    for (MeshRenderer* renderer : go.GetComponents<MeshRenderer>()) found.push_back(renderer);
    return true;
  });
  return found;
}

void MeshCombiner::Combine() {
  std::unordered_set<const MeshRenderer*> made;
  // Earlier results sit below this transform and would otherwise be found and folded again.
  for (const Ref<MeshRenderer>& renderer : combined_) made.insert(renderer.get());
  const Matrix4x4 toCombiner = transform()->worldToLocalMatrix();
  std::vector<Part> parts;
  for (MeshRenderer* renderer : Foldable()) {
    if (made.contains(renderer) || !renderer->isActiveAndEnabled() || renderer->transparent()) continue;
    std::shared_ptr<const Mesh> mesh = renderer->mesh();
    if (!mesh || mesh->indices().empty() || !mesh->IsValid()) continue;
    // Applied right to left: mesh to world, then world to combiner. With no rotation or scale, a
    // combiner at x = 10 and a renderer at x = 13 put the vertices at x + 3.
    const Matrix4x4 place = toCombiner * renderer->transform()->localToWorldMatrix();
    parts.push_back({renderer, mesh, place, Volume(*mesh, place)});
  }
  // Smaller parts come first in the merged index lists; equal volumes keep the order in which they
  // were found.
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.volume < b.volume; });

  std::vector<Merge> merges;
  std::vector<std::size_t> mergeOf;
  for (const Part& part : parts) {
    const std::shared_ptr<Texture2D>& texture = part.renderer->texture();
    const bool lit = part.renderer->lit();
    const int layer = part.renderer->gameObject()->layer();
    auto merge = std::find_if(merges.begin(), merges.end(), [&](const Merge& m) {
      // Textures are compared by pointer, so two separate texture objects stay apart even with
      // equal pictures.
      return m.texture == texture && m.lit == lit && m.layer == layer;
    });
    // Inserting can move the list's storage, so the iterator is taken anew and only its index is
    // kept.
    if (merge == merges.end()) merge = merges.insert(merges.end(), Merge{texture, lit, layer, {}, {}, {}, {}, {}});
    mergeOf.push_back(static_cast<std::size_t>(merge - merges.begin()));
  }
  // Needs the finished grouping, since it totals the sizes over all parts of each merge.
  Reserve(parts, mergeOf, merges);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Append(parts[i], merges[mergeOf[i]]);
    // Once copied, the source must stop drawing or its geometry would appear twice; being disabled
    // also keeps it out of the next Combine.
    parts[i].renderer->SetEnabled(false);
  }

  for (Merge& merge : merges) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(merge.vertices));
    mesh->SetNormals(std::move(merge.normals));
    mesh->SetUv(std::move(merge.uv));
    mesh->SetColors(std::move(merge.colors));
    mesh->SetIndices(std::move(merge.indices));
    // Parented to the combiner because the vertices are in the combiner's space.
    GameObject* holder = GameObject::Create("Combined", transform());
    holder->SetLayer(merge.layer);
    auto* renderer = holder->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetTexture(merge.texture);
    renderer->SetLit(merge.lit);
    combined_.emplace_back(renderer);
  }
}

}  // namespace engine
