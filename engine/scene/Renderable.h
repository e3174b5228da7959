#pragma once

#include "engine/core/Component.h"
#include "engine/scene/LiveComponents.h"

namespace engine {

/// What a renderable component draws.
enum class RenderableKind { Mesh, Line, Particles };

/// Base of the components that cameras draw (meshes, lines, particles): while running they are
/// on one list, so that the renderer never searches the scene tree.
class Renderable : public Component {
 public:
  ~Renderable() override;

  /// What this component draws.
  virtual RenderableKind kind() const = 0;

  /// Calls see(Renderable*) for every running renderable, in the order they started running.
  template <class See>
  static void ForEach(See&& see) {
    Live().ForEach(see);
  }
  /// Number of running renderables.
  static std::size_t liveCount() { return Live().size(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static LiveComponents<Renderable>& Live();
};

template <>
inline constexpr bool kComponentKind<Renderable> = true;

}  // namespace engine
