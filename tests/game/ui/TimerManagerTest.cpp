/*
 * Schedules callbacks on TimerManager, advances the harness clock and compares which ones ran and
 * in what order. Timers follow scaled game time and are visited in a walk once per frame, in which
 * a repeating timer may fire several times to catch up. Many tests change the list from inside a
 * callback, since the walk must cope with timers that are added, cancelled or cleared under it.
 * Records are recycled, so a handle is meaningful only while its timer is active. The singleton
 * tests cover how the service is created, found and lost.
 */
#include "game/ui/TimerManager.h"

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

using ::testing::ElementsAre;

class TimerManagerTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
  TimerManager* timers = TimerManager::Instance();
  // Callbacks append their names here, so the contents give both the firing order and the number
  // of calls.
  std::vector<std::string> calls;
};

TEST(SingletonTest, OneInstanceNamedAfterItsTypeKeptAcrossLoadsAndNoneAfterDestruction) {
  engine::testing::Harness harness;
  TimerManager* first = TimerManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TimerManager::Instance(), first);
  EXPECT_EQ(first->gameObject()->name(), "(singleton) TimerManager");
  EXPECT_EQ(first->gameObject()->scene()->name(), "DontDestroyOnLoad");
  engine::Object::Destroy(first->gameObject());
  harness.Step();
  // Asking again after destruction gives null and does not quietly create a second service, so
  // callers have to expect null during shutdown.
  EXPECT_EQ(TimerManager::Instance(), nullptr);
  EXPECT_EQ(harness.Find("(singleton) TimerManager"), nullptr);
}

TEST(SingletonTest, AServicePlacedInTheSceneIsUsedAsItIs) {
  engine::testing::Harness harness;
  // Added before the first call to Instance(), which then adopts this component and makes no
  // object of its own.
  auto* placed = engine::GameObject::Create("Services")->AddComponent<TimerManager>();
  EXPECT_EQ(TimerManager::Instance(), placed);
  EXPECT_EQ(placed->gameObject()->name(), "Services");
}

TEST_F(TimerManagerTest, OneShotFiresOnceWhenGameTimeHasPassedAndNotAtTimeScaleZero) {
  timers->DoTime(1, [&] { calls.push_back("f"); });
  engine::Time::SetTimeScale(0);
  // Five seconds at time scale 0 add nothing to game time, so the timer still needs its full
  // second afterwards.
  harness.StepFor(5);
  EXPECT_TRUE(calls.empty());
  engine::Time::SetTimeScale(1);
  harness.StepFor(0.9);
  EXPECT_TRUE(calls.empty());
  harness.StepFor(0.2);
  EXPECT_THAT(calls, ElementsAre("f"));
  harness.StepFor(2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimerManagerTest, RepeatingTimerCatchesUpWithinOneLongFrame) {
  int count = 0;
  timers->DoTime(1, 1, [&] { ++count; })->SetId(std::string("OnlineEarning"));
  // One frame of 3.5 s passes the due times 1, 2 and 3, giving three calls. The next frame ends at
  // 4.5 s and passes only 4.
  harness.Step(3.5);
  EXPECT_EQ(count, 3);
  harness.Step(1);
  EXPECT_EQ(count, 4);
}

TEST_F(TimerManagerTest, ACallThatCancelsItsOwnRepeatingTimerStopsTheCatchUp) {
  int count = 0;
  timers->DoTime(0.1f, 0.1f, [&] {
    // The 5 s frame holds about fifty periods. The cancellation arrives while the callback is
    // running, so the catch-up has to check after each call whether the timer still exists.
    if (++count == 2) timers->DoKill(std::string("tick"));
  })->SetId(std::string("tick"));
  harness.Step(5);
  EXPECT_EQ(count, 2);
}

TEST_F(TimerManagerTest, OneShotWithAnIdentityCancelsEveryTimerOfIt) {
  int repeats = 0;
  timers->DoTime(0.5f, 0.5f, [&] { ++repeats; })->SetId(std::string("X"));
  // The repeating timer fires at 0.5 and 1.0 s. At 1.2 s the one-shot ends and takes the whole
  // identity X with it, so the call due at 1.5 s never comes.
  timers->DoTime(1.2f, [&] { calls.push_back("once"); })->SetId(std::string("X"));
  harness.StepFor(3, 0.1);
  EXPECT_THAT(calls, ElementsAre("once"));
  EXPECT_EQ(repeats, 2);
  EXPECT_EQ(timers->activeCount(), 0u);
}

TEST_F(TimerManagerTest, KillByTagLeavesUntaggedTimers) {
  timers->DoTime(1, [&] { calls.push_back("tagged"); })->SetId(std::string("ExhibitionScene"));
  timers->DoTime(1, [&] { calls.push_back("untagged"); });
  timers->DoKill(std::string("ExhibitionScene"));
  // A tag that no timer carries is accepted and changes nothing.
  timers->DoKill(std::string("nobody"));
  harness.StepFor(1.1);
  EXPECT_THAT(calls, ElementsAre("untagged"));
}

TEST_F(TimerManagerTest, TheWalkSeesTheListAsItChanges) {
  // Two due in the same frame fire in creation order; one removed before its turn is skipped;
  // one added by a callback waits for the next frame's walk, even when it is due at once.
  TimerManager::TimerHandler* doomed = nullptr;
  timers->DoTime(0.5f, [&] {
    calls.push_back("first");
    timers->DoKill(doomed->index);
    timers->DoTime(0, [&] { calls.push_back("added"); });
  });
  doomed = timers->DoTime(0.5f, [&] { calls.push_back("doomed"); });
  timers->DoTime(0.5f, [&] { calls.push_back("third"); });
  harness.Step(1);
  EXPECT_THAT(calls, ElementsAre("first", "third"));
  EXPECT_EQ(timers->activeCount(), 1u) << "the added timer is active while it waits";
  harness.Step(0.01);
  EXPECT_THAT(calls, ElementsAre("first", "third", "added"));
}

TEST(TimerManagerWalkTest, TimersMadeDuringTheWalkWaitForTheNextFrame) {
  // Each case: what a callback of a timer due this frame does with a timer it makes.
  struct Case {
    const char* name;
    std::function<void(TimerManager&, std::vector<std::string>&)> during;
    std::vector<std::string> thisFrame;
    std::vector<std::string> nextFrame;
  };
  const std::vector<Case> cases = {
      {"a one-shot due at once",
       [](TimerManager& t, std::vector<std::string>& c) { t.DoTime(0, [&c] { c.push_back("made"); }); },
       {"maker"},
       {"maker", "made"}},
      {"a repeating timer due at once",
       [](TimerManager& t, std::vector<std::string>& c) {
         t.DoTime(0, 0.001f, [&c] { c.push_back("tick"); });
       },
       {"maker"},
       {"maker", "tick"}},
      {"one made and cancelled in the same walk never fires",
       [](TimerManager& t, std::vector<std::string>& c) {
         t.DoTime(0, [&c] { c.push_back("made"); })->SetId("gone");
         t.DoKill(std::string("gone"));
       },
       {"maker"},
       {"maker"}},
      {"one made after every timer was cleared",
       [](TimerManager& t, std::vector<std::string>& c) {
         // Clears the maker as well while its own callback is still running. The timer made next
         // must survive the rest of that walk.
         t.ClearAllTimer();
         t.DoTime(0, [&c] { c.push_back("made"); });
       },
       {"maker"},
       {"maker", "made"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new harness for each case, so the manager has to be fetched again and no timer carries
    // over.
    engine::testing::Harness run;
    TimerManager* t = TimerManager::Instance();
    std::vector<std::string> c;
    t->DoTime(0.1f, [&] {
      c.push_back("maker");
      test.during(*t, c);
    });
    run.Step(0.2);
    EXPECT_EQ(c, test.thisFrame);
    // Shorter than the 0.001 s period, so the repeating timer gets its first tick and no second
    // one.
    run.Step(0.0005);
    EXPECT_EQ(c, test.nextFrame);
    // Only the repeating timer is still active at the end; one-shots leave the list once they have
    // fired.
    EXPECT_EQ(t->activeCount(), std::count(c.begin(), c.end(), "tick") > 0 ? 1u : 0u);
  }
}

TEST_F(TimerManagerTest, AnObjectIdentityIsItsHandleNotItsSlot) {
  // A later object in the same slot has a new generation: cancelling its timers leaves the
  // earlier object's timers alone.
  const engine::ObjectId earlier{3, 1};
  const engine::ObjectId later{3, 2};
  timers->DoTime(1, [&] { calls.push_back("earlier"); })->SetId(earlier);
  timers->DoTime(1, [&] { calls.push_back("later"); })->SetId(later);
  timers->DoKill(later);
  // A default identity matches neither timer, so this call cancels nothing.
  timers->DoKill(TimerManager::TimerId());
  harness.StepFor(1.1);
  EXPECT_THAT(calls, ElementsAre("earlier"));
}

TEST_F(TimerManagerTest, CancellingARecordAlreadyVisitedInTheWalkSkipsNoLaterOne) {
  TimerManager::TimerHandler* visited = timers->DoTime(0.5f, 0.5f, [&] { calls.push_back("repeating"); });
  timers->DoTime(0.5f, [&] {
    calls.push_back("cancels");
    // The cancelled record lies before the current one in the list. Taking it out at once would
    // shift the later records forward and make the walk step over "after".
    timers->DoKill(visited->index);
  });
  timers->DoTime(0.5f, [&] { calls.push_back("after"); });
  timers->DoTime(0.5f, [&] { calls.push_back("last"); });
  harness.Step(0.6);
  EXPECT_THAT(calls, ElementsAre("repeating", "cancels", "after", "last"));
  harness.StepFor(2);
  EXPECT_EQ(calls.size(), 4u) << "the cancelled timer stays cancelled";
  EXPECT_EQ(timers->activeCount(), 0u);
}

TEST_F(TimerManagerTest, ClearAllTimerCancelsEveryTimerAndReusesTheirRecords) {
  // Kept as a set because the records may be handed out again in a different order.
  const std::set<TimerManager::TimerHandler*> cleared = {
      timers->DoTime(1, [&] { calls.push_back("once"); }),
      timers->DoTime(1, 1, [&] { calls.push_back("repeating"); })->SetId(std::string("OnlineEarning")),
      timers->DoTime(2, [&] { calls.push_back("tagged"); })->SetId(std::string("X")),
  };
  timers->ClearAllTimer();
  EXPECT_EQ(timers->activeCount(), 0u);
  // Dropping the callback also releases whatever it captured, without waiting for the record to be
  // reused.
  for (TimerManager::TimerHandler* record : cleared) EXPECT_FALSE(record->method) << "its callback is dropped";
  harness.StepFor(3);
  EXPECT_TRUE(calls.empty());
  std::set<TimerManager::TimerHandler*> reused;
  for (int i = 0; i < 3; ++i) reused.insert(timers->DoTime(1, [] {}));
  EXPECT_EQ(reused, cleared);
  timers->ClearAllTimer();
  // Clearing a manager that is already empty is allowed and leaves the count at 0.
  timers->ClearAllTimer();
  EXPECT_EQ(timers->activeCount(), 0u);
}

TEST_F(TimerManagerTest, ClearAllTimerFromACallbackEndsTheWalkButNotLaterTimers) {
  timers->DoTime(0.5f, [&] {
    calls.push_back("clears");
    timers->ClearAllTimer();
    timers->DoTime(0.5f, [&] { calls.push_back("made after"); });
  });
  timers->DoTime(0.5f, [&] { calls.push_back("cleared"); });
  timers->DoTime(0.5f, 0.5f, [&] { calls.push_back("cleared repeating"); });
  // All three original timers are due in this frame, but the first one clears the others before
  // their turn. The timer it makes counts from 0.6 s and fires by 1.1 s, within the next step.
  harness.Step(0.6);
  EXPECT_THAT(calls, ElementsAre("clears"));
  harness.StepFor(0.6);
  EXPECT_THAT(calls, ElementsAre("clears", "made after"));
}

TEST_F(TimerManagerTest, RecordsAreReusedAndEmptyCallbacksRefused) {
  TimerManager::TimerHandler* record = timers->DoTime(0.1f, [] {});
  harness.Step(0.2);
  // A fired one-shot gives its record back, so an old pointer may later describe a different
  // timer.
  EXPECT_EQ(timers->DoTime(0.1f, [] {}), record);
  // A refused timer yields null, so SetId may be chained only onto a callback known to be
  // non-empty.
  EXPECT_EQ(timers->DoTime(1, TimerManager::TimerCallback{}), nullptr);
}

TEST_F(TimerManagerTest, CallbacksReceiveTheirArgumentsInOrder) {
  // The extra arguments are stored with the timer and passed on when it fires: 7 and "x" give
  // "7x".
  timers->DoTime(0.1f, [&](int a, std::string b) { calls.push_back(std::to_string(a) + b); }, 7, std::string("x"));
  harness.Step(0.2);
  EXPECT_THAT(calls, ElementsAre("7x"));
}

TEST_F(TimerManagerTest, ATextIdentityGivenAsALiteralIsText) {
  // The literal has to be stored as text; compared by address it would not match the std::string
  // below.
  timers->DoTime(1, [this] { calls.push_back("tagged"); })->SetId("Tag");
  timers->DoKill(std::string("Tag"));
  EXPECT_EQ(timers->activeCount(), 0u);
  harness.StepFor(2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TimerManagerTest, ARepeatingTimerKeepsItsPeriodAfterDaysOfPlay) {
  engine::Time::state().time = 20'000'000.0;  // about 231 days: a float has a step of 2 seconds there
  int fired = 0;
  timers->DoTime(0.1f, 0.1f, [&fired] { ++fired; });
  // Twenty frames of 0.05 s hold about ten periods, and the bounds allow one more or less for
  // rounding at the ends.
  harness.StepFor(1.0, 0.05);
  EXPECT_GE(fired, 9);
  EXPECT_LE(fired, 11);
}

// A service whose first creation fails: the next call tries again.
struct Flaky : Singleton<Flaky> {
  static constexpr const char* kTypeName = "Flaky";
  static inline bool failNext = false;
  Flaky() {
    // The exchange clears the flag before throwing, so only one construction fails.
    if (std::exchange(failNext, false)) throw std::runtime_error("cannot make the service");
  }
};

TEST(SingletonTest, ACreationThatThrewIsTriedAgain) {
  engine::testing::Harness harness;
  Flaky::failNext = true;
  EXPECT_THROW(Flaky::Instance(), std::runtime_error);
  // The failed attempt must leave neither a half-made instance nor the mark of a destroyed one, or
  // this call would not create the service.
  EXPECT_NE(Flaky::Instance(), nullptr);
}

}  // namespace
}  // namespace game
