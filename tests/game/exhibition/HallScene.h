#pragma once

#include "VisitorScene.h"

#include "game/awards/AwardTypes.h"
#include "game/awards/Boosts.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/interface/WidgetTypes.h"
#include "game/ui/UiFrameworkTypes.h"

#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <vector>

namespace game::testing {

/// A small hall for the visitors: an interface canvas for their bubbles, kWaypoints waypoints
/// 2 units apart along x, each with a viewing spot 2 units behind it (out of reach of the walkers) except the first and the
/// last, and an entrance 2 units before the first.
class HallScene : public VisitorScene {
 protected:
  static constexpr int kWaypoints = 6;

  HallScene() {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterUiFrameworkTypes();
    RegisterWidgetTypes();
    RegisterAwardTypes();
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    entrance = engine::GameObject::Create("Entrance");
    entrance->transform()->SetPosition({-2, 0, 0});
    for (int i = 0; i < kWaypoints; ++i) {
      engine::GameObject* point = engine::GameObject::Create("point_" + std::to_string(i));
      point->transform()->SetPosition({2.0f * static_cast<float>(i), 0, 0});
      if (i > 0 && i + 1 < kWaypoints) {
        engine::GameObject* look = engine::GameObject::Create(ExhibitionCharachterControl::kLookName, point->transform());
        look->transform()->SetLocalPosition({0, 0, 2});
      }
      waypoints.emplace_back(point);
    }
  }

  /// A controller over the hall, not started yet; without content it only sets itself up.
  ExhibitionCharachterControl* MakeControl(bool withContent = true) {
    engine::GameObject* object = engine::GameObject::Create("ExhibitionCharachterControl");
    auto* control = object->AddComponent<ExhibitionCharachterControl>();
    if (withContent) {
      control->lis_Point = waypoints;
      control->g_StartPoint = entrance;
      control->sCharacter = Template();
    }
    return control;
  }

  /// The waypoint standing at a position, or -1.
  int WaypointAt(const engine::Vector3& position) const {
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
      if (engine::Vector3::Distance(waypoints[i]->transform()->position(), position) < 1e-3f) return static_cast<int>(i);
    }
    return -1;
  }

  engine::GameObject* entrance = nullptr;
  std::vector<engine::Ref<engine::GameObject>> waypoints;
};

}  // namespace game::testing
