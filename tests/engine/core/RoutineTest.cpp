/*
 * Drives routines through a bare component on one object, stepping frames by hand and checking
 * what each routine has written to a list or a counter. StartRoutine runs the body up to its first
 * wait before it returns, and later stretches run inside the harness's steps. The routines take
 * their lists, flags and counters by reference, and a coroutine keeps just the reference, so those
 * variables must outlive its last resume.
 */
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

struct Host : Component {};

// The harness is declared first: it must exist before the host is made.
class Routines : public ::testing::Test {
 protected:
  Harness harness;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> steps;
};

Routine Frames(std::vector<std::string>& steps) {
  steps.push_back("begin");
  co_await NextFrame{};
  steps.push_back("frame 1");
  co_await NextFrame{};
  steps.push_back("frame 2");
}

TEST_F(Routines, RunsAtOnceToTheFirstWaitThenOnceAFrame) {
  host->StartRoutine(Frames(steps));
  EXPECT_THAT(steps, ElementsAre("begin"));
  harness.Step();
  EXPECT_THAT(steps, ElementsAre("begin", "frame 1"));
  // Two more steps where one is enough: the second comes after the body has ended and must add
  // nothing.
  harness.Step();
  harness.Step();
  EXPECT_THAT(steps, ElementsAre("begin", "frame 1", "frame 2"));
}

Routine Waits(std::vector<std::string>& steps, bool realtime) {
  if (realtime) {
    co_await WaitForSecondsRealtime{1.0};
  } else {
    co_await WaitForSeconds{1.0};
  }
  steps.push_back("done");
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsDoNot) {
  struct Case {
    bool realtime;
    bool doneAtScaleZero;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    steps.clear();
    Time::SetTimeScale(0);
    host->StartRoutine(Waits(steps, c.realtime));
    // The frames add up to 1.5 s of real time but 0 s of game time, so a realtime wait of 1 s is
    // over and a scaled one has not moved.
    harness.StepFor(1.5);
    EXPECT_EQ(!steps.empty(), c.doneAtScaleZero) << (c.realtime ? "realtime" : "scaled");
    Time::SetTimeScale(1);
    // At scale 1 the scaled wait gets its full second. The realtime case must still show a single
    // "done", as its routine has already ended.
    harness.StepFor(1.1);
    EXPECT_THAT(steps, ElementsAre("done"));
  }
}

Routine Until(std::vector<std::string>& steps, const bool& flag) {
  // The predicate captures the flag by reference, so it sees the test's later write; a copy would
  // stay false.
  co_await WaitUntil{[&flag] { return flag; }};
  steps.push_back("until");
}

TEST_F(Routines, WaitUntilResumesWhenThePredicateHolds) {
  bool flag = false;
  host->StartRoutine(Until(steps, flag));
  harness.StepFrames(3);
  EXPECT_TRUE(steps.empty());
  flag = true;
  harness.Step();
  EXPECT_THAT(steps, ElementsAre("until"));
}

Routine Child(std::vector<std::string>& steps) {
  co_await NextFrame{};
  steps.push_back("child");
}

Routine Parent(std::vector<std::string>& steps) {
  co_await Child(steps);
  steps.push_back("parent");
}

TEST_F(Routines, AwaitingARoutineWaitsForItToFinish) {
  host->StartRoutine(Parent(steps));
  harness.StepFrames(3);
  EXPECT_THAT(steps, ElementsAre("child", "parent"));
}

Routine AwaitLoad(std::vector<std::string>& steps) {
  // Loaded additively because a single load would destroy the host, and the routine with it.
  co_await SceneManager::LoadSceneAsync("Next", LoadSceneMode::Additive);
  steps.push_back("loaded");
}

TEST_F(Routines, AwaitsAnAsyncOperation) {
  SceneManager::RegisterScene("Next", [](Scene&) {});
  host->StartRoutine(AwaitLoad(steps));
  harness.StepFrames(4);
  EXPECT_THAT(steps, ElementsAre("loaded"));
}

Routine Forever(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame{};
  }
}

TEST_F(Routines, StopWithTheComponentTheObjectOrByHandle) {
  struct Case {
    const char* how;
    std::function<void(Host*, RoutineHandle)> stop;
  };
  const std::vector<Case> cases = {
      {"StopRoutine", [](Host* h, RoutineHandle r) { h->StopRoutine(r); }},
      {"StopAllRoutines", [](Host* h, RoutineHandle) { h->StopAllRoutines(); }},
      {"deactivate", [](Host* h, RoutineHandle) { h->gameObject()->SetActive(false); }},
      {"destroy", [](Host* h, RoutineHandle) { Object::Destroy(h); }},
  };
  for (const Case& c : cases) {
    Host* target = GameObject::Create(c.how)->AddComponent<Host>();
    // The routine writes to this local, so each way of stopping has to take effect before the pass
    // of the loop ends.
    int count = 0;
    RoutineHandle handle = target->StartRoutine(Forever(count));
    harness.StepFrames(2);
    // One count comes from StartRoutine itself and one from each of the two frames, making 3.
    EXPECT_EQ(count, 3) << c.how;
    c.stop(target, handle);
    harness.StepFrames(3);
    EXPECT_EQ(count, 3) << c.how;
  }
}

Routine StopsItself(Host* host, RoutineHandle& self, int& count) {
  for (;;) {
    ++count;
    // The handle is assigned once StartRoutine has returned, by which time the count is 1. The
    // second pass is therefore the first that can use it, and the wait after it is not resumed, so
    // four frames leave the count at 2.
    if (count == 2) host->StopRoutine(self);
    co_await NextFrame{};
  }
}

TEST_F(Routines, ARoutineCanStopItself) {
  RoutineHandle self;
  int count = 0;
  self = host->StartRoutine(StopsItself(host, self, count));
  harness.StepFrames(4);
  EXPECT_EQ(count, 2);
}

}  // namespace
