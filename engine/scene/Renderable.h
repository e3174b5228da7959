#pragma once

#include "engine/core/Component.h"
#include "engine/scene/LiveComponents.h"

#include <cstdint>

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
  /// A count that grows whenever a renderable starts or stops running or is destroyed: a list
  /// made with ForEach holds the same renderables in the same order while it stays.
  static std::uint32_t runningVersion() { return runningVersion_; }

  /// A count that grows whenever a setter changes what this component draws or how (its mesh,
  /// shape, colour, texture...): what was made from its look stays valid while it holds.
  std::uint32_t revision() const { return revision_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Called by the setters of what the component draws.
  void LookChanged() { ++revision_; }

 private:
  static LiveComponents<Renderable>& Live();

  static inline std::uint32_t runningVersion_ = 0;
  std::uint32_t revision_ = 0;
};

template <>
inline constexpr bool kComponentKind<Renderable> = true;

}  // namespace engine
