/*
 * Borrows a treasure model from the pool, centres it under the given point and leaves an endless
 * linear spin running on it.
 */
#include "game/awards/AwardStand.h"

#include "game/ui/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace game {

engine::GameObject* AwardStand::ShowModel(const std::string& awardModel, engine::Transform* point) {
  engine::GameObject* model = PoolManager::Instance()->CreatePool(awardModel, PoolType::Award, point);
  if (model == nullptr) {
    engine::Log::Warning("Award model {} could not be shown on the stand", awardModel);
    return nullptr;
  }
  model->transform()->SetLocalPosition(engine::Vector3::zero());
  // The spin has no end of its own, so its callback keeps only a weak handle and does nothing once
  // the model is destroyed. The turn from -180 to 180 ends at the angle where it starts, so the
  // restart shows no jump.
  engine::Ref<engine::GameObject> handle(model);
  // Whole degrees, restarting at -180 each turn.
  engine::Tween::To<int>([] { return -180; },
                         [handle](int value) {
                           if (handle) handle->transform()->SetLocalEulerAngles({0, static_cast<float>(value), 0});
                         },
                         180, TurnSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1)
      .SetId(model)
      .SetTarget(model);
  return model;
}

}  // namespace game
