/*
 * Feeds hand-built SDL events to an SdlInputSource and checks what the static Input queries report
 * afterwards. Events go in through Handle, and harness.Step() runs before the queries, so the
 * fixture tests alternate a batch of events, a step and a group of expectations. Tests with
 * positions set the screen size first, because the expected mouse rows are flipped by its height
 * and finger coordinates are scaled by it. The last test calls the static key and button mappings
 * directly and needs neither a harness nor a step.
 */
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

namespace {

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// x and y are fractions of the window, as SDL reports touches, with y growing downwards. Device 1
// is not SDL_MOUSE_TOUCHID, so by default the event counts as a real finger.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// The harness is declared first, so it is constructed before the source and destroyed after it.
// GoogleTest builds a fresh fixture for each test.
class SdlInputSourceTest : public ::testing::Test {
 protected:
  Harness harness;
  SdlInputSource source;
};

TEST_F(SdlInputSourceTest, TheMouseIsThePointerWithYUp) {
  Screen::SetSize(800, 600);
  EXPECT_TRUE(source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0)));
  harness.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 599, 0)) << "the top row of pixels is y = height - 1";
  ASSERT_EQ(Input::touchCount(), 1) << "with no finger down the mouse is touch 0";
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 599));
  source.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 0));
  // Row 599 from the top maps to y 0, yet touch 0 must still read Ended in this step: the right
  // press may not revive it.
  source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 599));
  harness.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "only the left button is a touch";
}

TEST_F(SdlInputSourceTest, FingersAreTouchesAndTheirMadeUpMouseIsNot) {
  Screen::SetSize(1000, 2000);
  source.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  // SDL follows a finger with a mouse event of its own making.
  source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 500, SDL_TOUCH_MOUSEID));
  source.Handle(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
  harness.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // Finger 77 at (0.5, 0.25) gives x = 0.5 * 1000 = 500 and y = (1 - 0.25) * 2000 = 1500. Unlike a
  // mouse row, the flip takes no extra pixel off.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(500, 1500));
  EXPECT_NEAR(Input::GetTouch(1).position.x, 100, 1e-3f);
  EXPECT_NEAR(Input::GetTouch(1).position.y, 200, 1e-3f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  source.Handle(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f));
  harness.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // 0.6 - 0.5 is a tenth of the 1000 pixel width. Finger 78 sent nothing since the last step, so
  // it turns Stationary.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(100, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  // Touches SDL makes up from the mouse are dropped: the mouse is a touch already.
  EXPECT_FALSE(source.Handle(Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f, SDL_MOUSE_TOUCHID)));
}

TEST_F(SdlInputSourceTest, KeysWithoutRepeatsAndFocusLossReleases) {
  source.Handle(Key(SDL_KEYDOWN, SDLK_n));
  source.Handle(Key(SDL_KEYDOWN, SDLK_LCTRL));
  harness.Step();
  EXPECT_TRUE(Input::GetKeyDown("n"));
  EXPECT_TRUE(Input::GetKeyDown("left ctrl"));
  source.Handle(Key(SDL_KEYUP, SDLK_n));
  // The repeat arrives after the release within one step; if it counted as a press, "n" would read
  // as held again.
  source.Handle(Key(SDL_KEYDOWN, SDLK_n, 1));
  harness.Step();
  EXPECT_TRUE(Input::GetKeyUp("n"));
  EXPECT_FALSE(Input::GetKey("n")) << "a repeat is not a new press";

  // Left ctrl is still down and gets no key-up of its own. Without a release on focus loss, a key
  // let go in another window would stay held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(source.Handle(focus));
  harness.Step();
  EXPECT_TRUE(Input::GetKeyUp("left ctrl"));
  EXPECT_FALSE(Input::anyKey());
}

TEST(SdlKeyMappingTest, SdlKeysMapToTheirCodes) {
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},         {SDLK_5, KeyCode::Alpha5},
      {SDLK_F5, KeyCode::F5},        {SDLK_F15, KeyCode::F15},     {SDLK_KP_0, KeyCode::Keypad0},
      {SDLK_KP_9, KeyCode::Keypad9}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
      {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_CAPSLOCK, KeyCode::None},
  };
  for (const auto& [sdl, key] : cases) EXPECT_EQ(SdlInputSource::KeyFromSdl(sdl), key) << sdl;
  // SDL numbers left, middle and right 1, 2, 3 while Input uses 0, 2, 1, so subtracting one would
  // be wrong. Buttons with no counterpart give -1, as unmapped keys give None.
  EXPECT_EQ(SdlInputSource::ButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(SdlInputSource::ButtonFromSdl(9), -1);
}

}  // namespace
