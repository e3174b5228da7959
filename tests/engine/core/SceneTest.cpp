/*
 * Registers three small scenes whose builders each create one root object named after the scene,
 * then requests loads and unloads and steps frames to let them happen. Results are read from the
 * object tree, from the scene manager's queries and from a list of names filled by the sceneLoaded
 * event. A request alone changes nothing in the tree, so the tests step before they look for its
 * effect.
 */
#include "Recorder.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using engine::testing::Harness;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

class SceneTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the harness already exists when the scenes are
  // registered.
  SceneTest() {
    for (const char* name : {"Menu", "Level", "Overlay"}) {
      // The builder runs long after this loop, so it copies the name pointer, which stays valid
      // because it points at a string literal.
      SceneManager::RegisterScene(name, [this, name](Scene&) {
        GameObject::Create(std::string(name) + "Root")->AddComponent<Recorder>(&journal);
      });
    }
    SceneManager::Instance().sceneLoaded.Subscribe(
        [this](Scene& scene, LoadSceneMode) { loaded.push_back(scene.name()); });
  }

  // The journals outlive the engine, whose shutdown still reports to them.
  std::vector<std::string> journal;
  std::vector<std::string> loaded;
  Harness harness;
};

TEST_F(SceneTest, LoadHappensInTheNextFramesLoadPhase) {
  SceneManager::LoadScene("Menu");
  EXPECT_EQ(harness.Find("MenuRoot"), nullptr);
  harness.Step();
  ASSERT_NE(harness.Find("MenuRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_THAT(loaded, ElementsAre("Menu"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, SingleLoadDestroysEverythingButKeptObjects) {
  SceneManager::LoadScene("Menu");
  harness.Step();
  GameObject* kept = GameObject::Create("Kept");
  // The child is not marked itself; it has to survive through its kept parent.
  GameObject* child = GameObject::Create("KeptChild", kept->transform());
  Object::DontDestroyOnLoad(kept);
  // A raw pointer would dangle after the load. The Ref turns false once its object is destroyed,
  // which is what gets checked.
  Ref<GameObject> menuRoot(harness.Find("MenuRoot"));
  SceneManager::LoadScene("Level");
  harness.Step();
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(harness.Find("Kept"), kept);
  EXPECT_EQ(harness.Find("Kept/KeptChild"), child);
  EXPECT_NE(harness.Find("LevelRoot"), nullptr);
  // The kept objects do not add a scene to the count.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheSceneThereAndTheActiveScene) {
  SceneManager::LoadScene("Level");
  harness.Step();
  SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
  harness.Step();
  EXPECT_NE(harness.Find("LevelRoot"), nullptr);
  EXPECT_NE(harness.Find("OverlayRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
  EXPECT_EQ(SceneManager::sceneCount(), 2);

  SceneManager::UnloadSceneAsync("Overlay");
  harness.Step();
  EXPECT_EQ(harness.Find("OverlayRoot"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameThanASyncOne) {
  auto operation = SceneManager::LoadSceneAsync("Menu");
  EXPECT_FALSE(operation->isDone());
  // A plain load would be in place after this step; the async one needs a second.
  harness.Step();
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(harness.Find("MenuRoot"), nullptr);
  harness.Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_NE(harness.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, ObjectsCreatedDuringAScenesBuildBelongToIt) {
  SceneManager::LoadScene("Level");
  harness.Step();
  Scene* level = SceneManager::GetSceneByName("Level");
  ASSERT_NE(level, nullptr);
  // Asserted before the indexing below, and exactly one, so nothing from outside the builder has
  // landed in the scene.
  ASSERT_EQ(level->GetRootGameObjects().size(), 1u);
  EXPECT_EQ(level->GetRootGameObjects()[0]->name(), "LevelRoot");
}

TEST_F(SceneTest, UnknownSceneIsReportedAndChangesNothing) {
  SceneManager::LoadScene("Menu");
  harness.Step();
  // This asks for a single load, which would normally clear the current scene; the unknown name
  // must be caught before anything is destroyed.
  SceneManager::LoadScene("Nowhere");
  harness.Step();
  EXPECT_TRUE(harness.LogContains("scene 'Nowhere' is not in the build"));
  EXPECT_NE(harness.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, TwoLoadsInOneFrameRunInOrder) {
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Level");
  harness.Step();
  // Both loads run within the one step: Menu is built and reported, then Level's single load
  // destroys it again, so both names are listed but one root is left.
  EXPECT_THAT(loaded, ElementsAre("Menu", "Level"));
  EXPECT_EQ(harness.Find("MenuRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
}

}  // namespace

// While a build runs, new objects go to the scene being built. A throw must undo that redirection
// too, or objects created later would go to a scene that no longer exists: the scratch scene ends
// with the inner block, before the last object is made.
TEST(SceneBuildTest, AnExceptionOutOfABuildLeavesNewObjectsInTheActiveScene) {
  Harness harness;
  {
    Scene scratch("__scratch", -1);
    EXPECT_THROW(SceneManager::Instance().BuildInto(scratch, [] {
      GameObject::Create("half built");
      throw std::runtime_error("the build failed");
    }), std::runtime_error);
    for (GameObject* root : scratch.GetRootGameObjects()) Object::DestroyImmediate(root);
  }
  GameObject* after = GameObject::Create("after");
  EXPECT_EQ(after->scene(), SceneManager::GetActiveScene());
}
