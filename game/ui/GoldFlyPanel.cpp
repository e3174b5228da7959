/*
 * Sends coins to the balance icon and, unless b_LargeNumber is set, pays GoldCount into the
 * archive in small steps. StartPoint, GoldCount and b_LargeNumber must be set before Start reads
 * them. counted_ is what has been paid and toCount_ what is owed, and OnDestroy settles the
 * difference.
 */
#include "game/ui/GoldFlyPanel.h"

#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/ui/CurrencyBallance.h"
#include "game/ui/TimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/tween/Ease.h"

namespace game {

void GoldFlyPanel::DeclareFields(engine::Fields& f) {
  f.Add("StartPoint", &GoldFlyPanel::StartPoint)
      .Add("GoldCount", &GoldFlyPanel::GoldCount)
      .Add("b_LargeNumber", &GoldFlyPanel::b_LargeNumber)
      .Add("goldParticleGo", &GoldFlyPanel::goldParticleGo);
}

void GoldFlyPanel::SuperOnAwake() {
  if (engine::Transform* child = transform()->Find("goldParticle")) {
    goldParticleGo = child->gameObject()->GetComponent<ParticleSystemTarget>();
  }
}

void GoldFlyPanel::SuperOnStart() {
  // The timer may outlast a panel destroyed early, so it holds a Ref and tests it.
  engine::Ref<engine::GameObject> self(gameObject());
  TimerManager::Instance()->DoTime(LifeTime, [self] {
    if (self) engine::Object::Destroy(self.get());
  });
  CurrencyBallance* balance = CurrencyBallance::Instance();
  if (balance != nullptr && balance->sp_Icon) {
    SampleSound2D::PlayEffect("gold_N");
    if (goldParticleGo) goldParticleGo->Play(StartPoint, balance->sp_Icon->transform(), GoldCount);
  }
  if (!b_LargeNumber) CountGold();
}

void GoldFlyPanel::OnDestroy() {
  // Counting stops first, so the remainder is paid once: with 4 of 10 counted, 6 are added here.
  // If CountGold never ran, both counters are 0 and nothing is paid.
  countTween_.Kill();
  // A panel cut short (a scene change) still pays every coin it promised.
  if (counted_ < toCount_ && engine::PlayerPrefs::IsOpen()) GameArchives::AddGold(toCount_ - counted_);
  counted_ = toCount_;
}

void GoldFlyPanel::CountGold() {
  toCount_ = GoldCount;
  countTween_ = engine::Tween::To([this] { return counted_; }, [this](int value) { AddCounted(value); }, GoldCount,
                                  CountDuration)
                    .From(0)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(CountDelay)
                    .SetLink(this);
}

// Pays only the step since the last value: 3, 3, 7, 10 adds 3, nothing, 4 and 3, ten in all.
void GoldFlyPanel::AddCounted(int value) {
  if (value == counted_) return;
  GameArchives::AddGold(value - counted_);
  counted_ = value;
}

}  // namespace game
