/*
 * Exercises a single Character without a queue: how it dresses, walks, shows its bubble, hands
 * over and idles. Looks depend on the game-end counter in the shared archive, so tests set that
 * counter right before they ask for a look. Timed behaviour is checked by stepping the harness to
 * just before and just after the expected moment. Where a choice is random, the draw is repeated
 * and the set of results compared, or the chosen variant is read back from the animator's
 * parameters.
 */
#include "VisitorScene.h"

#include "game/exhibition/Character.h"
#include "game/save/GameArchives.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace game {
namespace {

using engine::Vector3;
using testing::VisitorScene;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CharacterTest : public VisitorScene {};

// Wraps a plain function as a callback event. Nothing here limits it to one call; the tests count
// the calls themselves.
engine::ED_Void Once(std::function<void()> done) {
  engine::ED_Void callback;
  callback.Subscribe(std::move(done));
  return callback;
}

TEST_F(CharacterTest, CommonLookShowsOneRandomVariantOfEachListButNeverTheGoldBoxOne) {
  Character* visitor = MakeVisitor();
  std::vector<std::set<std::size_t>> drawn(3);
  for (int round = 0; round < 80; ++round) {
    // One below the threshold is the highest count that still gives a common look. It is set again
    // in each round so that every draw starts from the same state.
    GameArchives::Run().i_game_end_count = threshold - 1;
    visitor->UpdateCharacterModel();
    EXPECT_EQ(visitor->en_GameModel, GameModel::Common);
    EXPECT_EQ(GameArchives::Run().i_game_end_count, threshold - 1) << "a common look leaves the counter alone";
    const std::vector<engine::Ref<engine::GameObject>>* lists[] = {&visitor->lis_Character, &visitor->lis_Mask,
                                                                  &visitor->lis_Hair};
    for (std::size_t l = 0; l < 3; ++l) {
      const auto shown = Shown(*lists[l]);
      ASSERT_EQ(shown.size(), 1u);
      // Reading shown[0] relies on the assertion above that exactly one entry is visible.
      EXPECT_LT(shown[0], lists[l]->size() - 1) << "the last entry is the gold-box look";
      drawn[l].insert(shown[0]);
    }
  }
  // With even draws, the chance that 80 rounds miss one of three variants is about 3 * (2/3)^80,
  // far below one in a billion, so a missing index means it can't be drawn.
  EXPECT_EQ(drawn[0], (std::set<std::size_t>{0, 1}));
  EXPECT_EQ(drawn[1], (std::set<std::size_t>{0}));
  EXPECT_EQ(drawn[2], (std::set<std::size_t>{0, 1, 2}));
}

TEST_F(CharacterTest, GoldBoxLookOnceTheCounterReachesTheThresholdAndResetsIt) {
  struct Case {
    int counterAboveThreshold;
    GameModel model;
    bool goldLook;
  };
  Character* visitor = MakeVisitor();
  // One below, exactly at and three past the threshold: the look must turn gold at the threshold
  // and beyond, so a count that has overshot still works.
  for (const Case& c : {Case{-1, GameModel::Common, false}, Case{0, GameModel::GoldBox, true}, Case{3, GameModel::GoldBox, true}}) {
    SCOPED_TRACE(c.counterAboveThreshold);
    GameArchives::Run().i_game_end_count = threshold + c.counterAboveThreshold;
    visitor->UpdateCharacterModel();
    EXPECT_EQ(visitor->en_GameModel, c.model);
    EXPECT_EQ(GameArchives::Run().i_game_end_count, c.goldLook ? 0 : threshold + c.counterAboveThreshold);
    for (const auto* list : {&visitor->lis_Character, &visitor->lis_Mask, &visitor->lis_Hair}) {
      const auto shown = Shown(*list);
      ASSERT_EQ(shown.size(), 1u);
      // Compares two booleans, so it fails both when a gold look is missing and when a common
      // visitor wears the last entry.
      EXPECT_EQ(shown[0] == list->size() - 1, c.goldLook);
    }
  }
}

TEST_F(CharacterTest, ShortVariantListsAreDrawnFromTheEntriesBeforeTheLast) {
  struct Case {
    int variants;
    std::size_t commonShown;
  };
  // With two entries only index 0 lies before the last. With one entry nothing does, and the draw
  // must fall back to index 0 instead of leaving the figure bare. The mask and hair lists stay
  // empty, which dressing has to accept too.
  for (const Case& c : {Case{1, 0}, Case{2, 0}}) {
    engine::GameObject* figure = engine::GameObject::Create("figure");
    Character* visitor = figure->AddComponent<Character>();
    for (int i = 0; i < c.variants; ++i) {
      visitor->lis_Character.push_back(engine::GameObject::Create("body", figure->transform()));
    }
    for (int round = 0; round < 10; ++round) {
      visitor->UpdateCharacterModel();
      EXPECT_EQ(Shown(visitor->lis_Character), std::vector<std::size_t>{c.commonShown}) << c.variants << " variants";
    }
    engine::Object::DestroyImmediate(figure);
  }
}

TEST_F(CharacterTest, WalksArriveAfterTheirDurationInIdleAndCallBackOnce) {
  struct Case {
    const char* what;
    // Starts the walk and arranges for the given function to run on arrival.
    std::function<void(Character*, std::function<void()>)> start;
    Vector3 end;
    float seconds;
  };
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  const std::vector<Vector3> onward = {Vector3(9, 0, 9), Vector3(8, 0, 8)};
  // Expected times follow from the length: (3, 0, 4) is 5 units away, so 5 s at 1 unit per second;
  // three positions at half a second take 1.5 s; the waypoint paths are 2 units long and take 2 /
  // 0.3 = 6.67 s.
  const std::vector<Case> cases = {
      {"straight to a point at 1 unit per second",
       [&](Character* v, std::function<void()> done) { v->MoveToPoint(Vector3(3, 0, 4), turn, Once(done)); },
       Vector3(3, 0, 4), 5.0f},
      {"a fixed-time chain: half a second per position",
       [&](Character* v, std::function<void()> done) {
         v->MoveToPoint({Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(2, 0, 1)}, turn, Once(done));
       },
       Vector3(2, 0, 1), 1.5f},
      {"three waypoints 1 unit apart at the default speed",
       [&](Character* v, std::function<void()> done) {
         Character::PathCallback arrived;
         // Captures by value because the walk arrives seconds after this starter has returned,
         // when its parameters no longer exist.
         arrived.Subscribe([v, done](Character* who) {
           EXPECT_EQ(who, v);
           done();
         });
         v->MoveToPath({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1)}, arrived, false);
       },
       Vector3(1, 0, 1), 2.0f / 0.3f},
      {"the first leg of a two-leg walk hands over the second list",
       [&](Character* v, std::function<void()> done) {
         Character::PathsCallback arrived;
         arrived.Subscribe([v, done, onward](Character* who, std::vector<Vector3> rest) {
           EXPECT_EQ(who, v);
           // The second list is passed on, not walked: the visitor must stop at (0, 0, 2), the end
           // of the first leg.
           EXPECT_EQ(rest.size(), onward.size());
           done();
         });
         v->MoveToPaths({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)}, onward, arrived);
       },
       Vector3(0, 0, 2), 2.0f / 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Character* visitor = MakeVisitor();
    int arrivals = 0;
    c.start(visitor, [&] { ++arrivals; });
    harness.StepFor(0.1);
    EXPECT_EQ(State(visitor), "Walk");
    // Brings the walk to 0.15 s before its expected end, and the next step to 0.15 s after it. For
    // the 1.5 s chain, that means no arrival at 1.35 s and one at 1.65 s.
    harness.StepFor(c.seconds - 0.25);
    EXPECT_EQ(arrivals, 0);
    harness.StepFor(0.3);
    EXPECT_EQ(arrivals, 1);
    ExpectNear(visitor->transform()->position(), c.end);
    harness.StepFor(0.1);
    EXPECT_EQ(State(visitor), "Idle");
    // Keeps going after the arrival to catch a callback that fires again.
    harness.StepFor(1.0);
    EXPECT_EQ(arrivals, 1);
    engine::Object::DestroyImmediate(visitor->gameObject());
  }
}

TEST_F(CharacterTest, FixedTimeWalksEndTurnedToTheGivenRotation) {
  Character* visitor = MakeVisitor();
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  // The walk heads along +z, which is yaw 0, so a final yaw of 90 can only come from the given
  // rotation.
  visitor->MoveToPoint(Vector3(0, 0, 3), turn, engine::ED_Void());
  harness.StepFor(3.2);
  EXPECT_NEAR(visitor->transform()->eulerAngles().y, 90.0f, 0.1f);
}

// Maps an angle to the range from -180 up to, but not including, 180, so that a yaw just under a
// full turn compares as close to 0: 359.99 becomes fmod(899.99, 360) - 180 = -0.01.
float Signed(float degrees) { return std::fmod(degrees + 540.0f, 360.0f) - 180.0f; }

TEST_F(CharacterTest, ChainWalkersFaceTheWaypointTheyWalkToAndStayUpright) {
  struct Case {
    const char* what;
    std::function<void(Character*, std::vector<Vector3>)> start;
  };
  // Two legs of sqrt(10) units, 10.54 s each: east and up, then north and down.
  const std::vector<Vector3> path = {Vector3(0, 0, 0), Vector3(3, 1, 0), Vector3(3, 0, 3)};
  const std::vector<Case> cases = {
      {"waypoint chain", [](Character* v, std::vector<Vector3> p) { v->MoveToPath(p, Character::PathCallback(), false); }},
      {"two-leg walk", [](Character* v, std::vector<Vector3> p) { v->MoveToPaths(p, {}, Character::PathsCallback()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Character* visitor = MakeVisitor();
    c.start(visitor, path);
    const double startedAt = engine::Time::timeAsDouble();
    // 5 s falls in the first leg and 16 s in the second, which runs from 10.54 to 21.08 s. Both
    // legs slope, so a figure aimed straight at its waypoint would pitch by about 18 degrees and
    // fail the upright checks.
    for (const auto& [at, yaw] : {std::pair{5.0, 90.0f}, std::pair{16.0, 0.0f}}) {
      // Waits for a time counted from the start of the walk, so rounding to whole frames in the
      // first wait doesn't shift the second sample.
      harness.StepFor(startedAt + at - engine::Time::timeAsDouble());
      const Vector3 angles = visitor->transform()->eulerAngles();
      EXPECT_NEAR(Signed(angles.y), yaw, 0.5f) << "at " << at << " s";
      EXPECT_NEAR(Signed(angles.x), 0.0f, 0.01f);
      EXPECT_NEAR(Signed(angles.z), 0.0f, 0.01f);
    }
    engine::Object::DestroyImmediate(visitor->gameObject());
  }
}

TEST_F(CharacterTest, WalkingBubbleAppearsWithinTheWalkWhenTheChanceAllows) {
  struct Case {
    const char* what;
    // Passed to MoveToPath as its request for a bubble; without it even a chance of 100 shows
    // none.
    bool b_random;
    int chance;
    bool doubleSpeed;
    bool destroyed;
    bool shown;
  };
  const std::vector<Vector3> path = {Vector3(0, 0, 0), Vector3(3, 0, 0)};  // 10 s at walking speed
  for (const Case& c : {Case{"always", true, 100, false, false, true}, Case{"boosted: within half the walk", true, 100, true, false, true},
                        Case{"no bubble asked", false, 100, false, false, false}, Case{"never by chance", true, -1, false, false, false},
                        Case{"figure gone", true, 100, false, true, false}}) {
    SCOPED_TRACE(c.what);
    GameSetting::Get().i_CharacterPopupHUDForWalk = c.chance;
    // Written in the unboosted cases as well, because the remaining time is shared state and would
    // carry over from the boosted case.
    GameArchives::SetRemainingTime("DoubleSpeed", c.doubleSpeed ? 600 : 0);
    Character* visitor = MakeVisitor();
    std::vector<float> shownAt;
    const float startedAt = engine::Time::time();
    const auto token = Character::ED_ShowWalkHUD.Subscribe([&](Character* who) {
      EXPECT_EQ(who, visitor);
      shownAt.push_back(engine::Time::time() - startedAt);
    });
    visitor->MoveToPath(path, Character::PathCallback(), c.b_random);
    // Destroyed after the walk has begun, so a bubble already planned must be dropped when its
    // figure is gone.
    if (c.destroyed) engine::Object::Destroy(visitor->gameObject());
    harness.StepFor(10.5);
    // The event is static and outlives this round, while the handler refers to the round's local
    // variables; left subscribed, it would use them after they are gone.
    Character::ED_ShowWalkHUD.Unsubscribe(token);
    ASSERT_EQ(shownAt.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      // The bubble may come from 1 s on until the walk ends at 10 s, or until 5 s when boosted.
      // The 0.05 s margin allows for frame steps.
      EXPECT_GE(shownAt[0], 1.0f - 0.05f);
      EXPECT_LE(shownAt[0], (c.doubleSpeed ? 5.0f : 10.0f) + 0.05f);
    }
    if (!c.destroyed) engine::Object::DestroyImmediate(visitor->gameObject());
  }
}

/// A bubble panel of the hall's shape: it makes bubbles that follow a point.
class TestBubble : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
};

class TestBubblePanel : public engine::Component {
 public:
  // ShowHUD gets its bubble here. The bubble is parented to the panel, not to the figure, so the
  // point to follow has to be handed over separately.
  TestBubble* CreateCHHUD(engine::Transform* point) {
    auto* bubble = engine::GameObject::Create("bubble", transform())->AddComponent<TestBubble>();
    bubble->target = point;
    return bubble;
  }
};

TEST_F(CharacterTest, BubbleFollowsTheHeadIsNamedLikeTheFigureAndCloses) {
  auto* panel = engine::GameObject::Create("CHHUDPanel")->AddComponent<TestBubblePanel>();
  Character* visitor = MakeVisitor();
  visitor->gameObject()->SetName("7");
  visitor->ShowHUD(panel);
  ASSERT_TRUE(visitor->sCHHUD);
  auto* bubble = static_cast<TestBubble*>(visitor->sCHHUD.get());
  EXPECT_EQ(bubble->gameObject()->name(), "7");
  EXPECT_EQ(bubble->target.get(), visitor->tran_HUDPoint.get());
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> bubbleObject(bubble->gameObject());
  visitor->CloseHUD();
  EXPECT_FALSE(visitor->sCHHUD);
  // The visitor's reference clears at once, but the object is checked only after a frame has
  // passed.
  harness.Step();
  EXPECT_FALSE(bubbleObject) << "closing destroys the bubble's object";

  // The cast gives the null the panel's type. Without a panel no bubble is made, and the visitor's
  // reference stays empty.
  visitor->ShowHUD(static_cast<TestBubblePanel*>(nullptr));
  EXPECT_FALSE(visitor->sCHHUD);
  visitor->CloseHUD();  // no bubble: nothing to destroy
  visitor->ShowHUD(panel);
  engine::Object::DestroyImmediate(visitor->sCHHUD->gameObject());
  visitor->CloseHUD();  // a bubble destroyed elsewhere only clears the reference
  EXPECT_FALSE(visitor->sCHHUD);
}

// Counts the clip's events that carry the LoadLevelMap string and stores the time of the last one.
// If there is none, the time is left untouched, so callers start it at an impossible value such as
// -1. The clip name must be one that loads.
int LoadLevelMapEvents(const std::string& clip, float* time = nullptr) {
  int count = 0;
  for (const auto& event : engine::Resources::Load<engine::AnimationClip>("Anims/Visitor/" + clip)->events()) {
    if (event.stringParameter != "LoadLevelMap") continue;
    ++count;
    if (time != nullptr) *time = event.time;
  }
  return count;
}

TEST_F(CharacterTest, HandOverReArmsASingleEventAtFourTenthsOfTheChosenClip) {
  Character* visitor = MakeVisitor();
  std::set<int> chosen;
  for (int round = 0; round < 15; ++round) {
    visitor->DoGive(engine::ED_1Param<GameModel>());
    // DoGive leaves the number of the chosen clip in this parameter: 2 stands for Deliver02, which
    // lasts 2 s and must have its event at 0.8 s.
    const int n = static_cast<int>(visitor->an_Character->GetFloat("RandomGive"));
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 3);
    chosen.insert(n);
    float time = -1;
    EXPECT_EQ(LoadLevelMapEvents("Deliver0" + std::to_string(n), &time), 1);
    EXPECT_NEAR(time, 0.4f * static_cast<float>(n), 1e-4f) << "the test clips last 1, 2 and 3 s";
    // Clips chosen in earlier rounds may keep their event, but choosing one again must replace it
    // rather than add another, or a single hand-over would report twice.
    for (int other = 1; other <= 3; ++other) EXPECT_LE(LoadLevelMapEvents("Deliver0" + std::to_string(other)), 1);
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2, 3}));
}

TEST_F(CharacterTest, HandOverCallsTheLatestCallbackOnceWithTheVisitorsModel) {
  struct Case {
    int counterAboveThreshold;
    GameModel model;
  };
  for (const Case& c : {Case{-1, GameModel::Common}, Case{0, GameModel::GoldBox}}) {
    Character* visitor = MakeVisitor();
    GameArchives::Run().i_game_end_count = threshold + c.counterAboveThreshold;
    // A gold look sets the counter back to 0 here, so the model reported later has to come from
    // the visitor and not from a fresh look at the counter.
    visitor->UpdateCharacterModel();
    std::vector<std::pair<char, GameModel>> calls;
    engine::ED_1Param<GameModel> first, second;
    first.Subscribe([&](GameModel m) { calls.emplace_back('a', m); });
    second.Subscribe([&](GameModel m) { calls.emplace_back('b', m); });
    visitor->DoGive(first);
    // A second hand-over before the first has fired replaces its callback, so 'a' must not be
    // called at all.
    visitor->DoGive(second);
    // Read after the second DoGive, which may have picked another clip. The clip number is also
    // its length in seconds, so a 2 s clip is checked at 0.7 s for no call and at 0.9 s for one.
    const float length = visitor->an_Character->GetFloat("RandomGive");
    harness.StepFor(0.4 * length - 0.1);
    EXPECT_TRUE(calls.empty());
    harness.StepFor(0.2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair('b', c.model));
    // Runs past the end of the clip to show that the callback doesn't repeat and that the figure
    // returns to idle.
    harness.StepFor(length + 1.0);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(State(visitor), "Idle");
    engine::Object::DestroyImmediate(visitor->gameObject());
  }
}

TEST_F(CharacterTest, HandOverWithoutCallbackStillPlays) {
  Character* visitor = MakeVisitor();
  visitor->DoGive(engine::ED_1Param<GameModel>());
  harness.StepFor(0.1);
  // A prefix test, since any of the three clips may have been chosen.
  EXPECT_EQ(State(visitor).rfind("Deliver0", 0), 0u);
  // Long enough for the longest clip, 3 s, to finish.
  harness.StepFor(3.5);
  EXPECT_EQ(State(visitor), "Idle");
}

TEST_F(CharacterTest, IdleClipVariesTheIdleExceptAtTheFront) {
  struct Case {
    int place;
    bool idleRandom;
  };
  // Place 4 is the front of a six-place queue. There is no queue here, so the place index alone
  // has to switch the variation off. A variant number is still expected within 1 to 7 at the
  // front.
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.place);
    Character* visitor = MakeVisitor();
    visitor->i_PointIndex = c.place;
    harness.StepFor(1.1);  // the idle clip fires its event at 1 s
    EXPECT_EQ(visitor->an_Character->GetBool("b_IdleRandom"), c.idleRandom);
    const float variant = visitor->an_Character->GetFloat("RandomIdle");
    EXPECT_GE(variant, 1.0f);
    EXPECT_LE(variant, 7.0f);
    engine::Object::DestroyImmediate(visitor->gameObject());
  }
}

// Calls the draw directly, without waiting for the clip's event. The set is compared exactly, so a
// fractional value would fail as an extra element, as would 0 or 8. With even draws, 200 calls
// miss one of the seven values with a chance of about 7 * (6/7)^200, which is negligible.
TEST_F(CharacterTest, IdleVariantIsAWholeNumberFromOneToSeven) {
  Character* visitor = MakeVisitor();
  std::set<float> variants;
  for (int i = 0; i < 200; ++i) {
    visitor->RandomIdle();
    variants.insert(visitor->an_Character->GetFloat("RandomIdle"));
  }
  EXPECT_EQ(variants, (std::set<float>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace game
