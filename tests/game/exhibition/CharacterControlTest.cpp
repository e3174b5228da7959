/*
 * Runs a CharacterControl queue in simulated time and checks who stands where, when the callbacks
 * fire and what happens at the ends of the line. The fixture's constructor only sets the scene up;
 * the first harness step makes the queue build its visitors, so a test changes the set-up before
 * calling Build. After that, NextOne moves the visitors up a place and ExitFirstOne sends the
 * front one out. The tests read the result from the queue's list, from the visitors' transforms
 * and from the counters the callbacks fill.
 */
#include "VisitorScene.h"

#include "game/exhibition/CharacterControl.h"
#include "game/save/GameArchives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

// Place kPlaces - 2 = 4 is the front, where the hand-over happens, and place 5 is the exit.
// Indexes of 0 and below mean waiting at the start point.
constexpr int kPlaces = 6;

/// A queue of six places two units apart along x, each turned a little more, with the start
/// point off to the side.
class CharacterControlTest : public testing::VisitorScene {
 protected:
  CharacterControlTest() {
    // The archive is reached through a static accessor, so a count left by an earlier test would
    // spoil the expected total of six after the build.
    GameArchives::Run().i_game_end_count = 0;
    start = engine::GameObject::Create("StartPoint");
    start->transform()->SetPosition(StartPosition());
    start->transform()->SetEulerAngles(Vector3(0, 270, 0));
    engine::GameObject* root = engine::GameObject::Create("Queue");
    queue = root->AddComponent<CharacterControl>();
    for (int i = 0; i < kPlaces; ++i) {
      engine::GameObject* place = engine::GameObject::Create("point_" + std::to_string(i));
      place->transform()->SetPosition(PlacePosition(i));
      place->transform()->SetEulerAngles(Vector3(0, 10.0f * static_cast<float>(i), 0));
      queue->lis_Point.push_back(place);
    }
    queue->g_StartPoint = start;
    queue->sCharacter = Template();
    // Keeps visitor 0's position at the moment of the request, because by the end of Build a
    // request made too early would look the same.
    queue->ED_CanCreatMap.Subscribe([this] {
      ++mapsAsked;
      firstPlaceWhenAsked = Visitor(0)->transform()->position();
    });
  }

  static Vector3 StartPosition() { return Vector3(-4, 0, 3); }
  static Vector3 PlacePosition(int place) { return Vector3(2.0f * static_cast<float>(place), 0, 0); }

  // The index is the visitor's position in the list, which stays the same while its place changes.
  Character* Visitor(int index) { return queue->lis_Character[static_cast<std::size_t>(index)].sCharacter.get(); }
  int Place(int index) { return queue->lis_Character[static_cast<std::size_t>(index)].i_PointIndex; }
  bool At(int index, const Vector3& point) { return Vector3::Distance(Visitor(index)->transform()->position(), point) < 1e-3f; }

  /// Builds the queue and lets every walk end.
  void Build() {
    harness.Step();
    harness.StepFor(3.0);
  }
  /// Moves the queue up, recording hand-overs, and lets the walks and the hand-over end.
  void Next() {
    // Lives until the stepping below ends, so the hand-over fires while it still exists.
    engine::ED_1Param<GameModel> handed;
    handed.Subscribe([this](GameModel model) { handOvers.push_back(model); });
    queue->NextOne(handed);
    harness.StepFor(7.0);
  }
  engine::GameObject* start = nullptr;
  CharacterControl* queue = nullptr;
  int mapsAsked = 0;
  Vector3 firstPlaceWhenAsked;
  std::vector<GameModel> handOvers;
  int exitsDone = 0;
};

TEST_F(CharacterControlTest, BuildingLinesUpThreeVisitorsBehindTheFrontAndAsksForTheMapOnce) {
  Build();
  ASSERT_EQ(queue->lis_Character.size(), static_cast<std::size_t>(kPlaces));
  // Visitor j gets place 3 - j: visitors 0 to 2 walk to x = 6, 4 and 2, and the other three stay
  // at the start point.
  const int expectedPlace[kPlaces] = {3, 2, 1, 0, -1, -2};
  for (int j = 0; j < kPlaces; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(Visitor(j)->gameObject()->name(), std::to_string(j));
    EXPECT_EQ(Visitor(j)->transform()->parent(), queue->transform());
    EXPECT_EQ(Place(j), expectedPlace[j]);
    EXPECT_EQ(Visitor(j)->i_PointIndex, expectedPlace[j]);
    EXPECT_TRUE(At(j, expectedPlace[j] > 0 ? PlacePosition(expectedPlace[j]) : StartPosition()));
  }
  EXPECT_NEAR(Visitor(0)->transform()->eulerAngles().y, 30.0f, 0.1f) << "turned like its place";
  EXPECT_NEAR(Visitor(5)->transform()->eulerAngles().y, 270.0f, 0.1f) << "waiting ones face like the start";
  EXPECT_EQ(mapsAsked, 1);
  EXPECT_LT(Vector3::Distance(firstPlaceWhenAsked, PlacePosition(3)), 1e-3f) << "asked on the first visitor's arrival";
  EXPECT_EQ(GameArchives::Run().i_game_end_count, kPlaces);
}

// Visitors are sent at about 0, 0.2 and 0.4 s, so the checks at 0.1, 0.25 and 0.45 s each fall
// between two departures. A visitor not yet sent has place 0.
TEST_F(CharacterControlTest, FirstVisitorsWalkStartsAtOnceAndTheOthersFollowEveryFifthOfASecond) {
  harness.Step();
  harness.StepFor(0.1);
  EXPECT_EQ(Place(0), 3);
  EXPECT_EQ(Place(1), 0) << "not yet sent";
  harness.StepFor(0.15);
  EXPECT_EQ(Place(1), 2);
  EXPECT_EQ(Place(2), 0);
  harness.StepFor(0.2);
  EXPECT_EQ(Place(2), 1);
}

TEST_F(CharacterControlTest, FirstNextOneBringsTheFirstVisitorToTheFrontWhereItHandsOver) {
  Build();
  Next();
  const int expectedPlace[kPlaces] = {4, 3, 2, 1, 0, -1};
  for (int j = 0; j < kPlaces; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(Place(j), expectedPlace[j]);
    EXPECT_TRUE(At(j, expectedPlace[j] > 0 ? PlacePosition(expectedPlace[j]) : StartPosition()));
  }
  EXPECT_NEAR(Visitor(0)->transform()->eulerAngles().y, 40.0f, 0.1f);
  EXPECT_EQ(handOvers, std::vector<GameModel>{GameModel::Common}) << "only the visitor at the front hands over";
}

TEST_F(CharacterControlTest, LeavingVisitorsAdvanceTheQueueAndComeBackAtTheStartWithANewLook) {
  Build();
  Next();
  struct Step {
    const char* what;
    bool exit;             // ExitFirstOne, else NextOne
    bool goldBoxDue;       // the gold-box counter is at its threshold before the step
    int firstPlace;        // visitor 0's place afterwards
    Vector3 firstAt;       // and where it stands
    int frontVisitor;      // the visitor at the front afterwards, -1 for none
    std::size_t handOvers; // hand-overs so far
  };
  // Visitor 0 goes 4, 5, 6, 0, 1. An exit moves the front visitor alone, which leaves place 4
  // empty until the next NextOne. Index 6 has no point of its own, so the visitor still stands at
  // place 5; one more NextOne takes it back to the start.
  const std::vector<Step> steps = {
      {"the front visitor leaves", true, false, 5, PlacePosition(5), -1, 1},
      {"the next one comes to the front", false, false, 6, PlacePosition(5), 1, 2},
      {"it leaves too", true, false, 6, PlacePosition(5), -1, 2},
      {"the first is back at the start, dressed anew", false, true, 0, StartPosition(), 2, 3},
      {"the third leaves", true, false, 0, StartPosition(), -1, 3},
      {"the first walks up again", false, false, 1, PlacePosition(1), 3, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Set just before the queue moves, so that the visitor returning in this step is the one that
    // meets the threshold and resets the count.
    if (s.goldBoxDue) GameArchives::Run().i_game_end_count = threshold;
    const int exitsBefore = exitsDone;
    if (s.exit) {
      engine::ED_Void done;
      done.Subscribe([this] { ++exitsDone; });
      queue->ExitFirstOne(done);
      harness.StepFor(0.9);
      EXPECT_EQ(exitsDone, exitsBefore) << "the callback waits 1 s";
      harness.StepFor(0.2);
      EXPECT_EQ(exitsDone, exitsBefore + 1);
      harness.StepFor(2.0);
    } else {
      Next();
    }
    EXPECT_EQ(Place(0), s.firstPlace);
    EXPECT_EQ(Visitor(0)->i_PointIndex, s.firstPlace);
    EXPECT_TRUE(At(0, s.firstAt));
    // Together with the check after the loop, this proves that the front holds exactly the
    // expected visitor; with -1 expected, anyone found there fails.
    for (int j = 0; j < kPlaces; ++j) {
      if (Place(j) == kPlaces - 2) {
        EXPECT_EQ(j, s.frontVisitor);
      }
    }
    if (s.frontVisitor >= 0) {
      EXPECT_EQ(Place(s.frontVisitor), kPlaces - 2);
    }
    EXPECT_EQ(handOvers.size(), s.handOvers);
    if (s.goldBoxDue) {
      EXPECT_EQ(Visitor(0)->en_GameModel, GameModel::GoldBox) << "redressed on its way back";
      EXPECT_EQ(GameArchives::Run().i_game_end_count, 0);
      EXPECT_EQ(Shown(Visitor(0)->lis_Character), std::vector<std::size_t>{2});
    }
  }
}

TEST_F(CharacterControlTest, AVisitorSentBackWhileStillWalkingOutStaysAtTheStart) {
  Build();
  Next();
  queue->ExitFirstOne(engine::ED_Void());
  harness.StepFor(0.5);
  // Two moves with no frame between them take visitor 0 from 5 through 6 to 0 in the middle of its
  // walk. If that walk went on, it would carry the visitor from the start point back to the exit.
  queue->NextOne(engine::ED_1Param<GameModel>());
  queue->NextOne(engine::ED_1Param<GameModel>());
  EXPECT_EQ(Place(0), 0);
  harness.StepFor(3.0);
  EXPECT_TRUE(At(0, StartPosition())) << "its walk to the exit ended when it was sent back";
}

TEST_F(CharacterControlTest, HandOverWithoutCallbackIsFine) {
  Build();
  queue->NextOne(engine::ED_1Param<GameModel>());
  harness.StepFor(5.0);
  EXPECT_EQ(Place(0), kPlaces - 2);
}

TEST_F(CharacterControlTest, MissingTemplateBuildsNoQueueAndSaysWhy) {
  // Has to come before Build, whose first step is when the queue reads the template.
  queue->sCharacter.reset();
  Build();
  EXPECT_TRUE(queue->lis_Character.empty());
  EXPECT_TRUE(harness.LogContains("sCharacter"));
  queue->NextOne(engine::ED_1Param<GameModel>());
  queue->ExitFirstOne(engine::ED_Void());
  // Longer than the 1 s an exit callback waits, so any delayed work on the empty queue would also
  // run here.
  harness.StepFor(1.5);
  EXPECT_EQ(mapsAsked, 0);
}

}  // namespace
}  // namespace game
