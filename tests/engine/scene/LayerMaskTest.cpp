/*
 * Checks how layer numbers, their names and the bits of a mask map to each other. The tests that
 * look up names build a Harness first, because names given by content last only for one run, while
 * the plain bit arithmetic needs no engine.
 */
#include "engine/scene/LayerMask.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

TEST(LayerMaskTest, TheEngineNamesItsStandardLayers) {
  Harness harness;
  const std::vector<std::pair<std::string, int>> standard = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  for (const auto& [name, layer] : standard) {
    EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask({"UI", "Water"}), (1 << 5) | (1 << 4));
}

TEST(LayerMaskTest, ContentNamesTheOtherLayers) {
  Harness harness;
  EXPECT_TRUE(LayerMask::SetName(8, "Exhibit"));
  EXPECT_EQ(LayerMask::NameToLayer("Exhibit"), 8);
  EXPECT_EQ(LayerMask::GetMask({"Exhibit", "Default"}), (1 << 8) | 1);

  struct Refusal {
    int layer;
    std::string name;
  };
  // Each row breaks a different rule: 5 has a standard name, "Exhibit" is taken by layer 8, and 32
  // and -1 lie outside 0 to 31.
  for (const Refusal& r : std::vector<Refusal>{{5, "Menu"}, {9, "Exhibit"}, {32, "Past"}, {-1, "Before"}}) {
    EXPECT_FALSE(LayerMask::SetName(r.layer, r.name)) << r.layer << " " << r.name;
  }
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  EXPECT_TRUE(harness.LogContains("already belongs to layer 8"));

  EXPECT_EQ(LayerMask::GetMask({"Exhibit", "Missing"}), 1 << 8) << "an unknown name adds nothing";
  EXPECT_TRUE(harness.LogContains("Missing"));
}

TEST(LayerMaskTest, ANewRunForgetsTheNamesContentGave) {
  {
    // The inner scope ends this run before the next Harness is built.
    Harness harness;
    ASSERT_TRUE(LayerMask::SetName(8, "Exhibit"));
  }
  Harness harness;
  EXPECT_EQ(LayerMask::NameToLayer("Exhibit"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
}

TEST(LayerMaskTest, BitsOfLayers) {
  EXPECT_EQ(LayerMask::Bit(0), 1);
  // Layer 31 is the sign bit, so its mask is a negative int.
  EXPECT_EQ(LayerMask::Bit(31), static_cast<int>(0x80000000u));
  // Shifting an int by 32 is undefined in C++, so the range has to be checked before the shift.
  EXPECT_EQ(LayerMask::Bit(32), 0);
  EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kNothing, 0));
}

}  // namespace
