/*
 * Checks the order in which components receive their lifecycle calls, and when destroyed objects
 * really go. Recorder components write each call as "name.Call" into one journal shared by the
 * fixture, and may run a test's callback inside a call to create or destroy objects at that
 * moment. Tests step the harness, take the journal and compare it with the exact sequence, so an
 * extra call fails a test just as a missing one does.
 */
#include "Recorder.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::testing::Harness;
using engine::testing::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Recorder>(&journal);
  }
  // Empties the journal as it returns it, so each expectation covers only what happened since the
  // last take.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  // The journal outlives the engine, whose shutdown still reports OnDisable and OnDestroy.
  std::vector<std::string> journal;
  Harness harness;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdateAndLateUpdateAfter) {
  Make("a");
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable"));
  harness.Step(0.01);  // shorter than a fixed step: no FixedUpdate yet
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  harness.Step(0.01);
  // The two frames of 0.01 seconds together reach the fixed step, and FixedUpdate comes before
  // Update.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsBeforeItsOwnFirstUpdate) {
  Recorder* a = Make("a");
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    Make("b");
  };
  TakeJournal();
  harness.Step(0.01);
  // b has not started, so it sits out this frame's LateUpdate too.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
  // Brings the total to 0.015 seconds, still short of a fixed step, so no FixedUpdate enters the
  // journal. Other tests step by 0.005 with the same effect.
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentCreatedInStartStartsInTheSameFrame) {
  Recorder* a = Make("a");
  // Starts are worked through until none is left before the updates begin, so b gets a full first
  // frame, unlike a component created during Update.
  a->onStart = [&] { Make("b"); };
  TakeJournal();
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update",
                                         "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsNotCalledAgainAndGoesAtFrameEnd) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Ref<GameObject> bObject(b->gameObject());
  // a is updated before b, so b is marked for destruction before its turn. It gets neither Update
  // nor LateUpdate, only the closing calls at the end of the frame.
  a->onUpdate = [&] { Object::Destroy(bObject.get()); };
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                         "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
  EXPECT_FALSE(bObject);
}

TEST_F(LifecycleTest, DestroyedObjectStaysReachableUntilTheFrameEnds) {
  Recorder* a = Make("a");
  Ref<GameObject> object(a->gameObject());
  bool aliveInLateUpdate = false;
  a->onUpdate = [&] { Object::Destroy(object.get()); };
  Recorder* watcher = Make("watcher");
  // LateUpdate comes after the Update that asked for the destruction, in the same frame, so the
  // handle still has to test true here.
  watcher->onLateUpdate = [&] { aliveInLateUpdate = static_cast<bool>(object); };
  harness.Step(0.005);
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  // The parent is inactive, so adding the component does not even call Awake; that waits until the
  // parent is activated.
  Make("child", parent->transform());
  EXPECT_THAT(TakeJournal(), IsEmpty());
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  parent->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("child.Awake", "child.OnEnable"));
  parent->SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("child.OnDisable"));
  parent->SetActive(true);
  harness.Step(0.005);
  // Awake is not repeated on the second activation. Start comes only now because no frame ran
  // while the object was active before.
  EXPECT_THAT(TakeJournal(), ElementsAre("child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButStillWakes) {
  Recorder* a = Make("a");
  // The object was active when the component was added, so Awake and OnEnable have already run.
  // Start is held back until the component is enabled again.
  a->SetEnabled(false);
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
  a->SetEnabled(true);
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  Recorder* parent = Make("parent");
  Recorder* child = Make("child", parent->transform());
  Ref<Component> childRef(child);
  TakeJournal();
  Object::Destroy(parent->gameObject());
  harness.Step(0.005);
  // The whole hierarchy is disabled before anything in it is destroyed, with the parent ahead of
  // the child both times.
  EXPECT_THAT(TakeJournal(), ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                         "child.OnDestroy"));
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsFreedInTheSameFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Ref<GameObject> bRef(b->gameObject());
  // This request arrives while the frame's destroyed objects are already being cleared away, and
  // it still has to be served in that same frame.
  a->onDestroy = [&] { Object::Destroy(bRef.get()); };
  Object::Destroy(a->gameObject());
  harness.Step(0.005);
  EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> object(Make("a")->gameObject());
  Object::Destroy(object.get(), 0.5f);
  harness.StepFor(0.4);
  EXPECT_TRUE(object);
  // Brings the total to 0.55 seconds, past the delay of 0.5; at 0.4 the object was still there.
  harness.StepFor(0.15);
  EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  Recorder* a = Make("a");
  GameObject* object = a->gameObject();
  Ref<Component> ref(a);
  Object::Destroy(a);
  harness.Step(0.005);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(harness.Find("a"), object);
}

TEST_F(LifecycleTest, FocusChangesReachRunningComponentsNextFrame) {
  Make("a");
  Recorder* off = Make("off");
  off->SetEnabled(false);
  harness.Step(0.005);
  TakeJournal();
  // The change is only noted here. Components hear of it in the next frame, ahead of Update, and
  // the disabled one not at all.
  harness.SetFocus(false);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  harness.Step(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Focus(false)", "a.Update", "a.LateUpdate"));
  EXPECT_FALSE(harness.app().hasFocus());
}

}  // namespace
