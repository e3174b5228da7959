// The autoplayer's visit to the exhibition hall, played through the screens with injected input:
// it slides to every area that shows something, collects each bubble, looks into a group and
// comes home, with no step left waiting.
#include "HallPlay.h"

#include "game/application/BtnToGameScene.h"
#include "game/awards/BtnDouble.h"
#include "game/awards/BuffPanel.h"
#include "game/dev/BubblePlayer.h"
#include "game/dev/HallPlayer.h"

namespace game::testing {
namespace {

struct Visit {
  const char* name;
  std::vector<const char*> owned;
  /// Areas with something unlocked, so bubbles to collect.
  int areas;
  PlayerPace::Kind pace = PlayerPace::Kind::Machine;
  /// The variant that pays banked offline seconds.
  bool offline = false;
};

class HallVisitTest : public HallPlay, public ::testing::WithParamInterface<Visit> {};

TEST_P(HallVisitTest, AVisitSlidesToEveryAreaWithExhibitsCollectsEachBubbleAndComesHome) {
  if (GetParam().offline) engine::RemoteSettings::Load(std::nullopt, {"about_outline_Earning_test=1"});
  Own(GetParam().owned);
  if (GetParam().offline) engine::PlayerPrefs::SetInt(GroupHUD::kBankedKey, 300);
  ASSERT_NE(Home(), nullptr);
  hands->SetPace(PlayerPace(GetParam().pace));
  HallPlayer player(1, 10);
  const int wins = 1;
  bool began = false;
  // As the autoplayer does: every frame, busy hands or not.
  Until(
      [&] {
        began = player.Play(*hands, wins, static_cast<float>(engine::testing::Harness::kFrame)) || began;
        return began && !player.Due(wins);
      },
      "the end of the visit", 120);
  EXPECT_EQ(player.visits(), 1);
  EXPECT_EQ(player.stalls(), 0) << "no step of the visit waited beyond its bound";
  EXPECT_EQ(Events("GroupHUDGetGold").size(), static_cast<std::size_t>(GetParam().areas)) << "one collection in each area";
  EXPECT_EQ(player.collections(), GetParam().areas) << "and the player saw each pay";
  EXPECT_NE(Home(), nullptr);
}

// A slide is a drag over many frames: pressed and lifted in one frame it would be a tap on
// whatever stands where it ends, a group of the first area here, opening its close-up.
INSTANTIATE_TEST_SUITE_P(Halls, HallVisitTest,
                         ::testing::Values(Visit{"FirstTwoAreas", {"Award_Vase", "Award_MusicBox"}, 2},
                                           // A gift treasure stands two areas along, nothing between.
                                           Visit{"AGiftBeyondAnEmptyArea", {"Award_Teacup", "Award_PiggyBank"}, 2},
                                           Visit{"OnlyTheSecondArea", {"Award_Cake"}, 1},
                                           // Hands that hesitate after a tap, while the bubble may refill.
                                           Visit{"OfflineVariantAtAHumanPace", {"Award_Vase"}, 1, PlayerPace::Kind::Human, true}),
                         [](const ::testing::TestParamInfo<Visit>& info) { return std::string(info.param.name); });

// A stay can end while the boost panel is open; the panel covers the hall's way back, so the
// player closes it before leaving.
TEST_F(HallPlay, LeavingClosesTheOpenBoostPanelThatCoversTheWayBack) {
  Own({"Award_Vase"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Settle(hall);
  BtnDouble* indicator = Open<BtnDouble>();
  ASSERT_NE(indicator, nullptr);
  const engine::Button* boosts = indicator->GetComponent<engine::Button>();
  Until([&] { return PlayerHands::ButtonPoint(boosts).has_value(); }, "the boost indicator");
  ASSERT_TRUE(hands->TapButton(boosts));
  Until([&] { return Open<BuffPanel>() != nullptr; }, "the boost panel");
  harness->StepFor(1);
  BtnToGameScene* back = Open<BtnToGameScene>();
  ASSERT_NE(back, nullptr);
  const engine::Button* way = back->GetComponent<engine::Button>();
  ASSERT_FALSE(PlayerHands::ButtonPoint(way).has_value()) << "the open panel covers the way back";

  BubblePlayer bubbles;
  Until([&] { return hands->Busy() || !bubbles.CloseBoosts(*hands); }, "the player closing the boost panel");
  Until([&] { return !hands->Busy() && !bubbles.CloseBoosts(*hands); }, "the boost panel closed");
  EXPECT_EQ(Open<BuffPanel>(), nullptr);
  Until([&] { return PlayerHands::ButtonPoint(way).has_value(); }, "the way back open to a tap again", 2);
}

}  // namespace
}  // namespace game::testing
