/*
 * Plays the cube-path lock with a scripted finger on small boards and checks the grid, the path,
 * the verdict and its feedback, and the saving of layouts. Cubes are addressed by index, counted
 * row by row from the top left, so index = row x columns + column. Draw presses and drags without
 * letting go, and releasing the finger has the path judged. The verdict is shown cube by cube over
 * later frames, so tests step the harness before they look for the outcome.
 */
#include "tests/game/locks/CubeTestBoard.h"

#include "engine/core/Transform.h"
#include "engine/scene/LineRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::CubeBoard;
using testing::LockTestScene;

// Stands for a missing neighbour; real indices start at 0, so the two cannot be confused.
constexpr int kNone = -1;

int IndexOf(const engine::Ref<ItemCube>& cube) { return cube ? cube->ItemCubeIndex : kNone; }

TEST(CubeGridTest, NeighboursFollowTheRows) {
  struct Case {
    int columns, rows, cube;
    int up, down, left, right;
  };
  // Links stop at the row's end and do not wrap. On the 4 x 2 board, cube 3 has 3 + 4 = 7 below it
  // and 2 to its left, but nothing to its right although cube 4 exists.
  const std::vector<Case> cases = {
      {3, 3, 0, kNone, 3, kNone, 1},  {3, 3, 4, 1, 7, 3, 5},        {3, 3, 2, kNone, 5, 1, kNone},
      {3, 3, 3, 0, 6, kNone, 4},      {3, 3, 8, 5, kNone, 7, kNone}, {4, 2, 3, kNone, 7, 2, kNone},
      {4, 2, 4, 0, kNone, kNone, 5},  {1, 3, 1, 0, 2, kNone, kNone}, {5, 1, 2, kNone, kNone, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " cube " + std::to_string(c.cube));
    // A new scene for each case, declared before the board so that the board is destroyed first.
    LockTestScene scene;
    CubeBoard board(scene, CubeBoard::Layout(c.columns, c.rows, 0));
    const ItemCube& cube = board.Cube(c.cube);
    EXPECT_EQ(IndexOf(cube.CubeUp), c.up);
    EXPECT_EQ(IndexOf(cube.CubeDown), c.down);
    EXPECT_EQ(IndexOf(cube.CubeLeft), c.left);
    EXPECT_EQ(IndexOf(cube.CubeRight), c.right);
  }
}

TEST(CubeGridTest, BoardIsCentredWithRowZeroOnTopAndHiddenCellsLeftOut) {
  LockTestScene scene;
  CubeBoard board(scene, CubeBoard::Layout(3, 3, 6, {2}));
  ASSERT_EQ(board.group->lis_ItemCube.size(), 9u);
  ASSERT_EQ(board.group->transform()->childCount(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const ItemCube& cube = board.Cube(i);
    const engine::Vector3 p = cube.transform()->localPosition();
    // Cells are 0.3 apart around the middle cube 4 at (0, 0). Cube 6, in column 0 and row 2, sits
    // at (-0.3, -0.3), because y falls as the row grows.
    EXPECT_NEAR(p.x, 0.3f * static_cast<float>(i % 3 - 1), 1e-5f);
    EXPECT_NEAR(p.y, 0.3f * static_cast<float>(1 - i / 3), 1e-5f);
    EXPECT_EQ(cube.transform()->localScale(), engine::Vector3(0.24f, 0.24f, 0.24f));
    EXPECT_EQ(cube.gameObject()->name(), "Cube_" + std::to_string(i));
    EXPECT_EQ(cube.ItemCubeIndex, i);
    EXPECT_EQ(cube.b_IsStartCube, i == 6);
    EXPECT_EQ(cube.Tr_Start->gameObject()->activeSelf(), i == 6);
    // A hidden cell still gets its cube, only switched off. That keeps index and grid position in
    // step for the cubes after it.
    EXPECT_EQ(cube.gameObject()->activeSelf(), i != 2);
    EXPECT_TRUE(cube.An_Cube) << "the cube's own animator is taken";
  }
  EXPECT_EQ(IndexOf(board.Cube(1).CubeRight), 2) << "a hidden cube is still a neighbour";
  // Nine cells less the hidden one: this is the number of cubes a path must visit.
  EXPECT_EQ(board.puzzle->i_AllActivateItemCube, 8);
  EXPECT_EQ(board.puzzle->ItemCubeStart.get(), &board.Cube(6));
  EXPECT_FALSE(board.model->gameObject()->activeSelf()) << "the template stays as it was";
}

TEST(CubeGridTest, MissingLayoutLeavesTheBoardEmpty) {
  LockTestScene scene;
  // With no layout to build from, the board logs a message and has neither cubes nor a start cube.
  CubeBoard board(scene, std::nullopt);
  EXPECT_TRUE(scene.harness.LogContains("未读取到"));
  EXPECT_TRUE(board.group->lis_ItemCube.empty());
  EXPECT_EQ(board.puzzle->i_AllActivateItemCube, 0);
  EXPECT_FALSE(board.puzzle->ItemCubeStart);
}

TEST(CubeGridTest, LoadingAgainReplacesTheCubes) {
  LockTestScene scene;
  CubeBoard board(scene, CubeBoard::Layout(3, 3, 0));
  board.group->Columns = 2;
  board.group->Row = 2;
  board.group->InstantiateItem();
  // Read without a frame in between, so the nine old cubes must be gone when InstantiateItem
  // returns; otherwise there would be 13 children.
  EXPECT_EQ(board.group->transform()->childCount(), 4);
  EXPECT_EQ(board.group->lis_ItemCube.size(), 4u);
  // The links are rebuilt for the new width: below cube 1 lies 1 + 2 = 3, where the old board had
  // 4.
  EXPECT_EQ(IndexOf(board.Cube(1).CubeDown), 3);
  board.group->DestroyAll();
  EXPECT_EQ(board.group->transform()->childCount(), 0);
  EXPECT_TRUE(board.group->lis_ItemCube.empty());
}

/// Drags over cubes and checks the path drawn before the finger is lifted. Board: 3 x 3, start
/// at 0, all cubes visible.
TEST(CubePathTest, PathGrowsOnlyThroughNeighboursAndStepsBack) {
  struct Case {
    std::string name;
    std::vector<int> pointer;
    std::vector<int> path;
  };
  // The pointer lists name the cubes touched, and the finger jumps between them: going from 0 to 2
  // does not touch 1. Only the cube before the last one takes a step back, so after 0, 1, 4 a
  // touch on 1 removes 4, while a touch on 0 is ignored.
  const std::vector<Case> cases = {
      {"right and down", {0, 1, 4, 7}, {0, 1, 4, 7}},
      {"back onto the second cube removes the third", {0, 1, 4, 1}, {0, 1}},
      {"back onto the first cube of three does nothing", {0, 1, 4, 0}, {0, 1, 4}},
      {"two steps back", {0, 1, 2, 1, 0}, {0}},
      {"a diagonal cube adds nothing", {0, 4}, {0}},
      {"a cube two cells away adds nothing", {0, 2, 6}, {0}},
      {"resting on the last cube keeps the path", {0, 3, 3, 3}, {0, 3}},
      {"a path may come back near itself", {0, 1, 2, 5, 4, 3, 6}, {0, 1, 2, 5, 4, 3, 6}},
      {"a press beside the start cube draws nothing", {4, 5, 8}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    CubeBoard board(scene, CubeBoard::Layout(3, 3, 0));
    board.Draw(c.pointer);
    EXPECT_EQ(board.Path(), c.path);
    // Looks at the whole board, so that a cube dropped by a step back must have both its field and
    // its animator flag cleared.
    for (int i = 0; i < 9; ++i) {
      const bool onPath = std::find(c.path.begin(), c.path.end(), i) != c.path.end();
      EXPECT_EQ(board.Cube(i).b_Activate, onPath) << i;
      EXPECT_EQ(board.Flag(i, "b_activate"), onPath) << i;
    }
  }
}

/// A 3 x 3 board with cell 2 hidden and the start at 6: 8 visible cubes.
class CubeJudgeTest : public ::testing::Test {
 protected:
  CubeJudgeTest() : board(scene, CubeBoard::Layout(3, 3, 6, {2})) {}

  /// Cubes marked with a bool, in the order they were marked, one frame after another.
  std::vector<int> MarkedOrder(const std::string& flag, int frames) {
    std::vector<int> order;
    for (int f = 0; f < frames; ++f) {
      for (int i = 0; i < 9; ++i) {
        // Keeps only the first sighting of a cube. Cubes marked within the same frame come out in
        // index order, so the expected orders rely on the marks being spread over frames.
        if (board.Flag(i, flag) && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
      }
      scene.harness.Step();
    }
    return order;
  }

  // Must stay above the board, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  LockTestScene scene;
  CubeBoard board;
};

TEST_F(CubeJudgeTest, PathThroughEveryVisibleCubePassesFromItsEndAndOpensTheLockOnce) {
  // Goes round the hidden cell 2 by neighbour steps only and has eight cubes, as many as are
  // visible.
  const std::vector<int> path = {6, 3, 0, 1, 4, 7, 8, 5};
  int solved = 0;
  board.puzzle->ED_OnActivateAll.Subscribe([&] { ++solved; });
  board.Draw(path);
  scene.harness.PointerUp();
  scene.harness.Step();
  // Input is shut off while the verdict is being shown, so the path cannot change under it.
  EXPECT_TRUE(board.puzzle->b_RelieveTouch);
  EXPECT_EQ(solved, 0) << "the lock opens once the whole path has been shown";
  const std::vector<int> order = MarkedOrder("b_pass", 12);
  // The marks run backwards, from cube 5 where the finger was lifted to the start cube 6.
  EXPECT_EQ(order, std::vector<int>(path.rbegin(), path.rend()));
  EXPECT_EQ(solved, 1);
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_TRUE(board.lock->b_Unlocked);
  EXPECT_EQ(scene.SoundCount("Correct"), 1);
  EXPECT_TRUE(board.puzzle->lis_ActivateItemCube.empty());
  EXPECT_TRUE(board.puzzle->b_RelieveTouch) << "a solved puzzle takes no more input";

  // Opening a lock that is already open must do nothing: the counts of unlocks and sounds stay at
  // 1.
  board.lock->OnActivateAll();
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_EQ(scene.SoundCount("Correct"), 1);
  board.Draw({6, 3});
  EXPECT_TRUE(board.Path().empty());
}

TEST_F(CubeJudgeTest, ShortPathShowsFaultsFromItsEndThenTakesANewTry) {
  // Seven of the eight visible cubes; cube 5 is left out, which makes the path fail.
  const std::vector<int> path = {6, 3, 0, 1, 4, 7, 8};
  board.Draw(path);
  board.Lift();
  EXPECT_TRUE(board.puzzle->b_RelieveTouch);
  const std::vector<int> order = MarkedOrder("b_fault", 12);
  EXPECT_EQ(order, std::vector<int>(path.rbegin(), path.rend()));
  // Touches come back only after the faults have been shown and the path has been cleared.
  EXPECT_FALSE(board.puzzle->b_RelieveTouch);
  EXPECT_TRUE(board.puzzle->lis_ActivateItemCube.empty());
  for (const int i : path) {
    EXPECT_FALSE(board.Cube(i).b_Activate) << i;
    EXPECT_FALSE(board.Flag(i, "b_activate")) << i;
    EXPECT_EQ(board.Cube(i).line_Line->positionCount(), 0) << i;
  }
  EXPECT_EQ(scene.map->unlocks, 0);

  // The same puzzle gets the full path now, so anything left over from the failed try would spoil
  // the path or the count.
  board.Draw({6, 3, 0, 1, 4, 7, 8, 5});
  EXPECT_FALSE(board.Flag(6, "b_fault")) << "a cube back on the path is no longer at fault";
  board.Lift();
  scene.harness.StepFrames(12);
  EXPECT_EQ(scene.map->unlocks, 1);
}

TEST_F(CubeJudgeTest, ReleaseWithoutAPathChangesNothingAndStaysReady) {
  // Cube 4 is not the start cube, so the press begins no path and the release has nothing to
  // judge.
  board.Draw({4});
  board.Lift();
  EXPECT_FALSE(board.puzzle->b_RelieveTouch) << "an empty path is judged at once";
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(board.Flag(i, "b_fault")) << i;
    EXPECT_FALSE(board.Flag(i, "b_pass")) << i;
  }
  board.Draw({6, 3});
  EXPECT_EQ(board.Path(), (std::vector<int>{6, 3}));
}

TEST_F(CubeJudgeTest, RelievedPuzzleIgnoresTheFinger) {
  // True makes the puzzle ignore the finger and false lets it listen again; the argument does not
  // mean "enabled".
  board.lock->TouchUnLock(true);
  board.Draw({6, 3, 0});
  board.Lift();
  EXPECT_TRUE(board.Path().empty());
  EXPECT_FALSE(board.Flag(6, "b_activate"));
  board.lock->TouchUnLock(false);
  board.Draw({6, 3, 0});
  EXPECT_EQ(board.Path(), (std::vector<int>{6, 3, 0}));
}

TEST_F(CubeJudgeTest, EnteredCubeGrowsALineFromThePreviousCube) {
  board.Draw({6, 3});
  // The line belongs to the cube being entered, not to the one being left.
  const engine::LineRenderer& line = *board.Cube(3).line_Line;
  ASSERT_EQ(line.positionCount(), 2);
  // Line points are in the line's own space, so the previous cube's world position is converted
  // before comparing. Point 0 stays there while point 1 grows towards the local origin.
  const engine::Vector3 from = line.transform()->InverseTransformPoint(board.Cube(6).Tr_LinePos->position());
  EXPECT_NEAR((line.GetPosition(0) - from).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(board.Cube(6).line_Line->positionCount(), 0) << "the start cube has no line into it";
  scene.harness.StepFor(ItemCube::kLineGrowTime + 0.05);
  EXPECT_NEAR(line.GetPosition(1).magnitude(), 0.0f, 1e-4f) << "the line ends at the cube";
  EXPECT_FLOAT_EQ(line.textureScale().x, ItemCube::kLineTextureRepeats);
  EXPECT_FLOAT_EQ(line.textureScale().y, 1.0f);

  board.MoveTo(0);
  board.MoveTo(3);
  EXPECT_EQ(board.Cube(0).line_Line->positionCount(), 0) << "a step back removes the line";
}

TEST_F(CubeJudgeTest, LineEmptiedWhileGrowingStaysEmpty) {
  // Steps back onto cube 6 while the line into cube 3 is still growing. The time stepped next
  // would let a growth still running put its points back.
  board.Draw({6, 3, 6});
  scene.harness.StepFor(ItemCube::kLineGrowTime + 0.05);
  EXPECT_EQ(board.Cube(3).line_Line->positionCount(), 0);
}

TEST_F(CubeJudgeTest, EveryActivationClicksAndTapsLightly) {
  board.Draw({6, 3, 0});
  scene.harness.Step();
  // The start cube counts as well: three cubes on the path make three clicks and three taps.
  EXPECT_EQ(scene.SoundCount("Activation"), 3);
  EXPECT_EQ(std::count(scene.bridge->taps.begin(), scene.bridge->taps.end(), TapticImpactType::Light), 3);
  // Stepping back to 3 drops cube 0 without a sound, and entering 0 again adds one click: 3 + 1 =
  // 4.
  board.MoveTo(3);
  board.MoveTo(0);
  scene.harness.Step();
  EXPECT_EQ(scene.SoundCount("Activation"), 4) << "a cube entered again clicks again";
}

TEST(CubeAuthoringTest, GridIsSavedBackAndRemovedUnderItsKey) {
  LockTestScene scene;
  CubeBoard board(scene, CubeBoard::Layout(3, 3, 6, {2}));
  GameSetting& settings = GameSetting::Get();
  // A new key makes saving add a second layout beside "Test" instead of replacing it.
  board.group->s_LevelKey = "Authored";
  // Hidden cells are saved from the active state of the cubes, so switching cube 4 off adds it to
  // the 2 that was hidden already.
  board.Cube(4).gameObject()->SetActive(false);
  board.group->StartCubeIndex = 1;
  board.group->SaveLayoutGroup();
  const LayoutGroupData* saved = settings.GetLayoutGroupData("Authored");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Columns, 3);
  EXPECT_EQ(saved->Row, 3);
  EXPECT_EQ(saved->StartIndex, 1);
  EXPECT_EQ(saved->lis_HideIndex, (std::vector<int>{2, 4}));
  EXPECT_EQ(saved->CellSize, engine::Vector2(0.3f, 0.3f));
  EXPECT_EQ(settings.lis_LayoutGroupData.size(), 2u);

  board.group->DestroLayoutGroup();
  EXPECT_EQ(settings.GetLayoutGroupData("Authored"), nullptr);
  EXPECT_NE(settings.GetLayoutGroupData("Test"), nullptr);
}

}  // namespace
}  // namespace game
