/*
 * Checks what happens when frame hooks add or remove hooks while the hooks of a frame are being
 * run. The fixture's hooks append their names to a shared list, and each test steps the harness
 * and compares that list with the expected order.
 */
#include "engine/core/Application.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

class ApplicationHooksTest : public ::testing::Test {
 protected:
  int Hook(const std::string& name, std::function<void()> more = {}) {
    return Application::Current().AddHook(FramePhase::Tweens, [this, name, more] {
      calls.push_back(name);
      if (more) more();
    });
  }

  Harness harness;
  std::vector<std::string> calls;
};

TEST_F(ApplicationHooksTest, HooksRunInOrderAndTheWalkSeesRemovalsAtOnceAndAdditionsNextFrame) {
  // The ids are captured by reference because they are known only once AddHook has returned. The
  // hooks first run in Step, when both are set.
  int later = 0;
  int self = 0;
  Hook("first", [&] {
    Application::Current().RemoveHook(later);
    Hook("added");
  });
  self = Hook("self", [&] { Application::Current().RemoveHook(self); });
  later = Hook("later");
  Hook("last");
  harness.Step();
  EXPECT_THAT(calls, ElementsAre("first", "self", "last")) << "a hook removed before its turn does not run";
  calls.clear();
  harness.Step();
  // "first" runs again here, removes an id that is already gone and adds a second "added". That
  // one waits for the next frame, so the name appears once.
  EXPECT_THAT(calls, ElementsAre("first", "last", "added"));
}

TEST_F(ApplicationHooksTest, AHookOfAnotherPhaseAddedByAHookRunsInItsPhaseOfTheSameFrame) {
  Application::Current().AddHook(FramePhase::Input, [this] {
    // The list is empty only on the first input call, so the render hook is added once.
    if (calls.empty()) Application::Current().AddHook(FramePhase::Render, [this] { calls.push_back("render"); });
    calls.push_back("input");
  });
  harness.Step();
  EXPECT_THAT(calls, ElementsAre("input", "render"));
}

}  // namespace
