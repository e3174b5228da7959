/*
 * Checks that a Ref tells when its object is gone: after destruction, after the object's slot has
 * been given to another, and after the whole engine has been shut down. It also covers conversion
 * to a base type and the program stop when a dead Ref is dereferenced. Objects are destroyed
 * immediately here, so no frame has to be stepped first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::testing::Harness;

namespace {

struct Marker : Component {};

TEST(HandleTest, RefTestsFalseAfterDestructionAndNeverResolvesToASlotsNewOwner) {
  Harness harness;
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> ref(first);
  Ref<Marker> marker(first->AddComponent<Marker>());
  // Copied now because `first` dangles after the next line.
  const engine::ObjectId oldId = first->id();
  Object::DestroyImmediate(first);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(marker);
  EXPECT_EQ(ref.get(), nullptr);

  // Fill the freed slots with new objects: the old handles must stay dead.
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(GameObject::Create("fresh"));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(marker);
  bool slotReused = false;
  for (GameObject* go : fresh) {
    // Each new object also brings a transform with an id of its own, so the old slot may have gone
    // to either.
    slotReused = slotReused || go->id().index == oldId.index || go->transform()->id().index == oldId.index;
  }
  // Had no slot been reused, the checks on the old handles above would have proved nothing.
  EXPECT_TRUE(slotReused);
}

TEST(HandleTest, HandlesSurviveTheEngineThatMadeThem) {
  Ref<GameObject> ref;
  {
    Harness harness;
    ref = GameObject::Create("short-lived");
    EXPECT_TRUE(ref);
  }
  // No engine exists any more at this point, and testing the handle still has to work.
  EXPECT_FALSE(ref);
}

TEST(HandleTest, ConvertsToABaseHandle) {
  Harness harness;
  Ref<Marker> marker(GameObject::Create("a")->AddComponent<Marker>());
  Ref<Component> base = marker;
  EXPECT_EQ(base.get(), marker.get());
  EXPECT_EQ(Ref<Marker>(), nullptr);
}

TEST(HandleDeathTest, DereferencingADeadHandleStopsWithAMessage) {
  // In this style GoogleTest starts the test program anew for the death statement instead of
  // continuing in a bare fork, which is more reliable when threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Harness harness;
        Ref<GameObject> ref(GameObject::Create("gone"));
        Object::DestroyImmediate(ref.get());
        (void)ref->name();
      },
      "dead Ref");
}

}  // namespace
