/*
 * Checks easing curves, loops, delays, callbacks, killing and the transform helpers by stepping a
 * test application through frames of known length and comparing the values reached. Each tween
 * test creates its Harness first, then its tweens, then steps, since tween time advances in those
 * frames. Running tweens are shared state that Tweens can count or kill by id or target. The
 * handles returned at creation can be dropped without stopping a tween, and may be kept after it
 * has ended.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Quarter-second frames keep every sum of times exact.
constexpr double kStep = 0.25;

// Both lambdas hold a reference to value, so the variable must stay alive for as long as the tween
// can still be stepped.
TweenOf<float> FloatTween(float& value, float end, float duration) {
  return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

TEST(EaseTest, EndsAndMiddles) {
  struct Case {
    Ease ease;
    float middle;
  };
  // In and Out curves mirror each other, so their middles add up to 1: InQuad 0.25 and OutQuad
  // 0.75. InBack is negative half-way, 0.25 * (1.35079 - 1.70158) = about -0.088, because it first
  // pulls back below the start.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.5f},          {Ease::InSine, 1.0f - std::cos(Mathf::PI / 4)},
      {Ease::OutSine, std::sin(Mathf::PI / 4)}, {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},
      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},
      {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},
      {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},
      {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},
      {Ease::InCirc, 1.0f - std::sqrt(0.75f)}, {Ease::OutCirc, std::sqrt(0.75f)}, {Ease::InOutCirc, 0.5f},
      {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)}, {Ease::OutBack, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::InOutBack, 0.5f},       {Ease::InOutElastic, 0.5f},
      {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.middle, 1e-5f);
  }
  // The one-sided elastic curves are not in the table, so each is checked here at a single end.
  EXPECT_FLOAT_EQ(Evaluate(Ease::InElastic, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 1.0f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);  // it overshoots early
}

TEST(TweenTest, DefaultEaseIsOutQuad) {
  testing::Harness h;
  float value = 0.0f;
  FloatTween(value, 1.0f, 1.0f);
  h.Step(0.5);
  // OutQuad half-way gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would show 0.5.
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(TweenTest, ScaledTweensStandStillAtTimeScaleZero) {
  struct Case {
    bool unscaled;
    float expected;
  };
  for (const Case c : {Case{false, 0.0f}, Case{true, 1.0f}}) {
    testing::Harness h;
    float value = 0.0f;
    bool completed = false;
    FloatTween(value, 1.0f, 1.0f).SetUnscaledTime(c.unscaled).OnComplete([&] { completed = true; });
    // The scale is set after the tween is made, so it must act on tweens already running. Two
    // seconds then pass for a one-second tween: the unscaled one finishes and the scaled one never
    // leaves 0.
    Time::SetTimeScale(0.0f);
    h.StepFor(2.0, kStep);
    EXPECT_FLOAT_EQ(value, c.expected) << "unscaled " << c.unscaled;
    EXPECT_EQ(completed, c.unscaled);
  }
}

TEST(TweenTest, KillByIdentityWithAndWithoutCompletion) {
  struct Case {
    bool complete;
    float expected;
  };
  for (const Case c : {Case{false, 0.25f}, Case{true, 1.0f}}) {
    testing::Harness h;
    float tagged = 0.0f;
    float other = 0.0f;
    int completions = 0;
    FloatTween(tagged, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("OnlineEarning").OnComplete([&] { ++completions; });
    FloatTween(other, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("Other");
    h.Step(kStep);
    // Kill returns how many tweens it ended. With completion the value jumps to the end and
    // OnComplete fires once; without it the value stays at the 0.25 reached in the first frame.
    EXPECT_EQ(Tweens::Kill("OnlineEarning", c.complete), 1);
    h.Step(kStep);
    EXPECT_FLOAT_EQ(tagged, c.expected);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_FLOAT_EQ(other, 0.5f);  // untouched
    EXPECT_FALSE(Tweens::IsTweening("OnlineEarning"));
  }
}

TEST(TweenTest, KillByTargetObjectAndByHandle) {
  testing::Harness h;
  GameObject* go = GameObject::Create("Box");
  Tween move = TransformTweens::DoMove(go->transform(), Vector3(4, 0, 0), 1.0f);
  float value = 0.0f;
  // Here the game object serves as an id, while the move belongs to the transform. Killing by
  // transform therefore ends one tween and leaves this one running.
  Tween own = FloatTween(value, 1.0f, 1.0f).SetId(go);
  EXPECT_EQ(Tweens::Kill(go->transform()), 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(own.IsActive());
  own.Kill();
  EXPECT_FALSE(own.IsActive());
  own.SetDelay(1.0f).Restart();  // an inert handle ignores everything
  h.Step(kStep);
  // The move was killed before any frame ran, so the box is still at the origin.
  EXPECT_EQ(go->transform()->position(), Vector3::zero());
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(TweenTest, Loops) {
  struct Case {
    LoopType type;
    float atOneAndAQuarter;
    float atEnd;
  };
  // At 1.25 s the second loop is a quarter done. Restart counts from 0 again (0.25), Yoyo runs
  // backwards (1 - 0.25 = 0.75) and Incremental adds to the first loop's end (1 + 0.25 = 1.25).
  for (const Case c : {Case{LoopType::Restart, 0.25f, 1.0f}, Case{LoopType::Yoyo, 0.75f, 0.0f},
                       Case{LoopType::Incremental, 1.25f, 2.0f}}) {
    testing::Harness h;
    float value = 0.0f;
    int steps = 0;
    int completions = 0;
    FloatTween(value, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    h.StepFrames(5, kStep);
    EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter) << static_cast<int>(c.type);
    // These frames run on to 3.75 s, well past the end at 2 s, so the counts below also show that
    // no callback repeats after completion.
    h.StepFrames(10, kStep);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
  }
}

TEST(TweenTest, EndlessLoopsAndLongFrames) {
  testing::Harness h;
  float value = 0.0f;
  int steps = 0;
  Tween t = FloatTween(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  h.Step(3.5);  // one frame passing three loops
  // The step callback fires per loop passed, not per frame: 3.5 s covers three whole loops and
  // half of the fourth.
  EXPECT_EQ(steps, 3);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST(TweenTest, DelayAndFrom) {
  testing::Harness h;
  float value = 5.0f;
  bool started = false;
  // From replaces the current 5 as the start value, so the tween runs from -1 to 1.
  FloatTween(value, 1.0f, 1.0f).From(-1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
  EXPECT_FLOAT_EQ(value, -1.0f);  // the start value shows at once
  h.Step(kStep);
  EXPECT_FALSE(started);
  EXPECT_FLOAT_EQ(value, -1.0f);
  // Four frames make 1 s; less the 0.5 s delay, half the duration has run, and half-way from -1 to
  // 1 is 0.
  h.StepFrames(3, kStep);  // half a second past the delay: half-way
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(TweenTest, PathReportsEveryWaypointInOrder) {
  testing::Harness h;
  GameObject* go = GameObject::Create("Walker");
  std::vector<int> reached;
  // The path begins at the walker's own position, the origin, giving three legs of length 1 at one
  // second each. After 1.5 s the walker is in the middle of the second leg. Index 0 reports the
  // starting point, so the three given waypoints are 1 to 3.
  TransformTweens::DoPath(go->transform(), {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 3.0f)
      .SetEase(Ease::Linear)
      .OnWaypointChange([&](int i) { reached.push_back(i); });
  h.StepFrames(6, kStep);
  EXPECT_TRUE(Vector3::Approximately(go->transform()->position(), Vector3(1, 0.5f, 0)));
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
  h.Step(2.0);  // one frame passing two waypoints
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(go->transform()->position(), Vector3(1, 1, 1));
}

TEST(TweenTest, DestroyedTargetStopsWithoutCallbacks) {
  testing::Harness h;
  GameObject* go = GameObject::Create("Box");
  GameObject* owner = GameObject::Create("Owner");
  int calls = 0;
  Tween move = TransformTweens::DoScale(go->transform(), 2.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  float value = 0.0f;
  // This tween only has a getter and a setter and so no object of its own; SetLink ties its life
  // to the owner.
  Tween linked = FloatTween(value, 1.0f, 1.0f).SetLink(owner).OnComplete([&] { ++calls; });
  h.Step(kStep);
  // OnUpdate has already been counted for the live frame, so the later check compares with this
  // number rather than with zero.
  const int before = calls;
  Object::Destroy(go);
  Object::Destroy(owner);
  h.StepFor(2.0, kStep);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
}

TEST(TweenTest, CallbacksMayStartAndKillTweensMidWalk) {
  testing::Harness h;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  Tween tb = FloatTween(b, 1.0f, 1.0f).SetId("b");
  // The duration equals one frame, so this callback runs inside the first step, while the runner
  // is still going through its tweens.
  FloatTween(a, 1.0f, 0.25f).OnComplete([&] {
    Tweens::Kill("b");
    FloatTween(c, 1.0f, 0.5f).SetEase(Ease::Linear);
  });
  h.Step(kStep);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FLOAT_EQ(c, 0.0f);  // a tween made during the walk first moves next frame
  h.Step(kStep);
  EXPECT_FLOAT_EQ(c, 0.5f);
  // The first tween has finished and "b" was killed, which leaves only the one started in the
  // callback, half-way through its 0.5 s.
  EXPECT_EQ(Tweens::Count(), 1u);
}

TEST(TweenTest, RunnerWorksAcrossApplicationsInSequence) {
  for (int run = 0; run < 3; ++run) {
    testing::Harness h;
    EXPECT_EQ(Tweens::Count(), 0u);  // nothing left from the last application
    float value = 0.0f;
    // An endless tween cannot finish by itself, so it is still running when the harness goes out
    // of scope. The count at the top of the next run shows that it did not carry over.
    FloatTween(value, 2.0f, 0.5f).SetLoops(-1);
    h.StepFrames(1, kStep);
    EXPECT_GT(value, 0.0f) << "run " << run;
  }
}

TEST(TweenTest, TransformHelpers) {
  testing::Harness h;
  GameObject* go = GameObject::Create("Box");
  Transform* t = go->transform();
  TransformTweens::DoLocalMove(t, Vector3(2, 0, 0), 1.0f).SetEase(Ease::Linear);
  TransformTweens::DoLocalRotate(t, Vector3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
  // The integer range crosses zero, so half-way from -180 to 180 gives a scale of exactly 0.
  Tween::To<int>([] { return -180; }, [&](int v) { t->SetLocalScale(Vector3(1, 1, 1) * static_cast<float>(v)); }, 180, 1.0f)
      .From(-180)
      .SetEase(Ease::Linear);
  h.Step(0.5);
  EXPECT_TRUE(Vector3::Approximately(t->localPosition(), Vector3(1, 0, 0)));
  EXPECT_TRUE(Quaternion::Approximately(t->localRotation(), Quaternion::Euler(0, 45, 0)));
  EXPECT_EQ(t->localScale(), Vector3::zero());
  GameObject* aim = GameObject::Create("Aim");
  aim->transform()->SetPosition(Vector3(5, 0, 0));
  TransformTweens::DoLookAt(aim->transform(), Vector3(5, 0, 10), 0.5f);
  h.Step(0.5);
  EXPECT_TRUE(Vector3::Approximately(aim->transform()->forward(), Vector3::forward()));
}

}  // namespace
}  // namespace engine
