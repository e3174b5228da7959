#pragma once

#include "game/ui/EffectWidget.h"
#include "game/ui/ParticleSystemTarget.h"

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace game {

/// A burst of gold coins flying from a point to the gold icon of the balance display; it can
/// also count the archive's plain gold counter up by the number of coins. It lives 5 s.
class GoldFlyPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/GoldFlyPanel";
  /// Seconds the panel lives from its start.
  static constexpr float LifeTime = 5.0f;
  /// Seconds before the plain counter starts rising, and seconds it takes.
  static constexpr float CountDelay = 1.0f;
  static constexpr float CountDuration = 1.0f;

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override;
  void SuperOnStart() override;
  void OnDestroy() override;

  /// World position where the coins appear.
  engine::Vector3 StartPoint;
  /// Number of coins.
  int GoldCount = 0;
  /// When false, the panel also adds GoldCount to the plain gold counter.
  bool b_LargeNumber = false;
  /// The mover on the child "goldParticle".
  engine::Ref<ParticleSystemTarget> goldParticleGo;

 private:
  void CountGold();
  void AddCounted(int value);

  engine::Tween countTween_;
  int counted_ = 0;
  int toCount_ = 0;
};

}  // namespace game
