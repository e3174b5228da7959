/*
 * Looks up a controller's parameters, states and clips by name with linear scans. When names
 * repeat, the lowest index wins, and -1 or nullptr means not found. Clip lookup searches the list
 * gathered from the states, so a clip that no state plays cannot be found.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AnimationClip> AnimatorController::FindClip(const std::string& name) const {
  for (const auto& clip : clips()) {
    if (clip->name() == name) return clip;
  }
  return nullptr;
}

// Compares pointers, not names: two different clips that share a name are both kept, in layer
// order, then state order.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::clips() const {
  std::vector<std::shared_ptr<AnimationClip>> found;
  for (const AnimatorLayer& layer : layers_) {
    for (const AnimatorState& state : layer.states) {
      if (state.clip && std::find(found.begin(), found.end(), state.clip) == found.end()) found.push_back(state.clip);
    }
  }
  return found;
}

}  // namespace engine
