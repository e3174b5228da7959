/*
 * Announces a new exhibit and plays a pooled effect when its creation state begins.
 */
#include "game/awards/AwardCreat.h"

#include "game/ui/PoolManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

engine::Delegate<void(const std::string& name, engine::Transform* target)> AwardCreat::OnCreateNewHUD;

void AwardCreat::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  engine::Transform* exhibit = animator.transform();
  if (OnCreateNewHUD) OnCreateNewHUD.Raise(animator.gameObject()->name(), exhibit);
  engine::GameObject* effect = PoolManager::Instance()->CreatePool(EffectName, PoolType::Effect, nullptr);
  // The marker has been asked for by now, so a missing effect costs only the light.
  if (effect == nullptr) return;
  effect->transform()->SetPosition(exhibit->position());
  PoolManager::Instance()->TimingRecycleObj(EffectSeconds, effect, true);
}

}  // namespace game
