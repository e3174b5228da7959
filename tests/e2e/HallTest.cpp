// Visits to the exhibition hall through its screens: the owned exhibits on show, the tour of new
// ones, the areas' bubbles paying what the exhibits earned, and a group's panel with its close-up.
#include "HallPlay.h"

#include "game/awards/AwardHUD.h"
#include "game/awards/GroupHUDPanel.h"
#include "game/awards/GroupPanel.h"
#include "game/awards/AwardInfoItem.h"
#include "game/exhibition/NewTipsPanel.h"
#include "game/startup/GameSetting.h"

#include "engine/scene/Camera.h"

#include <fstream>
#include <typeinfo>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

// Zero from CompareTheSize is taken to mean that neither number is larger, which gives the payment
// checks an equality on amounts.
bool Equal(const LargeNumber& a, const LargeNumber& b) { return LargeNumberController::CompareTheSize(a, b) == 0; }

// Searches the rows by AwardModel, the name the tests use, and asks the archives for that row's
// current rate. A name without a row gives the number from Create() and no failure, so a misspelt
// model shows only where an amount is compared.
LargeNumber Rate(const char* model) {
  for (const auto& [key, row] : AwardTemplate::Dic()) {
    if (row->AwardModel == model) return GameArchives::GetAwardRealTimeEarnings(*row);
  }
  return LargeNumberController::Create();
}

// Walks areas, groups and exhibits in the hall's own order, so a caller that expects a fixed list
// has to sort the result. Only the award object's own active flag is read; a hidden parent would
// not take an exhibit off the list.
std::vector<std::string> ShownExhibits(AwardControl* hall) {
  std::vector<std::string> shown;
  for (const AwardArea& area : hall->lis_AwardArea) {
    for (const AwardGroup& group : area.lis_AwardGroup) {
      for (const auto& exhibit : group.lis_AwardData) {
        if (exhibit->go_Award && exhibit->go_Award->activeSelf()) shown.push_back(exhibit->s_AwardName);
      }
    }
  }
  return shown;
}

// The pose the camera rests at for an area. An index past the last area throws through at() and so
// fails the test.
engine::Transform* AreaViewpoint(AwardControl* hall, int area) {
  return hall->sExhibitionControl->lis_CameraData.at(area).mainCamera.get();
}

// Compares positions only, within a thousandth of a unit, because a camera that was moved there
// need not land on the exact floats. The rotation is not looked at.
bool CameraAt(AwardControl* hall, const engine::Transform* viewpoint) {
  return (hall->sExhibitionControl->tran_MoveCamera->position() - viewpoint->position()).magnitude() < 1e-3f;
}

}  // namespace

TEST_F(HallPlay, TheHallShowsExactlyTheOwnedExhibitsWithLabelsAndABubblePerAreaThatHasThem) {
  Own({"Award_Vase", "Award_Lantern", "Award_MusicBox"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->lis_AwardArea.size(), 5u);
  std::size_t exhibits = 0;
  for (const AwardArea& area : hall->lis_AwardArea) {
    EXPECT_EQ(area.lis_AwardGroup.size(), 3u) << area.s_AreaName;
    for (const AwardGroup& group : area.lis_AwardGroup) exhibits += group.lis_AwardData.size();
  }
  EXPECT_EQ(exhibits, AwardTemplate::Dic().size()) << "every treasure of the table stands in the hall";

  std::vector<std::string> shown = ShownExhibits(hall);
  // The names come in the order of the hall's areas and groups, while the expected list is
  // alphabetical.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Award_Lantern", "Award_MusicBox", "Award_Vase"}));
  for (int area = 0; area < 5; ++area) {
    // The vase and the lantern stand in area 0 and the music box in area 1, so areas 2 to 4 must
    // report nothing unlocked and have no bubble.
    const bool owned = area <= 1;
    EXPECT_EQ(hall->GetAreaUnlockAward(area), owned) << area;
    EXPECT_EQ(static_cast<bool>(hall->lis_AwardArea[area].sGroupHUD), owned) << area;
  }
  const AwardEarnings* vase = Exhibit(hall, "Award_Vase");
  ASSERT_TRUE(vase->sAwardHUD);
  // The label holds the exhibit's rate as text behind a plus sign, not an amount gathered so far.
  EXPECT_EQ(vase->sAwardHUD->str_Earnings, "+" + LargeNumberController::ToText(Rate("Award_Vase")));
  EXPECT_FALSE(Exhibit(hall, "Award_Teacup")->sAwardHUD) << "a locked exhibit has no label";
}

TEST_F(HallPlay, TheFirstVisitToursTheNewAreasAndPlaysTheirCreationTheNextVisitPlaysThePopup) {
  Own({"Award_Vase", "Award_MusicBox"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->b_BanTouch) << "taps wait for the tour";
  NewTipsPanel* tips = Open<NewTipsPanel>();
  ASSERT_NE(tips, nullptr);
  // The list holds the areas still to be toured. Arriving at one takes it off, so {0, 1} becomes
  // {1} once the vase's creation has begun.
  EXPECT_EQ(tips->lis_NewArea, (std::vector<int>{0, 1}));

  // The An- key of an exhibit is written when its creation plays, which makes it a signal to wait
  // on here and a check for the music box after the slide.
  Until([] { return PlayerPrefs::HasKey("An-Award_Vase"); }, "the vase's creation");
  EXPECT_FALSE(hall->b_BanTouch) << "the first arrival lifts the ban";
  harness->StepFrames(2);
  const AwardEarnings* vase = Exhibit(hall, "Award_Vase");
  EXPECT_TRUE(InState(vase, "creat"));
  EXPECT_EQ(tips->lis_NewArea, (std::vector<int>{1}));
  EXPECT_TRUE(tips->go_left->activeSelf()) << "the arrow points the drag to area 1";
  harness->StepFrames(3);
  // The exact type is compared because objects of classes derived from UIHUD can be in the list
  // too, and such a HUD must not pass for the marker.
  bool marker = false;
  for (UIHUD* hud : FindLoadedComponents<UIHUD>()) {
    marker = marker || (typeid(*hud) == typeid(UIHUD) && hud->gameObject()->name() == "Award_Vase");
  }
  EXPECT_TRUE(marker) << "the creation puts a \"new\" marker over the exhibit";

  Settle(hall);
  // A quarter of the 1080 wide screen is a drag from x 540 to x 270, enough to slide one area on.
  // The camera has to be at rest before it, since it takes no touches while it moves.
  DragBy(-0.25f);
  Settle(hall);
  EXPECT_EQ(hall->sExhibitionControl->i_NowCameraIndex, 1);
  harness->StepFor(0.3);
  EXPECT_TRUE(PlayerPrefs::HasKey("An-Award_MusicBox"));
  EXPECT_TRUE(InState(Exhibit(hall, "Award_MusicBox"), "creat"));
  EXPECT_FALSE(tips->go_left->activeSelf());

  // The same drag from area 1 would lead to area 2, where nothing is owned. The position is
  // checked besides the index, because an unchanged index alone would not show that the rig came
  // back.
  DragBy(-0.25f);
  Settle(hall);
  EXPECT_EQ(hall->sExhibitionControl->i_NowCameraIndex, 1) << "area 2 has nothing to show: the rig snaps back";
  EXPECT_TRUE(CameraAt(hall, AreaViewpoint(hall, 1)));

  LeaveHall();
  // The hall was left in between, so its object is looked up anew and the pointer from the first
  // visit is not used again.
  hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_FALSE(hall->b_BanTouch);
  EXPECT_EQ(Open<NewTipsPanel>(), nullptr) << "nothing new, no tour";
  Settle(hall);
  DragBy(-0.25f);
  Settle(hall);
  EXPECT_TRUE(InState(Exhibit(hall, "Award_MusicBox"), "popup"));
}

TEST_F(HallPlay, ABubblePaysWhatItsExhibitsEarnedUpToTheCapRaisedByTheRunningBoosts) {
  Own({"Award_Vase", "Award_Lantern"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Until([&] { return !hall->b_BanTouch; }, "the end of the tour");
  const int cap = GameSetting::Get().i_MaxEarningsTime;
  const LargeNumber rate = LargeNumberController::Addition(Rate("Award_Vase"), Rate("Award_Lantern"));
  // One round: the seconds to wait, how many of the listed boosts run, counted from the first, and
  // the seconds of earnings the bubble should pay.
  struct Case {
    double waited;
    int boosts;
    float paidSeconds;
  };
  // A wait of 100 s lies under the cap and pays 100 s with no boost or with all three, so boosts
  // do not multiply a short wait. A wait of 5000 s pays the cap times 1, 2, 4 and 6 as the boosts
  // are added one by one.
  const Case cases[] = {{100, 0, 100.0f},     {100, 3, 100.0f},     {5000, 0, 1.0f * cap},
                        {5000, 1, 2.0f * cap}, {5000, 2, 4.0f * cap}, {5000, 3, 6.0f * cap}};
  const char* boosts[] = {"DoubleTime", "DoubleSpeed", "DoubleEarnings"};
  GroupHUD* bubble = hall->lis_AwardArea[0].sGroupHUD.get();
  ASSERT_NE(bubble, nullptr);
  std::size_t reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.waited << " s, " << c.boosts << " boosts");
    // Sets all three boosts in each round, so that none carries over. With two boosts, DoubleTime
    // and DoubleSpeed get remaining time, and DoubleEarnings loses its key DoubleEarnings_time.
    for (int b = 0; b < 3; ++b) {
      if (b < c.boosts) {
        GameArchives::SetRemainingTime(boosts[b], 100000);
      } else {
        PlayerPrefs::DeleteKey(std::string(boosts[b]) + "_time");
      }
    }
    harness->AdvanceWallClock(c.waited);
    // The round before left the button not interactable, so the next tap waits until the button
    // can be reached and b_UpdateTime is set again.
    Until([&] { return PlayerHands::ButtonPoint(bubble->btn_get.get()).has_value() && bubble->b_UpdateTime; },
          "the bubble");
    // Read after the wait and right before the tap, so that the difference in the balance is the
    // payment alone.
    const LargeNumber before = CurrencyController::GetScientificCount();
    const LargeNumber expected = LargeNumberController::Multiplication(rate, c.paidSeconds);
    Tap(bubble->btn_get, "the bubble");
    EXPECT_TRUE(Equal(CurrencyController::GetScientificCount(), LargeNumberController::Addition(before, expected)))
        << CurrencyController::GetTextBalance() << " after " << LargeNumberController::ToText(before) << " + "
        << LargeNumberController::ToText(expected);
    const std::vector<nlohmann::json> events = Events("GroupHUDGetGold");
    // Events reads the whole log again, so the reports add up from 1 in the first round to 6 in
    // the last. It is an assertion because back() needs a list that is not empty.
    ASSERT_EQ(events.size(), ++reports);
    EXPECT_EQ(events.back()["params"]["gold"], LargeNumberController::ToText(expected));
    EXPECT_FALSE(bubble->btn_get->IsInteractable()) << "a paid bubble rests";
  }
}

TEST_F(HallPlay, TappingAGroupOpensItsPanelAndCloseUpAMovedReleaseOrALockedGroupOpensNothing) {
  Own({"Award_Vase"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Until([&] { return !hall->b_BanTouch; }, "the end of the tour");
  Settle(hall);
  AwardGroup& cabinet = hall->lis_AwardArea[0].lis_AwardGroup[0];
  AwardGroup& plinths = hall->lis_AwardArea[0].lis_AwardGroup[1];
  ASSERT_EQ(cabinet.s_GroupName, "group_0");
  // Projects a point 1.2 units above the group's origin to the screen and checks that it hits this
  // group's collider, so that a tap that opens nothing cannot be a plain miss. A point that cannot
  // be projected fails the check and returns the zero vector.
  const auto pointOn = [](const AwardGroup& group) {
    const auto point = PlayerHands::WorldPoint(group.go_Group->transform()->position() + engine::Vector3(0, 1.2f, 0));
    EXPECT_TRUE(point && PlayerHands::HitsCollider(*point, group.go_Group.get())) << group.s_GroupName;
    return point.value_or(engine::Vector2{});
  };

  // Taken while the camera stands at the area's viewpoint. The point serves again for the real tap
  // below, which holds because Settle brings the camera back to rest first.
  const engine::Vector2 onCabinet = pointOn(cabinet);
  harness->PointerDown(onCabinet.x, onCabinet.y);
  // Press, move and release get a frame between them, so the game sees the pointer move while it
  // is down.
  harness->Step();
  harness->PointerMove(onCabinet.x + 1, onCabinet.y);
  harness->Step();
  harness->PointerUp();
  harness->StepFor(0.5);
  EXPECT_EQ(Open<GroupPanel>(), nullptr) << "a release one pixel away is a drag";
  Settle(hall);

  const engine::Vector2 onPlinths = pointOn(plinths);
  harness->Tap(onPlinths.x, onPlinths.y);
  harness->StepFor(0.5);
  EXPECT_EQ(Open<GroupPanel>(), nullptr) << "a group without unlocked exhibits opens nothing";
  Settle(hall);

  harness->Tap(onCabinet.x, onCabinet.y);
  GroupPanel* panel = nullptr;
  Until([&] { return (panel = Open<GroupPanel>()) != nullptr; }, "the group panel");
  engine::Transform* closeUp = hall->sExhibitionControl->lis_CameraData[0].lis_GroupCamera[0].get();
  // The panel is open before the camera has arrived, so the close-up is waited for separately. The
  // layer and the HUD are checked only after that.
  Until([&] { return CameraAt(hall, closeUp); }, "the close-up");
  EXPECT_TRUE(hall->b_OpenGroupPanel);
  EXPECT_FALSE(engine::Camera::main()->DrawsLayer(AwardControl::kCloseUpHiddenLayer));
  EXPECT_EQ(hall->sGroupHUDPanel->mCanvasGroup->alpha(), 0.0f);
  EXPECT_EQ(panel->lis_Item.size(), 1u) << "one row per unlocked exhibit";
  harness->StepFor(0.5);
  EXPECT_TRUE(InState(Exhibit(hall, "Award_Vase"), "popup"));
  // A fresh player has no boosts running, so the most the single exhibit can hold is its rate
  // times the plain cap in seconds.
  const LargeNumber capacity =
      LargeNumberController::Multiplication(Rate("Award_Vase"), static_cast<float>(GameSetting::Get().i_MaxEarningsTime));
  EXPECT_EQ(panel->str_MaxEarnings, LargeNumberController::ToText(capacity));

  Tap(panel->btn_back, "the panel's back button");
  // Both the panel and the hall's flag have to be done before the camera, the hidden layer and the
  // HUD's alpha are checked for their return to the area view.
  Until([&] { return Open<GroupPanel>() == nullptr && !hall->b_OpenGroupPanel; }, "the closed panel");
  EXPECT_TRUE(CameraAt(hall, AreaViewpoint(hall, 0)));
  EXPECT_TRUE(engine::Camera::main()->DrawsLayer(AwardControl::kCloseUpHiddenLayer));
  EXPECT_EQ(hall->sGroupHUDPanel->mCanvasGroup->alpha(), 1.0f);
}

// The exhibits' clocks are wall time: a closed game earns through them, up to the cap.
TEST_F(HallPlay, AClosedGamePaysTheStandardBubbleForTheClosedTimeThroughTheExhibitsClocks) {
  Own({"Award_Vase"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Until([&] { return !hall->b_BanTouch; }, "the end of the tour");
  RestartGame(1000);
  // The restart tears down the running game, so the hall and its bubble have to be fetched again.
  hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  GroupHUD* bubble = hall->lis_AwardArea[0].sGroupHUD.get();
  ASSERT_NE(bubble, nullptr);
  Until([&] { return PlayerHands::ButtonPoint(bubble->btn_get.get()).has_value(); }, "the bubble");
  const LargeNumber before = CurrencyController::GetScientificCount();
  Tap(bubble->btn_get, "the bubble");
  // One exhibit for 1000 closed seconds. The full time is expected, so the standard cap must not
  // be below 1000.
  const LargeNumber paid = LargeNumberController::Multiplication(Rate("Award_Vase"), 1000);
  EXPECT_TRUE(Equal(CurrencyController::GetScientificCount(), LargeNumberController::Addition(before, paid)))
      << CurrencyController::GetTextBalance();
}

// The offline variant pays banked seconds instead: the start after a closed spell banks it once.
// The variant is a remote setting, which outlives a restart in the config folder's file.
TEST_F(HallPlay, AClosedGameBanksItsClosedTimeOnceForTheOfflineVariantsBubble) {
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load reads it.
  std::ofstream(engine::RemoteSettings::DefaultFile()) << R"({"about_outline_Earning_test": 1})";
  ASSERT_TRUE(engine::RemoteSettings::Load(std::nullopt, {}).empty());
  Own({"Award_Vase"});
  // Every start reads the shipped record, whose cap holds the whole closed spell.
  ASSERT_GE(GameSetting::Get().i_MaxEarningsTime_Test, 1000);
  // Starts the bank from zero, so that the 1000 read after the restart comes from the closed time
  // alone.
  PlayerPrefs::SetInt(GroupHUD::kBankedKey, 0);
  RestartGame(1000);
  EXPECT_EQ(PlayerPrefs::GetInt(GroupHUD::kBankedKey, 0), 1000) << "the closed time is banked at the start";
  // Gaining focus and a restart with no closed time are two more chances to bank. The value must
  // stay at 1000 and not grow to 2000.
  harness->SetFocus(true);
  harness->StepFrames(2);
  RestartGame(0);
  EXPECT_EQ(PlayerPrefs::GetInt(GroupHUD::kBankedKey, 0), 1000) << "and only once";

  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  GroupHUD* bubble = hall->lis_AwardArea[0].sGroupHUD.get();
  ASSERT_NE(bubble, nullptr);
  Until([&] { return PlayerHands::ButtonPoint(bubble->btn_get.get()).has_value(); }, "the bubble");
  Tap(bubble->btn_get, "the bubble");
  // The online earnings of this variant credit the balance every second too, so the payment is
  // read from its report.
  const std::vector<nlohmann::json> events = Events("GroupHUDGetGold");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["gold"],
            LargeNumberController::ToText(LargeNumberController::Multiplication(Rate("Award_Vase"), 1000)));
  // The default of -1 tells a stored zero from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt(GroupHUD::kBankedKey, -1), 0) << "paid out";
}

}  // namespace game::testing
