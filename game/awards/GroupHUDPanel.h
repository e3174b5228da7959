#pragma once

#include "game/awards/AwardEarnings.h"
#include "game/interface/UIHUD.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

class AwardHUD;
class GroupHUD;

/// The hall's layer of floating interface: the exhibits' labels, the areas' earnings bubbles and
/// the "new" markers, each copied from an inactive template of the panel.
class GroupHUDPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/GroupHUDPanel";

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override {}
  void SuperOnStart() override {}

  /// A label named name over target showing "+" and the earnings per second.
  AwardHUD* CreateAwardHUD(const std::string& name, engine::Transform* target, const LargeNumber& earnings);
  /// A bubble named name over target collecting the exhibits' earnings.
  GroupHUD* CreateGroupHUD(const std::string& name, engine::Transform* target,
                           std::vector<std::shared_ptr<AwardEarnings>> exhibits);
  /// A "new" marker over target.
  UIHUD* CreateNewHUD(const std::string& name, engine::Transform* target);

  engine::Ref<GroupHUD> sGroupHUD;
  engine::Ref<AwardHUD> sAwardHUD;
  engine::Ref<UIHUD> sAwardNewHUD;
  std::vector<engine::Ref<GroupHUD>> lis_GroupHUD;
  std::vector<engine::Ref<AwardHUD>> lis_AwardHUD;

 private:
  template <class T>
  T* Copy(const engine::Ref<T>& original, const std::string& name, engine::Transform* target);
};

}  // namespace game
