/*
 * Drives a Kiv::LiteFSM through requests and updates and checks the order in which its callbacks
 * run. The fixture adds three modes whose callbacks append a line to a shared log; the tests
 * compare that log after clearing what their setup wrote. SetNextState with a mode name leaves a
 * pending request that the next Update carries out, while "None" acts inside the call itself.
 */
#include "game/scene/LiteFSM.h"

#include "engine/core/Log.h"
#include "engine/core/Precondition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class LiteFSMTest : public ::testing::Test {
 protected:
  LiteFSMTest() {
    for (const char* name : {"Home", "Level", "Result"}) {
      fsm.Add(
          name, [this](Kiv::LiteFSMState& s) { log.push_back("enter " + s.Name + " from " + s.LastState); },
          [this](Kiv::LiteFSMState& s) { log.push_back("update " + s.Name + " " + std::to_string(s.LoopTimes)); },
          [this](Kiv::LiteFSMState& s) { log.push_back("exit " + s.Name); });
    }
  }
  Kiv::LiteFSM fsm;
  std::vector<std::string> log;
};

TEST_F(LiteFSMTest, ARequestedModeIsEnteredAtTheNextUpdateWithoutAnUpdateThatFrame) {
  fsm.SetNextState("Home");
  EXPECT_EQ(fsm.CurState(), nullptr);
  fsm.Update(0.1f);
  fsm.Update(0.1f);
  fsm.Update(0.1f);
  EXPECT_THAT(log, ElementsAre("enter Home from None", "update Home 1", "update Home 2"));
  // The first Update spends its frame on entering, so its 0.1 s does not count: two later updates
  // give 2 * 0.1 = 0.2.
  EXPECT_FLOAT_EQ(fsm.CurState()->TickTime, 0.2f);
}

TEST_F(LiteFSMTest, ExitRunsBeforeTheNextEnterAndOnlyTheLastOfTwoRequestsIsEntered) {
  fsm.SetNextState("Home");
  fsm.Update(0);
  log.clear();
  fsm.SetNextState("Level");
  fsm.SetNextState("Result");
  fsm.Update(0);
  // The request for Level is overwritten before an Update sees it, so Level gets neither an enter
  // nor an exit line.
  EXPECT_THAT(log, ElementsAre("exit Home", "enter Result from Home"));
}

TEST_F(LiteFSMTest, RequestingTheCurrentModeCancelsAPendingChange) {
  fsm.SetNextState("Home");
  fsm.Update(0);
  fsm.SetNextState("Level");
  fsm.SetNextState("Home");
  EXPECT_EQ(fsm.NextState(), "None");
  log.clear();
  fsm.Update(0);
  EXPECT_THAT(log, ElementsAre("update Home 1"));
}

TEST_F(LiteFSMTest, NoneExitsAtOnceAndLockedRequestsAreIgnored) {
  fsm.SetNextState("Home");
  fsm.Update(0);
  log.clear();
  fsm.SetNextState("None");
  // No Update runs between the request and this check, so the exit line must come from
  // SetNextState.
  EXPECT_THAT(log, ElementsAre("exit Home"));
  EXPECT_EQ(fsm.CurState(), nullptr);
  fsm.StateLocked = true;
  fsm.SetNextState("Level");
  EXPECT_EQ(fsm.NextState(), "None");
}

TEST_F(LiteFSMTest, ParametersFallBackToTheirDefaults) {
  EXPECT_EQ(fsm.GetIntParam("stars", -1), -1);
  fsm.SetIntParam("stars", 3);
  EXPECT_EQ(fsm.GetIntParam("stars", -1), 3);
  EXPECT_EQ(fsm.GetStringParam("map", "none"), "none");
  fsm.SetVec3Param("at", {1, 2, 3});
  EXPECT_EQ(fsm.GetVec3Param("at"), engine::Vector3(1, 2, 3));
  EXPECT_EQ(fsm.GetSceneObjectParam("target"), nullptr);
}

TEST_F(LiteFSMTest, AModeThatWasNeverAddedIsAFailedCheckAndTheCurrentOneStays) {
  fsm.SetNextState("Home");
  fsm.Update(0);
  log.clear();
  {
    // Inside this scope a failed check is logged and execution goes on; once the scope ends, the
    // same kind of request kills the process, which the death test below relies on.
    const engine::Precondition::ModeScope lenient(false);
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&errors](engine::LogLevel, const std::string& line) { errors.push_back(line); });
    fsm.SetNextState("Nowhere");
    fsm.Update(0);
    // The sink holds a reference to the local errors vector, so it has to be removed before the
    // block ends.
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(log.empty());
    ASSERT_NE(fsm.CurState(), nullptr);
    EXPECT_EQ(fsm.CurState()->Name, "Home");
    EXPECT_EQ(fsm.NextState(), "None");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scene mode 'Nowhere' was never registered"), std::string::npos) << errors[0];
  }
  // In this style the death test's child process runs the test again from its start, so the setup
  // above is repeated there before the fatal request.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        fsm.SetNextState("Elsewhere");
        fsm.Update(0);
      },
      "scene mode 'Elsewhere' was never registered");
}

}  // namespace
