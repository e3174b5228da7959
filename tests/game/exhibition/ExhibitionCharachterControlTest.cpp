/*
 * Plays the hall's visitors in simulated time and checks how they spawn, walk the waypoints, stop
 * to watch, get parked and come back. A test builds a controller with MakeControl, changes its
 * settings before the first step where it needs to, then advances the harness until a condition
 * holds or the time runs out. The checks read the controller's own lists: lis_Character for
 * visitors under way, lis_LookCharacter for those bound to a waypoint's viewing spot, and
 * lis_LeaveUnusedCharacter for the parked ones. Tests that loop over seeds or cases destroy their
 * controller and step once more before the next round.
 */
#include "HallScene.h"

#include "game/awards/CHHUD.h"
#include "game/awards/CHHUDPanel.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::HallScene;

class ExhibitionCharachterControlTest : public HallScene {
 protected:
  /// Game times of the spawns over seconds of play, from the controller's start on.
  std::vector<float> SpawnTimes(ExhibitionCharachterControl* control, double seconds) {
    // The step starts the controller, so the list opens with the time it holds then and the first
    // gap is measured from there.
    harness.Step();
    std::vector<float> times{control->f_LastCharachterWalk};
    float last = times.front();
    harness.StepUntil(
        [&] {
          // A spawn shows only as a change of this time, so two spawns in the same frame would
          // count as one.
          if (control->f_LastCharachterWalk != last) {
            last = control->f_LastCharachterWalk;
            times.push_back(last);
          }
          return false;
        },
        seconds);
    return times;
  }
};

TEST_F(ExhibitionCharachterControlTest, TheHallOpensWithThreeOrFourVisitorsEachWalkingFromADifferentWaypointToTheEnd) {
  std::set<std::size_t> counts;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the controller exists, so each round's draws at the start can be repeated from
    // the traced seed.
    engine::Random::InitState(seed);
    ExhibitionCharachterControl* control = MakeControl();
    harness.Step();
    ASSERT_EQ(ExhibitionCharachterControl::Instance(), control);
    std::set<int> starts;
    for (const auto& visitor : control->lis_Character) {
      const engine::Vector3 at = visitor->transform()->position();
      // The visitor at the entrance stands at x = -2, where WaypointAt would give -1, so it is
      // left out of the early ones.
      if (engine::Vector3::Distance(at, entrance->transform()->position()) < 1e-3f) continue;
      const int waypoint = WaypointAt(at);
      EXPECT_GE(waypoint, 0) << "an early visitor starts at a waypoint";
      EXPECT_TRUE(starts.insert(waypoint).second) << "two early visitors share waypoint " << waypoint;
    }
    counts.insert(starts.size());
    EXPECT_GE(starts.size(), 3u);
    EXPECT_LE(starts.size(), 4u);
    EXPECT_TRUE(control->lis_LookCharacter.size() <= 1u) << "only the entrance's visitor may head for a spot";
    engine::Object::Destroy(control->gameObject());
    harness.Step();
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{3, 4})) << "both counts come up";
}

TEST_F(ExhibitionCharachterControlTest, EveryVisitorWalksTheChainToItsEndAndIsParkedThere) {
  ExhibitionCharachterControl* control = MakeControl();
  // A gap of 1000 s is far beyond the 120 s played, so nobody joins and the count taken after the
  // first step must equal the number parked at the end.
  control->v2_RandomTime = {1000, 1000};
  harness.Step();
  const std::size_t walking = control->lis_Character.size();
  ASSERT_TRUE(harness.StepUntil([&] { return control->lis_Character.empty(); }, 120));
  EXPECT_EQ(control->lis_LeaveUnusedCharacter.size(), walking);
  EXPECT_TRUE(control->lis_LookCharacter.empty());
  const engine::Vector3 end = waypoints.back()->transform()->position();
  for (const auto& parked : control->lis_LeaveUnusedCharacter) {
    EXPECT_FALSE(parked->gameObject()->activeSelf());
    EXPECT_LT(engine::Vector3::Distance(parked->transform()->position(), end), 1e-3f);
  }
}

TEST_F(ExhibitionCharachterControlTest, AWaypointNeverHoldsTwoWatchersAndAWatchedSpotIsWalkedPast) {
  ExhibitionCharachterControl* control = MakeControl();
  // With no gap between arrivals the hall fills up and visitors compete for the same spots.
  control->v2_RandomTime = {0, 0};
  harness.Step();
  std::set<std::size_t> watched;
  bool passedATakenSpot = false;
  harness.StepUntil(
      [&] {
        // Rebuilt every frame to catch two watchers at once, while watched gathers the waypoints
        // used over the whole run.
        std::set<std::size_t> held;
        for (const auto& look : control->lis_LookCharacter) {
          EXPECT_TRUE(held.insert(look.waypoint).second) << "waypoint " << look.waypoint << " holds two watchers";
          watched.insert(look.waypoint);
        }
        // A visitor that walks by while a spot is taken never stands on it.
        for (const auto& visitor : control->lis_Character) {
          for (std::size_t w : held) {
            const engine::Vector3 spot = waypoints[w]->transform()->FindDeep("point_look")->position();
            // The holder of the spot is meant to stand there; the distance check is for the
            // others.
            if (control->WatcherAt(w) == visitor.get()) continue;
            if (engine::Vector3::Distance(visitor->transform()->position(), spot) < 0.05f) {
              ADD_FAILURE() << visitor->gameObject()->name() << " stands on the spot of waypoint " << w;
            }
            // Set once another visitor is about while a spot is held, so the test can't pass
            // without the distance check having run.
            passedATakenSpot = true;
          }
        }
        return false;
      },
      180);
  EXPECT_GE(watched.size(), 2u) << "visitors watched at several spots";
  EXPECT_TRUE(passedATakenSpot);
  EXPECT_EQ(watched.count(0), 0u) << "a waypoint without a viewing spot is only walked past";
}

TEST_F(ExhibitionCharachterControlTest, ParkedVisitorsAreReusedOldestFirstWithTheirNames) {
  ExhibitionCharachterControl* control = MakeControl();
  control->v2_RandomTime = {1000, 1000};
  harness.Step();
  ASSERT_TRUE(harness.StepUntil([&] { return control->lis_LeaveUnusedCharacter.size() >= 3; }, 120));
  std::vector<std::string> parked;
  for (const auto& visitor : control->lis_LeaveUnusedCharacter) parked.push_back(visitor->gameObject()->name());
  const int created = control->i_NowCharachterCount;
  for (std::size_t i = 0; i < 2; ++i) {
    // Called directly, since the 1000 s gap would keep the controller from spawning by itself
    // here.
    control->InstantiateCharacter();
    const Character* reused = control->lis_Character.back().get();
    EXPECT_EQ(reused->gameObject()->name(), parked[i]) << "spawn " << i;
    EXPECT_TRUE(reused->gameObject()->activeSelf());
    EXPECT_LT(engine::Vector3::Distance(reused->transform()->position(), entrance->transform()->position()), 1e-3f);
  }
  EXPECT_EQ(control->i_NowCharachterCount, created) << "no new visitor while some are parked";
  EXPECT_EQ(control->lis_LeaveUnusedCharacter.size(), parked.size() - 2);
}

TEST_F(ExhibitionCharachterControlTest, AWatcherStaysWhileAnotherVisitorStandsCloseAndLeavesHalfASecondAfterItMoves) {
  struct Case {
    float neighbour;        // distance of the other visitor while the watcher watches
    double movesAwayAt;     // when the neighbour steps away (0: never close)
    double leavesAfter;     // earliest and
    double leavesBefore;    // latest time the watcher walks on
  };
  // At 2.0 the neighbour is too far to count, so the watcher leaves after 5 s. At 1.5 it holds the
  // watcher past that until it steps away at 8 s; the watcher then goes within half a second, with
  // 0.05 s allowed for frames.
  const std::vector<Case> cases = {
      {2.0f, 0, 5.0, 5.1},
      {1.5f, 8.0, 8.0, 8.55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.neighbour);
    // Without content the controller brings no visitors of its own, so the two made here are the
    // only ones in its lists.
    ExhibitionCharachterControl* control = MakeControl(false);
    harness.Step();
    Character* watcher = MakeVisitor();
    Character* other = MakeVisitor();
    other->transform()->SetPosition({c.neighbour, 0, 0});
    control->lis_Character = {engine::Ref<Character>(watcher), engine::Ref<Character>(other)};
    // Entered by hand as the watcher of waypoint 2, the binding that LookPointOf must no longer
    // find once the watcher has left.
    control->lis_LookCharacter.push_back({engine::Ref<Character>(watcher), 2});
    const double start = engine::Time::time();
    // Both points lie along z from the origin, so the first rise in z marks the moment the wait
    // ended and the walk began.
    control->DoPathPhasesEnd(watcher, {{0, 0, 4}, {0, 0, 8}});
    bool moved = false;
    double leftAt = 0;
    harness.StepUntil(
        [&] {
          const double t = engine::Time::time() - start;
          if (c.movesAwayAt > 0 && t >= c.movesAwayAt) other->transform()->SetPosition({10, 0, 0});
          if (!moved && watcher->transform()->position().z > 1e-4f) {
            moved = true;
            leftAt = t;
          }
          return moved;
        },
        20);
    ASSERT_TRUE(moved);
    EXPECT_GE(leftAt, c.leavesAfter);
    EXPECT_LE(leftAt, c.leavesBefore);
    EXPECT_FALSE(control->LookPointOf(watcher)) << "the spot is free again";
    engine::Object::Destroy(control->gameObject());
    engine::Object::Destroy(watcher->gameObject());
    engine::Object::Destroy(other->gameObject());
    harness.Step();
  }
}

TEST_F(ExhibitionCharachterControlTest, WithDoubleSpeedVisitorsArriveAsSoonAsTheGapHasPassed) {
  struct Case {
    bool boost;
    float minGap, maxGap;
  };
  const std::vector<Case> cases = {
      {false, 10.0f, 10.2f},
      {true, 1.5f, 4.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boost);
    GameArchives::Reset();
    if (c.boost) GameArchives::SetRemainingTime(Boosts::kDoubleSpeed, 600);
    ExhibitionCharachterControl* control = MakeControl();
    control->v2_RandomTime = {10, 10};
    const std::vector<float> times = SpawnTimes(control, 60);
    // With gaps of at most 10.2 s, 60 s hold five spawns (51 s) besides the start's entry; the
    // bound keeps the loop below from passing with nothing to compare.
    ASSERT_GE(times.size(), 5u);
    for (std::size_t i = 1; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], c.minGap) << "gap " << i;
      EXPECT_LE(times[i] - times[i - 1], c.maxGap) << "gap " << i;
    }
    engine::Object::Destroy(control->gameObject());
    harness.Step();
  }
}

TEST_F(ExhibitionCharachterControlTest, AWatcherMayShowABubbleWhichLeavesWithItWhenItIsParked) {
  GameSetting::Get().i_CharacterPopupHUDForWatch = 100;
  ExhibitionCharachterControl* control = MakeControl();
  control->v2_RandomTime = {0.5f, 0.5f};
  harness.Step();
  ASSERT_TRUE(control->sCHHUDPanel) << "the bubble panel opens under the canvas";
  Character* watcher = nullptr;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        for (const auto& look : control->lis_LookCharacter) {
          if (look.visitor && look.visitor->sCHHUD) watcher = look.visitor.get();
        }
        return watcher != nullptr;
      },
      120));
  // Held as a Ref, which tests false once the bubble is destroyed; a plain pointer could not show
  // that.
  engine::Ref<engine::Component> bubble = watcher->sCHHUD;
  EXPECT_EQ(bubble->gameObject()->name(), watcher->gameObject()->name());
  EXPECT_EQ(bubble->transform()->parent(), control->sCHHUDPanel->transform());
  engine::Ref<Character> watching(watcher);
  ASSERT_TRUE(harness.StepUntil([&] { return !watching->gameObject()->activeSelf(); }, 120));
  harness.Step();
  EXPECT_FALSE(bubble) << "parking closes the bubble";
  EXPECT_FALSE(watching->sCHHUD);
}

}  // namespace
}  // namespace game
