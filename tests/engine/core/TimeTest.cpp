/*
 * Checks the engine clock against frames of chosen length: scaled and unscaled time, the number of
 * fixed steps a frame produces, and the cap on a long real frame. Each case makes its own harness,
 * so time starts from zero.
 */
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using engine::Component;
using engine::GameObject;
using engine::Time;
using engine::testing::Harness;

namespace {

struct FixedCounter : Component {
  int steps = 0;
  float lastDelta = 0;
  void FixedUpdate() override {
    ++steps;
    // Read inside FixedUpdate, deltaTime gives the fixed step, not the frame's length.
    lastDelta = Time::deltaTime();
  }
};

TEST(TimeTest, ScaledAndUnscaledTimeAdvance) {
  Harness harness;
  Time::SetTimeScale(0.5f);
  harness.Step(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST(TimeTest, FixedStepsFollowGameTime) {
  struct Case {
    float timeScale;
    double frameDelta;
    int frames;
    int expectedSteps;
  };
  // Steps are game time divided by 0.02 s: 0.1 s gives 5, sixty frames of 1/60 s give 50, scale 0
  // gives none, and ten frames of 0.01 s at scale 2 make 0.2 s, so 10.
  for (const Case& c : {Case{1, 0.1, 1, 5}, Case{1, 1.0 / 60, 60, 50}, Case{0, 0.5, 4, 0}, Case{2, 0.01, 10, 10}}) {
    Harness harness;
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    Time::SetTimeScale(c.timeScale);
    harness.StepFrames(c.frames, c.frameDelta);
    EXPECT_EQ(counter->steps, c.expectedSteps) << "scale " << c.timeScale << " dt " << c.frameDelta;
    if (counter->steps > 0) {
      EXPECT_FLOAT_EQ(counter->lastDelta, 0.02f);
    }
  }
}

}  // namespace

TEST(TimeTest, AFrameOfRealTimeIsAtMostAQuarterSecond) {
  Harness harness;
  harness.app().FrameOfRealTime(30.0);  // the machine slept
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), engine::Application::kLongestFrame);
  // The time cut from the long frame is dropped, not carried over: this short frame adds just its
  // own 0.01 s.
  harness.app().FrameOfRealTime(0.01);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), engine::Application::kLongestFrame + 0.01);
}
