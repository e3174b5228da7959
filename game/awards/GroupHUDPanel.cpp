/*
 * Fills the hall's floating layer by cloning templates. The three Create methods go through Copy,
 * which puts the clone under this panel, names it, switches it on and hands it its target. Labels
 * and bubbles then get their data and are kept in the panel's lists, while a "new" marker is only
 * returned. A missing template gives a warning and a null result, which callers must expect.
 */
#include "game/awards/GroupHUDPanel.h"

#include "game/awards/AwardHUD.h"
#include "game/awards/GroupHUD.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <utility>

namespace game {

void GroupHUDPanel::DeclareFields(engine::Fields& f) {
  f.Add("sGroupHUD", &GroupHUDPanel::sGroupHUD)
      .Add("sAwardHUD", &GroupHUDPanel::sAwardHUD)
      .Add("sAwardNewHUD", &GroupHUDPanel::sAwardNewHUD);
}

template <class T>
T* GroupHUDPanel::Copy(const engine::Ref<T>& original, const std::string& name, engine::Transform* target) {
  if (!original) {
    engine::Log::Warning("{}: no template for \"{}\"", TemplatePath, name);
    return nullptr;
  }
  engine::GameObject* object = engine::Object::Instantiate(*original->gameObject(), transform());
  object->SetName(name);
  object->SetActive(true);
  T* copy = object->GetComponent<T>();
  copy->Tager = target;
  return copy;
}

AwardHUD* GroupHUDPanel::CreateAwardHUD(const std::string& name, engine::Transform* target,
                                        const LargeNumber& earnings) {
  AwardHUD* label = Copy(sAwardHUD, name, target);
  if (label == nullptr) return nullptr;
  label->s_AwardName = name;
  label->lis_RealTimeEarnings = earnings;
  lis_AwardHUD.push_back(label);
  return label;
}

GroupHUD* GroupHUDPanel::CreateGroupHUD(const std::string& name, engine::Transform* target,
                                        std::vector<std::shared_ptr<AwardEarnings>> exhibits) {
  GroupHUD* bubble = Copy(sGroupHUD, name, target);
  if (bubble == nullptr) return nullptr;
  bubble->s_GroupName = name;
  // The bubble's SuperOnStart walks this list to start the exhibits' clocks, so it must be filled
  // before that runs.
  bubble->lis_AwardData = std::move(exhibits);
  lis_GroupHUD.push_back(bubble);
  return bubble;
}

UIHUD* GroupHUDPanel::CreateNewHUD(const std::string& name, engine::Transform* target) {
  return Copy(sAwardNewHUD, name, target);
}

}  // namespace game
