/*
 * Checks the flying gold effect and the parts under it. GoldFlyPanel sends coins to the balance
 * icon while, when b_LargeNumber is false, it raises the plain gold count step by step;
 * ParticleSystemTarget pulls particles onto a target near the end of their life;
 * KivUtils::CanClick limits how often something may happen. The tests step the harness through
 * simulated time and compare counts, particle positions and recorded sounds at given moments. Time
 * windows are kept a little loose because changes happen only on frames.
 */
#include "game/ui/GoldFlyPanel.h"

#include "UiFrameworkScene.h"

#include "game/save/GameArchives.h"
#include "game/sound/KivUtils.h"
#include "game/ui/CurrencyBallance.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ParticleSystemTarget.h"
#include "game/ui/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

class GoldFlyPanelTest : public ::testing::Test {
 protected:
  /// The balance display, whose icon the coins fly to.
  CurrencyBallance* ShowBalance() {
    engine::GameObject* display = PoolManager::Instance()->CreatePool("UI/Prefabs/GoldPanel", scene.canvas);
    // The display has to start before a panel is opened, or there would be no icon for the coins
    // to fly to.
    harness.Step();
    return display->GetComponent<CurrencyBallance>();
  }

  /// Opens the flying gold as the game's openers do; largeNumber unset keeps the template's value.
  GoldFlyPanel* Open(int count, std::optional<bool> largeNumber) {
    // The callback fills the fields before the panel starts, which happens on the next harness
    // step.
    return PanelManager::Instance()->Create<GoldFlyPanel>(
        GoldFlyPanel::TemplatePath, scene.canvas, [&](GoldFlyPanel* panel) {
          panel->StartPoint = engine::Vector3(540, 700, 0);
          panel->GoldCount = count;
          if (largeNumber) panel->b_LargeNumber = *largeNumber;
        });
  }

  engine::testing::Harness harness;
  testing::UiFrameworkScene scene;
};

TEST_F(GoldFlyPanelTest, ThePlainCounterRisesByTheCoinCountBetweenOneAndTwoSecondsWhateverTheFrameRate) {
  struct Case {
    double dt;
    bool balanceShown;
  };
  for (const Case& c : {Case{1.0 / 60, true}, Case{1.0 / 30, true}, Case{1.0 / 60, false}, Case{1.0 / 30, false}}) {
    SCOPED_TRACE(::testing::Message() << "dt " << c.dt << (c.balanceShown ? " with" : " without") << " a balance display");
    engine::Ref<engine::GameObject> display;
    if (c.balanceShown) display = ShowBalance()->gameObject();
    // The four cases share one scene, so sounds of the previous case are dropped before counting.
    scene.plays.clear();
    // Gold paid in earlier cases stays in the archive, so each case measures the increase from
    // here.
    const int before = GameArchives::GoldCount();
    GoldFlyPanel* panel = Open(70, false);
    engine::ParticleSystem* coins = panel->goldParticleGo->currentParticleSystem.get();
    // The reference turns false once the object is destroyed, which is how the end of the panel is
    // observed below.
    engine::Ref<engine::GameObject> object(panel->gameObject());

    harness.Step(c.dt);  // the panel starts
    int maxCoins = 0;
    int last = 0;
    // Covers the rise with margins: nothing before 0.97 s, part of the 70 between 1.3 s and 1.7 s,
    // and the full amount by 2.2 s. The panel lives for 5 s, so the particle system stays valid
    // throughout the loop.
    for (double t = c.dt; t < 2.2; t += c.dt) {
      const int risen = GameArchives::GoldCount() - before;
      if (t < 0.97) {
        EXPECT_EQ(risen, 0) << "at " << t;
      }
      if (t > 1.3 && t < 1.7) {
        EXPECT_TRUE(risen > 0 && risen < 70) << "rising gradually at " << t << ": " << risen;
      }
      EXPECT_GE(risen, last) << "never falls";
      last = risen;
      maxCoins = std::max(maxCoins, coins->particleCount());
      harness.Step(c.dt);
    }
    EXPECT_EQ(GameArchives::GoldCount() - before, 70);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-GoldCount"), GameArchives::GoldCount()) << "saved";
    if (c.balanceShown) {
      EXPECT_GT(maxCoins, 0);
      EXPECT_LE(maxCoins, 70);
      EXPECT_EQ(scene.PlaysOf("gold_N").size(), 1u);
    } else {
      // Without a display there are no coins and no sound, yet the count has still risen by 70:
      // payment does not depend on the effect.
      EXPECT_EQ(maxCoins, 0) << "no coins without an icon to fly to";
      EXPECT_TRUE(scene.PlaysOf("gold_N").empty());
    }

    // 2.2 s have passed already. With a life time of 5 s this runs 2.9 s more, to about 5.1 s,
    // just past the end.
    harness.StepFor(GoldFlyPanel::LifeTime - 2.2 + 0.1, c.dt);
    EXPECT_FALSE(object) << "gone 5 s after it started";
    EXPECT_EQ(GameArchives::GoldCount() - before, 70);
    if (display) engine::Object::DestroyImmediate(display.get());
  }
}

TEST_F(GoldFlyPanelTest, TheShippedPanelLeavesThePlainCounterToTheBalance) {
  ShowBalance();
  const int before = GameArchives::GoldCount();
  // Leaving the flag unset tests the value stored in the prefab. The 3 s that follow go past the
  // moment at which a plain count would have been paid in full.
  Open(150, std::nullopt);
  harness.StepFor(3);
  EXPECT_EQ(GameArchives::GoldCount(), before) << "its coins stand for a balance credit already made";
}

TEST_F(GoldFlyPanelTest, APanelCutShortStillPaysEveryCoin) {
  const int before = GameArchives::GoldCount();
  GoldFlyPanel* panel = Open(70, false);
  harness.StepFor(1.4);
  const int partial = GameArchives::GoldCount() - before;
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 70);
  // At 1.4 s only part of the 70 has been paid. Destroying the panel must pay the rest, or the
  // player would lose it when a panel closes early.
  engine::Object::Destroy(panel->gameObject());
  harness.StepFor(1.0);
  EXPECT_EQ(GameArchives::GoldCount() - before, 70);
}

class ParticleSystemTargetTest : public ::testing::Test {
 protected:
  /// A mover over a system of motionless particles (so only the pull moves them).
  ParticleSystemTarget* MakeMover(engine::SimulationSpace space, engine::Transform* parent, bool sound) {
    engine::GameObject* object = engine::GameObject::Create("coins", parent);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetLooping(false);
    system->SetDuration(1.0f);
    system->SetSimulationSpace(space);
    system->SetStartLifetime(1.2f);
    // No speed and no radius put new particles at the emitter and keep them there, so any movement
    // comes from the mover.
    system->SetStartSpeed(0.0f);
    system->SetShape(engine::ParticleShape::Sphere);
    system->SetShapeRadius(0.0f);
    auto* mover = object->AddComponent<ParticleSystemTarget>();
    mover->needFinishSound = sound;
    return mover;
  }

  // Particle positions are in the system's simulation space. Converting them lets the world and
  // local cases use the same distances.
  static engine::Vector3 WorldOf(const engine::ParticleSystem& system, const engine::Particle& p) {
    return system.simulationToWorld().MultiplyPoint3x4(p.position);
  }

  engine::testing::Harness harness;
  testing::UiFrameworkScene scene;
};

TEST_F(ParticleSystemTargetTest, ParticlesNearTheEndOfTheirLifeArePulledOntoTheTarget) {
  struct Case {
    const char* name;
    engine::SimulationSpace space;
    float parentScale;
  };
  // The half-scale parent catches a mix-up of spaces: a world position written straight into local
  // particles would end up at half the distance.
  for (const Case& c : {Case{"world", engine::SimulationSpace::World, 1.0f},
                        Case{"local", engine::SimulationSpace::Local, 1.0f},
                        Case{"local under a scaled canvas", engine::SimulationSpace::Local, 0.5f}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* parent = engine::GameObject::Create("parent");
    parent->transform()->SetLocalScale(engine::Vector3::one() * c.parentScale);
    engine::GameObject* target = engine::GameObject::Create("icon");
    target->transform()->SetPosition(engine::Vector3(900, 1700, 0));
    ParticleSystemTarget* mover = MakeMover(c.space, parent->transform(), false);
    engine::ParticleSystem* system = mover->currentParticleSystem.get();
    const engine::Vector3 start(200, 300, 0);
    mover->Play(start, target->transform(), 20);
    // The count serves as both limit and rate: 20 per second over the duration of 1 s set in
    // MakeMover gives 20 particles.
    EXPECT_EQ(system->maxParticles(), 20);
    EXPECT_FLOAT_EQ(system->rateOverTime(), 20.0f);
    EXPECT_EQ(mover->Target.get(), target->transform());

    const engine::Vector3 goal = target->transform()->position();
    float closestNearDeath = 1e9f;
    int pulled = 0;
    for (int frame = 0; frame < 150; ++frame) {
      harness.Step();
      for (const engine::Particle& p : system->particles()) {
        const float distance = engine::Vector3::Distance(WorldOf(*system, p), goal);
        // The pull starts when f_Time seconds of life remain. The extra 0.02 s leaves out
        // particles that are about to cross that limit.
        if (p.remainingLifetime > mover->f_Time + 0.02f) {
          EXPECT_NEAR(WorldOf(*system, p).x, start.x, 1e-2f) << "untouched before the pull starts";
        } else if (p.remainingLifetime < 0.1f) {
          closestNearDeath = std::min(closestNearDeath, distance);
          ++pulled;
        }
      }
    }
    // Makes sure that particles near their end were seen at all.
    EXPECT_GT(pulled, 0);
    EXPECT_LT(closestNearDeath, 1.0f) << "particles arrive at the target";
    engine::Object::DestroyImmediate(parent);
    engine::Object::DestroyImmediate(target);
  }
}

TEST_F(ParticleSystemTargetTest, TheArrivalSoundPlaysAtMostOncePerFiftiethOfASecondAcrossMovers) {
  engine::GameObject* target = engine::GameObject::Create("icon");
  target->transform()->SetPosition(engine::Vector3(900, 1700, 0));
  // Three movers with 120 particles each give far more arrivals than may sound. The gap is
  // measured over all plays together, so the movers must share one limit.
  for (int i = 0; i < 3; ++i) {
    MakeMover(engine::SimulationSpace::World, nullptr, true)->Play(engine::Vector3(100.0f * i, 0, 0), target->transform(), 120);
  }
  // Particles are emitted for 1 s and live for 1.2 s, so the last ones are gone after about 2.2 s.
  harness.StepFor(2.5);
  const auto plays = scene.PlaysOf("gold02");
  ASSERT_GE(plays.size(), 2u) << "arrivals keep sounding";
  for (std::size_t i = 1; i < plays.size(); ++i) {
    EXPECT_GE(plays[i].at - plays[i - 1].at, 0.05f - 1e-4f) << "play " << i;
  }
  // Plays at least 0.05 s apart allow no more than 51 in 2.5 s, counting one at the very start.
  EXPECT_LT(static_cast<double>(plays.size()), 2.5 / 0.05 + 1);
}

TEST(KivUtilsCanClickTest, AnswersTrueOncePerPeriodAndKey) {
  engine::testing::Harness harness;
  EXPECT_TRUE(KivUtils::CanClick("a", 0.05f)) << "first call";
  EXPECT_FALSE(KivUtils::CanClick("a", 0.05f));
  EXPECT_TRUE(KivUtils::CanClick("b", 0.05f)) << "keys are independent";
  harness.StepFor(0.03);
  EXPECT_FALSE(KivUtils::CanClick("a", 0.05f)) << "a false answer does not restart the period";
  // The two waits make 0.06 s since the last true answer, more than the period of 0.05 s. Had the
  // false answer in between restarted the period, only 0.03 s would count and this would fail.
  harness.StepFor(0.03);
  EXPECT_TRUE(KivUtils::CanClick("a", 0.05f));
  EXPECT_FALSE(KivUtils::CanClick("a", 0.05f));
  engine::Time::SetTimeScale(0);
  harness.StepFor(0.1);
  EXPECT_TRUE(KivUtils::CanClick("a", 0.05f)) << "real time runs while the game is frozen";
  // The time scale is static, so it is put back to normal for whatever runs next.
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game
