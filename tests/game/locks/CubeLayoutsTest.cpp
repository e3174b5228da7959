#include "tests/game/locks/CubeTestBoard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::CubeBoard;
using testing::LockTestScene;

/// The shipped layouts, as a fresh run reads them from the content.
std::vector<LayoutGroupData> ShippedLayouts() { return GameSetting::Get().lis_LayoutGroupData; }

TEST(ShippedCubeLayoutsTest, AtLeastEightBoardsFromThreeToFiveCellsASide) {
  engine::testing::Harness harness;
  const std::vector<LayoutGroupData> layouts = ShippedLayouts();
  EXPECT_GE(layouts.size(), 8u);
  std::set<std::string> keys;
  std::set<std::pair<int, int>> sizes;
  for (const LayoutGroupData& layout : layouts) {
    SCOPED_TRACE(layout.Key);
    EXPECT_TRUE(keys.insert(layout.Key).second) << "keys are unique";
    EXPECT_GE(layout.Columns, 3);
    EXPECT_LE(layout.Columns, 5);
    EXPECT_GE(layout.Row, 3);
    EXPECT_LE(layout.Row, 5);
    sizes.insert({layout.Columns, layout.Row});
    const int cells = layout.Columns * layout.Row;
    EXPECT_GE(layout.StartIndex, 0);
    EXPECT_LT(layout.StartIndex, cells);
    for (const int hidden : layout.lis_HideIndex) {
      EXPECT_GE(hidden, 0);
      EXPECT_LT(hidden, cells);
      EXPECT_NE(hidden, layout.StartIndex) << "the start cube is visible";
    }
  }
  EXPECT_TRUE(sizes.contains({3, 3}));
  EXPECT_TRUE(sizes.contains({5, 5}));
}

/// Builds every shipped board as the lock does, finds a path through every visible cube from
/// the start cube, and draws it with the finger: the lock must open.
TEST(ShippedCubeLayoutsTest, EveryBoardCanBeSolvedFromItsStartCube) {
  std::vector<LayoutGroupData> layouts;
  {
    engine::testing::Harness harness;
    layouts = ShippedLayouts();
  }
  ASSERT_FALSE(layouts.empty());
  for (const LayoutGroupData& layout : layouts) {
    SCOPED_TRACE(layout.Key);
    LockTestScene scene;
    CubeBoard board(scene, layout);
    ASSERT_TRUE(board.puzzle->ItemCubeStart);
    EXPECT_EQ(static_cast<std::size_t>(board.puzzle->i_AllActivateItemCube),
              board.group->lis_ItemCube.size() - layout.lis_HideIndex.size());
    const std::vector<int> path = board.SolvingPath();
    ASSERT_FALSE(path.empty()) << "no path visits every visible cube";
    board.Draw(path);
    EXPECT_EQ(board.Path(), path);
    board.Lift();
    scene.harness.StepFor(1.0);
    EXPECT_EQ(scene.map->unlocks, 1);
  }
}

}  // namespace
}  // namespace game
