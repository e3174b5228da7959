#pragma once

#include "game/sound/SampleSound2D.h"
#include "game/sound/Sound2DKey2AudioProxy.h"
#include "game/ui/UiFrameworkTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <vector>

namespace game::testing {

/// The interface objects the popups and the flying gold look for ("UICanva/Canvas" and
/// "UICanva/Canvas_Top/TipsParent"), with the content types registered; it also records the
/// sound effects asked for, by key and real time.
class UiFrameworkScene {
 public:
  /// One sound effect request.
  struct Play {
    std::string key;
    float at = 0;
  };

  UiFrameworkScene() {
    engine::RegisterResourceTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    RegisterUiFrameworkTypes();
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("UICanva");
    canvas = MakeCanvas("Canvas", root);
    engine::Transform* top = MakeCanvas("Canvas_Top", root);
    tipsParent = engine::GameObject::CreateWith<engine::RectTransform>("TipsParent", top)->transform();
    SampleSound2D::Run().OnKey2Audio = [this](const std::string& key) {
      plays.push_back({key, engine::Time::realtimeSinceStartup()});
      return Sound2DKey2AudioProxy::OnKey2Audio(key);
    };
  }
  ~UiFrameworkScene() {
    // The hook records into this scene, which may end before its run does.
    SampleSound2D::Run().OnKey2Audio = nullptr;
    // Cached templates must not outlive the engine's object registry at process exit.
    engine::Resources::ClearCache();
  }

  /// The requests of one key, in order.
  std::vector<Play> PlaysOf(const std::string& key) const {
    std::vector<Play> found;
    for (const Play& play : plays) {
      if (play.key == key) found.push_back(play);
    }
    return found;
  }

  engine::Transform* canvas = nullptr;
  engine::Transform* tipsParent = nullptr;
  std::vector<Play> plays;

 private:
  static engine::Transform* MakeCanvas(const std::string& name, engine::GameObject* root) {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform());
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::CanvasScaler>();
    return object->transform();
  }
};

}  // namespace game::testing
