#pragma once


#include "game/interface/WidgetTypes.h"
#include "game/platform/KivApplicationStandaloneImp.h"
#include "game/platform/TapticImpactType.h"
#include "game/sound/SampleSound2D.h"
#include "game/sound/Sound2DKey2AudioProxy.h"

#include "engine/anim/AnimTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTypes.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

/// The desktop bridge with its haptic taps kept for the test to read.
class TapticProbe : public KivApplicationStandaloneImp {
 public:
  void TapticImpact(TapticImpactType type) override { taps.push_back(type); }
  std::vector<TapticImpactType> taps;
};

/// The interface root as the game's scenes hold it: a plain "UICanva" object with the UI root
/// "Canvas" (canvas units are screen pixels on the 1080 x 1920 test screen), the content types
/// registered and the sound effects asked for recorded by key.
class WidgetScene {
 public:
  WidgetScene() {
    engine::RegisterResourceTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    RegisterWidgetTypes();
    engine::GameObject* root = engine::GameObject::Create("UICanva");
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Canvas", root->transform());
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::CanvasScaler>();
    canvas = object->transform();
    SampleSound2D::Run().OnKey2Audio = [this](const std::string& key) {
      keys.push_back(key);
      return Sound2DKey2AudioProxy::OnKey2Audio(key);
    };
  }
  ~WidgetScene() {
    // The hook records into this scene, which may end before its run does.
    SampleSound2D::Run().OnKey2Audio = nullptr;
    engine::Resources::ClearCache();
  }

  engine::Transform* canvas = nullptr;
  std::vector<std::string> keys;
};

/// A headless engine with the widget scene, a bridge that records vibrations, and elements
/// placed in screen pixels.
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() { bridge = engine::GameObject::Create("Application")->AddComponent<TapticProbe>(); }
  ~WidgetTest() override { engine::Screen::SetSafeArea(engine::Rect{}); }

  /// An element on the canvas covering the screen rectangle from corner (pixels) with size;
  /// with an image, it takes pointers.
  engine::GameObject* MakeElement(const std::string& name, engine::Vector2 corner, engine::Vector2 size,
                                  bool withImage = true, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : scene.canvas);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchorMin(engine::Vector2(0, 0));
    rect->SetAnchorMax(engine::Vector2(0, 0));
    rect->SetPivot(engine::Vector2(0, 0));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(corner);
    if (withImage) object->AddComponent<engine::Image>();
    return object;
  }

  /// Adds a panel element to an element and puts the element back where it was: the panel
  /// base's set-up moves its object to its parent's origin.
  template <class T>
  T* AddWidget(engine::GameObject* element) {
    auto* rect = static_cast<engine::RectTransform*>(element->transform());
    const engine::Vector2 corner = rect->anchoredPosition();
    T* widget = element->AddComponent<T>();
    rect->SetAnchoredPosition(corner);
    return widget;
  }

  /// The keys of the sound effects asked for, in order.
  const std::vector<std::string>& SoundKeys() const { return scene.keys; }

  engine::testing::Harness harness;
  WidgetScene scene;
  TapticProbe* bridge = nullptr;
};

}  // namespace game::testing
