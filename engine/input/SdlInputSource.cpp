/*
 * Translates SDL events into engine input events and queues them on Input, converting positions,
 * button numbers and key codes on the way. Handle is the entry point: it switches on the event
 * type and leaves most kinds to a helper. The result says whether the event was taken; false also
 * covers events dropped on purpose, such as unmapped keys and touches SDL derives from the mouse.
 * Window and screen sizes are read afresh for each position, so a resize counts from the next
 * event on.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/Input.h"
#include "engine/scene/Screen.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {

// SDL gives mouse positions in window points from the top left; the screen is drawable pixels
// from the lower left, which differ on high-density displays.
Vector2 MousePixels(Uint32 windowId, int x, int y) {
  // Starting from the screen size makes the scale 1 when the window id no longer resolves to a
  // window.
  int windowWidth = Screen::width();
  int windowHeight = Screen::height();
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  // A window size of zero falls back to a scale of 1 instead of dividing by zero.
  const float scaleX = windowWidth > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowWidth) : 1.0f;
  const float scaleY = windowHeight > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(windowHeight) : 1.0f;
  // Rows run from 0 to height - 1, so the -1 puts the bottom row at 0. In an 800x600 window on a
  // 1600x1200 screen, (100, 0) becomes (200, 1198) and row 599 becomes 0.
  return {static_cast<float>(x) * scaleX, static_cast<float>(windowHeight - 1 - y) * scaleY};
}

// Finger positions come normalised to 0..1 from the top left.
Vector2 FingerPixels(float x, float y) {
  // Normalised values need no window size and no -1 in the flip: on a 1600x1200 screen, (0.5,
  // 0.25) becomes (800, 900).
  return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

bool HandleMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  const int button = SdlInputSource::ButtonFromSdl(e.button);
  // Buttons without an engine number are declined before anything is queued.
  if (button < 0) return false;
  const Vector2 position = MousePixels(e.windowID, e.x, e.y);
  // SDL marks mouse events it derives from touches with this id. They are passed on with the flag
  // set rather than dropped, so the mouse state still follows the finger.
  const bool fromTouch = e.which == SDL_TOUCH_MOUSEID;
  Input::Queue(down ? InputEvent::MouseDown(button, position, fromTouch) : InputEvent::MouseUp(button, position, fromTouch));
  return true;
}

bool HandleFinger(const SDL_TouchFingerEvent& e, InputEvent::Kind kind) {
  // Touches SDL makes up from the mouse would double the touch the mouse already stands for.
  if (e.touchId == SDL_MOUSE_TOUCHID) return false;
  // SDL keeps the finger id the same from down to up, which lets the events of one contact be
  // matched.
  Input::Queue(InputEvent::Finger(kind, static_cast<std::int64_t>(e.fingerId), FingerPixels(e.x, e.y)));
  return true;
}

bool HandleKey(const SDL_KeyboardEvent& e, bool down) {
  // Auto-repeats count as taken but queue nothing, so holding a key yields a single KeyDown.
  if (e.repeat != 0) return true;
  // The keysym follows the active keyboard layout, unlike the scancode, which fits KeyCode naming
  // keys by meaning.
  const KeyCode key = SdlInputSource::KeyFromSdl(e.keysym.sym);
  if (key == KeyCode::None) return false;
  Input::Queue(InputEvent::Key(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key));
  return true;
}

bool HandleWheel(const SDL_MouseWheelEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID) return false;
  // With a flipped direction SDL reports the opposite sign, and this undoes it: a preciseY of 1.5
  // is queued as -1.5. The precise fields keep the fractions that smooth-scrolling devices send.
  const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  Input::Queue(InputEvent::Scroll({e.preciseX * flip, e.preciseY * flip}));
  return true;
}

// Valid only within a run that is contiguous in KeyCode; callers check the range on the SDL side
// first.
KeyCode Offset(KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); }

}  // namespace

bool SdlInputSource::Handle(const SDL_Event& event) {
  // SDL_Event is a union, so each case reads only the member that belongs to its type.
  switch (event.type) {
    case SDL_MOUSEMOTION:
      Input::Queue(InputEvent::MouseMove(MousePixels(event.motion.windowID, event.motion.x, event.motion.y),
                                         event.motion.which == SDL_TOUCH_MOUSEID));
      return true;
    case SDL_MOUSEBUTTONDOWN: return HandleMouseButton(event.button, true);
    case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button, false);
    case SDL_MOUSEWHEEL: return HandleWheel(event.wheel);
    case SDL_FINGERDOWN: return HandleFinger(event.tfinger, InputEvent::Kind::TouchDown);
    case SDL_FINGERMOTION: return HandleFinger(event.tfinger, InputEvent::Kind::TouchMove);
    case SDL_FINGERUP: return HandleFinger(event.tfinger, InputEvent::Kind::TouchUp);
    case SDL_KEYDOWN: return HandleKey(event.key, true);
    case SDL_KEYUP: return HandleKey(event.key, false);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        Input::Queue(InputEvent::MouseLeave());
        return true;
      }
      // Apart from the pointer leaving, loss of focus is the only window event taken; the others
      // are reported as not handled.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // Releases that happen while another window has the focus never reach us.
      Input::Queue(InputEvent::ReleaseAll());
      return true;
    default: return false;
  }
}

int SdlInputSource::ButtonFromSdl(int sdlButton) {
  // The mapping is spelled out because the orders differ: SDL counts left, middle, right, while
  // the engine counts left, right, middle.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    // The negative value is what HandleMouseButton tests to decline the event.
    default: return -1;
  }
}

KeyCode SdlInputSource::KeyFromSdl(int sdlKey) {
  // Runs that are contiguous in both enumerations are mapped by distance from their first key:
  // SDLK_c is 2 past SDLK_a and gives KeyCode::C.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return Offset(KeyCode::A, sdlKey - SDLK_a);
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return Offset(KeyCode::Alpha0, sdlKey - SDLK_0);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return Offset(KeyCode::F1, sdlKey - SDLK_F1);
  // SDL's codes jump between F12 and F13, so the function keys need two ranges although KeyCode
  // has them in one run.
  if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F15) return Offset(KeyCode::F13, sdlKey - SDLK_F13);
  // SDL places keypad 0 after 9, so the run starts at 1 and the zero is in the table below.
  // SDLK_KP_5 is 4 past SDLK_KP_1 and gives Keypad5.
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return Offset(KeyCode::Keypad1, sdlKey - SDLK_KP_1);
  static constexpr std::pair<SDL_Keycode, KeyCode> kOthers[] = {
      {SDLK_ESCAPE, KeyCode::Escape},        {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},        {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_TAB, KeyCode::Tab},              {SDLK_DELETE, KeyCode::Delete},
      {SDLK_INSERT, KeyCode::Insert},        {SDLK_HOME, KeyCode::Home},
      {SDLK_END, KeyCode::End},              {SDLK_PAGEUP, KeyCode::PageUp},
      {SDLK_PAGEDOWN, KeyCode::PageDown},    {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow},       {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_RIGHT, KeyCode::RightArrow},     {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RSHIFT, KeyCode::RightShift},    {SDLK_LCTRL, KeyCode::LeftControl},
      {SDLK_RCTRL, KeyCode::RightControl},   {SDLK_LALT, KeyCode::LeftAlt},
      {SDLK_RALT, KeyCode::RightAlt},        {SDLK_LGUI, KeyCode::LeftCommand},
      {SDLK_RGUI, KeyCode::RightCommand},    {SDLK_KP_0, KeyCode::Keypad0},
      {SDLK_KP_PLUS, KeyCode::KeypadPlus},   {SDLK_KP_MINUS, KeyCode::KeypadMinus},
      {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
      {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
      {SDLK_MINUS, KeyCode::Minus},          {SDLK_EQUALS, KeyCode::Equals},
      {SDLK_LEFTBRACKET, KeyCode::LeftBracket}, {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
      {SDLK_BACKSLASH, KeyCode::Backslash},  {SDLK_SEMICOLON, KeyCode::Semicolon},
      {SDLK_QUOTE, KeyCode::Quote},          {SDLK_COMMA, KeyCode::Comma},
      {SDLK_PERIOD, KeyCode::Period},        {SDLK_SLASH, KeyCode::Slash},
      {SDLK_BACKQUOTE, KeyCode::BackQuote},
  };
  // A linear scan is enough for a short table consulted once per key press or release.
  for (const auto& [sdl, key] : kOthers) {
    if (sdl == sdlKey) return key;
  }
  // None makes HandleKey decline the event, so a key without a code never reaches Input.
  return KeyCode::None;
}

}  // namespace engine
