#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class MeshRenderer;

/// Merges the static scenery under its object into one mesh per look, so that a room of a
/// hundred shapes costs a few draws: when it starts, every running opaque MeshRenderer in its
/// object's tree (its own included) is folded into the mesh of its texture, lighting and layer,
/// its placement baked into the vertices (relative to this object, so the whole may still move)
/// and its colour into the vertex colours. The merged meshes are drawn by renderers on new
/// children of this object and the sources are disabled; their objects, colliders and other
/// components stay. Within a merged mesh the smaller shapes come first, so that the details in
/// front of walls and floors are drawn before them. What moves, changes colour or is shown and
/// hidden after the start must not live under a combiner; transparent meshes are left as they
/// are, because they are drawn sorted. A combiner further down folds its own subtree and the
/// one above leaves it alone, so a figure can merge each part that moves as one (a leg, an arm,
/// a variant of its hair shown or hidden whole). Content writes {"type": "MeshCombiner"}.
class MeshCombiner : public Component {
 public:
  void Start() override;

  /// Merges now (Start does it once); the renderers folded before stay folded.
  void Combine();
  /// The renderers drawing the merged meshes, one per look.
  const std::vector<Ref<MeshRenderer>>& combined() const { return combined_; }

 private:
  // The running renderers of this combiner's tree, but for the subtrees of other combiners.
  std::vector<MeshRenderer*> Foldable() const;

  std::vector<Ref<MeshRenderer>> combined_;
};

}  // namespace engine
