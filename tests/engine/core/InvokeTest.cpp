/*
 * Checks delayed and repeating calls on a component: when they fall due, how several due calls are
 * made up in one long frame, and how cancelling works, also from within a call. Time moves only
 * when a test steps its harness, so the number of calls can be worked out from the frame lengths.
 * The calls follow scaled game time and end with their component.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

struct Host : Component {};

class InvokeTest : public ::testing::Test {
 protected:
  Harness harness;
  // Relies on `harness` being declared first: members are initialised in order, and the object
  // needs a running engine.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(InvokeTest, DelayedCallRunsOnceWhenItsTimeComes) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  harness.StepFor(0.45);
  EXPECT_EQ(calls, 0);
  harness.StepFor(0.1);
  EXPECT_EQ(calls, 1);
  harness.StepFor(1);
  EXPECT_EQ(calls, 1);
}

TEST(InvokeCatchUpTest, RepeatingCallsCatchUpAfterALongFrame) {
  // The expected count is the number of due times passed. For example, 57 frames of 1/60 second
  // make 0.95 seconds, which passes 0, 0.1 and so on to 0.9: 10 calls. A single frame of 1.05
  // seconds passes 11, or 6 when the first is due at 0.5. Ten frames of 0.11 make 1.1 seconds and
  // pass 0, 0.25, 0.5, 0.75 and 1: 5 calls.
  struct Case {
    double delay, period, frame;
    int frames, expected;
  };
  // Frame lengths keep clear of the exact due times, so rounding cannot decide a case.
  for (const Case& c : {Case{0, 0.1, 1.0 / 60, 57, 10}, Case{0, 0.1, 1.05, 1, 11}, Case{0.5, 0.1, 1.05, 1, 6},
                        Case{0, 0.25, 0.11, 10, 5}}) {
    // Each case gets its own engine, so time and pending calls start from nothing.
    Harness fresh;
    Host* owner = GameObject::Create("owner")->AddComponent<Host>();
    int calls = 0;
    owner->InvokeRepeating("tick", [&] { ++calls; }, static_cast<float>(c.delay), static_cast<float>(c.period));
    fresh.StepFrames(c.frames, c.frame);
    EXPECT_EQ(calls, c.expected) << "delay " << c.delay << " period " << c.period << " frame " << c.frame;
  }
}

TEST_F(InvokeTest, ACallThatCancelsItselfStopsTheCatchUp) {
  int calls = 0;
  host->InvokeRepeating("tick", [&] {
    // The single 2 second frame below owes about twenty calls; cancelling in the third has to drop
    // the rest of them.
    if (++calls == 3) host->CancelInvoke("tick");
  }, 0, 0.1f);
  harness.Step(2.0);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(host->IsInvoking("tick"));
}

TEST_F(InvokeTest, ScaledTimeZeroHoldsCallsAndCancelByNameLeavesOthers) {
  int a = 0, b = 0;
  host->InvokeRepeating("a", [&] { ++a; }, 0.1f, 0.1f);
  host->InvokeRepeating("b", [&] { ++b; }, 0.1f, 0.1f);
  Time::SetTimeScale(0);
  harness.StepFor(1);
  EXPECT_EQ(a + b, 0);
  Time::SetTimeScale(1);
  host->CancelInvoke("a");
  harness.StepFor(0.55);
  EXPECT_EQ(a, 0);
  // Only the 0.55 seconds after the scale returned to 1 count, with calls due at 0.1 to 0.5. The
  // second spent at scale 0 is not made up.
  EXPECT_EQ(b, 5);
  EXPECT_TRUE(host->IsInvoking("b"));
}

TEST_F(InvokeTest, CallsThatCancelAndInvokeDuringTheWalk) {
  std::vector<std::string> calls;
  host->InvokeRepeating("visited", [&] { calls.push_back("visited"); }, 0.1f, 0.1f);
  host->Invoke("canceller", [&] {
    calls.push_back("canceller");
    // "visited" has already run in this walk and "later" has not, so one removal lies before the
    // current position and the other after it.
    host->CancelInvoke("visited");
    host->CancelInvoke("later");
    // With a delay of 0 this call is due at once, yet it is held back until the next frame.
    host->Invoke("added", [&] { calls.push_back("added"); }, 0);
  }, 0.1f);
  host->Invoke("after", [&] { calls.push_back("after"); }, 0.1f);
  host->Invoke("later", [&] { calls.push_back("later"); }, 0.1f);
  harness.Step(0.15);
  EXPECT_THAT(calls, ElementsAre("visited", "canceller", "after"))
      << "cancelling a visited call skips none after it; a cancelled one does not run; an added one waits";
  EXPECT_TRUE(host->IsInvoking("added"));
  harness.Step(0.5);
  EXPECT_THAT(calls, ElementsAre("visited", "canceller", "after", "added"));
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeTest, AOneShotIsNotInvokingDuringItsCallAndMayInvokeItselfAgain) {
  std::vector<bool> invokingInside;
  std::function<void()> again = [&] {
    // A one-shot is no longer pending by the time its function runs, so invoking the same name
    // from inside creates a new call.
    invokingInside.push_back(host->IsInvoking("again"));
    if (invokingInside.size() < 3) host->Invoke("again", again, 0.1f);
  };
  host->Invoke("again", again, 0.1f);
  harness.StepFor(1);
  EXPECT_THAT(invokingInside, ElementsAre(false, false, false));
  EXPECT_FALSE(host->IsInvoking("again"));
}

TEST_F(InvokeTest, CallsDieWithTheirComponent) {
  int calls = 0;
  host->InvokeRepeating("tick", [&] { ++calls; }, 0, 0.1f);
  harness.StepFor(0.25);
  // The count so far does not matter; the test only needs it to stay the same once the component
  // is destroyed.
  const int before = calls;
  Object::Destroy(host);
  harness.StepFor(1);
  EXPECT_EQ(calls, before);
}

}  // namespace
