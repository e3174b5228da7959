// The hall's camera rig: drags that follow the finger and switch areas past a threshold, glides,
// close-ups, the completed areas' effects, and the follow camera.
#include "game/exhibition/CameraMove.h"
#include "game/exhibition/CollectEffectControl.h"
#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/exhibition/ExhibitionTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game::testing {
namespace {

/// A hall of three areas 4.68 apart that records what the camera asks of it.
class RecordingHall : public ExhibitionHall {
 public:
  int AreaCount() const override { return static_cast<int>(unlocked.size()); }
  // at() throws for an area outside the list, so a camera that asks for area -1 or 3 fails the
  // test instead of reading past the end.
  bool GetAreaUnlockAward(int area) const override { return unlocked.at(area); }
  bool GetAreaCollectAll(int area) const override { return complete.at(area); }
  void PlayAwardAnimationForArea(int area) override { arrivals.push_back(area); }
  void PlayAwardAnimationForGroup(const std::string& name) override { closeUps.push_back(name); }

  // Area 2 starts with nothing unlocked, so a slide to the right from area 1 has nowhere to go;
  // tests change these lists to shape the hall.
  std::vector<bool> unlocked{true, true, false};
  std::vector<bool> complete{false, true, false};
  std::vector<int> arrivals;
  std::vector<std::string> closeUps;
};

// Sets up three area viewpoints, nine close-up viewpoints, the rig the camera moves and a
// recording hall. Tests steer by pointer or by direct calls, then compare the rig's position, the
// announced areas in changes and the hall's records.
class HallCameraTest : public ::testing::Test {
 protected:
  static constexpr float kInterval = 4.68f;

  HallCameraTest() {
    RegisterExhibitionTypes();
    engine::GameObject* areas = engine::GameObject::Create("AreaCameras");
    engine::GameObject* groups = engine::GameObject::Create("GroupCameras");
    // Area i gets the groups numbered 3i to 3i + 2, spread 1.5 to either side of its x. For i = 1,
    // j = 2 that is group_5 at 4.68 + 1.5 = 6.18.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject::Create("area_" + std::to_string(i + 1), areas->transform())
          ->transform()
          ->SetPosition({kInterval * i, 4.3f, -8.6f});
      for (int j = 0; j < 3; ++j) {
        engine::GameObject::Create("group_" + std::to_string(3 * i + j), groups->transform())
            ->transform()
            ->SetPosition({kInterval * i + (j - 1) * 1.5f, 1.8f, -2.5f});
      }
    }
    rig = engine::GameObject::Create("Rig");
    rig->transform()->SetPosition({0, 4.3f, -8.6f});
    engine::GameObject* holder = engine::GameObject::Create("CameraControl");
    // Inactive while its fields are filled, so the camera first wakes with its viewpoints, rig and
    // hall in place.
    holder->SetActive(false);
    camera = holder->AddComponent<ExhibitionCameraControl>();
    camera->tran_AreaCamera = areas->transform();
    camera->tran_GroupCamera = groups->transform();
    camera->tran_MoveCamera = rig->transform();
    hall = engine::GameObject::Create("Hall")->AddComponent<RecordingHall>();
    camera->sAwardControl = hall;
    camera->ED_OnChangeArea.Subscribe([this](int area) { changes.push_back(area); });
    holder->SetActive(true);
    harness.Step();
  }

  float RigX() const { return rig->transform()->position().x; }

  /// Presses in the middle and moves by share of the screen width, one step per frame.
  void Press(float share) {
    // The share is of a 1080 wide screen, negative to the left: -0.20 takes the finger from 540 to
    // 324. It stays down until Release().
    harness.PointerDown(540, 900);
    harness.Step();
    harness.PointerMove(540 + share * 1080, 900);
    harness.Step();
  }

  void Release() {
    harness.PointerUp();
    harness.StepFor(1);
  }

  engine::testing::Harness harness;
  engine::GameObject* rig = nullptr;
  ExhibitionCameraControl* camera = nullptr;
  RecordingHall* hall = nullptr;
  std::vector<int> changes;
};

TEST_F(HallCameraTest, TheViewpointsOfEachAreaAreReadByTheirNames) {
  ASSERT_EQ(camera->lis_CameraData.size(), 3u);
  EXPECT_EQ(camera->lis_CameraData[1].s_CameraName, "area_2");
  ASSERT_EQ(camera->lis_CameraData[1].lis_GroupCamera.size(), 3u);
  EXPECT_EQ(camera->lis_CameraData[1].lis_GroupCamera[2]->gameObject()->name(), "group_5");
}

TEST_F(HallCameraTest, ADragFollowsTheFingerAndSwitchesOnlyPastTheThresholdToAnUnlockedNeighbour) {
  struct Case {
    int from;
    float share;
    float heldX;   // the rig's x while the finger is still down, from the start area's viewpoint
    int switched;  // the area once the finger is up
  };
  const float slide = camera->f_SlideDistance;
  // A drag to the left moves the rig right, so heldX has the opposite sign to share. Between the
  // two ends the offset is (1 - 2t) of the slide distance: t = 0.26 gives 1 - 0.52 = 0.48.
  const Case cases[] = {
      {0, -0.20f, slide, 0},         // a fifth of the width: the whole slide distance, then back
      {0, -0.08f, 0.48f * slide, 0},  // t = 0.26 of the way from +slide to -slide
      {0, -0.22f, kInterval, 1},     // past the threshold: glides on before the finger lifts
      {1, -0.22f, slide, 1},         // the next area has nothing unlocked
      {0, 0.22f, -slide, 0},         // there is no area before the first
      {1, 0.22f, -kInterval, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " by " << c.share);
    camera->MoveCameraToArea(c.from, 0);
    harness.StepFor(1);
    // Drops the announcement of the move that put the rig at the start area, so the last check
    // sees only the drag's own.
    changes.clear();
    const float start = RigX();
    Press(c.share);
    // Long enough for a glide past the threshold to end with the finger still down, which tells a
    // switch during the drag from one on release.
    harness.StepFor(0.6);
    EXPECT_NEAR(RigX() - start, c.heldX, 0.02f);
    Release();
    EXPECT_EQ(camera->i_NowCameraIndex, c.switched);
    EXPECT_NEAR(RigX(), kInterval * c.switched, 1e-3f);
    EXPECT_EQ(changes, std::vector<int>{c.switched});
  }
}

// A gift treasure can stand in a later area than anything else owned: the areas between, with
// nothing to show, are passed over both ways.
TEST_F(HallCameraTest, ASlidePassesOverAreasWithNothingUnlockedToTheNearestThatHasSome) {
  hall->unlocked = {true, false, true};
  struct Case {
    int from;
    float share;
    int switched;
  };
  // From 0 the left drag skips the locked area 1 and ends at 2 * 4.68 = 9.36; the last two rows
  // have no area on that side and stay.
  const Case cases[] = {{0, -0.22f, 2}, {2, 0.22f, 0}, {2, -0.22f, 2}, {0, 0.22f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " by " << c.share);
    camera->MoveCameraToArea(c.from, 0);
    harness.StepFor(1);
    changes.clear();
    Press(c.share);
    Release();
    EXPECT_EQ(camera->i_NowCameraIndex, c.switched);
    EXPECT_NEAR(RigX(), kInterval * c.switched, 1e-3f);
    EXPECT_EQ(changes, std::vector<int>{c.switched});
  }
  EXPECT_EQ(camera->SlideTarget(0, 1), 2);
  EXPECT_EQ(camera->SlideTarget(2, 1), -1) << "nothing beyond the last area";
  hall->unlocked = {true, false, false};
  EXPECT_EQ(camera->SlideTarget(0, 1), -1) << "nothing unlocked that way";
}

TEST_F(HallCameraTest, AReleaseWithoutMovementReturnsAtOnceAndStillAnnouncesTheArea) {
  harness.Tap(540, 900);
  // Three frames are too few for a glide, so touch must be free again right away.
  harness.StepFrames(3);
  EXPECT_EQ(changes, std::vector<int>{0});
  EXPECT_TRUE(hall->arrivals.empty()) << "no switch, no arrival animations";
  EXPECT_TRUE(camera->b_CanTouch);
}

TEST_F(HallCameraTest, AMoveToAnAreaWaitsItsWholeSecondsAndPlaysTheArrival) {
  camera->MoveCameraToArea(1, 1);
  // The second argument is the wait in seconds: at 0.9 s the rig hasn't moved, and by 1.9 s both
  // wait and glide are over.
  harness.StepFor(0.9);
  EXPECT_NEAR(RigX(), 0, 1e-3f);
  harness.StepFor(1);
  EXPECT_NEAR(RigX(), kInterval, 1e-3f);
  EXPECT_EQ(hall->arrivals, std::vector<int>{1});
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(HallCameraTest, ACloseUpIgnoresDragsUntilItClosesAndThenCallsBack) {
  camera->OpenFeatureCamera("group_1");
  harness.StepFor(1);
  const engine::Vector3 closeUp = camera->lis_CameraData[0].lis_GroupCamera[1]->position();
  // group_1 shares its x of 0 with the area's viewpoint, so only the whole vector tells a close-up
  // from the area view.
  EXPECT_NEAR((rig->transform()->position() - closeUp).magnitude(), 0, 1e-3f);
  EXPECT_EQ(hall->closeUps, std::vector<std::string>{"group_1"});
  // Well past the share of 0.22 that switches areas elsewhere, so the rig staying put comes from
  // the close-up alone.
  Press(-0.3f);
  harness.StepFor(0.3);
  EXPECT_NEAR((rig->transform()->position() - closeUp).magnitude(), 0, 1e-3f) << "drags are ignored";
  Release();
  bool back = false;
  camera->CloseFeatureCamera([&] { back = true; });
  harness.StepFor(1);
  EXPECT_TRUE(back);
  EXPECT_TRUE(camera->b_CanTouch);
  EXPECT_NEAR(RigX(), 0, 1e-3f);
  EXPECT_EQ(camera->i_NowCameraIndex, 0);
}

TEST_F(HallCameraTest, ACompletedAreasEffectComesOnLateTheFirstTimeAndAtOnceOnLaterVisits) {
  // The flag outlives a scene, so it is removed first to make this the first visit.
  engine::PlayerPrefs::DeleteKey("CollectEffectShow_1");
  const auto makeEffects = [&] {
    engine::GameObject* holder = engine::GameObject::Create("Effects");
    holder->SetActive(false);
    auto* effects = holder->AddComponent<CollectEffectControl>();
    effects->sExhibitionCameraControl = camera;
    for (int i = 0; i < 3; ++i) effects->lis_CollectEffect.push_back(engine::GameObject::Create("effect"));
    holder->SetActive(true);
    harness.Step();
    return effects;
  };
  CollectEffectControl* effects = makeEffects();
  EXPECT_FALSE(effects->lis_CollectEffect[1]->activeSelf());
  camera->MoveCameraToArea(1, 0);
  harness.StepFor(0.5);  // the glide takes a third of a second, then 0.8 s more
  EXPECT_FALSE(effects->lis_CollectEffect[1]->activeSelf());
  // 1.3 s after the move lies beyond the 1/3 + 0.8 = 1.13 s of glide and wait, while 0.5 s did
  // not.
  harness.StepFor(0.8);
  EXPECT_TRUE(effects->lis_CollectEffect[1]->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectEffectShow_1", 0), 1);
  EXPECT_FALSE(effects->lis_CollectEffect[0]->activeSelf()) << "area 0 is not complete";

  // The camera stays at area 1 while the component is replaced, so the new one starts with the
  // flag already set to 1.
  engine::Object::Destroy(effects->gameObject());
  harness.Step();
  effects = makeEffects();
  EXPECT_TRUE(effects->lis_CollectEffect[1]->activeSelf()) << "a later visit shows it at once";
  EXPECT_FALSE(effects->lis_CollectEffect[2]->activeSelf());
}

TEST(CameraMoveTest, TheFollowCameraEasesTowardItsPlaceAboveAndBehindTheTargetAndLooksAtIt) {
  engine::testing::Harness harness;
  RegisterExhibitionTypes();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({1, 0, 2});
  engine::GameObject* holder = engine::GameObject::Create("Follow");
  holder->SetActive(false);
  auto* follow = holder->AddComponent<CameraMove>();
  follow->Target = target->transform();
  follow->Height = 20;  // clamped to MaxHeight 10 every frame after the first
  follow->Distance = 6;
  holder->SetActive(true);
  harness.Step();
  // Target (1, 0, 2) plus the clamped height of 10 and the distance of 6 along z.
  const engine::Vector3 wanted(1, 10, 8);
  // 30 s of simulated time, for easing only nears its goal step by step; hence the wider tolerance
  // too.
  for (int i = 0; i < 600; ++i) harness.Step(0.05);
  EXPECT_NEAR((holder->transform()->position() - wanted).magnitude(), 0, 0.01f);
  const engine::Vector3 toTarget = (target->transform()->position() - wanted).normalized();
  EXPECT_NEAR((holder->transform()->forward() - toTarget).magnitude(), 0, 0.01f);

  follow->OpenSmooth = false;
  target->transform()->SetPosition({-3, 0, 0});
  // Without smoothing a single step must land on the place itself, (-3, 0, 0) plus (0, 10, 6).
  harness.Step();
  EXPECT_NEAR((holder->transform()->position() - engine::Vector3(-3, 10, 6)).magnitude(), 0, 1e-4f);
}

}  // namespace
}  // namespace game::testing
