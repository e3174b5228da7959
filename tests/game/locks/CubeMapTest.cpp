/*
 * Loads the five shipped cube-path maps one after another and solves each board with a simulated
 * finger, up to the safe standing open. StartMap builds a map from its prefab, gives it its
 * template row and begins play. The test then goes from the map's lock to its puzzle and cube
 * grid, and CubePlayer finds a path and draws it. One harness serves all the maps, so each is
 * destroyed before the next is loaded.
 */
#include "game/scene/MapControl.h"
#include "tests/game/locks/CubeTestBoard.h"
#include "tests/game/scene/ShippedMap.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::CubePlayer;
using testing::RecordingBridge;

/// The shipped cube-path maps, played as the game scene plays them: the map's own camera, its
/// safe box and its lock on the door, with the shipped layouts.
class CubeMapTest : public ::testing::Test {
 protected:
  CubeMapTest() {
    testing::RegisterMapContentTypes();
    bridge = engine::GameObject::Create("Application")->AddComponent<RecordingBridge>();
    // Answers every key with a default SoundClipInfo, so no sound is looked up in the content.
    SampleSound2D::Run().OnKey2Audio = [](const std::string&) { return SoundClipInfo{}; };
  }

  /// The map of a template, past its first frame with play begun and the box settled.
  MapControl* StartMap(const std::string& name) {
    const auto prefab = engine::Resources::Load<engine::Prefab>("Entities/Prefabs/Map/" + name);
    if (!prefab) return nullptr;
    // Created inactive so that temp_Map is set before the map's components wake; StartGame follows
    // once they are active.
    engine::GameObject* root = prefab->InstantiateInactive(nullptr);
    auto* map = root->GetComponent<MapControl>();
    auto row = std::make_shared<MapTemplate>();
    row->LevelPrefab = name;
    row->MaxTime = 30.0f;
    row->SoundCloseDoor = "CloseDoor02";
    map->temp_Map = row;
    root->SetActive(true);
    map->StartGame();
    harness.StepFor(2.0);
    return map;
  }

  engine::testing::Harness harness;
  RecordingBridge* bridge = nullptr;
};

TEST_F(CubeMapTest, EveryCubeMapOpensItsSafeWhenTheBoardIsSolved) {
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "Map_4_" + std::to_string(i);
    SCOPED_TRACE(name);
    MapControl* map = StartMap(name);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->lis_LockData.size(), 1u);
    // Gives null for a lock of another kind, which the next assertion reports.
    auto* lock = dynamic_cast<LockCube*>(map->lis_LockData[0].sLockControl.get());
    ASSERT_NE(lock, nullptr);
    CubePlayer player(harness);
    player.puzzle = lock->sTouchCube.get();
    player.group = player.puzzle->sLayoutGroup.get();
    ASSERT_GT(player.puzzle->i_AllActivateItemCube, 0) << "a shipped layout was built";
    EXPECT_FALSE(player.puzzle->b_RelieveTouch) << "the map's only lock takes touches";

    // Hidden cubes are checked too. The finger works in screen pixels, so a cube outside 1080 x
    // 1920 could not be reached.
    for (int c = 0; c < static_cast<int>(player.group->lis_ItemCube.size()); ++c) {
      const engine::Vector2 p = player.ScreenOf(c);
      EXPECT_TRUE(p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920) << "cube " << c << " is in view";
    }
    const std::vector<int> path = player.SolvingPath();
    ASSERT_FALSE(path.empty());
    player.Draw(path);
    EXPECT_EQ(player.Path(), path);
    player.Lift();
    harness.StepFor(0.5);
    EXPECT_EQ(map->i_Unlock, 1);
    EXPECT_TRUE(map->b_IsGameEnd);
    // The box opens by animation after the unlock, so its state is awaited for at most 5 s.
    EXPECT_TRUE(harness.StepUntil([&] { return map->an_Box->GetCurrentAnimatorStateInfo().name == "Opened"; }, 5.0));
    // Destruction takes effect with the next frame, hence the step before another map is loaded.
    engine::Object::Destroy(map->gameObject());
    harness.Step();
  }
}

}  // namespace
}  // namespace game
