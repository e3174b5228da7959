/*
 * Exercises UIAnimationEvent by inserting named callbacks into a real animation clip and playing
 * it. MakePanel builds an object whose Animator uses the Panel controller from the test data
 * folder, a test adds or sets callbacks by key, then the "t_open" trigger and the harness clock
 * drive playback. The "popup" clip is shared by every panel, so an event inserted through one
 * component is visible to the others, and tests that loop over cases take their events out again
 * before the next round.
 */
#include "game/ui/UIAnimationEvent.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;

class UIAnimationEventTest : public ::testing::Test {
 protected:
  // The animation types are registered before anything is loaded, and the resource root is moved
  // to the test data, so "Anims/Panel/..." resolves there.
  UIAnimationEventTest() {
    engine::RegisterAnimTypes();
    engine::Resources::SetRoot(CURIO_SOURCE_DIR "/tests/game/ui/data");
  }
  // The root is process-wide state; putting it back keeps the next test from loading out of this
  // folder.
  ~UIAnimationEventTest() override { engine::Resources::UseDefaultRoots(); }

  // The Animator is added before the UIAnimationEvent, which registers nothing on an object that
  // has none (see the last test).
  UIAnimationEvent* MakePanel(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(engine::Resources::Load<engine::AnimatorController>("Anims/Panel/Panel"));
    return object->AddComponent<UIAnimationEvent>();
  }
  std::shared_ptr<engine::AnimationClip> Popup() { return engine::Resources::Load<engine::AnimationClip>("Anims/Panel/popup"); }

  engine::testing::Harness harness;
  std::vector<std::string> calls;
};

TEST_F(UIAnimationEventTest, InsertedEventsFireTheirCallbackAtTheChosenMoment) {
  struct Case {
    UIAnimationEvent::TimeAdd add;
    float time;
    float expected;
  };
  // The clip lasts 1 s, so Percent 0.5 lands at 0.5 s, LaterAdd -0.25 counts from the end and
  // lands at 1 - 0.25 = 0.75 s, and Fixation 0.2 is taken as seconds from the start.
  for (const Case& c : {Case{UIAnimationEvent::TimeAdd::Percent, 0.5f, 0.5f}, Case{UIAnimationEvent::TimeAdd::LaterAdd, -0.25f, 0.75f},
                        Case{UIAnimationEvent::TimeAdd::Fixation, 0.2f, 0.2f}}) {
    UIAnimationEvent* hooks = MakePanel("panel");
    // The result is 1.0 in all three cases: it matches the length of the clip and does not depend
    // on the chosen moment.
    EXPECT_FLOAT_EQ(hooks->AddAnimatorEvent("popup", "key", [] {}, c.time, c.add), 1.0f);
    const auto& events = Popup()->events();
    auto inserted = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.stringParameter == "key"; });
    ASSERT_NE(inserted, events.end());
    EXPECT_EQ(inserted->functionName, "DoCallBackEvent");
    EXPECT_FLOAT_EQ(inserted->time, c.expected);
    // The next case inserts the same key into the same clip; an event left over from this one
    // could be what find_if meets first.
    engine::Object::DestroyImmediate(hooks->gameObject());
  }
}

TEST_F(UIAnimationEventTest, PlaybackRunsCallbacksAndAuthoredMultiKeyEvents) {
  UIAnimationEvent* hooks = MakePanel("panel");
  hooks->AddAnimatorEvent("popup", "half", [&] { calls.push_back("half"); }, 0.5f, UIAnimationEvent::TimeAdd::Percent);
  hooks->SetCallBackEvent("authoredA", [&] { calls.push_back("A"); });
  hooks->SetCallBackEvent("authoredB", [&] { calls.push_back("first B"); });
  // A second callback for a key replaces the first, so "first B" must not show up in the calls.
  hooks->SetCallBackEvent("authoredB", [&] { calls.push_back("B"); });
  hooks->An_Self->SetTrigger("t_open");
  harness.StepFor(1.5);
  // One authored event carries "authoredA;missing;authoredB": its keys run from left to right, and
  // the one without a callback is passed over without stopping the rest.
  EXPECT_THAT(calls, ElementsAre("half", "A", "B"));
}

TEST_F(UIAnimationEventTest, InsertedEventsAreSharedUntilRemovedAndLeaveWithTheComponent) {
  UIAnimationEvent* first = MakePanel("first");
  UIAnimationEvent* second = MakePanel("second");
  // Counted before any insertion, so the checks hold however many events the clip was authored
  // with.
  const std::size_t authored = Popup()->events().size();
  first->AddAnimatorEvent("popup", "mine", [] {}, 0.3f, UIAnimationEvent::TimeAdd::Percent);
  first->AddAnimatorEvent("popup", "gone", [] {}, 0.6f, UIAnimationEvent::TimeAdd::Percent);
  EXPECT_EQ(Popup()->events().size(), authored + 2) << "the clip is shared";
  first->RemoveAnimatorEvent("popup", "gone");
  EXPECT_EQ(Popup()->events().size(), authored + 1);
  engine::Object::Destroy(first->gameObject());
  // The step lets Destroy take effect before the events are counted again.
  harness.Step();
  EXPECT_EQ(Popup()->events().size(), authored) << "authored events stay";
  EXPECT_EQ(Popup()->events().front().stringParameter, "authoredA;missing;authoredB");
  EXPECT_FLOAT_EQ(second->AddAnimatorEventByControllerName("open_1", "k", [] {}, 1, UIAnimationEvent::TimeAdd::Percent), 2.0f);
}

TEST_F(UIAnimationEventTest, AnEventAtTheVeryEndOfAClipFiresOnceWhenPlaybackReachesTheEnd) {
  struct Case {
    UIAnimationEvent::TimeAdd add;
    float time;
  };
  // Two ways to name the same moment: 1.0 of a 1 s clip, and 0 s after its end, both 1 s.
  for (const Case& c : {Case{UIAnimationEvent::TimeAdd::Percent, 1.0f}, Case{UIAnimationEvent::TimeAdd::LaterAdd, 0.0f}}) {
    UIAnimationEvent* hooks = MakePanel("panel");
    int fired = 0;
    hooks->AddAnimatorEvent("popup", "end", [&] { ++fired; }, c.time, c.add);
    hooks->An_Self->SetTrigger("t_open");
    harness.StepFor(0.9);
    EXPECT_EQ(fired, 0) << "the clip lasts 1 s";
    // Playback is now at 0.9 + 0.2 = 1.1 s, just past the end.
    harness.StepFor(0.2);
    EXPECT_EQ(fired, 1) << "time " << c.time;
    harness.StepFor(2);
    EXPECT_EQ(fired, 1) << "a clip that does not loop stays at its end";
    // The callback refers to this round's fired counter, so it must be gone before the counter is.
    hooks->RemoveAnimatorEvent("popup", "end");
    engine::Object::DestroyImmediate(hooks->gameObject());
  }
}

TEST_F(UIAnimationEventTest, WithoutAnAnimatorNothingIsRegistered) {
  auto* hooks = engine::GameObject::Create("plain")->AddComponent<UIAnimationEvent>();
  EXPECT_EQ(hooks->AddAnimatorEvent("popup", "k", [&] { calls.push_back("k"); }, 0.5f, UIAnimationEvent::TimeAdd::Percent), 0.0f);
  // Calling the key directly shows that the callback itself was not stored either, beyond the 0
  // returned above.
  hooks->DoCallBackEvent("k");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game
