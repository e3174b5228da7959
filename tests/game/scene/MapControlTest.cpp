/*
 * Runs MapControl with locks that open on command and checks what the map does to its locks, box
 * animator, sounds, haptics and HUD events. MakeMap wires a map and sets its rows, StartMap then
 * calls StartGame and steps the first frame, in which the locks receive the map, the row and the
 * guide flag. From there a test reports unlocks, and the box's animation events carry the map on
 * to the light and the win. The inserted animation events live in clips shared between maps, so
 * several tests also check that a map takes its own ones out again.
 */
#include "game/scene/MapControl.h"

#include "game/platform/KivApplicationStandaloneImp.h"
#include "game/scene/MapTypes.h"
#include "game/ui/PoolManager.h"
#include "game/ui/UIAnimationEvent.h"
#include "tests/game/ui/UiFrameworkScene.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;

/// A lock made in code: it records what the map gives it and whether it takes touches, and
/// opens when the test says so.
class TestLock : public LockControl {
 public:
  // Copies the fields as they stand at this moment, so a map that filled them in only after
  // starting the lock would leave null or false here.
  void StartLock() override {
    sawMap = sMapControl.get();
    sawRow = temp_Map;
    sawGuide = b_Guide;
  }
  // True means that touches are ignored, so the flag is stored under that sense and Touchable
  // negates it.
  void TouchUnLock(bool unlock) override { ignoresTouches = unlock; }

  bool ignoresTouches = false;
  MapControlBase* sawMap = nullptr;
  std::shared_ptr<const MapTemplate> sawRow;
  bool sawGuide = false;
};

/// The platform bridge of the desktop build, with the haptic taps recorded by game time.
class HapticProbe : public KivApplicationStandaloneImp {
 public:
  struct Tap {
    TapticImpactType type;
    float at;
  };
  // Stamps the tap with game time, which advances with the harness steps, so the gaps between taps
  // can be compared with the clip's timing.
  void TapticImpact(TapticImpactType type) override { taps.push_back({type, engine::Time::time()}); }
  std::vector<Tap> taps;
};

// At this step the 0.05 s tolerance used for haptic times is three frames.
constexpr float kFrame = 1.0f / 60.0f;

class MapControlTest : public ::testing::Test {
 protected:
  // The harness and UI members are built before this body runs, so objects can be created here.
  // Both the test data and the default resources become roots, and TestLock is registered by name
  // so that the TestMap template can contain it.
  MapControlTest() {
    engine::Resources::SetRoot(CURIO_SOURCE_DIR "/tests/game/scene/data");
    engine::Resources::AddRoot(engine::Resources::DefaultRoot());
    RegisterMapTypes();
    engine::ComponentTypes::Register<TestLock>("TestLock");
    haptics = engine::GameObject::Create("Application")->AddComponent<HapticProbe>();
    row->SoundCloseDoor = "CloseDoor02";
    award->AwardModel = "TestAward";
  }
  // The roots are static state that outlives the fixture, so they are put back for the tests that
  // follow.
  ~MapControlTest() override { engine::Resources::UseDefaultRoots(); }

  /// A map of `count` locks made in code, as the game scene hands it over: rows set, not yet
  /// past its first frame.
  MapControl* MakeMap(int count, bool guided = false) {
    engine::GameObject* root = engine::GameObject::Create("Map");
    // The root stays inactive while its parts are attached, so the map first becomes active with
    // its box, camera and lock list already filled in.
    root->SetActive(false);
    auto* map = root->AddComponent<MapControl>();
    engine::GameObject* box = engine::GameObject::Create("Box", root->transform());
    auto* animator = box->AddComponent<engine::Animator>();
    animator->SetController(engine::Resources::Load<engine::AnimatorController>("Anims/SafeBox/SafeBox"));
    map->an_Box = animator;
    map->g_ItemPoint = engine::GameObject::Create("ItemPoint", box->transform());
    engine::GameObject* camera = engine::GameObject::Create("GameCamera", root->transform());
    // Starts hidden so that a test can tell that StartGame was what showed it.
    camera->SetActive(false);
    map->g_GameCamera = camera;
    // Tests that build several maps in a row would otherwise keep pointers to the locks of a
    // destroyed map, and Touchable would read them.
    locks.clear();
    for (int k = 0; k < count; ++k) {
      auto* lock = engine::GameObject::Create("Lock" + std::to_string(k), root->transform())->AddComponent<TestLock>();
      locks.push_back(lock);
      // The order in this list is the order in which the locks must be opened. The angle is a
      // placeholder that the first frame replaces with a drawn one.
      map->lis_LockData.push_back(LockData{lock, 0.0f});
    }
    root->SetActive(true);
    // The rows have to be in place before the first frame, when the map passes them on to the
    // locks.
    map->temp_Map = row;
    map->temp_Award = award;
    map->b_Guide = guided;
    return map;
  }

  /// StartGame, then the first frame.
  MapControl* StartMap(int count, bool guided = false) {
    MapControl* map = MakeMap(count, guided);
    map->StartGame();
    harness.Step(kFrame);
    return map;
  }

  // Gives one entry per lock in opening order, true where touches are taken: with three locks and
  // the first one opened, the result is false, true, false.
  std::vector<bool> Touchable() const {
    std::vector<bool> result;
    for (const TestLock* lock : locks) result.push_back(!lock->ignoresTouches);
    return result;
  }
  static engine::Animator& Box(MapControl* map) { return *map->an_Box; }
  static std::string BoxState(MapControl* map) { return Box(map).GetCurrentAnimatorStateInfo().name; }
  // Returns the clip instance that the box's controller plays, not a private copy, so events that
  // a running map inserts are visible through it.
  static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
    return engine::Resources::Load<engine::AnimationClip>("Anims/SafeBox/SafeBox@" + name);
  }
  static std::vector<std::string> EventKeys(const std::string& clip) {
    std::vector<std::string> keys;
    for (const auto& event : Clip(clip)->events()) keys.push_back(event.stringParameter);
    return keys;
  }
  std::vector<TapticImpactType> TapTypes() const {
    std::vector<TapticImpactType> types;
    for (const auto& tap : haptics->taps) types.push_back(tap.type);
    return types;
  }
  /// Steps until the box plays the state (or a few seconds pass).
  bool StepUntilState(MapControl* map, const std::string& state) {
    // The reference turns empty when the map is destroyed, so the wait then runs out and returns
    // false instead of reading a dead object.
    engine::Ref<MapControl> alive(map);
    return harness.StepUntil([&] { return alive && BoxState(map) == state; }, 5.0, kFrame);
  }

  // Declared first, so it is built before the UI scene and destroyed after it.
  engine::testing::Harness harness;
  testing::UiFrameworkScene ui;
  HapticProbe* haptics = nullptr;
  // Handed to the maps as a shared pointer; the checks on sawRow compare the pointer, so a lock
  // given a copy of the row would fail them.
  std::shared_ptr<MapTemplate> row = std::make_shared<MapTemplate>();
  std::shared_ptr<AwardTemplate> award = std::make_shared<AwardTemplate>();
  std::vector<TestLock*> locks;
};

TEST_F(MapControlTest, LocksTakeTouchesOneAtATimeInTheirOrder) {
  // The three rounds share one fixture, which is why each round ends by destroying its map and
  // stepping a frame.
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    MapControl* map = StartMap(count);
    int stops = 0;
    map->ED_OnUnlockTimeStop.Subscribe([&] { ++stops; });
    EXPECT_EQ(Box(map).GetInteger("doorcount"), count);

    for (int k = 0; k < count; ++k) {
      std::vector<bool> expected(count, false);
      // With three locks and k = 1 this expects false, true, false: the opened lock is switched
      // off again and the last one still waits.
      expected[k] = true;
      EXPECT_EQ(Touchable(), expected) << "before opening lock " << k;
      EXPECT_EQ(stops, 0);
      // The report goes through the lock, as in play, and the map answers by raising the
      // animator's "unlock" count and passing the touches on.
      locks[k]->OnUnlock();
      EXPECT_EQ(Box(map).GetInteger("unlock"), k + 1);
    }
    EXPECT_EQ(Touchable(), std::vector<bool>(count, false)) << "no lock remains active";
    EXPECT_TRUE(map->b_IsGameEnd);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(map->NextCamera());
    // The number of locks picks the opening state, so a two-lock box must reach "open_2".
    EXPECT_TRUE(StepUntilState(map, "open_" + std::to_string(count))) << "the box plays its win";
    engine::Object::Destroy(map->gameObject());
    harness.Step(kFrame);
  }
}

TEST_F(MapControlTest, FirstFrameHandsTheRowToLocksBeforeTheyStartAndPlacesTheTreasure) {
  for (bool guided : {false, true}) {
    SCOPED_TRACE(guided);
    MapControl* map = StartMap(3, guided);
    for (std::size_t k = 0; k < locks.size(); ++k) {
      EXPECT_EQ(locks[k]->sawMap, map);
      EXPECT_EQ(locks[k]->sawRow, row);
      // In the unguided round the right side is false for every lock, so the same line also proves
      // that no lock is guided by mistake.
      EXPECT_EQ(locks[k]->sawGuide, guided && k == 0) << "only the first lock is guided";
      const float angle = map->lis_LockData[k].f_UnLockAngle;
      EXPECT_GE(angle, 0.0f);
      EXPECT_LE(angle, 359.0f);
      // Equal to its own floor means a whole number of degrees, which with the bounds above leaves
      // 0 to 359.
      EXPECT_EQ(angle, std::floor(angle));
    }
    const auto& children = map->g_ItemPoint->transform()->children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->gameObject()->name(), "TestAward");
    EXPECT_TRUE(map->g_GameCamera->activeSelf()) << "StartGame shows the level camera";
    map->EndGame();
    EXPECT_FALSE(map->g_GameCamera->activeSelf());
    engine::Object::Destroy(map->gameObject());
    harness.Step(kFrame);
  }
}

TEST_F(MapControlTest, LastLockCallbackWaitsForTheLightAndTheWinComesAtTheClipsEnd) {
  MapControl* map = StartMap(2);
  std::vector<std::string> calls;
  map->ED_OnUnlockTimeStop.Subscribe([&] { calls.push_back("time stop"); });
  map->ED_OnAttainStandard.Subscribe([&] { calls.push_back("attain"); });
  // The box has to be at rest before the last unlock, so that the opening starts promptly and the
  // times measured from winAt belong to the opening clip.
  ASSERT_TRUE(StepUntilState(map, "Wait"));

  locks[0]->OnUnlock([&] { calls.push_back("lock 0"); });
  EXPECT_THAT(calls, ElementsAre("lock 0")) << "an earlier lock's callback runs at once";
  locks[1]->OnUnlock([&] { calls.push_back("lock 1"); });
  // The time stop is raised within the unlock call itself, while the last lock's own callback is
  // still held back.
  EXPECT_THAT(calls, ElementsAre("lock 0", "time stop"));

  const float winAt = engine::Time::time();
  harness.StepFor(0.2, kFrame);
  EXPECT_THAT(calls, ElementsAre("lock 0", "time stop")) << "held until the light comes on";
  // This brings the total to about 0.4 s after the unlock, so the light must come on between 0.2 s
  // and 0.4 s.
  harness.StepFor(0.2, kFrame);
  EXPECT_THAT(calls, ElementsAre("lock 0", "time stop", "lock 1"));
  const std::size_t unpacking = ui.PlaysOf("Unpacking").size();
  EXPECT_EQ(unpacking, 0u);
  harness.StepFor(1.0, kFrame);
  EXPECT_THAT(calls, ElementsAre("lock 0", "time stop", "lock 1", "attain"));
  EXPECT_EQ(ui.PlaysOf("Unpacking").size(), 1u);

  // Heavy at half the clip, then light 0.3 s and medium 0.6 s later.
  std::vector<HapticProbe::Tap> opening;
  for (const auto& tap : haptics->taps) {
    // Taps from the box's arrival were recorded too; the time filter drops them and keeps those of
    // the opening.
    if (tap.at > winAt) opening.push_back(tap);
  }
  ASSERT_EQ(opening.size(), 3u);
  EXPECT_EQ(opening[0].type, TapticImpactType::Heavy);
  EXPECT_NEAR(opening[0].at - winAt, 0.5f, 0.05f);
  EXPECT_EQ(opening[1].type, TapticImpactType::Light);
  EXPECT_NEAR(opening[1].at - opening[0].at, 0.3f, 0.05f);
  EXPECT_EQ(opening[2].type, TapticImpactType::Medium);
  EXPECT_NEAR(opening[2].at - opening[0].at, 0.6f, 0.05f);

  // The clip is shared with later maps, so an event left in it would fire again in their openings.
  EXPECT_THAT(EventKeys("open_2"), ElementsAre("TurnOnTheLight")) << "the inserted moments left the shared clip";
}

TEST_F(MapControlTest, ReportsAfterTheEndAreIgnoredAndOnceOnlyEventsStayQuiet) {
  MapControl* map = StartMap(1);
  int stops = 0, attains = 0, callbacks = 0;
  map->ED_OnUnlockTimeStop.Subscribe([&] { ++stops; });
  map->ED_OnAttainStandard.Subscribe([&] { ++attains; });
  map->OnUnlock([&] { ++callbacks; });
  // With a single lock the first report already ended the game, so this one must neither raise the
  // count nor replace or add to the waiting callback.
  map->OnUnlock([&] { ++callbacks; });
  EXPECT_EQ(map->i_Unlock, 1) << "a late report does not count twice";
  EXPECT_EQ(Box(map).GetInteger("unlock"), 1);
  // Reaching "Opened" means the opening clip has played through, so the light and win events have
  // both had their turn.
  ASSERT_TRUE(StepUntilState(map, "Opened"));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(attains, 1);
  // Moments that come round again (a replayed clip) find nothing left to run.
  map->TurnOnTheLight();
  map->Unlock();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(attains, 1);
}

TEST_F(MapControlTest, TheNextMapWithTheSameBoxStartsClean) {
  // Read before a map starts, so this is the baseline that both rounds and the abandoned map are
  // compared with.
  const std::vector<std::string> authored = EventKeys("open_1");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MapControl* map = StartMap(1);
    int attains = 0;
    map->ED_OnAttainStandard.Subscribe([&] { ++attains; });
    // Checked while the map still waits for its lock, since the two extra events are gone once the
    // box has opened.
    EXPECT_EQ(EventKeys("open_1").size(), authored.size() + 2) << "PlaySound and GameEnd are inserted";
    locks[0]->OnUnlock();
    ASSERT_TRUE(StepUntilState(map, "Opened"));
    EXPECT_EQ(attains, 1);
    // The check comes before the map is destroyed: the win itself removes the inserted events,
    // without waiting for the map's destruction.
    EXPECT_EQ(EventKeys("open_1"), authored);
    engine::Object::Destroy(map->gameObject());
    harness.Step(kFrame);
  }
  // A map given up before its box opened leaves nothing behind either.
  MapControl* quit = StartMap(1);
  // This box never plays its opening, so the inserted events never fire and have to be removed by
  // another route than the win.
  quit->DoExit();
  ASSERT_TRUE(StepUntilState(quit, "Exit"));
  engine::Object::Destroy(quit->gameObject());
  harness.Step(kFrame);
  EXPECT_EQ(EventKeys("open_1"), authored);
}

TEST_F(MapControlTest, AuthoredBoxMomentsPlayTheirSoundsAndHaptics) {
  MapControl* map = StartMap(1);
  ASSERT_TRUE(StepUntilState(map, "Wait"));
  EXPECT_EQ(ui.PlaysOf("Drop").size(), 1u) << "CreateShake";
  EXPECT_EQ(ui.PlaysOf("CloseDoor02").size(), 1u) << "CloseDoor plays the row's door sound";
  EXPECT_THAT(TapTypes(), ElementsAre(TapticImpactType::Heavy, TapticImpactType::Medium));
  harness.StepFor(0.5, kFrame);
  EXPECT_EQ(engine::GameObject::Find("UICanva/Canvas/GuidePanel"), nullptr) << "an unguided level has no guide";
  // These calls arrive with no panel to drive; they must return quietly and must not create one.
  map->GuideOneEnd();
  map->GuideTwoEnd(true);
  EXPECT_FALSE(map->an_GuidePanel);
}

TEST_F(MapControlTest, GuidedLevelOpensTheGuidePanelAndDrivesItsSteps) {
  MapControl* map = StartMap(1, true);
  locks[0]->ED_GuideOneEnd.Raise();  // before the panel exists: nothing to drive
  // The panel appears some frames after the start, and the reference taken next needs it to exist,
  // hence the fatal assertion.
  ASSERT_TRUE(harness.StepUntil([&] { return static_cast<bool>(map->an_GuidePanel); }, 2.0, kFrame));
  engine::Animator& guide = *map->an_GuidePanel;
  EXPECT_EQ(guide.gameObject()->transform()->parent(), ui.canvas);
  EXPECT_FALSE(guide.GetBool("b_one"));

  struct Step {
    std::function<void()> raise;
    std::string parameter;
    bool expected;
  };
  // The events are raised on the lock, not on the map, so each step also proves that the map
  // listens to its lock. The second and third raise the same event with true and then false, which
  // shows that the argument is passed through instead of merely setting the flag.
  const std::vector<Step> steps = {
      {[&] { locks[0]->ED_GuideOneEnd.Raise(); }, "b_one", true},
      {[&] { locks[0]->ED_GuideTwoEnd.Raise(true); }, "b_two", true},
      {[&] { locks[0]->ED_GuideTwoEnd.Raise(false); }, "b_two", false},
      {[&] { locks[0]->ED_GuideThreeEnd.Raise(true); }, "b_win", true},
  };
  for (const Step& step : steps) {
    step.raise();
    EXPECT_EQ(guide.GetBool(step.parameter), step.expected) << step.parameter;
  }
  EXPECT_FALSE(guide.GetBool("b_close"));
  // Opening the only lock also finishes the guide, which the panel learns through "b_close".
  locks[0]->OnUnlock();
  EXPECT_TRUE(guide.GetBool("b_close"));
}

TEST_F(MapControlTest, RecycleRemovesTheMapAndExitOnlySendsTheBoxAway) {
  MapControl* won = StartMap(1);
  // Held as a weak reference, so it becomes empty once the object is destroyed and can be polled
  // safely, unlike the raw pointer.
  engine::Ref<engine::GameObject> wonObject(won->gameObject());
  won->DoRecycle();
  EXPECT_TRUE(harness.StepUntil([&] { return !wonObject; }, 3.0, kFrame)) << "RecycleObj destroys the map";

  MapControl* quit = StartMap(1);
  engine::Ref<engine::GameObject> quitObject(quit->gameObject());
  quit->DoExit();
  ASSERT_TRUE(StepUntilState(quit, "Exit"));
  // One more second after the exit state begins gives a delayed destruction time to show itself.
  harness.StepFor(1.0, kFrame);
  EXPECT_TRUE(quitObject);
}

TEST_F(MapControlTest, LockReportsReachTheHudEvents) {
  MapControl* map = StartMap(1);
  map->OnFluctuate(ShowRippleEffect::RippleImpactType::Heavy);  // nobody listens yet: nothing happens
  std::vector<ShowRippleEffect::RippleImpactType> ripples;
  std::vector<std::string> tips;
  std::vector<float> progress;
  map->ED_OnFluctuate.Subscribe([&](ShowRippleEffect::RippleImpactType t) { ripples.push_back(t); });
  map->ED_OnChangeTips.Subscribe([&](int i, std::string s, engine::GameObject* g) {
    // Joins the three arguments into one string, with "none" for a null object, so a single
    // comparison covers them all.
    tips.push_back(std::to_string(i) + ":" + s + ":" + (g ? g->name() : "none"));
  });
  map->ED_OnUpdateProgressBar.Subscribe([&](float v) { progress.push_back(v); });
  map->OnFluctuate(ShowRippleEffect::RippleImpactType::Medium);
  // The text has to arrive as it was given, key and all: the expected entry is
  // "2:@1020:ItemPoint".
  map->OnChangeTips(2, "@1020", map->g_ItemPoint.get());
  map->OnUpdateProgressBar(0.25f);
  EXPECT_THAT(ripples, ElementsAre(ShowRippleEffect::RippleImpactType::Medium));
  EXPECT_THAT(tips, ElementsAre("2:@1020:ItemPoint"));
  EXPECT_THAT(progress, ElementsAre(0.25f));
}

TEST_F(MapControlTest, MapTemplateLoadsByItsRegisteredFields) {
  auto* pool = PoolManager::Instance();
  engine::GameObject* object = pool->CreatePool("TestMap", PoolType::Map, nullptr);
  ASSERT_NE(object, nullptr);
  auto* map = object->GetComponent<MapControl>();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->lis_LockData.size(), 2u);
  // The template's 400 lies outside the 0 to 359 that the map draws from, so the later check below
  // 360 can pass only if the angle was drawn anew.
  EXPECT_EQ(map->lis_LockData[1].f_UnLockAngle, 400.0f);
  EXPECT_EQ(map->an_Box->gameObject()->name(), "Box");
  EXPECT_EQ(map->sAnimationEvent->gameObject(), map->an_Box->gameObject()) << "the hook is added to the box";
  map->temp_Map = row;
  map->StartGame();
  harness.Step(kFrame);
  // The list holds base-class locks; the casts succeed only if the template created the registered
  // TestLock type.
  auto* first = dynamic_cast<TestLock*>(map->lis_LockData[0].sLockControl.get());
  auto* second = dynamic_cast<TestLock*>(map->lis_LockData[1].sLockControl.get());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->sawMap, map);
  EXPECT_EQ(second->sawRow, row);
  EXPECT_FALSE(first->ignoresTouches);
  EXPECT_TRUE(second->ignoresTouches);
  EXPECT_LT(map->lis_LockData[1].f_UnLockAngle, 360.0f) << "drawn again on the first frame";
  EXPECT_TRUE(map->g_GameCamera->activeSelf());
}

}  // namespace
}  // namespace game
