// The autoplayer's visit to the exhibition hall, played through the screens with injected input:
// it slides to every area that shows something, collects each bubble, looks into a group and
// comes home, with no step left waiting.
#include "HallPlay.h"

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

}  // namespace
}  // namespace game::testing
