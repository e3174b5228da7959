#pragma once

#include "game/ui/EffectWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Fields;
}

namespace game {

class ExhibitionCameraControl;

/// The tour of newly unlocked areas: a second after the hall opens it takes the camera to the
/// first new area, and its arrows point the way of the drag to the new areas not visited yet.
/// It stays open until the hall closes.
class NewTipsPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/NewTipsPanel";

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override {}
  void SuperOnStart() override;

  /// Forgets the area as a new one and points the arrows at the rest.
  void OnChangeArea(int area);

  /// The hall's camera.
  engine::Ref<ExhibitionCameraControl> sExhibitionControl;
  /// The arrow to the next area (shown while the area a slide to the left reaches is new).
  engine::Ref<engine::GameObject> go_left;
  /// The arrow to the previous area (shown while the area a slide to the right reaches is new).
  engine::Ref<engine::GameObject> go_right;
  /// The banner telling of new exhibits, shown while some area is still to be visited.
  engine::Ref<engine::GameObject> go_tips;
  /// New areas not visited yet.
  std::vector<int> lis_NewArea;

 private:
  /// The area a slide from `area` reaches in the direction `step`.
  int Neighbour(int area, int step) const;
  bool IsNew(int area) const;
};

}  // namespace game
