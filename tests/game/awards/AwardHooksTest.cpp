/*
 * Checks the hooks that an exhibit's animation states run: the choice of the first clip, the
 * random shake while idle, and the marker request and light effect of the creation clip. Each test
 * builds an exhibit whose stored seen flag is set before its animator starts, then steps the
 * engine and reads the animator state, the timer count or the effect pool. Timers, boosts and
 * stored flags are shared by all exhibits of a test, so loops destroy one exhibit and step a frame
 * before making the next.
 */
#include "game/awards/AwardCreat.h"
#include "game/awards/AwardRandom.h"
#include "game/awards/AwardStart.h"
#include "game/ui/TimerManager.h"

#include "AwardsFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"

#include <string>
#include <vector>

namespace game {
namespace {

constexpr const char* kExhibitName = "Award_Vase";
// The flag's key is "An-" followed by the object's name, so it has to change together with
// kExhibitName.
constexpr const char* kSeenKey = "An-Award_Vase";

class AwardHooksTest : public testing::AwardsFixture {
 protected:
  /// An exhibit with the test animator, whose idle state carries AwardStart and AwardRandom.
  engine::Animator* MakeExhibit(bool seen) {
    // Both branches write the flag, because an earlier exhibit in the same test may have left it
    // the other way.
    if (seen) {
      engine::PlayerPrefs::SetInt(kSeenKey, 1);
    } else {
      engine::PlayerPrefs::DeleteKey(kSeenKey);
    }
    engine::GameObject* exhibit = engine::GameObject::Create(kExhibitName);
    // A position away from the origin, so that the marker and effect checks cannot pass on a
    // default of zero.
    exhibit->transform()->SetPosition({3, 1, 2});
    auto* animator = exhibit->AddComponent<engine::Animator>();
    animator->SetController(engine::Resources::Load<engine::AnimatorController>("Anims/Awards/Exhibit"));
    return animator;
  }

  static bool In(engine::Animator* animator, const std::string& state) {
    return animator->GetCurrentAnimatorStateInfo().IsName(state);
  }

  /// Seconds of game time until the exhibit is in state, at most timeout; -1 when it never is.
  double SecondsUntil(engine::Animator* animator, const std::string& state, double timeout) {
    const double start = engine::Time::time();
    // The -1 of a timeout lies below every lower bound the tests use, so a shake that never comes
    // fails there.
    if (!harness_->StepUntil([&] { return In(animator, state); }, timeout)) return -1;
    return engine::Time::time() - start;
  }
};

TEST_F(AwardHooksTest, AnExhibitNeverSeenPlaysItsNewClip) {
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen);
    engine::Animator* exhibit = MakeExhibit(seen);
    harness_->StepFrames(3);
    EXPECT_EQ(In(exhibit, "new"), !seen);
    engine::Object::Destroy(exhibit->gameObject());
    harness_->Step();
  }
}

TEST_F(AwardHooksTest, AnIdleExhibitShakesAfterTwoOrThreeSecondsOrSoonerWhileTimeIsDoubled) {
  struct Case {
    std::string label;
    bool boosted;
    double earliest, latest;
  };
  // The boosted case must come last: its 600 s boost is never cleared and would shorten the delays
  // of a plain case after it.
  const std::vector<Case> cases = {{"plain", false, 2.0, 3.0}, {"DoubleTime", true, 0.4, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.boosted) GameArchives::SetRemainingTime(AwardRandom::BoostAction, 600);
    // The delay is random, so several exhibits are timed to make a value outside the range more
    // likely to show.
    for (int run = 0; run < 6; ++run) {
      engine::Animator* exhibit = MakeExhibit(true);
      const double seconds = SecondsUntil(exhibit, "shake", 4.0);
      // The 0.05 s on either side allows for the shake being noticed only at whole frames.
      EXPECT_GE(seconds, c.earliest - 0.05);
      EXPECT_LE(seconds, c.latest + 0.05);
      engine::Object::Destroy(exhibit->gameObject());
      harness_->Step();
    }
  }
}

TEST_F(AwardHooksTest, EnteringTheIdleStateAgainReplacesThePendingShake) {
  engine::Animator* exhibit = MakeExhibit(true);
  harness_->Step();
  // Counted after one frame, when the exhibit has entered its idle state and its first shake timer
  // is already included.
  const std::size_t pending = TimerManager::Instance()->activeCount();
  harness_->StepFor(1.5);
  exhibit->Play("Idle");
  harness_->Step();
  EXPECT_EQ(TimerManager::Instance()->activeCount(), pending) << "one shake timer, not two";
  const double seconds = SecondsUntil(exhibit, "shake", 4.0);
  EXPECT_GE(seconds, 2.0 - 0.05) << "the first timer, due 0.5 to 1.5 s from here, no longer fires";
}

TEST_F(AwardHooksTest, AShakeDueAfterTheExhibitIsGoneDoesNothing) {
  engine::Animator* exhibit = MakeExhibit(true);
  harness_->Step();
  engine::Object::Destroy(exhibit->gameObject());
  // Longer than the latest delay of 3 s, so a timer that outlived its exhibit would have come due
  // by now, and none may be left waiting.
  harness_->StepFor(3.5);
  EXPECT_EQ(TimerManager::Instance()->activeCount(), 0u);
}

TEST_F(AwardHooksTest, TheCreationClipAsksTheHallForANewMarkerAndBurstsLightAtTheExhibit) {
  std::vector<std::string> asked;
  engine::Vector3 markerAt;
  // The lambda holds references to locals of this test. The fixture clears the event in TearDown,
  // so it is not called after they are gone.
  AwardCreat::OnCreateNewHUD.Subscribe([&](const std::string& name, engine::Transform* target) {
    asked.push_back(name);
    markerAt = target->position();
  });
  engine::Animator* exhibit = MakeExhibit(true);
  harness_->Step();
  exhibit->SetTrigger("t_creat");
  harness_->StepFrames(2);
  // Comparing the whole list also proves that the marker was requested once and not in every frame
  // of the clip.
  EXPECT_EQ(asked, std::vector<std::string>{kExhibitName});
  EXPECT_EQ(markerAt, engine::Vector3(3, 1, 2));
  engine::GameObject* effect = harness_->Find(AwardCreat::EffectName);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->position(), engine::Vector3(3, 1, 2));
  harness_->StepFor(AwardCreat::EffectSeconds + 0.3);
  EXPECT_EQ(PoolManager::Instance()->ParkedCount(AwardCreat::EffectName), 1u) << "the effect is back in the pool";
}

TEST_F(AwardHooksTest, WithoutAHallTheCreationClipStillPlaysItsEffect) {
  engine::Animator* exhibit = MakeExhibit(true);
  harness_->Step();
  exhibit->SetTrigger("t_creat");
  // Nothing has subscribed to OnCreateNewHUD here, so the clip raises it without a listener and
  // must still go on to the effect.
  harness_->StepFrames(2);
  EXPECT_NE(harness_->Find(AwardCreat::EffectName), nullptr);
}

}  // namespace
}  // namespace game
