/*
 * These tests cover the locks' visual feedback: a noise function, a ripple drawn into a texture, a
 * scrolling line and a shaking object. The ripple keeps one height per texture column; SetStrengh
 * writes three noise bursts into those heights, and the frames that follow ease them toward one
 * and redraw the picture when it changes. The line and the shake also advance with harness steps,
 * so their fields and transforms are set before the first step and read after later ones. Random
 * parts run under fixed seeds or are checked by bounds.
 */
#include "game/locks/PerlinNoise.h"
#include "game/locks/ShakeObj.h"
#include "game/locks/ShowLineEffect.h"
#include "game/locks/ShowRippleEffect.h"
#include "tests/game/locks/LockTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::LockTestScene;
using Ripple = ShowRippleEffect::RippleImpactType;

TEST(PerlinNoiseTest, StaysWithinZeroToOneAndIsSmooth) {
  float lowest = 1.0f, highest = 0.0f;
  // Samples from about -69 to 69 in steps that are not whole numbers, so negative inputs and many
  // different fractions are covered.
  for (int i = -4000; i < 4000; ++i) {
    const float x = static_cast<float>(i) * 0.0173f;
    const float n = PerlinNoise::Noise(x, 0.0f);
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
    EXPECT_LT(std::fabs(PerlinNoise::Noise(x + 0.001f, 0.0f) - n), 0.01f) << "at " << x;
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_GT(highest - lowest, 0.3f) << "the noise must actually vary";
  // Perlin noise is zero at whole coordinates, which lands on 0.5 once the range is mapped to zero
  // to one.
  EXPECT_FLOAT_EQ(PerlinNoise::Noise(3.0f, 0.0f), 0.5f);
}

class RippleTest : public ::testing::Test {
 protected:
  // The size and colours must be set before the step, because the effect builds its texture from
  // the element's size in that frame.
  ShowRippleEffect* MakeRipple(float w, float h) {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Ripple");
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta({w, h});
    image = object->AddComponent<engine::RawImage>();
    ripple = object->AddComponent<ShowRippleEffect>();
    ripple->color_Ripple = engine::Color{1, 0, 0, 1};
    ripple->color_Backgroud = engine::Color{0, 0, 1, 1};
    scene.harness.Step();
    return ripple;
  }

  // The trace is pure red and the background pure blue, so the red channel alone tells them apart.
  // Valid only after MakeRipple, as the texture does not exist earlier.
  bool IsTrace(int x, int y) const { return ripple->texture->GetPixel(x, y).r > 0.5f; }

  LockTestScene scene;
  engine::RawImage* image = nullptr;
  ShowRippleEffect* ripple = nullptr;
};

TEST_F(RippleTest, TextureTakesTheElementSize) {
  // Fractions are cut off, not rounded: 300.7 becomes 300 columns.
  MakeRipple(300.7f, 120.2f);
  EXPECT_EQ(ripple->width, 300);
  EXPECT_EQ(ripple->height, 120);
  ASSERT_TRUE(ripple->texture);
  EXPECT_EQ(ripple->texture->width(), 300);
  EXPECT_EQ(ripple->texture->height(), 120);
  EXPECT_EQ(image->texture(), ripple->texture);
  EXPECT_EQ(ripple->Pixels.size(), 300u);
}

TEST_F(RippleTest, StrengthSetsAmplitudeAndBurstsLieInTheirThirds) {
  MakeRipple(400, 200);
  struct Case {
    Ripple type;
    float amplitude;
  };
  // A third of 400 columns is 133, so the bursts start in 10 to 132, 133 to 265 and 266 to 343.
  // Even the latest start, 343, leaves room for 55 columns, ending at 397.
  const std::vector<Case> cases = {{Ripple::Light, 1.1f}, {Ripple::Medium, 1.2f}, {Ripple::Heavy, 1.3f}};
  for (const Case& c : cases) {
    for (int seed = 0; seed < 200; ++seed) {
      engine::Random::InitState(seed);
      ripple->SetStrengh(c.type);
      ASSERT_FLOAT_EQ(ripple->Amplitude, c.amplitude);
      ASSERT_GE(ripple->randomA, 10);
      ASSERT_LE(ripple->randomA, 132);
      ASSERT_GE(ripple->randomB, 133);
      ASSERT_LE(ripple->randomB, 265);
      ASSERT_GE(ripple->randomC, 266);
      ASSERT_LE(ripple->randomC, 343);
      ASSERT_EQ(ripple->lengthA, 55);
      ASSERT_EQ(ripple->lengthB, 55);
      ASSERT_EQ(ripple->lengthC, 55);
    }
  }
}

TEST_F(RippleTest, BakeTouchesOnlyBurstsAndRampsAndLateThirdBurstHasNoRampIn) {
  MakeRipple(400, 200);
  int lateSeeds = 0, onTimeSeeds = 0;
  for (int seed = 0; seed < 300; ++seed) {
    // 7 is a marker put in every column before the bake; a column that still holds it afterwards
    // was not written.
    ripple->Pixels.assign(400, 7.0f);
    engine::Random::InitState(seed);
    ripple->SetStrengh(Ripple::Heavy);
    const int a = ripple->randomA, b = ripple->randomB, c = ripple->randomC;
    // The third burst is late when the second still covers its start. With b = 250 and c = 280 the
    // second runs through column 304, so writing of the third begins at 305, with no ramp before
    // it.
    const bool late = b + 55 > c;
    (late ? lateSeeds : onTimeSeeds)++;
    // The third burst begins where it may: at its column, or late right after the second.
    const int cStart = late ? b + 55 : c;
    // A burst covers 55 columns, with a ramp of 9 before it and 10 after it, hence -9 to +64.
    const auto touched = [&](int i) {
      return (i >= a - 9 && i <= a + 64) || (i >= b - 9 && i <= b + 64) ||
             (i >= (late ? cStart : c - 9) && i <= c + 64);
    };
    for (int i = 0; i < 400; ++i) {
      if (!touched(i)) {
        ASSERT_FLOAT_EQ(ripple->Pixels[i], 7.0f) << "seed " << seed << " column " << i;
      }
    }
    // The column after a burst's first is where the noise's divisor is zero: always flat.
    ASSERT_FLOAT_EQ(ripple->Pixels[a + 1], 0.0f);
    if (late) {
      for (int i = b + 65; i < cStart; ++i) ASSERT_FLOAT_EQ(ripple->Pixels[i], 7.0f);
    }
  }
  // Both layouts must turn up among the seeds, or one branch of the checks above would pass
  // without ever running.
  EXPECT_GT(lateSeeds, 0);
  EXPECT_GT(onTimeSeeds, 0);
}

TEST_F(RippleTest, ColumnsRelaxTowardOneWithoutCrossingIt) {
  MakeRipple(400, 200);
  const int mid = 100;
  ripple->Pixels[5] = 0.3f;
  ripple->Pixels[6] = 50.0f;
  scene.harness.Step();
  EXPECT_TRUE(IsTrace(6, mid + 40)) << "a tall column first draws tall";

  scene.harness.StepFor(20.0);
  // Heights are cut to whole pixels when drawn. A column rising from 0.3 stays under 1 and draws
  // as 0, a single pixel; one falling from 50 stays at 1 or more and draws one pixel either side
  // of the centre.
  EXPECT_LT(ripple->Pixels[5], 1.0f);
  EXPECT_GE(ripple->Pixels[6], 1.0f);
  struct Case {
    int column;
    int y;
    bool trace;
  };
  const std::vector<Case> cases = {
      {5, mid, true},     {5, mid + 1, false}, {5, mid - 1, false},  // a single centre pixel
      {6, mid, true},     {6, mid + 1, true},  {6, mid - 1, true},   // a mark 3 pixels tall
      {6, mid + 2, false}, {6, mid - 2, false}, {200, mid, true},    {200, mid + 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTrace(c.column, c.y), c.trace) << "column " << c.column << " y " << c.y;
  }
}

TEST_F(RippleTest, ASettledTraceIsUploadedNoMoreAndEveryPictureMatchesTheTrace) {
  MakeRipple(400, 200);
  const int mid = 100;
  const auto expectPictureOfTrace = [&](const char* when) {
    // Checks every seventh column over its full height, which keeps the pixel comparisons few.
    for (int i = 0; i < 400; i += 7) {
      const int h = static_cast<int>(ripple->Pixels[static_cast<std::size_t>(i)]);
      for (int y = 0; y < 200; ++y) {
        ASSERT_EQ(IsTrace(i, y), std::abs(y - mid) <= h) << when << ": column " << i << " y " << y;
      }
    }
  };
  engine::Random::InitState(3);
  ripple->SetStrengh(Ripple::Heavy);
  scene.harness.Step();
  expectPictureOfTrace("a fresh burst");
  scene.harness.StepFor(0.3);
  expectPictureOfTrace("relaxing");

  scene.harness.StepFor(20.0);
  // The revision grows with each upload, so an equal number a second later means no frame uploaded
  // the texture.
  const unsigned settled = ripple->texture->revision();
  scene.harness.StepFor(1.0);
  EXPECT_EQ(ripple->texture->revision(), settled) << "nothing changed, nothing uploaded";
  expectPictureOfTrace("settled");

  engine::Random::InitState(4);
  ripple->SetStrengh(Ripple::Medium);
  scene.harness.Step();
  EXPECT_GT(ripple->texture->revision(), settled);
  expectPictureOfTrace("the next burst");
}

TEST(LineEffectTest, WaveStartsAlongTheLineThenScrollsTowardItsStartAndEasesBack) {
  LockTestScene scene;
  engine::GameObject* object = engine::GameObject::Create("Line");
  auto* renderer = object->AddComponent<engine::LineRenderer>();
  auto* effect = object->AddComponent<ShowLineEffect>();
  effect->PointCount = 5;
  effect->strengh = 2.0f;
  scene.harness.Step();

  ASSERT_EQ(effect->points.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(effect->points[i].x, static_cast<float>(i) / 4.0f);
    // The wave is centred on the line, so a strength of 2 reaches at most 1 to either side.
    EXPECT_LE(std::fabs(effect->points[i].y), 1.0f);
    EXPECT_FLOAT_EQ(effect->points[i].z, 0.0f);
  }
  EXPECT_EQ(renderer->positions().size(), 5u);

  std::vector<float> before;
  for (const auto& p : effect->points) before.push_back(p.y);
  // Stops at the first frame in which the wave has moved, so the heights can be compared one place
  // along.
  scene.harness.StepUntil([&] { return effect->points[0].y != before[0]; }, 1.0);
  // Heights move one point toward the start while the x positions stay put. The last point takes a
  // new height, so it has no earlier value to compare with.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(effect->points[i].y, before[i + 1]) << "point " << i;
    EXPECT_FLOAT_EQ(effect->points[i].x, static_cast<float>(i) / 4.0f);
  }

  effect->SetStrengh(8.0f);
  scene.harness.Step();
  // After one frame the strength is already on its way from 8 back to 2, the value it had when the
  // effect started.
  EXPECT_GT(effect->strengh, 2.0f);
  EXPECT_LT(effect->strengh, 8.0f);
  scene.harness.StepFor(5.0);
  EXPECT_NEAR(effect->strengh, 2.0f, 0.01f);
}

class ShakeTest : public ::testing::Test {
 protected:
  // The object is placed before the component is added and stepped, so the shake begins from a
  // known position that is not the origin.
  void SetUp() override {
    object = engine::GameObject::Create("Shaken");
    object->transform()->SetPosition(start);
    shake = object->AddComponent<ShakeObj>();
    scene.harness.Step();
  }

  LockTestScene scene;
  engine::Vector3 start{1, 2, 3};
  engine::GameObject* object = nullptr;
  ShakeObj* shake = nullptr;
};

TEST_F(ShakeTest, ShakeStaysWithinRangeAndEndsExactlyAtTheStart) {
  shake->ShakeCamera(0.5f, 0.2f, 0.3f, 0.0f);
  bool moved = false;
  for (int frame = 0; frame < 20; ++frame) {
    scene.harness.Step();
    const engine::Vector3 p = object->transform()->position();
    EXPECT_LE(std::fabs(p.x - 1.0f), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 2.0f), 0.3f + 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    moved = moved || p.x != 1.0f || p.y != 2.0f;
  }
  EXPECT_TRUE(moved);
  // Together with the frames above, this outlasts the 0.5 second shake.
  scene.harness.StepFor(0.5);
  const engine::Vector3 p = object->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 3.0f);
  EXPECT_FALSE(shake->isshakeCamera);
  // The end also resets the timings, so the 0.5 seconds passed in does not carry over to a later
  // shake.
  EXPECT_FLOAT_EQ(shake->shakeTime, 0.3f);
  EXPECT_FLOAT_EQ(shake->frameTime, 0.03f);
}

TEST_F(ShakeTest, EndingAShakeEarlyLeavesTheObjectOffset) {
  shake->ShakeCamera(5.0f, 0.5f, 0.5f, 0.5f);
  // Waits for a frame with a real x offset, since stopping at the start position would prove
  // nothing.
  scene.harness.StepUntil([&] { return object->transform()->position().x != 1.0f; }, 1.0);
  const engine::Vector3 offset = object->transform()->position();
  // Stopping early only halts the movement; the return to the start belongs to a shake that runs
  // its full time.
  shake->EndShakeCamera();
  scene.harness.StepFor(1.0);
  EXPECT_FLOAT_EQ(object->transform()->position().x, offset.x);
  EXPECT_NE(object->transform()->position().x, 1.0f);
}

}  // namespace
}  // namespace game
