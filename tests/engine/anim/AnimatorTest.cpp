/*
 * Steps animators through frames of known length and checks the states, events and poses that
 * result. The earlier tests share a door whose controller and clips come from data files; the
 * later ones build clips and controllers in code, so that their numbers stand beside the
 * expectations. State behaviours write to one shared journal and clip events reach a component on
 * the animated object, which lets a test compare whole sequences. The journal, the resource root
 * and the time scale outlive a single object, so the fixture or the test that changes them has to
 * set them back.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviours.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A quarter of a second is exact in binary, so four steps land precisely on the end of a
// one-second clip and times such as 0.75 carry no rounding.
constexpr double kStep = 0.25;

// Behaviours are registered as types and named by controllers, so a test has no instance to ask;
// they all write here instead. The fixture's constructor empties it, because a static outlives
// each test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records entering and leaving, by the state's short name, so that the order of both can be
// compared as one list.
class JournalBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Journal().push_back("enter " + info.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Journal().push_back("exit " + info.name); }
};

// Notes the state and time its updates are told.
class TimeJournalBehaviour : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
    // Cuts the six decimals of to_string down to two without rounding: "0.250000" becomes "0.25".
    // This is exact for the quarter steps used here.
    Journal().push_back(info.fullPath + " " + std::to_string(info.normalizedTime).substr(0, 4));
  }
};

// Receives the clips' "Mark" events.
class Marks : public Component {
 public:
  std::vector<std::string> seen;
  void Awake() override {
    // The handler captures this component, and messages arriving before Awake would find no
    // handler.
    OnMessage("Mark", [this](const std::string& what) { seen.push_back(what); });
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The harness is a member and so exists before this body runs. The types and behaviours are
  // registered here, before a test loads content that names them.
  AnimatorTest() {
    RegisterAnimTypes();
    StateMachineBehaviours::Register<JournalBehaviour>("Journal");
    StateMachineBehaviours::Register<TimeJournalBehaviour>("TimeJournal");
    Resources::SetRoot(CURIO_SOURCE_DIR "/tests/engine/anim/data");
    Journal().clear();
  }
  // The root is shared by the whole process, so a test that changes it, here or in its own body,
  // must not leave it to the next.
  ~AnimatorTest() override { Resources::UseDefaultRoots(); }

  // A door object with a hinge child (and a light below it), an animator and an event receiver.
  Animator* MakeDoor(const std::string& name = "Door") {
    // The names of the children matter: curves find their targets by path, such as "Hinge/Light".
    // Each call points marks_ at the newest door, so a test with two doors must keep the first
    // pointer itself.
    GameObject* door = GameObject::Create(name);
    GameObject* hinge = GameObject::Create("Hinge", door->transform());
    GameObject::Create("Light", hinge->transform());
    marks_ = door->AddComponent<Marks>();
    Animator* animator = door->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Anims/Test/Door"));
    return animator;
  }

  testing::Harness h_;
  Marks* marks_ = nullptr;
};

TEST_F(AnimatorTest, ControllerLoads) {
  auto controller = Resources::Load<AnimatorController>("Anims/Test/Door");
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->name(), "Door");
  EXPECT_EQ(controller->parameters().size(), 4u);
  ASSERT_TRUE(controller->FindClip("Swing"));
  EXPECT_FLOAT_EQ(controller->FindClip("Swing")->length(), 1.0f);
}

TEST_F(AnimatorTest, TransitionsOnParameters) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*set)(Animator&);
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"trigger", [](Animator& a) { a.SetTrigger("open"); }, "Open"},
      {"bool from Any State", [](Animator& a) { a.SetBool("locked", true); }, "Locked"},
      {"int above threshold", [](Animator& a) { a.SetInteger("count", 3); }, "Counted"},
      {"int not above threshold", [](Animator& a) { a.SetInteger("count", 2); }, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* animator = MakeDoor();
    // Lets the animator enter its default state first, so that each case changes a parameter while
    // in Idle.
    h_.Step(kStep);
    c.set(*animator);
    // The count cases pin the comparison as strict: 3 leaves Idle, while 2 stays.
    h_.Step(kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.expected));
    Object::Destroy(animator->gameObject());
    // Gives the destruction a frame to take effect before the next case makes its own door.
    h_.Step(kStep);
  }
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransition) {
  Animator* animator = MakeDoor();
  animator->SetTrigger("open");
  // A trigger reads as true through GetBool while it waits, and as false once a transition has
  // used it up.
  EXPECT_TRUE(animator->GetBool("open"));
  h_.Step(kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Open"));
  EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(AnimatorTest, AnyStateDoesNotReenterItsTarget) {
  Animator* animator = MakeDoor();
  animator->SetBool("locked", true);
  // The condition stays true for all four frames. If Locked could be entered again from itself,
  // the journal would show further exits and entries.
  h_.StepFrames(4, kStep);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle", "exit Idle", "enter Locked"}));
  animator->SetBool("locked", false);
  h_.Step(kStep);
  EXPECT_EQ(Journal().back(), "enter Idle");
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheClipsEnd) {
  Animator* animator = MakeDoor();
  // Played before the first frame, so Idle is not entered beforehand and the journal begins with
  // "enter Open".
  animator->Play("Open");
  // Three steps reach 0.75 of the one-second clip. The fourth reaches 1.0, and the state is left
  // in that same frame.
  h_.StepFrames(3, kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
  h_.Step(kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Open", "exit Open", "enter Idle"}));
}

// The frames reach the marks differently, but the list must be the same. Steps of 0.3 stand at
// 0.3, 0.6, 0.9 and 1.2, so "half" fires in the second and "end" in the fourth. The single frame
// of 3.0 passes all of them at once, and the time beyond the clip's end adds no further marks.
TEST_F(AnimatorTest, EventsAtStartMiddleAndEndFireOnceInOrder) {
  struct Case {
    const char* name;
    std::vector<double> frames;
  };
  const std::vector<Case> cases = {
      {"quarter frames", {0.25, 0.25, 0.25, 0.25, 0.25}},
      {"one long frame", {3.0}},
      {"frames landing past the marks", {0.3, 0.3, 0.3, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* animator = MakeDoor();
    animator->Play("Open");
    for (double dt : c.frames) h_.Step(dt);
    EXPECT_EQ(marks_->seen, (std::vector<std::string>{"start", "half", "end"}));
    Object::Destroy(animator->gameObject());
    h_.Step(kStep);
  }
}

TEST_F(AnimatorTest, LoopingClipFiresEveryPass) {
  MakeDoor();
  h_.StepFrames(12, kStep);  // three passes
  EXPECT_EQ(marks_->seen.size(), 3u);
  // Events are counted by the passes crossed and not by frames: this one step adds two marks,
  // making five.
  h_.Step(2.0);  // one frame passing two whole passes
  EXPECT_EQ(marks_->seen.size(), 5u);
}

TEST_F(AnimatorTest, RunTimeEventIsSharedByAnimatorsOfTheClipUntilRemoved) {
  auto clip = Resources::Load<AnimationClip>("Anims/Test/Swing");
  // Lies between the marks at the start and the half, so the expected order also shows that a late
  // addition is fired by its time and not after the existing events.
  const AnimationEvent added{0.25f, "Mark", "added"};
  clip->AddEvent(added);
  Animator* first = MakeDoor("First");
  // Kept now, because making the second door replaces marks_.
  Marks* firstMarks = marks_;
  Animator* second = MakeDoor("Second");
  first->Play("Open");
  second->Play("Open");
  h_.StepFrames(2, kStep);
  EXPECT_EQ(firstMarks->seen, (std::vector<std::string>{"start", "added", "half"}));
  EXPECT_EQ(marks_->seen, (std::vector<std::string>{"start", "added", "half"}));
  // Returns how many events were taken out. The clip is shared, so the removal reaches both
  // animators.
  EXPECT_EQ(clip->RemoveEvent(added), 1);
  second->Play("Open");
  h_.StepFrames(2, kStep);
  // The replay leaves the first pass before its end; the removed event is gone from the second.
  EXPECT_EQ(marks_->seen, (std::vector<std::string>{"start", "added", "half", "start", "half"}));
}

TEST_F(AnimatorTest, CurvesMoveChildrenByPath) {
  Animator* animator = MakeDoor();
  Transform* hinge = animator->transform()->Find("Hinge");
  GameObject* light = animator->transform()->Find("Hinge/Light")->gameObject();
  animator->Play("Open");
  h_.Step(kStep);
  // The hinge moves 2 units per second here: 0.5 at 0.25 s and 1.0 at 0.5 s. The light is a switch
  // and does not blend, so it stays off until its key.
  EXPECT_FLOAT_EQ(hinge->localPosition().x, 0.5f);
  EXPECT_FALSE(light->activeSelf());
  h_.Step(kStep);
  EXPECT_FLOAT_EQ(hinge->localPosition().x, 1.0f);
  EXPECT_TRUE(light->activeSelf());
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAnimators) {
  Animator* animator = MakeDoor();
  animator->Play("Open");
  h_.Step(kStep);
  Time::SetTimeScale(0.0f);
  // Set while time stands still, to show that a waiting trigger does not move the animator either:
  // state time and marks must stay as they were.
  animator->SetTrigger("open");
  h_.StepFrames(8, kStep);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
  EXPECT_EQ(marks_->seen, (std::vector<std::string>{"start"}));
  // Restores the shared scale. The next step must carry on from 0.25 to 0.5, with none of the
  // frozen frames made up for.
  Time::SetTimeScale(1.0f);
  h_.Step(kStep);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, UnknownParameterWarnsWithItsNameAndTheController) {
  Animator* animator = MakeDoor();
  animator->SetBool("nosuch", true);
  EXPECT_TRUE(h_.LogContains("'nosuch'"));
  EXPECT_TRUE(h_.LogContains("'Door'"));
  // The unknown name is not created by setting it: reading it back still gives false.
  EXPECT_FALSE(animator->GetBool("nosuch"));
}

TEST_F(AnimatorTest, ReactivationRestartsFromTheDefaultState) {
  Animator* animator = MakeDoor();
  animator->SetInteger("count", 5);
  h_.StepFrames(2, kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Counted"));
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  // Parameters are reset along with the state. Were the count still 5, the next step would lead to
  // Counted again and not stay in Idle.
  EXPECT_EQ(animator->GetInteger("count"), 0);
  h_.Step(kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, BadContentIsAnErrorNamingFileAndKey) {
  const auto folder = h_.dataDir() / "content";
  std::filesystem::create_directories(folder / "Anims");
  // The transition leads to "B", which is not among the states. The log must name the place in the
  // file by its key path, and not just the file.
  std::ofstream(folder / "Anims/Bad.controller.json")
      << R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})";
  std::ofstream(folder / "Anims/Bad.clip.json")
      << R"({"curves": [{"type": "Transform", "property": "colour.q", "keys": [[0, 1]]}]})";
  // Must follow the writing of both files, as the loads below look them up under this root. The
  // fixture's destructor sets the default roots again.
  Resources::SetRoot(folder);
  EXPECT_FALSE(Resources::Load<AnimatorController>("Anims/Bad"));
  EXPECT_TRUE(h_.LogContains("Bad.controller.json"));
  EXPECT_TRUE(h_.LogContains("layers[0].transitions[0].to"));
  EXPECT_FALSE(Resources::Load<AnimationClip>("Anims/Bad"));
  EXPECT_TRUE(h_.LogContains("curves[0]"));
}

// A part whose Euler angles a clip turns, from a rotation of its own, ends where setting the keyed
// angles (and keeping the unkeyed ones it had) puts it.
TEST_F(AnimatorTest, EulerCurvesTurnTheRotation) {
  struct Case {
    const char* name;
    std::vector<int> keyed;  ///< Axes keyed by the clip: 0 x, 1 y, 2 z.
  };
  const Case cases[] = {{"every angle keyed", {0, 1, 2}}, {"one angle keyed", {0}}, {"two angles keyed", {1, 2}}};
  const Vector3 start(10.0f, 200.0f, 30.0f);
  // The third angle goes the long way, from 0 to 320: half way it must be 160, not the -20 that a
  // turn along the shorter arc would give.
  const float keyedEnd[3] = {40.0f, 75.0f, 320.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = std::make_shared<AnimationClip>();
    clip->SetLength(1.0f);
    for (const int axis : c.keyed) {
      // The empty path aims the curve at the animator's own object. Indexing "xyz" picks the
      // letter of the axis, so axis 1 gives "localEulerAngles.y".
      clip->AddCurve("", "Transform", std::string("localEulerAngles.") + "xyz"[axis],
                     AnimationCurve({{0.0f, 0.0f}, {1.0f, keyedEnd[axis]}}));
    }
    auto controller = std::make_shared<AnimatorController>();
    // A layer is given as its name, states, transitions and the index of its default state.
    controller->layers().push_back({"Base Layer", {{"Turn", clip}}, {}, 0});
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetLocalEulerAngles(start);
    part->AddComponent<Animator>()->SetController(controller);

    for (int frame = 1; frame <= 3; ++frame) {
      h_.Step(0.5);
      float angles[3] = {start.x, start.y, start.z};
      // Linear keys make the expected angle a plain fraction of the end value. The third frame
      // stands at 1.5 s, past the end, where the pose must hold, hence the limit of 1.
      for (const int axis : c.keyed) angles[axis] = keyedEnd[axis] * std::min(1.0f, 0.5f * static_cast<float>(frame));
      const Quaternion expected = Quaternion::Euler(angles[0], angles[1], angles[2]);
      // Compares the rotations by the angle between them, since different sets of Euler angles can
      // describe the same rotation.
      EXPECT_LT(Quaternion::Angle(part->transform()->localRotation(), expected), 0.01f) << "frame " << frame;
    }
    Object::DestroyImmediate(part);
  }
}

// Parts keyed alike are sampled once per frame, yet each part, and each mirrored part, gets its
// own pose; a switch keyed like a position stays a switch (it holds each key's value).
TEST_F(AnimatorTest, PartsKeyedAlikeShareASampleAndEachGetsItsPose) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetLength(1.0f);
  const auto ramp = [](float end) { return AnimationCurve({{0.0f, 0.0f}, {1.0f, end}}); };
  for (const char* part : {"ArmL", "ArmR"}) {
    clip->AddCurve(part, "Transform", "localEulerAngles.x", ramp(40.0f));
    clip->AddCurve(part, "Transform", "localEulerAngles.z", ramp(-20.0f));
  }
  clip->AddCurve("Mirror", "Transform", "localEulerAngles.x", ramp(-40.0f));
  clip->AddCurve("Mirror", "Transform", "localEulerAngles.z", ramp(20.0f));
  clip->AddCurve("Mirror", "Transform", "localPosition.y", ramp(1.0f));
  clip->AddCurve("Lamp", "GameObject", "active", ramp(1.0f));
  // Eight curves need six samples: both arms share one for x and one for z, the mirrored part adds
  // its two angles and its position, and the lamp has its own. The lamp's keys equal those of the
  // position, but a switch holds its value instead of blending, so the two cannot share.
  EXPECT_EQ(clip->sampleCount(), 6);
  std::vector<float> samples;
  clip->Sample(0.5f, samples);
  // Half way through, 40 gives 20 and -20 gives -10, with the signs turned for the mirrored part.
  // The position is at 0.5, while the lamp still holds the 0 of its first key.
  EXPECT_EQ(samples, (std::vector<float>{20.0f, -10.0f, -20.0f, 10.0f, 0.5f, 0.0f}));

  auto controller = std::make_shared<AnimatorController>();
  controller->layers().push_back({"Base Layer", {{"Wave", clip}}, {}, 0});
  GameObject* figure = GameObject::Create("Figure");
  for (const char* part : {"ArmL", "ArmR", "Mirror", "Lamp"}) GameObject::Create(part, figure->transform());
  figure->AddComponent<Animator>()->SetController(controller);
  h_.Step(0.5);
  const auto rotation = [&](const char* part) { return figure->transform()->Find(part)->localRotation(); };
  EXPECT_EQ(rotation("ArmL"), Quaternion::Euler(20.0f, 0.0f, -10.0f).normalized());
  EXPECT_EQ(rotation("ArmR"), Quaternion::Euler(20.0f, 0.0f, -10.0f).normalized());
  EXPECT_EQ(rotation("Mirror"), Quaternion::Euler(-20.0f, 0.0f, 10.0f).normalized());
  EXPECT_FLOAT_EQ(figure->transform()->Find("Mirror")->localPosition().y, 0.5f);
  EXPECT_FALSE(figure->transform()->Find("Lamp")->gameObject()->activeSelf());
  // Reaches the clip's last key, where the lamp comes on and the angles take their full values.
  h_.Step(0.5);
  EXPECT_EQ(rotation("ArmR"), Quaternion::Euler(40.0f, 0.0f, -20.0f).normalized());
  EXPECT_EQ(rotation("Mirror"), Quaternion::Euler(-40.0f, 0.0f, 20.0f).normalized());
  EXPECT_TRUE(figure->transform()->Find("Lamp")->gameObject()->activeSelf());
}

// Parts under a body that is switched off show, the moment it is switched on again, the pose of
// the animator's current time, whoever switches it on and whenever; the switches of parts under
// it follow the clip all along.
TEST_F(AnimatorTest, PartSwitchedOnAgainShowsThePoseOfTheCurrentTime) {
  struct Case {
    const char* name;
    bool clipSwitchesBody;  ///< The clip itself switches the body on at 1 s; else the test does, between frames.
    bool timeStandsStill;   ///< Time scale 0 from 0.5 s on.
    int frames;             ///< Frames of 0.5 s before the body is on.
    float poseTime;         ///< The clip time the arm must show.
  };
  const Case cases[] = {
      {"switched on between frames", false, false, 3, 1.5f},
      {"switched on while time stands still", false, true, 3, 0.5f},
      {"switched on by the clip, after the arm's curves", true, false, 2, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = std::make_shared<AnimationClip>();
    clip->SetLength(2.0f);
    // The arm turns 40 degrees and rises 0.5 per second, which is where the factors in the
    // expectations below come from.
    clip->AddCurve("Body/Arm", "Transform", "localEulerAngles.x", AnimationCurve({{0.0f, 0.0f}, {2.0f, 80.0f}}));
    clip->AddCurve("Body/Arm", "Transform", "localPosition.y", AnimationCurve({{0.0f, 0.0f}, {2.0f, 1.0f}}));
    clip->AddCurve("Body/Parcel", "GameObject", "active", AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}}));
    // Added after the arm's curves on purpose: in the frame that switches the body on, the arm's
    // curves come first, while the body is still off, yet the arm must show that frame's pose.
    if (c.clipSwitchesBody) clip->AddCurve("Body", "GameObject", "active", AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->layers().push_back({"Base Layer", {{"Walk", clip}}, {}, 0});
    GameObject* figure = GameObject::Create("Figure");
    GameObject* body = GameObject::Create("Body", figure->transform());
    Transform* arm = GameObject::Create("Arm", body->transform())->transform();
    GameObject* parcel = GameObject::Create("Parcel", body->transform());
    // The clip does not key the y angle, so these 30 degrees must survive each time the arm is
    // posed.
    arm->SetLocalEulerAngles(Vector3(0.0f, 30.0f, 0.0f));
    body->SetActive(false);
    figure->AddComponent<Animator>()->SetController(controller);

    for (int frame = 1; frame <= c.frames; ++frame) {
      // Frozen from the second frame on, so the clip stays at the 0.5 s of the first while further
      // frames pass.
      if (c.timeStandsStill && frame == 2) Time::SetTimeScale(0.0f);
      h_.Step(0.5);
    }
    // Asks for the parcel's own switch, which follows the clip even while its parent is off.
    EXPECT_TRUE(parcel->activeSelf());
    if (!c.clipSwitchesBody) body->SetActive(true);
    ASSERT_TRUE(body->activeInHierarchy());
    // For the first case, 1.5 s gives 60 degrees and a height of 0.75. No frame is stepped after
    // the body comes on, so the pose must be there at once.
    const Quaternion expected = Quaternion::Euler(40.0f * c.poseTime, 30.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(arm->localRotation(), expected), 0.01f);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 0.5f * c.poseTime);
    if (!c.clipSwitchesBody) {
      // Off for a frame and on again: posed again, at the time it has come to.
      body->SetActive(false);
      h_.Step(0.5);
      body->SetActive(true);
      // The clip goes on while the body is off: 1.5 s becomes 2.0, or 80 degrees. With time
      // standing still it remains at 0.5, or 20 degrees.
      const float later = c.timeStandsStill ? c.poseTime : c.poseTime + 0.5f;
      EXPECT_LT(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(40.0f * later, 30.0f, 0.0f)), 0.01f);
      EXPECT_FLOAT_EQ(arm->localPosition().y, 0.5f * later);
    }
    // Must come before the next case, which would otherwise start with time standing still.
    Time::SetTimeScale(1.0f);
    Object::DestroyImmediate(figure);
  }
}

// Behaviours are told the state that plays now and how far it has come, frame after frame and
// across a change of state.
TEST_F(AnimatorTest, BehavioursAreToldTheCurrentStateAndTime) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetLength(1.0f);
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters().push_back({"go", AnimatorParameterType::Trigger});
  // Both states play the same clip, so only the state's name and its restarted time can tell them
  // apart in the journal.
  AnimatorLayer layer{"Base Layer", {{"Wait", clip}, {"Walk", clip}}, {}, 0};
  for (AnimatorState& state : layer.states) state.behaviours = {"TimeJournal"};
  // Leads from state 0 to state 1 when parameter 0, the trigger, is set.
  layer.transitions.push_back({0, 1, {{0, AnimatorConditionMode::If}}});
  controller->layers().push_back(layer);
  GameObject* figure = GameObject::Create("Figure");
  Animator* animator = figure->AddComponent<Animator>();
  animator->SetController(controller);
  h_.StepFrames(2, kStep);
  animator->SetTrigger("go");
  h_.StepFrames(2, kStep);
  // In the frame that takes the transition, the behaviour is still told of Wait, at 0.75. Walk is
  // first told of one frame later, at 0.25, having started from zero.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Base Layer.Wait 0.25", "Base Layer.Wait 0.50",
                                                 "Base Layer.Wait 0.75", "Base Layer.Walk 0.25"}));
}

// A clip that holds a part still keeps it where the clip says, frame after frame, even when other
// code moves the part in between: the next frame puts back every channel the clip keys and leaves
// the others where that code put them.
TEST_F(AnimatorTest, PartHeldStillByTheClipIsPutBackAfterOtherCodeMovesIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, float>> keyed;  ///< Properties the clip holds, at these values.
    bool loops;                                         ///< Else the clip ends before the part is moved.
    void (*move)(GameObject&);
    void (*check)(const GameObject&);
  };
  const Case cases[] = {
      {"position, every channel keyed",
       {{"localPosition.x", 1.0f}, {"localPosition.y", 2.0f}, {"localPosition.z", 3.0f}},
       true,
       [](GameObject& part) { part.transform()->SetLocalPosition(Vector3(7.0f, 8.0f, 9.0f)); },
       [](const GameObject& part) { EXPECT_EQ(part.transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f)); }},
      {"position, one channel keyed",
       {{"localPosition.y", 2.0f}},
       true,
       [](GameObject& part) { part.transform()->SetLocalPosition(Vector3(7.0f, 8.0f, 9.0f)); },
       [](const GameObject& part) { EXPECT_EQ(part.transform()->localPosition(), Vector3(7.0f, 2.0f, 9.0f)); }},
      {"position, after the clip's end",
       {{"localPosition.x", 1.0f}, {"localPosition.y", 2.0f}, {"localPosition.z", 3.0f}},
       false,
       [](GameObject& part) { part.transform()->SetLocalPosition(Vector3(7.0f, 8.0f, 9.0f)); },
       [](const GameObject& part) { EXPECT_EQ(part.transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f)); }},
      {"rotation, every angle keyed",
       {{"localEulerAngles.x", 10.0f}, {"localEulerAngles.y", 20.0f}, {"localEulerAngles.z", 30.0f}},
       true,
       [](GameObject& part) { part.transform()->SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f)); },
       [](const GameObject& part) {
         // Exact equality is asked for, as the clip gives all three angles and nothing of the
         // moved rotation should remain.
         EXPECT_EQ(part.transform()->localRotation(), Quaternion::Euler(10.0f, 20.0f, 30.0f).normalized());
       }},
      {"rotation, one angle keyed",
       {{"localEulerAngles.x", 10.0f}},
       true,
       [](GameObject& part) { part.transform()->SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f)); },
       [](const GameObject& part) {
         // Only x comes from the clip; the 90 degrees of y come from the rotation just set, so the
         // result is compared within a tolerance.
         EXPECT_LT(Quaternion::Angle(part.transform()->localRotation(), Quaternion::Euler(10.0f, 90.0f, 0.0f)), 0.01f);
       }},
      {"scale",
       {{"localScale.x", 2.0f}, {"localScale.y", 2.0f}, {"localScale.z", 2.0f}},
       true,
       [](GameObject& part) { part.transform()->SetLocalScale(Vector3(5.0f, 5.0f, 5.0f)); },
       [](const GameObject& part) { EXPECT_EQ(part.transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f)); }},
      {"switch",
       {{"active", 1.0f}},
       true,
       [](GameObject& part) { part.SetActive(false); },
       [](const GameObject& part) { EXPECT_TRUE(part.activeSelf()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = std::make_shared<AnimationClip>();
    clip->SetLength(1.0f);
    clip->SetLoop(c.loops);
    for (const auto& [property, value] : c.keyed) {
      // The switch belongs to the object itself, while the other properties in the table belong to
      // its transform.
      const std::string type = std::string(property) == "active" ? "GameObject" : "Transform";
      // Equal keys at both ends make the sampled value the same in every frame. An animator that
      // wrote only changed samples would leave the moved part where it was.
      clip->AddCurve("Part", type, property, AnimationCurve({{0.0f, value}, {1.0f, value}}));
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->layers().push_back({"Base Layer", {{"Hold", clip}}, {}, 0});
    GameObject* figure = GameObject::Create("Figure");
    GameObject* part = GameObject::Create("Part", figure->transform());
    figure->AddComponent<Animator>()->SetController(controller);
    // Six quarter steps make 1.5 s: a looping clip is in its second pass, and the one that does
    // not loop has already ended.
    h_.StepFrames(6, kStep);
    // Moved twice, so that putting the part back once and then no more would fail.
    for (int time = 0; time < 2; ++time) {
      c.move(*part);
      h_.Step(kStep);
      c.check(*part);
    }
    Object::DestroyImmediate(figure);
  }
}

// A controller played after another leaves its states by its own transitions.
TEST_F(AnimatorTest, AnotherControllerLeavesItsStatesByItsOwnTransitions) {
  // Both controllers have the same single parameter at index 0, so the conditions can be shared
  // and only states and transitions differ.
  const auto make = [](std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters().push_back({"go", AnimatorParameterType::Trigger});
    controller->layers().push_back({"Base Layer", std::move(states), std::move(transitions), 0});
    return controller;
  };
  const std::vector<AnimatorCondition> go = {{0, AnimatorConditionMode::If}};
  auto first = make({{"Idle"}, {"Open"}}, {{0, 1, go}});
  // Its transitions differ from the first controller's at the same positions: entry 0 leaves Open
  // here but Idle there. Anything kept by index from the first would lead Idle to the wrong place.
  auto second = make({{"Idle"}, {"Open"}, {"Shut"}}, {{1, 0, go}, {0, 2, go}});
  GameObject* door = GameObject::Create("Door");
  Animator* animator = door->AddComponent<Animator>();
  animator->SetController(first);
  // Plays the first controller for a frame, so that it has been in use before the second takes
  // over.
  h_.Step(kStep);
  animator->SetController(second);
  h_.Step(kStep);
  animator->SetTrigger("go");
  h_.Step(kStep);
  // From Idle the first controller's trigger leads to Open and the second's to Shut, so the name
  // tells whose transitions were followed.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Shut"));
}

}  // namespace
}  // namespace engine
