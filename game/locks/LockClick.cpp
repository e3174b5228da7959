/*
 * Runs a gauge that starts at the map row's MaxTime and loses f_LossValue per second; reaching
 * zero opens the lock. Taps take a separate path: the target raises ED_OnTouchValid, and
 * OnTouchValid adds to the map's count and plays the feedback without changing the gauge. Effect
 * copies are kept and reused, so quick taps can overlap instead of cutting one another off.
 */
#include "game/locks/LockClick.h"

#include "game/sound/SampleSound2D.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ParticleSystem.h"

namespace game {

void LockClick::DeclareFields(engine::Fields& f) {
  LockControl::DeclareFields(f);
  f.Add("f_AddValue", &LockClick::f_AddValue);
  f.Add("f_LossValue", &LockClick::f_LossValue);
  f.Add("f_NowValue", &LockClick::f_NowValue);
  f.Add("f_MaxValue", &LockClick::f_MaxValue);
  f.Add("an_Click", &LockClick::an_Click);
  f.Add("ps_ClickEffect", &LockClick::ps_ClickEffect);
  f.Add("sTouchClick", &LockClick::sTouchClick);
}

void LockClick::StartLock() {
  // Without a map row the gauge keeps the values its fields already hold.
  if (temp_Map) {
    f_MaxValue = temp_Map->MaxTime;
    f_NowValue = temp_Map->MaxTime;
  }
  if (TouchClick* target = sTouchClick.get()) target->ED_OnTouchValid.Subscribe(this, &LockClick::OnTouchValid);
}

void LockClick::UpdateLock() {
  // OnUnlock sets this flag in the frame the gauge empties, so the event and sound below happen
  // once.
  if (b_Unlocked) return;
  // With a full gauge of 6 and a loss of 0.6 per second, the lock opens after 10 seconds.
  if (f_NowValue > 0.0f) f_NowValue -= f_LossValue * engine::Time::deltaTime();
  if (f_NowValue <= 0.0f) {
    // The last step can overshoot, for example 0.005 - 0.6 * 0.02 = -0.007; the clamp makes the
    // final report exactly 0.
    f_NowValue = 0.0f;
    ED_OnAchieveGoal.Raise();
    SampleSound2D::PlayEffect("CloseGold");
    OnUnlock();
  }
  // A row without time would divide by zero; its gauge is simply empty.
  const float fraction = f_MaxValue > 0.0f ? f_NowValue / f_MaxValue : 0.0f;
  if (MapControlBase* map = sMapControl.get()) map->OnUpdateProgressBar(fraction);
}

void LockClick::TouchUnLock(bool unlock) {
  if (TouchClick* target = sTouchClick.get()) target->b_RelieveTouch = unlock;
}

void LockClick::OnTouchValid() {
  if (MapControlBase* map = sMapControl.get()) map->i_ClickCount += 1;
  SampleSound2D::PlayEffect("TouchGold");
  TapticImpact(TapticImpactType::Heavy);
  if (engine::Animator* animator = an_Click.get()) animator->SetTrigger("t_click");
  if (engine::ParticleSystem* effect = InstantiateEffect()) effect->Play();
}

engine::ParticleSystem* LockClick::InstantiateEffect() {
  if (!ps_ClickEffect) return nullptr;
  // The list grows only when no listed copy is idle, so its size follows the largest number of
  // overlapping effects.
  for (const auto& copy : lis_ClickEffect) {
    if (copy && !copy->isPlaying()) return copy.get();
  }
  return CopyEffect();
}

engine::ParticleSystem* LockClick::CopyEffect() {
  engine::ParticleSystem* model = ps_ClickEffect.get();
  engine::Transform* modelTransform = model->transform();
  engine::GameObject* copyObject = engine::Object::Instantiate(*model->gameObject(), modelTransform->parent());
  copyObject->transform()->SetPosition(modelTransform->position());
  auto* copy = copyObject->GetComponent<engine::ParticleSystem>();
  if (copy == nullptr) {
    engine::Log::Error("LockClick \"{}\": the copy of the tap effect has no particle system", gameObject()->name());
    // Without this, a failed copy would stay in the scene, one more for every tap.
    engine::Object::Destroy(copyObject);
    return nullptr;
  }
  copy->Stop(true);
  lis_ClickEffect.emplace_back(copy);
  return copy;
}

}  // namespace game
