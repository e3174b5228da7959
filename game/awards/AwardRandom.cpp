#include "game/awards/AwardRandom.h"

#include "game/save/GameArchives.h"
#include "game/ui/TimerManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace game {

float AwardRandom::ShakeDelay(bool boosted) {
  if (boosted) return engine::Random::Range(0.4f, 1.0f);
  return static_cast<float>(engine::Random::Range(2, 4));
}

void AwardRandom::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  an_Award = &animator;
  TimerManager* timers = TimerManager::Instance();
  // One pending shake per animator: the state has one hook on each.
  const TimerManager::TimerId id = animator.id();
  timers->DoKill(id);
  // The timer holds only a weak handle: the hook dies with its animator, the timer may not.
  engine::Ref<engine::Animator> target = an_Award;
  timers
      ->DoTime(ShakeDelay(GameArchives::IsRemainingTimeing(BoostAction)),
               [target] {
                 if (target) target->SetTrigger(ShakeTrigger);
               })
      ->SetId(id);
}

}  // namespace game
