/*
 * Combines the settings of the canvas groups that cover an object. The three static queries share
 * one upward walk and differ only in what they gather: alpha multiplies through all groups
 * reached, while the two flags end the walk at the first false. With no enabled group the results
 * are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Visits the enabled groups from object upward, stopping after one that ignores its parents;
// visit returns false to stop early.
template <class Visit>
void ForEachGroupUpward(const GameObject& object, Visit&& visit) {
  for (Transform* t = object.transform(); t != nullptr; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      // The stop waits until all groups on this object are visited, so their component order does
      // not matter and the ignoring group itself still counts.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::DeclareFields(Fields& f) {
  f.Add("alpha", &CanvasGroup::alpha_)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Add("interactable", &CanvasGroup::interactable_)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroupUpward(object, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the visitor's result, so a false both ends the walk and stays as the
  // answer.
  ForEachGroupUpward(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroupUpward(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
  return allowed;
}

}  // namespace engine
