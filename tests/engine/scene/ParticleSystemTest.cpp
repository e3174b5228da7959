/*
 * Runs particle systems through simulated time and checks how many particles live, where they are
 * and how they look. MakeSystem supplies a system whose particles stand still and outlast the
 * runs, so a count equals what was emitted unless a test shortens the lifetime, clears the
 * particles or caps them. Settings are made right after creation, before the first step, since a
 * system starts playing by itself once the harness steps. Emit and a prewarmed Play add particles
 * at once, without a step.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A system that emits nothing by itself, lives long and starts at once.
ParticleSystem* MakeSystem(testing::Harness&, float rate = 0.0f) {
  // The Harness parameter has no name because only its presence matters: a caller must have one
  // running before objects are created.
  auto* system = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  system->SetRateOverTime(rate);
  // Longer than the longest run that relies on it, about 5 seconds, so no particle dies unless a
  // test sets a shorter lifetime.
  system->SetStartLifetime(100.0f);
  system->SetStartSpeed(0.0f);
  return system;
}

TEST(ParticleSystemTest, EmitsAtItsRateOverTime) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h, 20.0f);
  h.StepFor(1.0);
  // 20 a second for 1 second. The tolerance of one covers a particle that falls due right at the
  // edge of a frame.
  EXPECT_NEAR(system->particleCount(), 20, 1);
  h.StepFor(0.5);
  EXPECT_NEAR(system->particleCount(), 30, 1);
  EXPECT_TRUE(system->isPlaying());
}

TEST(ParticleSystemTest, BurstsFireAtTheirTimesAndCycles) {
  struct Case {
    const char* name;
    ParticleBurst burst;
    double seconds;
    int expected;
  };
  // A burst holds its time, count, number of cycles and the interval between them. Three cycles of
  // 5 from 0 at 0.25 apart fire at 0, 0.25 and 0.5, giving 15. In the last row the cycles fall at
  // 4.5, 4.75 and 5.0; the third reaches the end of the default duration and is held back, so 10
  // remain.
  const std::vector<Case> cases = {
      {"at the start", {0.0f, 30, 1, 0.01f}, 0.1, 30},
      {"not yet due", {1.0f, 30, 1, 0.01f}, 0.5, 0},
      {"once due", {1.0f, 30, 1, 0.01f}, 1.1, 30},
      {"three cycles", {0.0f, 5, 3, 0.25f}, 1.0, 15},
      {"cycles beyond the duration wait for the next loop", {4.5f, 5, 3, 0.25f}, 5.1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Harness h;
    ParticleSystem* system = MakeSystem(h);
    system->SetBursts({c.burst});
    h.StepFor(c.seconds);
    EXPECT_EQ(system->particleCount(), c.expected);
  }
}

TEST(ParticleSystemTest, LoopingRepeatsBurstsEachCycle) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h);
  system->SetDuration(1.0f);
  system->SetBursts({{0.0f, 4, 1, 0.01f}});
  // With a duration of 1 the burst at time 0 fires at 0, 1 and 2 seconds, 3 * 4 = 12.
  h.StepFor(2.5);
  EXPECT_EQ(system->particleCount(), 12);
}

TEST(ParticleSystemTest, NeverExceedsMaxParticles) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h, 1000.0f);
  system->SetMaxParticles(50);
  // The burst alone is ten times the maximum and the rate adds more, so both ways of emitting meet
  // the cap. Emit is checked against it separately below.
  system->SetBursts({{0.0f, 500, 1, 0.01f}});
  h.StepFor(1.0);
  EXPECT_EQ(system->particleCount(), 50);
  system->Emit(10);
  EXPECT_EQ(system->particleCount(), 50);
}

TEST(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h);
  system->SetLooping(false);
  system->SetDuration(0.2f);
  system->SetStartLifetime(0.5f);
  system->SetBursts({{0.0f, 10, 1, 0.01f}});
  // At 0.3 seconds the duration of 0.2 is over, so emission has ended, but the particles last
  // until about 0.5 and keep the system alive. At 0.6 they are gone, and only then does it stop
  // playing.
  h.StepFor(0.3);
  EXPECT_EQ(system->particleCount(), 10);
  EXPECT_TRUE(system->IsAlive());
  EXPECT_FALSE(system->isEmitting());
  h.StepFor(0.3);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
  EXPECT_FALSE(system->isPlaying());
}

TEST(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h, 50.0f);
  h.StepFor(0.5);
  const int before = system->particleCount();
  ASSERT_GT(before, 0);
  system->Stop();
  h.StepFor(0.5);
  // Stopping only ends emission: the particles already out live on until their lifetime ends or
  // Clear removes them.
  EXPECT_EQ(system->particleCount(), before);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->IsAlive());
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  system->Play();
  h.StepFor(0.5);
  // The count starts again from none after Clear, so 50 * 0.5 = 25.
  EXPECT_NEAR(system->particleCount(), 25, 1);
}

TEST(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h, 50.0f);
  system->SetPlayOnAwake(false);
  h.StepFor(0.5);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  system->Play();
  h.StepFor(0.5);
  EXPECT_GT(system->particleCount(), 0);
}

TEST(ParticleSystemTest, PrewarmStartsFull) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h, 10.0f);
  system->SetPlayOnAwake(false);
  system->SetDuration(2.0f);
  system->SetPrewarm(true);
  system->Play();
  // No step has run, so Play itself must simulate one full duration ahead: 10 a second for 2
  // seconds.
  EXPECT_NEAR(system->particleCount(), 20, 1);
}

TEST(ParticleSystemTest, SetParticlesRewritesWhatGetParticlesRead) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h);
  system->SetSimulationSpace(SimulationSpace::World);
  system->SetMaxParticles(3);
  system->Emit(2);
  std::vector<Particle> particles;
  ASSERT_EQ(system->GetParticles(particles), 2);
  particles[0].position = {1, 2, 3};
  particles[1].position = {-4, 5, 6};
  particles[1].velocity = {1, 0, 0};
  Particle dead = particles[0];
  dead.remainingLifetime = 0;
  particles.push_back(dead);
  particles.push_back(particles[0]);
  particles.push_back(particles[0]);
  system->SetParticles(particles);
  ASSERT_EQ(system->particleCount(), 3);  // the dead one skipped, the last beyond the maximum dropped
  EXPECT_EQ(system->particles()[0].position, Vector3(1, 2, 3));
  // One step of half a second moves the second particle by 1 * 0.5 along x, from -4 to -3.5.
  h.Step(0.5);
  EXPECT_TRUE(Vector3::Approximately(system->particles()[1].position, Vector3(-3.5f, 5, 6)));
}

TEST(ParticleSystemTest, TimeScaleZeroFreezesScaledSystemsOnly) {
  testing::Harness h;
  ParticleSystem* scaled = MakeSystem(h, 20.0f);
  ParticleSystem* unscaled = MakeSystem(h, 20.0f);
  unscaled->SetUseUnscaledTime(true);
  // Both systems get one frame at normal speed first. The scaled one may have emitted by then, so
  // its count is compared with the one at the freeze and not with zero.
  h.Step();
  Time::SetTimeScale(0);
  const int frozen = scaled->particleCount();
  h.StepFor(1.0);
  EXPECT_EQ(scaled->particleCount(), frozen);
  EXPECT_NEAR(unscaled->particleCount(), 20, 1);
}

TEST(ParticleSystemTest, GravityAndLifetimeCurvesShapeParticles) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h);
  system->SetSimulationSpace(SimulationSpace::World);
  system->SetStartLifetime(2.0f);
  system->SetStartSize(2.0f);
  system->SetStartColor(Color::white());
  system->SetGravityModifier(1.0f);
  system->SetSizeOverLifetime({1.0f, 0.0f});
  system->SetColorOverLifetime({Color::white(), Color(1, 0, 0, 0)});
  system->Emit(1);
  // After 1 of 2 seconds the particle is halfway through its life. Gravity has brought its speed
  // to -9.81 * 1, the size curve gives 2 * 0.5 = 1, and green and alpha are halfway from 1 to 0.
  h.StepFor(1.0);
  ASSERT_EQ(system->particleCount(), 1);
  const Particle& p = system->particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.05f);
  EXPECT_NEAR(p.size, 1.0f, 0.02f);
  EXPECT_NEAR(p.color.g, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheirObjectWorldOnesStay) {
  testing::Harness h;
  ParticleSystem* local = MakeSystem(h);
  ParticleSystem* world = MakeSystem(h);
  world->SetSimulationSpace(SimulationSpace::World);
  for (ParticleSystem* s : {local, world}) {
    s->SetShape(ParticleShape::Sphere);
    // A radius of 0 puts the particle exactly on the emitter, so its expected place is known
    // despite the random shape.
    s->SetShapeRadius(0.0f);
    s->Emit(1);
    // The object moves after the particle was emitted. Emitting later would place both particles
    // at x = 10 and show no difference.
    s->transform()->SetPosition({10, 0, 0});
  }
  // A local particle is stored relative to its object, so it has to go through simulationToWorld
  // to give the place where it is seen.
  const Vector3 localSeen = local->simulationToWorld().MultiplyPoint3x4(local->particles()[0].position);
  const Vector3 worldSeen = world->simulationToWorld().MultiplyPoint3x4(world->particles()[0].position);
  EXPECT_TRUE(Vector3::Approximately(localSeen, Vector3(10, 0, 0)));
  EXPECT_TRUE(Vector3::Approximately(worldSeen, Vector3(0, 0, 0)));
}

TEST(ParticleSystemTest, ShapesEmitInsideTheirVolume) {
  testing::Harness h;
  ParticleSystem* system = MakeSystem(h);
  system->SetStartSpeed(1.0f);
  system->SetMaxParticles(200);
  struct Case {
    ParticleShape shape;
    float radius;
  };
  for (const Case& c : {Case{ParticleShape::Cone, 0.5f}, Case{ParticleShape::Sphere, 2.0f}, Case{ParticleShape::Box, 0}}) {
    // The last case filled the system to its maximum of 200. Without clearing, Emit would find no
    // room and the old particles would be checked against the new shape.
    system->Clear();
    system->SetShape(c.shape);
    system->SetShapeRadius(c.radius);
    system->SetShapeAngle(30.0f);
    system->SetShapeBoxSize({2, 2, 2});
    system->Emit(200);
    for (const Particle& p : system->particles()) {
      if (c.shape == ParticleShape::Box) {
        // The box is 2 wide and centred on the emitter, so it reaches 1 to each side. Its
        // particles leave straight along z at the start speed.
        EXPECT_LE(std::fabs(p.position.x), 1.0f);
        EXPECT_NEAR(p.velocity.z, 1.0f, 1e-5f);
      } else {
        EXPECT_LE(p.position.magnitude(), c.radius + 1e-4f);
      }
      if (c.shape == ParticleShape::Cone) {
        // With a speed of 1 and a half angle of 30 degrees, the part of the velocity along z is at
        // least cos 30, about 0.866.
        EXPECT_GE(p.velocity.z, std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f);
      }
    }
  }
}

}  // namespace
}  // namespace engine
