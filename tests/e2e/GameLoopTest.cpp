// Whole levels played through the screens: the guided first level, the way back home, keeping a
// treasure, the level-up reward, the gold box, and quitting a level.
#include "tests/e2e/GamePlay.h"

#include "game/application/BtnToGameScene.h"
#include "game/dev/AutoPlayer.h"
#include "game/exhibition/CharacterControl.h"
#include "game/flow/CameraControl.h"
#include "game/scene/GamePanel.h"
#include "game/startup/GameSetting.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/services/PlayerPrefs.h"

#include <set>
#include <string>
#include <utility>
#include <vector>
#include <unordered_set>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

/// The visitor standing at the counter, or none.
Character* AtCounter(const GameScene& scene) {
  const CharacterControl* queue = scene.sCharacterControl.get();
  if (queue == nullptr) return nullptr;
  // The counter is the last point but one: with six points it has index 4.
  const int counter = static_cast<int>(queue->lis_Point.size()) - 2;
  for (const CharacterPointData& record : queue->lis_Character) {
    if (record.i_PointIndex == counter) return record.sCharacter.get();
  }
  return nullptr;
}

// Compares the amounts through the controller, where a result of 0 means equal.
bool Equal(const LargeNumber& a, const LargeNumber& b) { return LargeNumberController::CompareTheSize(a, b) == 0; }

TEST_F(GamePlay, TheFirstLevelIsTheGuidedDialOfMap11AndItsWinMovesTheGameOn) {
  MapControl* map = StartLevel();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Scene()->temp_Map->key, "1_1");
  EXPECT_TRUE(map->b_Guide) << "a new player's first level is guided";
  // Kept as an address to compare with the visitor at the counter in the second level; it isn't
  // dereferenced.
  Character* firstVisitor = AtCounter(*Scene());
  ASSERT_NE(firstVisitor, nullptr);

  std::set<std::string> stages;
  engine::Ref<MapControl> level(map);
  // The callback samples the guide's flags while the safe is being opened. A flag stays set over
  // many samples, so a set collects each stage once; the order of the stages is not checked.
  OpenSafe(map, [&] {
    engine::Animator* guide = level ? level->an_GuidePanel.get() : nullptr;
    if (guide == nullptr) return;
    for (const char* stage : {"b_one", "b_two", "b_win"}) {
      if (guide->GetBool(stage)) stages.insert(stage);
    }
  });
  EXPECT_EQ(stages, (std::set<std::string>{"b_one", "b_two", "b_win"})) << "the tutorial's three stages";

  WinPanel* result = nullptr;
  Until([&] { return (result = Open<WinPanel>()) != nullptr; }, "the result panel");
  // The index starts at 1 and moves on with the win, before the result panel is answered. The
  // saved value is read separately to show that the change was also stored.
  EXPECT_EQ(GameArchives::LevelIndex(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("GA-LevelIndex"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Achieve_1_1"), 1);
  const std::vector<nlohmann::json> wins = Events("WinGame");
  ASSERT_EQ(wins.size(), 1u);
  // A win is reported with the level index already advanced, so winning level 1 gives 2. The map's
  // key "1_1" appears in the event with "Map_" in front.
  EXPECT_EQ(wins[0]["params"]["level"], 2);
  EXPECT_EQ(wins[0]["params"]["map"], "Map_1_1");
  EXPECT_EQ(wins[0]["params"]["type"], "win");
  EXPECT_EQ(wins[0]["params"]["star"], Scene()->i_StarCount);
  EXPECT_GE(Scene()->i_StarCount, 1);

  harness->StepFor(4);
  // The home view has to return after this tap, so the checks on the removed safe and the main
  // camera wait until Home is reached.
  Tap(result->btn_next, "next on the result panel");
  Home();
  EXPECT_EQ(Scene()->sMapControl.get(), nullptr) << "the opened safe has gone";
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->gameObject(), Scene()->sCameraControl->StartCamera.get())
      << "the home view shows again after a win";
  MapControl* second = StartLevel();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Scene()->temp_Map->key, "1_2");
  EXPECT_FALSE(second->b_Guide);
  EXPECT_NE(AtCounter(*Scene()), firstVisitor) << "the next visitor stepped up";
}

TEST_F(GamePlay, KeepingATreasureDebitsItsPriceAndCountsTheCopyAndALevelUpOpensOnce) {
  // Collects the ids of the level-up panels seen. The same panel met at several checks counts
  // once, while a second panel would raise the size to 2.
  std::unordered_set<engine::ObjectId> levelUps;
  const auto countLevelUps = [&] {
    if (LevelUpPanel* panel = Open<LevelUpPanel>()) levelUps.insert(panel->gameObject()->id());
  };
  for (int level = 1; level <= 2; ++level) {
    WinPanel* result = PlayLevel<WinPanel>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->btn_buy->gameObject()->activeSelf()) << "keeping is offered from the guide's level on";
    Tap(result->btn_next, "next");
    countLevelUps();
  }
  // Credited before the third level is played, so that the balance can cover whatever price its
  // treasure gets.
  CurrencyController::CreditBalance(100000.0f);
  WinPanel* result = PlayLevel<WinPanel>();
  ASSERT_NE(result, nullptr);
  const std::string model = Scene()->temp_Award->AwardModel;
  // Read before buying and compared as a difference, so the check holds even if the model was
  // already owned.
  const int copies = GameArchives::GetModelCount(model);
  const LargeNumber before = CurrencyController::GetScientificCount();
  // Copied now because the panel that holds the price is closed by the purchase.
  const LargeNumber price = result->lis_SellPrice;
  // The purchase can be offered through the guide's button or the plain one. Either way the same
  // debit and the same single copy are expected below.
  if (CollectGuidePanel* guide = result->sCollectGuidePanel.get()) {
    Tap(guide->btn_shop, "the first-purchase guide");
  } else {
    Tap(result->btn_buy, "buy");
  }
  Until([] { return Open<WinPanel>() == nullptr; }, "the closed result panel");
  EXPECT_EQ(GameArchives::GetModelCount(model), copies + 1);
  // Checked by adding the price back: a balance of 100 and a price of 30 must leave 70, and 70 +
  // 30 is 100 again. A second debit would leave 40 and give 70.
  EXPECT_TRUE(Equal(LargeNumberController::Addition(CurrencyController::GetScientificCount(), price), before))
      << "the price is debited once";

  LevelUpPanel* levelUp = nullptr;
  Until(
      [&] {
        countLevelUps();
        return (levelUp = Open<LevelUpPanel>()) != nullptr;
      },
      "the level-up panel");
  harness->StepFor(1.5);
  Tap(levelUp->btn_back, "the level-up panel's button");
  WinPanel* fourth = PlayLevel<WinPanel>();
  ASSERT_NE(fourth, nullptr);
  Tap(fourth->btn_next, "next");
  Home();
  countLevelUps();
  EXPECT_EQ(levelUps.size(), 1u) << "one level-up, one panel";
}

TEST_F(GamePlay, AfterSixWinsAGoldBoxVisitorBringsAGoldMapThatPaysItsTaps) {
  AutoPlayer* autoplayer = AutoPlayer::Launch(0);
  // The number of wins comes from the game's settings, so the wait follows a change there. Six
  // levels take far longer than one screen change, hence the limit of 600.
  Until([&] { return autoplayer->wins() == GameSetting::Get().i_GoldBoxLevelCount; }, "six won levels", 600);
  // The autoplayer has to go before the test plays on by hand, or both would work the same
  // screens.
  engine::Object::Destroy(autoplayer->gameObject());
  harness->StepFor(3);
  // The autoplayer may have been stopped with a result or level-up panel still open. Each is
  // closed if present, so that the next level can be started.
  if (WinPanel* last = Open<WinPanel>()) Tap(last->btn_next, "next");
  if (LevelUpPanel* levelUp = Open<LevelUpPanel>()) Tap(levelUp->btn_back, "the level-up panel's button");

  MapControl* map = StartLevel();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(*GameScene::e_GameModel, GameModel::GoldBox);
  EXPECT_EQ(Scene()->temp_Map->key.rfind("Gold_", 0), 0u) << Scene()->temp_Map->key;
  EXPECT_EQ(Scene()->temp_Award->key, "Award_Gold_1");
  OpenSafe(map);
  GoldWinPanel* gold = nullptr;
  Until([&] { return (gold = Open<GoldWinPanel>()) != nullptr; }, "the gold panel");
  harness->StepFor(2);
  EXPECT_GT(gold->i_getGold, 0);
  // The panel's count equals the clicks counted on the map. The amount paid is a separate value,
  // lis_Gold, and is checked against the balance below.
  EXPECT_EQ(gold->i_getGold, map->i_ClickCount);
  // Taken just before the tap, so that the difference afterwards is this payment and not the
  // earlier wins.
  const LargeNumber before = CurrencyController::GetScientificCount();
  const LargeNumber paid = gold->lis_Gold;
  Tap(gold->btn_get, "take the gold");
  Until([] { return Open<GoldWinPanel>() == nullptr; }, "the closed gold panel");
  EXPECT_TRUE(Equal(CurrencyController::GetScientificCount(), LargeNumberController::Addition(before, paid)));
}

TEST_F(GamePlay, AnAutoplayerHeldAtTheDialLiftsItsFingerAndLeavesTheLevelAsItIs) {
  AutoPlayer* autoplayer = AutoPlayer::Launch(0);
  autoplayer->HoldAt("dial");
  std::vector<std::string> moments;
  autoplayer->ED_OnMoment.Subscribe([&moments](std::string name) { moments.push_back(std::move(name)); });
  // The check for an empty list must come first, since back() on an empty vector is undefined.
  Until([&] { return !moments.empty() && moments.back() == "dial"; }, "the dial being played");
  const int level = GameArchives::LevelIndex();
  // Gives the held player ample time to go wrong: any further moment, win or level change in this
  // stretch fails the checks below.
  harness->StepFor(30);
  EXPECT_EQ(moments, (std::vector<std::string>{"home", "dial"}));
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "the finger is lifted";
  EXPECT_EQ(autoplayer->wins(), 0);
  EXPECT_EQ(GameArchives::LevelIndex(), level);
  EXPECT_TRUE(Scene()->b_StartGame) << "still in the level";
}

TEST_F(GamePlay, QuittingALevelReportsOutGameAndNeitherAdvancesNorMarksTheMap) {
  MapControl* map = StartLevel();
  ASSERT_NE(map, nullptr);
  harness->StepFor(2);
  Tap(Scene()->sGamePanel->btn_out, "quit");
  Home();
  EXPECT_EQ(GameArchives::LevelIndex(), 1);
  // HasKey tells a missing mark from a stored 0, which reading the number with a default could
  // not.
  EXPECT_FALSE(PlayerPrefs::HasKey("Achieve_1_1"));
  EXPECT_TRUE(Scene()->sCameraControl->StartCamera->activeSelf()) << "quitting shows the home view again";
  const std::vector<nlohmann::json> outs = Events("OutGame");
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0]["params"]["type"], "clickout");
  // Nothing advanced, so the event carries the index of the level that was left, 1, where a win
  // would report 2.
  EXPECT_EQ(outs[0]["params"]["level"], 1);
  EXPECT_TRUE(Events("WinGame").empty());
}

TEST_F(GamePlay, TheExhibitionButtonLeadsToTheHallAndItsButtonBackHome) {
  Home();
  // Set before a level is entered and quit, so the guide is looked for on the home screen that
  // follows.
  PlayerPrefs::SetInt("GA-Shoping", 1);  // as after the first treasure kept
  ASSERT_NE(StartLevel(), nullptr);
  harness->StepFor(2);
  Tap(Scene()->sGamePanel->btn_out, "quit");
  HomePanel* home = Home();
  ASSERT_TRUE(home->go_Guide->activeSelf()) << "the hall's guide shows until it is used";
  Tap(home->btn_exhibition_2, "the guide's exhibition button");
  Until([] { return engine::SceneManager::GetActiveScene()->name() == "ExhibitionScene"; }, "the hall");
  const std::vector<nlohmann::json> first = Events("ExhibitionSceneFirst");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["params"]["times"], 1);
  EXPECT_EQ(Events("ExhibitionScene").size(), 1u);

  engine::Button* back = nullptr;
  Until(
      [&] {
        // Searched anew at each check, because the hall's button may not be loaded yet. The wait
        // ends once the button also has a point where it can be tapped, which TapButton then
        // relies on.
        for (BtnToGameScene* button : FindLoadedComponents<BtnToGameScene>()) {
          back = button->GetComponent<engine::Button>();
        }
        return back != nullptr && PlayerHands::ButtonPoint(back).has_value();
      },
      "the button back");
  hands->TapButton(back);
  Home();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
}

}  // namespace
}  // namespace game::testing
