/*
 * Feeds scripted pointer, touch, key and wheel input through the harness and checks what polling
 * code sees. Input is queued between frames and takes effect in the next step. Some tests read
 * Input after the step, others read the log of a component that polls in Update, as game code
 * would. Button and key edges last one frame, while a touch shows one phase per frame, so a quick
 * tap is spread over two frames of touch phases.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Precondition.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

// What one Update saw of the pointer and the first touch.
struct Seen {
  bool down, held, up;
  int touchCount;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
};

// Records what game code polling the input in Update sees, frame by frame.
class InputRecorder : public Component {
 public:
  // One entry per Update, so with the recorder made before the first step the index is the frame's
  // number, starting at 0.
  std::vector<Seen> frames;
  void Update() override {
    const Touch touch = Input::GetTouch(0);
    frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                      Input::touchCount(), touch.phase, touch.position, touch.deltaPosition});
  }
};

// What button 0 should report after one frame.
struct Edge {
  bool down, held, up;
};

struct EdgeCase {
  std::string name;
  std::vector<std::string> frames;  ///< Per frame: 'D' press, 'U' release, in order.
  // Runs parallel to the frames above: entry i is checked after the step that plays the actions of
  // frame i.
  std::vector<Edge> expected;
};

TEST(InputEdgesTest, DownAndUpBelongToExactlyOneFrame) {
  // Held stays true in the frame of a press even if the release came in the same frame, so "DU"
  // gives true for all three. "UD" on a held button raises both edges and leaves it held. A
  // release with no press and a second press with no release raise no edge.
  const std::vector<EdgeCase> cases = {
      {"tap within one frame", {"DU", ""}, {{true, true, true}, {false, false, false}}},
      {"held over frames",
       {"D", "", "", "U", ""},
       {{true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
      {"released and pressed again in one frame", {"D", "UD", ""}, {{true, true, false}, {true, true, true}, {false, true, false}}},
      {"a release without a press", {"U", ""}, {{false, false, false}, {false, false, false}}},
      {"a repeated press", {"D", "D", "U"}, {{true, true, false}, {false, true, false}, {false, false, true}}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so a button left down by one cannot leak into the next.
    Harness h;
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
      // The actions of a frame are queued in order before its single step; the order is what tells
      // "DU" from "UD".
      for (char action : c.frames[frame]) {
        if (action == 'D') h.PointerDown(10, 20);
        if (action == 'U') h.PointerUp();
      }
      h.Step();
      SCOPED_TRACE("frame " + std::to_string(frame));
      EXPECT_EQ(Input::GetMouseButtonDown(0), c.expected[frame].down);
      EXPECT_EQ(Input::GetMouseButton(0), c.expected[frame].held);
      EXPECT_EQ(Input::GetMouseButtonUp(0), c.expected[frame].up);
      EXPECT_FALSE(Input::GetMouseButtonDown(1)) << "other buttons are untouched";
    }
  }
}

class InputTest : public ::testing::Test {
 protected:
  Harness harness;
  InputRecorder* recorder = GameObject::Create("Recorder")->AddComponent<InputRecorder>();
};

TEST_F(InputTest, AOneFrameTapIsSeenByCodePollingDownAndByCodePollingUp) {
  harness.Tap(300, 400);
  harness.StepFrames(3);
  ASSERT_EQ(recorder->frames.size(), 3u);
  const Seen& tap = recorder->frames[0];
  EXPECT_TRUE(tap.down && tap.up && tap.held);
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
  // The touch the pointer stands for changes phase once per frame: Began, then Ended.
  EXPECT_EQ(tap.touchCount, 1);
  EXPECT_EQ(tap.phase, TouchPhase::Began);
  EXPECT_EQ(tap.position, Vector2(300, 400));
  EXPECT_EQ(recorder->frames[1].phase, TouchPhase::Ended);
  // The button is finished by the second frame while its touch is just ending, so the two views of
  // one tap differ here.
  EXPECT_FALSE(recorder->frames[1].down || recorder->frames[1].held || recorder->frames[1].up);
  EXPECT_EQ(recorder->frames[2].touchCount, 0);
}

TEST_F(InputTest, AScriptedTapIsPendingUntilItsLiftHasReachedTheTouches) {
  harness.Tap(300, 400);
  EXPECT_TRUE(harness.input().Pending());
  harness.Step();
  EXPECT_EQ(recorder->frames.back().phase, TouchPhase::Began);
  // Press and lift reach the button in one frame but the touch in two. A script that waits for
  // Pending to clear therefore does not start a new tap on top of a touch that is still ending.
  EXPECT_TRUE(harness.input().Pending()) << "the lift waits for the next frame";
  harness.Step();
  EXPECT_EQ(recorder->frames.back().phase, TouchPhase::Ended);
  EXPECT_FALSE(harness.input().Pending());
}

TEST_F(InputTest, TapsMadeWhenNothingIsPendingComeDownInTheFrameAfterEach) {
  const std::vector<Vector2> points{{100, 100}, {500, 900}, {800, 300}, {200, 1500}};
  std::size_t next = 0;
  std::vector<std::pair<std::size_t, Vector2>> made, pressed;  // frame and point
  // Each tap takes two frames, its Began and its Ended, so four taps need eight of these twelve.
  for (int frame = 0; frame < 12; ++frame) {
    if (next < points.size() && !harness.input().Pending()) {
      // Before the step, the size of the log is the index that the coming frame will get; after
      // the step the same frame is size - 1, as used below.
      made.emplace_back(recorder->frames.size(), points[next]);
      harness.Tap(points[next].x, points[next].y);
      ++next;
    }
    harness.Step();
    const Seen& seen = recorder->frames.back();
    if (seen.phase == TouchPhase::Began) pressed.emplace_back(recorder->frames.size() - 1, seen.position);
  }
  EXPECT_EQ(made, pressed) << "no tap waits behind another";
}

TEST_F(InputTest, TouchPhasesFollowADrag) {
  // Drag steps the frames itself, so the log is complete when it returns. From y 100 to 400 in
  // three moves is 100 a frame: 200, 300, 400.
  harness.Drag({{100, 100}, {100, 400}}, 3);
  const std::vector<Seen>& f = recorder->frames;
  ASSERT_EQ(f.size(), 5u) << "down, three moves, up";
  EXPECT_TRUE(f[0].down);
  EXPECT_EQ(f[0].phase, TouchPhase::Began);
  EXPECT_EQ(f[0].position, Vector2(100, 100));
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(f[i].held);
    EXPECT_EQ(f[i].phase, TouchPhase::Moved);
    EXPECT_EQ(f[i].position, Vector2(100, 100 + 100.0f * static_cast<float>(i)));
    EXPECT_EQ(f[i].delta, Vector2(0, 100));
  }
  EXPECT_TRUE(f[4].up);
  EXPECT_EQ(f[4].phase, TouchPhase::Ended);
  EXPECT_EQ(f[4].position, Vector2(100, 400));
  // The lift takes a frame of its own after the last move, so it carries no movement.
  EXPECT_EQ(f[4].delta, Vector2(0, 0));
  harness.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AHeldStillTouchIsStationary) {
  harness.PointerDown(50, 60);
  // The first frame shows Began and the second Stationary, as nothing moved.
  harness.StepFrames(2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  harness.PointerMove(50, 60);
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a move to the same place is no move";
  harness.PointerMove(55, 50);
  harness.PointerMove(70, 40);
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last frame's place to the newest: {50, 60} to {70, 40} is {20, -20},
  // and the stop at {55, 50} does not show.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20)) << "moves of one frame add up";
}

TEST_F(InputTest, SeveralFingersAreSeparateTouches) {
  harness.Touches(5);
  harness.Step();
  ASSERT_EQ(Input::touchCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const Touch touch = Input::GetTouch(i);
    EXPECT_EQ(touch.fingerId, i);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    for (int j = 0; j < i; ++j) EXPECT_NE(touch.position, Input::GetTouch(j).position);
  }
  // The argument is the number of fingers that stay down, so this lifts fingers 2, 3 and 4.
  harness.Touches(2);
  harness.Step();
  // Lifted fingers are still listed in the frame that reports them as Ended and drop out one frame
  // later, so the count goes 5, 5, 2.
  ASSERT_EQ(Input::touchCount(), 5);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(4).phase, TouchPhase::Ended);
  harness.Step();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(5).fingerId, -1) << "an index past the touches gives no touch";
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsTracked) {
  Input::SetMultiTouchEnabled(false);
  harness.Touches(3);
  harness.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  harness.Touches(0);
  // One frame for the finger to end and one for it to leave the list.
  harness.StepFrames(2);
  EXPECT_EQ(Input::touchCount(), 0);
  // A new finger may come down as soon as the last one has lifted.
  harness.Touches(1);
  harness.Step();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TheMouseIsATouchOnlyWhileNoFingerIsDown) {
  harness.Touches(1);
  harness.Step();
  harness.PointerDown(10, 10);
  harness.Step();
  // The mouse button itself still works; it just does not add a second touch beside the finger.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1) << "the real finger only";
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
  harness.Tap(200, 200);
  // Enough frames for the tap to begin, end and leave the list before the next one.
  harness.StepFrames(3);
  // Two units across and one down from the first tap: near enough to count as the same place.
  harness.Tap(202, 199);
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  harness.StepFrames(2);
  harness.Tap(900, 900);
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1) << "elsewhere starts a new series";
  // The next tap is at the same spot as the last, so the pause alone has to break the series.
  harness.StepFor(1.0);
  harness.Tap(900, 900);
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1) << "too late starts a new series";
}

TEST_F(InputTest, KeysByCodeAndByName) {
  harness.PressKey("n");
  // TapKey queues the press and the release together, so down, held and up are all true in the one
  // frame.
  harness.TapKey("f5");
  harness.Step();
  EXPECT_TRUE(Input::GetKeyDown("n"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
  EXPECT_TRUE(Input::GetKey("N")) << "names are read in any case";
  EXPECT_TRUE(Input::GetKeyDown("f5") && Input::GetKeyUp("f5") && Input::GetKey("f5"));
  EXPECT_TRUE(Input::anyKeyDown());
  harness.PressKey(KeyCode::LeftControl);
  harness.PressKey("escape");
  harness.Step();
  // The down edge lasted one frame, but the key was not released and is still held.
  EXPECT_FALSE(Input::GetKeyDown("n"));
  EXPECT_TRUE(Input::GetKey("n"));
  EXPECT_FALSE(Input::GetKey("f5"));
  EXPECT_TRUE(Input::GetKeyDown("left ctrl") && Input::GetKeyDown(KeyCode::Escape));
  harness.ReleaseKey("n");
  harness.Step();
  EXPECT_TRUE(Input::GetKeyUp("n"));
  EXPECT_FALSE(Input::GetKey("n"));
  EXPECT_FALSE(Input::anyKeyDown());
  // Left ctrl and escape were pressed and not released, so some key is still held.
  EXPECT_TRUE(Input::anyKey());

}

// A name that no key has is a fault of the calling code: it stops a test; a release build logs
// it and reads no key, and a script sends nothing.
TEST_F(InputTest, AKeyNameThatNoKeyHasIsAFailedCheck) {
  {
    // Lenient mode is confined to this block, because the death tests below need a failed check to
    // stop the process.
    const engine::Precondition::ModeScope lenient(false);
    EXPECT_FALSE(Input::GetKeyDown("no such key"));
    EXPECT_FALSE(Input::GetKey("no such key"));
    EXPECT_TRUE(harness.LogContains("no such key"));
    harness.TapKey("no such other key");
    harness.Step();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(harness.LogContains("no such other key"));
  }
  // In this style the death test's child process starts the test program afresh and runs this test
  // again up to the statement that should die.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The second argument is a pattern matched against the error output. The polling call and the
  // scripted one word their messages differently, which shows which check failed.
  EXPECT_DEATH(Input::GetKey("a third wrong name"), "no key named \"a third wrong name\"");
  EXPECT_DEATH(harness.TapKey("a fourth wrong name"), "no key is named \"a fourth wrong name\"");
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
  harness.PressKey("space");
  harness.PointerDown(10, 10);
  harness.Step();
  Input::Queue(InputEvent::ReleaseAll());
  harness.Step();
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A touch ended by lost focus is Canceled, not Ended, so game code can tell it from a finger
  // that was lifted. The key and the button report an ordinary release.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  harness.Step();
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheWheelCountsForOneFrame) {
  // Scrolls queued for the same frame add up, 1 + 2 = 3, and the sum goes back to zero in the
  // next.
  harness.input().Scroll({0, 1});
  harness.input().Scroll({0, 2});
  harness.Step();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  harness.Step();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST(InputLifetimeTest, EachEngineStartsWithCleanInput) {
  {
    Harness first;
    first.PressKey("a");
    first.PointerDown(5, 5);
    first.Step();
    // Proves that the key really was down when the first engine went away, as otherwise the checks
    // on the second would pass for no reason.
    ASSERT_TRUE(Input::GetKey("a"));
  }
  Harness second;
  second.Step();
  EXPECT_FALSE(Input::GetKey("a"));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  second.Tap(1, 1);
  second.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the second engine's input phase runs";
}

TEST(KeyNamesTest, EveryKeyHasAUniqueNameThatReadsBack) {
  // Reading the name back also proves it unique: if two keys shared one, FromName could return
  // just one of them and the other would fail.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const KeyCode key = static_cast<KeyCode>(i);
    const std::string name = KeyNames::Name(key);
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_EQ(KeyNames::FromName(name), key) << name;
  }
  // The loop above would accept any set of distinct names, so these pairs pin down the actual
  // spelling of some.
  const std::vector<std::pair<std::string, KeyCode>> named = {
      {"s", KeyCode::S},           {"f5", KeyCode::F5},          {"escape", KeyCode::Escape},
      {"space", KeyCode::Space},   {"left ctrl", KeyCode::LeftControl}, {"0", KeyCode::Alpha0},
      {"[0]", KeyCode::Keypad0},   {"page up", KeyCode::PageUp}, {"return", KeyCode::Return},
  };
  for (const auto& [name, key] : named) EXPECT_EQ(KeyNames::FromName(name), key) << name;
  // The bare word names no key; the side has to be given, as in "left ctrl".
  EXPECT_EQ(KeyNames::FromName("ctrl"), KeyCode::None);
  EXPECT_EQ(KeyNames::Name(KeyCode::None), "");
}

}  // namespace
