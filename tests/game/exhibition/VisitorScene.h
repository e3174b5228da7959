#pragma once

#include "game/exhibition/Character.h"
#include "game/exhibition/ExhibitionTypes.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

/// A headless engine with the test visitor ("Prefabs/Visitor": three bodies, two masks, four
/// hair styles, the last of each the gold-box look; an animator with the walk, idle and three
/// hand-over clips) and a clean archive.
class VisitorScene : public ::testing::Test {
 protected:
  VisitorScene() {
    engine::RegisterResourceTypes();
    engine::RegisterAnimTypes();
    RegisterExhibitionTypes();
    engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/exhibition/data");
    engine::Random::InitState(7);
    threshold = GameSetting::Get().i_GoldBoxLevelCount;
  }
  ~VisitorScene() override { engine::Resources::UseDefaultRoots(); }

  static std::shared_ptr<engine::Prefab> Template() { return engine::Resources::Load<engine::Prefab>("Prefabs/Visitor"); }

  /// A visitor at the origin, awake and started.
  Character* MakeVisitor() {
    engine::GameObject* object = Template()->Instantiate();
    harness.Step();
    return object->GetComponent<Character>();
  }

  /// Indices of the shown entries of a variant list.
  static std::vector<std::size_t> Shown(const std::vector<engine::Ref<engine::GameObject>>& variants) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < variants.size(); ++i) {
      if (variants[i]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }

  static std::string State(Character* visitor) { return visitor->an_Character->GetCurrentAnimatorStateInfo().name; }

  engine::testing::Harness harness;
  int threshold = 0;
};

}  // namespace game::testing
