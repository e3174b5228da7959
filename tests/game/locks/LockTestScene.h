#pragma once

#include "game/locks/LockTypes.h"
#include "game/locks/MapControlBase.h"
#include "game/platform/KivApplicationStandaloneImp.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/MapTemplate.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/scene/PhysicsTypes.h"
#include "engine/scene/RenderableTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/testing/Harness.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// A level map that records what its locks report; it runs unlock callbacks at once.
class RecordingMap : public MapControlBase {
 public:
  void OnUnlock(std::function<void()> callback) override {
    ++unlocks;
    if (callback) callback();
  }
  void OnFluctuate(ShowRippleEffect::RippleImpactType type) override { fluctuations.push_back(type); }
  void OnChangeTips(int index, std::string str, engine::GameObject*) override {
    tips.push_back(std::to_string(index) + ":" + str);
  }
  void OnUpdateProgressBar(float value) override { progress.push_back(value); }

  int unlocks = 0;
  std::vector<ShowRippleEffect::RippleImpactType> fluctuations;
  std::vector<std::string> tips;
  std::vector<float> progress;
};

/// The desktop bridge, recording the haptic taps asked of it.
class RecordingBridge : public KivApplicationStandaloneImp {
 public:
  void TapticImpact(TapticImpactType type) override { taps.push_back(type); }
  std::vector<TapticImpactType> taps;
};

/// A headless engine with a main camera at the origin looking along +z (orthographic, 5 units
/// half-height, so the screen centre sees the world's z axis), the recording bridge, a
/// recording map and the sound effects asked for.
class LockTestScene {
 public:
  /// Screen pixels per world unit of the camera.
  static constexpr float kPixelsPerUnit = 1920.0f / 10.0f;
  /// The screen's centre.
  static constexpr float kCentreX = 540.0f;
  static constexpr float kCentreY = 960.0f;

  LockTestScene() {
    engine::RegisterResourceTypes();
    engine::RegisterRenderableTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    RegisterLockTypes();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    bridge = engine::GameObject::Create("Application")->AddComponent<RecordingBridge>();
    map = engine::GameObject::Create("Map")->AddComponent<RecordingMap>();
    SampleSound2D::Run().OnKey2Audio = [this](const std::string& key) {
      sounds.push_back(key);
      return SoundClipInfo{};
    };
  }
  // The hook records into this scene, which ends before its run does.
  ~LockTestScene() { SampleSound2D::Run().OnKey2Audio = nullptr; }

  /// A map row with the given tolerance and time.
  static std::shared_ptr<const MapTemplate> Row(float passRange, float maxTime = 10.0f) {
    auto row = std::make_shared<MapTemplate>();
    row->PassRange = passRange;
    row->MaxTime = maxTime;
    return row;
  }

  /// How often a sound key was asked for.
  int SoundCount(const std::string& key) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), key));
  }

  engine::testing::Harness harness;
  RecordingBridge* bridge = nullptr;
  RecordingMap* map = nullptr;
  std::vector<std::string> sounds;
};

}  // namespace game::testing
