// Whole games on a troubled save: the disk filling mid-play, and a store with rows the game
// cannot use. The game plays on, tells the player once, and loses nothing.
#include "tests/e2e/GamePlay.h"

#include "game/application/GameApplication.h"
#include "game/ui/PopupTipsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/StoreFile.h"


#include <filesystem>
#include <optional>
#include <string>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

using services_test::RawValue;

// Plays levels through the GamePlay harness while saving fails or the stored rows are unusable,
// and checks progress, tips and the file on disk. An input source registered at construction
// watches the tip panel as the harness runs and records what the player is shown, so the tests can
// count messages after the fact. The full-disk switch is static and outlives a test, so the
// destructor turns it off even when an assertion ends the test early.
class SaveTrouble : public GamePlay {
 protected:
  SaveTrouble() {
    // Every tip the player sees, once per appearance.
    harness->AddInputSource([this] {
      const PopupTipsPanel* tip = PopupTipsPanel::Current();
      // A panel not seen last time opens a new entry, and the text is then refreshed on each pass,
      // so words set after the panel appeared are still caught. The entry exists whenever a tip is
      // up, because lastTip_ starts as null.
      if (tip != nullptr && tip != lastTip_) {
        lastTip_ = tip;
        tipsShown.emplace_back();
      }
      if (tip != nullptr) tipsShown.back() = TipText();
    });
  }
  ~SaveTrouble() override { engine::PrefsDatabase::SimulateFullDisk(false); }

  /// How many tips shown so far said text.
  int TipsSaying(const std::string& text) const {
    int count = 0;
    // A tip counts once however often the text occurs in it.
    for (const std::string& shown : tipsShown) count += shown.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  std::vector<std::string> tipsShown;

  std::filesystem::path StoreFile() const { return harness->dataDir() / "prefs.sqlite3"; }

  /// The text of the tip on screen, or empty.
  static std::string TipText() {
    PopupTipsPanel* tip = PopupTipsPanel::Current();
    engine::Transform* label = tip != nullptr ? tip->transform()->Find("Text") : nullptr;
    const engine::Text* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string();
  }

  // Losing focus makes the game save; the frames after each change let it react.
  void LoseAndRegainFocus() {
    harness->SetFocus(false);
    harness->StepFrames(2);
    harness->SetFocus(true);
    harness->StepFrames(2);
  }

 private:
  // Only compared by address, never followed, so it may outlast the panel.
  const PopupTipsPanel* lastTip_ = nullptr;
};

TEST_F(SaveTrouble, TheDiskFillingMidPlayKeepsTheGameAndItsProgressAndSavesOnceSpaceReturns) {
  // Reached before the disk fills, so the start itself is not affected.
  ASSERT_NE(Home(), nullptr);
  engine::PrefsDatabase::SimulateFullDisk(true);
  ASSERT_NE(PlayLevel<WinPanel>(), nullptr) << "the game plays on";
  EXPECT_EQ(GameArchives::LevelIndex(), 2) << "the progress is kept in memory";
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(TipsSaying(GameApplication::DiskFullTip), 1) << "the player is told";
  EXPECT_TRUE(harness->LogContains("the disk is full"));

  LoseAndRegainFocus();  // another save that fails
  harness->StepFor(3);
  EXPECT_EQ(TipsSaying(GameApplication::DiskFullTip), 1) << "told once";
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

  engine::PrefsDatabase::SimulateFullDisk(false);
  LoseAndRegainFocus();  // the save on focus loss succeeds
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  // Closed so that the value is read from the file and not from memory, then opened again for the
  // teardown.
  PlayerPrefs::Close();
  EXPECT_EQ(RawValue(StoreFile(), "GA-LevelIndex"), "2");
  PlayerPrefs::Open(StoreFile());
}

TEST_F(SaveTrouble, AStoreWithBadRowsStartsBacksUpOnceAndPlaysOn) {
  PlayerPrefs::SetInt("CleanAllPrefs-2020-3-18", 1);
  // A string under a key the game reads as an int makes this row unusable; the currency row below
  // starts with the largest 32-bit int and is set aside too.
  PlayerPrefs::SetString("GA-LevelIndex", "5");
  PlayerPrefs::SetString(CurrencyController::SaveKey, "2147483647,0,0,0,0,0,0,0,0,0,0,0");
  PlayerPrefs::SetInt("GA-LoginTimes", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  // Reopening reads the bad rows from the file as a start would, and the reload makes the currency
  // controller take them up.
  PlayerPrefs::Open(StoreFile());
  CurrencyController::Reload();

  ASSERT_NE(PlayLevel<WinPanel>(), nullptr);
  // One win gives 2 here as in the test above, so the stored "5" had no part in it.
  EXPECT_EQ(GameArchives::LevelIndex(), 2) << "the level index alone took its default";
  EXPECT_GE(PlayerPrefs::GetInt("GA-LoginTimes", 0), 4) << "the other rows are kept";
  // The level index and the currency row; two bad rows still give a single tip.
  EXPECT_EQ(PlayerPrefs::SetAsideRows().size(), 2u);
  EXPECT_EQ(TipsSaying(GameApplication::SetAsideTip), 1) << "the player is told once";

  int backups = 0;
  std::filesystem::path backup;
  for (const auto& entry : std::filesystem::directory_iterator(harness->dataDir())) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.bad-")) {
      ++backups;
      backup = entry.path();
    }
  }
  ASSERT_EQ(backups, 1) << "the store was copied once before the rows were written over";
  // The copy must hold the values from before play, since the win has written a new level index to
  // the live store.
  EXPECT_EQ(RawValue(backup, "GA-LevelIndex"), "5");
  EXPECT_EQ(RawValue(backup, CurrencyController::SaveKey), "2147483647,0,0,0,0,0,0,0,0,0,0,0");
}

}  // namespace
}  // namespace game::testing
