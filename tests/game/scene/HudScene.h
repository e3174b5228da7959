/*
 * Prepares the scene that HUD tests open panels in: it registers the component types the templates
 * refer to, puts the test templates in front of the normal resources and builds the canvas. It
 * creates no engine itself, so a Harness must be constructed before it and destroyed after it, as
 * the member order in GamePanelTest ensures.
 */
#pragma once

#include "game/interface/UIHUD.h"
#include "game/interface/UISlider.h"
#include "game/locks/ShowRippleEffect.h"
#include "game/scene/HudTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace game::testing {

/// A headless engine with the UI root "UICanva/Canvas", the HUD's test templates and the types
/// they name.
class HudScene {
 public:
  HudScene() {
    engine::RegisterResourceTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    engine::ComponentTypes::Register<UISlider>("UISlider");
    engine::ComponentTypes::Register<UIHUD>("UIHUD");
    engine::ComponentTypes::Register<ShowRippleEffect>("ShowRippleEffect");
    RegisterHudTypes();
    // The test folder is searched ahead of the default roots, so its templates win over others of
    // the same path.
    engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/scene/hud_data");
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("UICanva");
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Canvas", root->transform());
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::CanvasScaler>();
    canvas = object->transform();
  }
  ~HudScene() {
    // The roots are shared by the whole process, so later tests would otherwise still find the
    // test templates.
    engine::Resources::UseDefaultRoots();
    // Cached templates must not outlive the engine's object registry at process exit.
    engine::Resources::ClearCache();
  }

  engine::Transform* canvas = nullptr;
};

}  // namespace game::testing
