#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class GameObject;

/// Controls a UI subtree as a whole: its alpha multiplies the alpha of every graphic below it
/// (and of nested groups), and it can make the subtree ignore pointers or stop its controls
/// from reacting. A group with ignoreParentGroups starts afresh, ignoring the groups above it.
class CanvasGroup : public Component {
 public:
  static void DeclareFields(Fields& f);

  /// The subtree's opacity multiplier, 0..1.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  /// When false, ray casts pass through the subtree's graphics.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  /// When false, controls in the subtree do not react.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// When true, the groups above do not affect this subtree.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  /// The product of the alphas of the enabled groups on object and above it.
  static float EffectiveAlpha(const GameObject& object);
  /// False when some enabled group on object or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  /// False when some enabled group on object or above it does not block ray casts.
  static bool AllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

template <>
inline constexpr bool kComponentKind<CanvasGroup> = true;

}  // namespace engine
