/*
 * Takes objects from PoolManager, parks them and asks for them again, checking what is reused,
 * what is loaded and what is dropped. New objects are copies of a template that is loaded once,
 * and their texts and images are filled from string rows whose keys are the child names. Parking
 * happens at once through RecycleObj or later through TimingRecycleObj, whose periodic sweep runs
 * only while something waits. The tests compare load counts with fixed numbers, so they depend on
 * a manager that starts fresh under each harness. The last test covers the sprite lookup that the
 * images use.
 */
#include "game/ui/PoolManager.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/StringTemplate.h"
#include "game/ui/UIAtlas.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace game {
namespace {

class PoolManagerTest : public ::testing::Test {
 protected:
  PoolManagerTest() {
    engine::RegisterResourceTypes();
    engine::RegisterUiTypes();
    engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/ui/data");
  }
  // Also drops the temporary root that one of the tests adds.
  ~PoolManagerTest() override { engine::Resources::UseDefaultRoots(); }

  // The path is relative to the panel and must lead to a child with a Text component; the child
  // may be inactive.
  std::string Label(engine::GameObject* panel, const char* path) {
    return panel->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
  }

  // Comes before pool because the pool instance is requested in the next member's initializer.
  engine::testing::Harness harness;
  PoolManager* pool = PoolManager::Instance();
};

TEST_F(PoolManagerTest, NewObjectsComeFromOneTemplateLoadWithTheirLabelsFilled) {
  // This overload takes a full resource path, and the object is named after that whole path. The
  // overload with a PoolType takes a short name and finds the folder from the type.
  engine::GameObject* first = pool->CreatePool("UI/Prefabs/TestPanel", nullptr);
  engine::GameObject* second = pool->CreatePool("UI/Prefabs/TestPanel", nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(pool->templateLoads(), 1);
  EXPECT_EQ(first->name(), "UI/Prefabs/TestPanel");
  EXPECT_EQ(Label(first, "@1011"), "Star bonus\n{0}% off!") << "the two characters \\n become a line break";
  EXPECT_EQ(Label(first, "@9999"), "kept") << "a key without a row keeps its text";
  EXPECT_EQ(Label(first, "Hidden/@1002"), "Tap to open the next safe") << "inactive labels are filled too";
}

TEST_F(PoolManagerTest, AParkedObjectComesBackAsItWasParked) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* spark = pool->CreatePool("Spark", PoolType::Effect, holder->transform());
  ASSERT_NE(spark, nullptr);
  // A position away from the origin, so that a reset on parking or on reuse would show.
  spark->transform()->SetLocalPosition({4, 5, 6});
  // With false the object stays under its parent while parked, as the check on holder below shows.
  // With true it is detached, as at the end of this test.
  pool->RecycleObj(spark, false);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(pool->ParkedCount("Spark"), 1u);
  engine::GameObject* again = pool->CreatePool("Spark", PoolType::Effect, nullptr);
  EXPECT_EQ(again, spark);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->parent(), holder->transform()) << "the given parent is not applied";
  EXPECT_EQ(again->transform()->localPosition(), engine::Vector3(4, 5, 6));
  pool->RecycleObj(again, true);
  EXPECT_EQ(again->transform()->parent(), nullptr);
}

TEST_F(PoolManagerTest, AParkedObjectDestroyedWithItsSceneIsSkipped) {
  engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
  engine::GameObject* spark = pool->CreatePool("Spark", PoolType::Effect, nullptr);
  pool->RecycleObj(spark, false);
  // The parked spark belongs to the scene that this load replaces, so the pool is left with an
  // entry for a destroyed object.
  engine::SceneManager::LoadScene("Other");
  harness.Step();
  // The result is not compared with spark, which no longer points to a live object. An active
  // object and a load count of 1 show that a new copy was made from the kept template.
  engine::GameObject* fresh = pool->CreatePool("Spark", PoolType::Effect, nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(pool->templateLoads(), 1) << "the template is kept across scenes";
}

TEST_F(PoolManagerTest, TimedRecyclesParkAfterTheirTimeAndTheSweepStopsWithTheLast) {
  engine::GameObject* soon = pool->CreatePool("Spark", PoolType::Effect, nullptr);
  engine::GameObject* late = pool->CreatePool("Spark", PoolType::Effect, nullptr);
  // Due at 1 s and 5 s. At 0.95 s both are in use, at 1.15 s only the first is parked, and at 5.15
  // s both are.
  pool->TimingRecycleObj(1, soon, false);
  pool->TimingRecycleObj(5, late, false);
  harness.StepFor(0.95);
  EXPECT_TRUE(soon->activeSelf());
  harness.StepFor(0.2);
  EXPECT_FALSE(soon->activeSelf());
  EXPECT_TRUE(late->activeSelf());
  // The sweep is looked up by its method name, so this string has to match the one the pool uses.
  EXPECT_TRUE(pool->IsInvoking("UpdateRecycleList"));
  harness.StepFor(4);
  EXPECT_FALSE(late->activeSelf());
  EXPECT_FALSE(pool->IsInvoking("UpdateRecycleList"));
  EXPECT_EQ(pool->WaitingCount(), 0u);
}

TEST_F(PoolManagerTest, AnObjectDestroyedBeforeItsTimedRecycleDropsOut) {
  engine::GameObject* gone = pool->CreatePool("Spark", PoolType::Effect, nullptr);
  pool->TimingRecycleObj(0.5f, gone, false);
  // Destroyed while its recycle is still 0.5 s away. When the time comes it must leave the waiting
  // list without being counted as parked.
  engine::Object::Destroy(gone);
  harness.StepFor(1);
  EXPECT_EQ(pool->WaitingCount(), 0u);
  EXPECT_EQ(pool->ParkedCount("Spark"), 0u);
}

TEST_F(PoolManagerTest, AMissingTemplateIsReportedAndTriedAgainLater) {
  EXPECT_EQ(pool->CreatePool("Nowhere", PoolType::Map, nullptr), nullptr);
  // The type and the name combine into the path: Map and "Nowhere" give
  // Entities/Prefabs/Map/Nowhere. The message is matched literally, including its double spaces.
  EXPECT_TRUE(harness.LogContains("创建  <Entities/Prefabs/Map/Nowhere>  物体失败"));
  // The counter covers successful loads only.
  EXPECT_EQ(pool->templateLoads(), 0);
}

TEST_F(PoolManagerTest, AMissingTemplateAskedForAgainIsLoadedOnceItExists) {
  // A writable content folder inside the harness's data directory, so the prefab can appear
  // halfway through the test.
  const std::filesystem::path root = harness.dataDir() / "content";
  std::filesystem::create_directories(root / "Entities/Prefabs/Map");
  engine::Resources::PrependRoot(root);
  const auto failures = [&] {
    return std::count_if(harness.logLines().begin(), harness.logLines().end(), [](const std::string& line) {
      return line.find("创建  <Entities/Prefabs/Map/Later>  物体失败") != std::string::npos;
    });
  };
  EXPECT_EQ(pool->CreatePool("Later", PoolType::Map, nullptr), nullptr);
  EXPECT_EQ(pool->CreatePool("Later", PoolType::Map, nullptr), nullptr);
  EXPECT_EQ(failures(), 2) << "every request tries the load and reports it";
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the pool reads the file.
  std::ofstream(root / "Entities/Prefabs/Map/Later.prefab.json") << R"({"name": "Later"})";
  engine::GameObject* map = pool->CreatePool("Later", PoolType::Map, nullptr);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->name(), "Later");
  EXPECT_EQ(pool->templateLoads(), 1);
  EXPECT_EQ(failures(), 2);
}

TEST_F(PoolManagerTest, ImagesNamedWithAStringKeyShowTheGameSpriteItsRowNames) {
  // A string table of picture rows for this test's run.
  ConfigManager::Initialize();
  // A row is a key and a value, each followed by %^%, and rows are separated by %-%. This gives
  // @2001 the sprite btn_green and @2002 the sprite btn_orange, while @2999 is left without a row.
  StringTemplate::SetSerializeCsv("@2001%^%btn_green%^%%-%@2002%^%btn_orange%^%");
  engine::GameObject* panel = pool->CreatePool("UI/Prefabs/ImagePanel", nullptr);
  const auto sprite = [&](const char* path) {
    return panel->transform()->Find(path)->gameObject()->GetComponent<engine::Image>()->sprite();
  };
  ASSERT_NE(panel, nullptr);
  // Without this guard a missing btn_green would make both sides of the next comparison null and
  // let it pass.
  ASSERT_NE(UIAtlas::GetSprite(UIAtlas::AtlasType::Game, "btn_green"), nullptr);
  EXPECT_EQ(sprite("@2001"), UIAtlas::GetSprite(UIAtlas::AtlasType::Game, "btn_green"));
  EXPECT_EQ(sprite("Hidden/@2002"), UIAtlas::GetSprite(UIAtlas::AtlasType::Game, "btn_orange")) << "inactive images too";
  EXPECT_EQ(sprite("@2999"), UIAtlas::GetSprite(UIAtlas::AtlasType::Game, "btn_blue")) << "no row: the authored sprite stays";
}

TEST_F(PoolManagerTest, AMissingSpriteIsRememberedAsMissing) {
  // The query counter is static and may already have been raised, so only the difference counts.
  const int before = UIAtlas::atlasQueries();
  EXPECT_EQ(UIAtlas::GetSprite(UIAtlas::AtlasType::Game, "no_such_sprite"), nullptr);
  EXPECT_EQ(UIAtlas::GetSprite(UIAtlas::AtlasType::Game, "no_such_sprite"), nullptr);
  // Two requests cost one query, so the null result itself is cached.
  EXPECT_EQ(UIAtlas::atlasQueries(), before + 1);
}

}  // namespace
}  // namespace game
