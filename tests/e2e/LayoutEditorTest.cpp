// The cube-layout editor driven through its screen with taps: sizes, start and hidden cells,
// saving to a copy of the settings file, refusing boards without a solution, removing, and
// playing a board as a lock.
#include "app/RegisterTypes.h"
#include "game/dev/GameSettingFile.h"
#include "game/dev/LayoutEditor.h"
#include "game/dev/PlayerHands.h"
#include "game/startup/GameSetting.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

// Copies the whole stream buffer, so line ends and spacing stay as they are for the exact
// comparisons. A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own harness and its own copy of the shipped settings in the harness's data
// folder, and the editor is launched on that copy. Saving and removing therefore leave the shipped
// file alone.
class LayoutEditorTest : public ::testing::Test {
 protected:
  LayoutEditorTest() {
    app::RegisterAllTypes();
    harness = std::make_unique<engine::testing::Harness>();
    hands = std::make_unique<PlayerHands>(harness->input());
    settingsFile = harness->dataDir() / "GameSetting.json";
    // copy_file reports an error when the target exists, so this relies on a data folder without a
    // GameSetting.json.
    std::filesystem::copy_file(GameSettingFile::Shipped(), settingsFile);
    // Read before the editor starts, so it is the text that later saves are compared with.
    original = ReadText(settingsFile);
    LayoutEditor::Launch(settingsFile);
    // A filled key label shows that the editor has loaded a layout. A constructor cannot use a
    // fatal assertion, so a failed launch leaves editor null and the tests check it first.
    EXPECT_TRUE(harness->StepUntil([&] { return Editor() != nullptr && !Editor()->tx_Key->text().empty(); }, 5))
        << "the editor opens";
    editor = Editor();
  }
  ~LayoutEditorTest() override {
    // The hands work on the harness's input, so they go first.
    hands.reset();
    harness.reset();
  }

  // Looks the object up by name at each call and gives null while it does not exist, which lets
  // the constructor poll it.
  static LayoutEditor* Editor() {
    engine::GameObject* holder = engine::GameObject::Find("LayoutEditor");
    return holder ? holder->GetComponent<LayoutEditor>() : nullptr;
  }

  /// Taps a button where it shows on top.
  void Tap(const engine::Ref<engine::Button>& button) {
    // There is no waiting here: the button must be reachable at once. A failed assertion leaves
    // only this helper, and the test goes on.
    ASSERT_TRUE(hands->TapButton(button.get()));
    harness->StepFrames(3);
  }

  /// Taps a cell of the board, hidden or not, where the camera shows it.
  void TapCell(int index) {
    const ItemCube* cube = editor->sLayoutGroup->lis_ItemCube.at(index).get();
    // The point comes from the transform, which an inactive cube still has, so hidden cells can be
    // tapped as well.
    const std::optional<engine::Vector2> point = PlayerHands::WorldPoint(cube->transform()->position());
    ASSERT_TRUE(point.has_value());
    // Asks the editor which cell it finds at the point before tapping, so a wrong projection fails
    // here and not as a puzzling edit later.
    ASSERT_EQ(editor->CellAt(*point), index) << "the tap lands on the cell";
    harness->Tap(point->x, point->y);
    harness->StepFrames(2);
  }

  /// Starts a new 3 x 3 board and sets its start cell and hidden cells by taps.
  void Draw3x3(int start, const std::vector<int>& hidden) {
    // A new board takes taps as the start cell. The mode button switches to hiding and then back,
    // so the next board or tap begins in start mode. The start is set first because the start cell
    // cannot be hidden.
    Tap(editor->btn_New);
    TapCell(start);
    Tap(editor->btn_Mode);
    for (const int cell : hidden) TapCell(cell);
    Tap(editor->btn_Mode);
  }

  std::string Status() const { return editor->tx_Status->text(); }

  /// The layouts as the file holds them now.
  std::vector<LayoutGroupData> SavedLayouts() const {
    std::vector<std::string> problems;
    // Parses with the game's own reader, so a saved file must also be one the game accepts. If it
    // is not, the first problem is reported and the list is empty.
    const std::optional<GameSetting> record =
        GameSetting::FromJson(ReadText(settingsFile), "GameSetting.json", problems);
    EXPECT_TRUE(record.has_value()) << (problems.empty() ? "" : problems.front());
    return record ? record->lis_LayoutGroupData : std::vector<LayoutGroupData>{};
  }

  // The result points into the given vector and is valid only as long as that vector lives and is
  // unchanged. An absent key gives null.
  static const LayoutGroupData* FindLayout(const std::vector<LayoutGroupData>& layouts, const std::string& key) {
    const auto found =
        std::find_if(layouts.begin(), layouts.end(), [&](const LayoutGroupData& l) { return l.Key == key; });
    return found == layouts.end() ? nullptr : &*found;
  }

  std::unique_ptr<engine::testing::Harness> harness;
  std::unique_ptr<PlayerHands> hands;
  std::filesystem::path settingsFile;
  std::string original;
  // Not owned; the object found by name after the launch.
  LayoutEditor* editor = nullptr;
};

TEST(LayoutEditorFileTest, TheEditorWritesTheContentFoldersSettingsFile) {
  engine::testing::Harness harness;
  // Compares the files themselves and not the spelling of their paths.
  EXPECT_TRUE(std::filesystem::equivalent(GameSettingFile::Shipped(), CURIO_SOURCE_DIR "/assets/GameSetting.json"));
}

TEST_F(LayoutEditorTest, ABoardBuiltWithTapsIsSavedToTheFileAndReadBack) {
  ASSERT_NE(editor, nullptr);
  const std::vector<LayoutGroupData> before = SavedLayouts();
  Tap(editor->btn_New);
  EXPECT_EQ(editor->tx_Key->text(), "Cube_New_1 (new)");
  Tap(editor->btn_ColumnsPlus);
  Tap(editor->btn_RowsPlus);
  EXPECT_EQ(editor->tx_Columns->text(), "4");
  EXPECT_EQ(editor->tx_Rows->text(), "4");
  EXPECT_EQ(editor->sLayoutGroup->lis_ItemCube.size(), 16u) << "the lock's own builder made the board";

  // Cells count row by row from 0. On four columns, cell 3 is the last of the first row and cell 5
  // the second of the second row.
  TapCell(3);
  Tap(editor->btn_Mode);
  EXPECT_EQ(editor->tx_Mode->text(), "Tap: hide");
  TapCell(5);
  // Tapping the start cell in hide mode must change nothing but the status, which the saved start
  // index confirms further down.
  TapCell(3);
  EXPECT_EQ(Status(), "the start cell cannot be hidden");
  EXPECT_FALSE(editor->sLayoutGroup->lis_ItemCube[5]->gameObject()->activeSelf()) << "hidden as the lock hides it";
  EXPECT_TRUE(editor->sLayoutGroup->lis_ItemCube[3]->b_IsStartCube);

  Tap(editor->btn_Save);
  EXPECT_EQ(Status(), "Saved \"Cube_New_1\" in GameSetting.json");
  EXPECT_EQ(editor->tx_Key->text(), "Cube_New_1");

  const std::vector<LayoutGroupData> after = SavedLayouts();
  ASSERT_EQ(after.size(), before.size() + 1);
  const LayoutGroupData* saved = FindLayout(after, "Cube_New_1");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Columns, 4);
  EXPECT_EQ(saved->Row, 4);
  EXPECT_EQ(saved->StartIndex, 3);
  EXPECT_EQ(saved->lis_HideIndex, std::vector<int>{5});
  EXPECT_FLOAT_EQ(saved->CellSize.x, LayoutEditor::kBoardWidth / 4);
  for (const LayoutGroupData& old : before) {
    const LayoutGroupData* kept = FindLayout(after, old.Key);
    ASSERT_NE(kept, nullptr) << old.Key;
    EXPECT_EQ(kept->StartIndex, old.StartIndex) << old.Key;
    EXPECT_EQ(kept->lis_HideIndex, old.lis_HideIndex) << old.Key;
  }
  // The ordered form keeps the members in file order, so the comparison also notices a reordering.
  // The layouts are taken out of both sides because they are meant to differ.
  nlohmann::ordered_json was = nlohmann::ordered_json::parse(original);
  nlohmann::ordered_json now = nlohmann::ordered_json::parse(ReadText(settingsFile));
  was.erase("lis_LayoutGroupData");
  now.erase("lis_LayoutGroupData");
  EXPECT_EQ(now, was) << "every other member stays as it was, in its order";
  // Parsing loses indentation and line breaks, so the first 40 characters are compared as raw
  // text.
  EXPECT_EQ(ReadText(settingsFile).substr(0, 40), original.substr(0, 40)) << "written in the file's own layout";
}

TEST_F(LayoutEditorTest, SavingAnExistingKeyChangesItInPlace) {
  ASSERT_NE(editor, nullptr);
  const std::vector<LayoutGroupData> before = SavedLayouts();
  const std::string key = before.front().Key;
  EXPECT_EQ(editor->tx_Key->text(), key);
  Tap(editor->btn_Save);
  // Reading and writing back must lose nothing, down to number formats and spacing.
  EXPECT_EQ(ReadText(settingsFile), original) << "an unchanged layout saves the file byte for byte";
  Tap(editor->btn_RowsPlus);
  Tap(editor->btn_Save);
  const std::vector<LayoutGroupData> after = SavedLayouts();
  ASSERT_EQ(after.size(), before.size());
  // The edited layout still comes first, so the save replaced the entry and did not remove and
  // append it.
  EXPECT_EQ(after.front().Key, key);
  EXPECT_EQ(after.front().Row, before.front().Row + 1);
}

// start and hidden are cell indexes on a 3 x 3 board, and why is the full status text expected
// after a save.
struct UnsolvableCase {
  const char* name;
  int start;
  std::vector<int> hidden;
  const char* why;
};

TEST_F(LayoutEditorTest, ABoardWithoutASolutionIsRefusedWithTheReason) {
  ASSERT_NE(editor, nullptr);
  // In the first and last case both neighbours of a corner are hidden. In the second, corners and
  // centre make 5 cells of one shade and the edges 4; a stroke over all 9 that starts on an edge
  // would need 5 edges. In the third the shades fit, 4 to 3, but cell 1 touches only cell 4, and
  // no order from 7 also takes in both 6 and 8.
  const std::vector<UnsolvableCase> cases = {
      {"a corner cut off by two hidden cells", 0, {1, 3},
       "Not saved: no path through every cube from the start: cells 2, 4, 5, 6, 7, 8 cannot be reached"},
      {"a start on an edge of a full 3 x 3", 1, {},
       "Not saved: no path through every cube from the start: a stroke takes light and dark cells in turn, and "
       "there are 4 like the start and 5 of the other shade"},
      {"shades that match but a dead end off the stroke", 7, {0, 2},
       "Not saved: no path through every cube from the start"},
      {"the far corner cut off", 0, {5, 7},
       "Not saved: no path through every cube from the start: cells 8 cannot be reached"},
  };
  for (const UnsolvableCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw3x3(c.start, c.hidden);
    EXPECT_FALSE(editor->check().problem.empty());
    Tap(editor->btn_Save);
    EXPECT_EQ(Status(), c.why);
    EXPECT_EQ(ReadText(settingsFile), original) << "nothing is written";
    // A refused board stays a draft, so the next round's new board gets the same number again.
    EXPECT_EQ(editor->tx_Key->text(), "Cube_New_1 (new)");
  }
}

TEST_F(LayoutEditorTest, EveryShippedLayoutShowsAsSolvable) {
  ASSERT_NE(editor, nullptr);
  const std::vector<LayoutGroupData> layouts = SavedLayouts();
  for (const LayoutGroupData& layout : layouts) {
    SCOPED_TRACE(layout.Key);
    EXPECT_EQ(editor->tx_Key->text(), layout.Key);
    EXPECT_EQ(editor->check().problem, "");
    // The solution must visit each visible cell once: a 3 x 3 board with one hidden cell needs a
    // path of 8.
    EXPECT_EQ(editor->check().path.size(),
              static_cast<std::size_t>(layout.Columns * layout.Row) - layout.lis_HideIndex.size());
    Tap(editor->btn_Next);
  }
  EXPECT_EQ(editor->tx_Key->text(), layouts.front().Key) << "next wraps around";
  Tap(editor->btn_Previous);
  EXPECT_EQ(editor->tx_Key->text(), layouts.back().Key);
}

TEST_F(LayoutEditorTest, RemoveTakesTheLayoutOutOfTheFile) {
  ASSERT_NE(editor, nullptr);
  const std::vector<LayoutGroupData> before = SavedLayouts();
  Tap(editor->btn_Next);
  // Needs at least three saved layouts: the second is removed and the third should take its place
  // on the screen.
  const std::string key = before.at(1).Key;
  ASSERT_EQ(editor->tx_Key->text(), key);
  Tap(editor->btn_Remove);
  EXPECT_EQ(Status(), "Removed \"" + key + "\" in GameSetting.json");
  const std::vector<LayoutGroupData> after = SavedLayouts();
  EXPECT_EQ(after.size(), before.size() - 1);
  EXPECT_EQ(FindLayout(after, key), nullptr);
  EXPECT_EQ(editor->tx_Key->text(), before.at(2).Key) << "the next layout shows";

  // A draft that was never saved has no entry to remove, so only the status changes and the count
  // stays.
  Tap(editor->btn_New);
  Tap(editor->btn_Remove);
  EXPECT_EQ(Status(), "\"Cube_New_1\" is not saved");
  EXPECT_EQ(SavedLayouts().size(), after.size());
}

// The deltas are taps on the plus or minus buttons by sign; the other numbers are the board
// expected afterwards.
struct ResizeCase {
  const char* name;
  int columnsDelta;
  int rowsDelta;
  int columns;
  int rows;
  int start;
  std::vector<int> hidden;
};

TEST_F(LayoutEditorTest, ResizingKeepsCellsByColumnAndRowWithinTwoToSixASide) {
  ASSERT_NE(editor, nullptr);
  // The board starts with its start at column 2, row 2 and cell 4 hidden at column 1, row 1. An
  // index is row times columns plus column, so with four columns they become 10 and 5. With two
  // columns the start moves in to column 1 and becomes 5. At 2 x 2 it lands on the hidden cell,
  // index 3, which is then no longer hidden.
  const std::vector<ResizeCase> cases = {
      {"one more column", 1, 0, 4, 3, 10, {5}},
      {"one column fewer", -1, 0, 2, 3, 5, {3}},
      {"one row fewer moves the start up", 0, -1, 3, 2, 5, {4}},
      {"never below two", -2, -2, 2, 2, 3, {}},
      {"never above six", 4, 4, 6, 6, 14, {7}},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw3x3(8, {4});
    // A delta of zero picks the minus button, but its loop below then makes no tap.
    const auto& columns = c.columnsDelta > 0 ? editor->btn_ColumnsPlus : editor->btn_ColumnsMinus;
    const auto& rows = c.rowsDelta > 0 ? editor->btn_RowsPlus : editor->btn_RowsMinus;
    for (int i = 0; i < std::abs(c.columnsDelta); ++i) Tap(columns);
    for (int i = 0; i < std::abs(c.rowsDelta); ++i) Tap(rows);
    EXPECT_EQ(editor->draft().Columns, c.columns);
    EXPECT_EQ(editor->draft().Row, c.rows);
    EXPECT_EQ(editor->draft().StartIndex, c.start);
    EXPECT_EQ(editor->draft().lis_HideIndex, c.hidden);
    EXPECT_EQ(editor->sLayoutGroup->lis_ItemCube.size(), static_cast<std::size_t>(c.columns * c.rows));
  }
}

TEST_F(LayoutEditorTest, TestPlayOpensTheBoardAsALockDrawnWithTheFinger) {
  ASSERT_NE(editor, nullptr);
  Draw3x3(6, {2});
  // The editor's own solution is the stroke to draw. Nine cells less the hidden one leave 8.
  const std::vector<int> path = editor->check().path;
  ASSERT_EQ(path.size(), 8u);
  Tap(editor->btn_Play);
  EXPECT_TRUE(editor->playing());
  EXPECT_EQ(editor->tx_Play->text(), "Edit");
  // Gives the lock a frame in play mode before the finger comes down.
  harness->Step();

  const auto screenOf = [&](int cell) {
    return *PlayerHands::WorldPoint(editor->sLayoutGroup->lis_ItemCube.at(cell)->transform()->position());
  };
  const engine::Vector2 first = screenOf(path.front());
  harness->PointerDown(first.x, first.y);
  harness->Step();
  // The press already covers the first cell, so the moves start at the second. Each gets its own
  // frame, so the lock sees the finger on every cell in turn.
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vector2 p = screenOf(path[i]);
    harness->PointerMove(p.x, p.y);
    harness->Step();
  }
  EXPECT_EQ(editor->sTouchCube->lis_ActivateItemCube.size(), path.size());
  EXPECT_EQ(editor->draft().lis_HideIndex, std::vector<int>{2}) << "drawing edits nothing";
  harness->PointerUp();
  // The verdict comes after the release, so it gets a second of game time.
  harness->StepFor(1.0);
  EXPECT_EQ(Status(), "Solved: the lock opens");

  Tap(editor->btn_Play);
  EXPECT_FALSE(editor->playing());
  EXPECT_EQ(editor->tx_Play->text(), "Test");
  EXPECT_TRUE(editor->sTouchCube->b_RelieveTouch) << "editing takes no strokes";
  // The board was left in start mode when it was drawn, so this tap moves the start from 6 to 0.
  TapCell(0);
  EXPECT_EQ(editor->draft().StartIndex, 0) << "taps edit the board again";
}

}  // namespace
}  // namespace game
