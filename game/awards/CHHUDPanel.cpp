#include "game/awards/CHHUDPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

void CHHUDPanel::DeclareFields(engine::Fields& f) { f.Add("sCHHUD", &CHHUDPanel::sCHHUD); }

CHHUD* CHHUDPanel::CreateCHHUD(engine::Transform* target) {
  if (!sCHHUD) {
    engine::Log::Error("{}: no bubble template sCHHUD", kTemplatePath);
    return nullptr;
  }
  engine::GameObject* copy = engine::Object::Instantiate(*sCHHUD->gameObject(), transform());
  CHHUD* hud = copy->GetComponent<CHHUD>();
  hud->Tager = target;
  copy->SetActive(true);
  // A bubble shows over its visitor's head from its first frame, not gliding in from a corner.
  hud->PlaceAtTager();
  return hud;
}

}  // namespace game
