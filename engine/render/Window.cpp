/*
 * Opens an SDL window with an OpenGL context and ties it to the running Application through an
 * input hook. Each frame that hook drains SDL's queue: the window first reacts to quit, focus and
 * size events itself, then passes every event to the listeners. The caller's loop draws, swaps the
 * buffers and calls PaceFrame, whose result is the elapsed time of the frame.
 */
#include "engine/render/Window.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <thread>

namespace engine {
namespace {


}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("window: cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // From here on every early return runs the destructor, which releases what exists so far and
  // balances SDL_InitSubSystem.
  std::unique_ptr<Window> window(new Window());
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (window->window_ == nullptr) {
    Log::Error("window: cannot open a {}x{} window: {}", options.width, options.height, SDL_GetError());
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    Log::Error("window: cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  // epoxy packs the version as major times ten plus minor, so 3.3 reads as 33; the call needs the
  // context that SDL has just made current.
  if (epoxy_gl_version() < 33) {
    Log::Error("window: OpenGL {}.{} is too old; 3.3 is needed", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    Log::Info("window: no vsync here; frames are paced by the clock alone");
  }
  Log::Info("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  window->UpdateScreenSize();
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window->window_), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    Screen::SetDpi(dpi);
  }
  // The hook captures the heap address, which stays the same when the unique_ptr moves; the
  // destructor removes the hook before the window goes.
  Window* raw = window.get();
  window->hook_ = Application::Current().AddHook(FramePhase::Input, [raw] { raw->PollEvents(); });
  return window;
}

Window::~Window() {
  // hook_ is still 0 when Open failed early, and the Application may have ended before the window.
  if (hook_ != 0 && Application::Running()) Application::Current().RemoveHook(hook_);
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  listeners_.push_back({nextToken_, std::move(listener)});
  return nextToken_++;
}

void Window::RemoveEventListener(int token) {
  std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Handled before the listeners hear it, so on a resize they already see the new Screen size.
    Handle(event);
    // A listener may add or remove listeners; the ones present when the event came hear it.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) l.fn(event);
  }
}

void Window::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    Application::Quit();
    return;
  }
  // Events of other windows are ignored here but still reach the listeners.
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::Current().SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::Current().SetFocus(false); break;
    // One resize may bring both events; the second only sets the same size again.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
    default: break;
  }
}

void Window::UpdateScreenSize() { Screen::SetSize(drawableWidth(), drawableHeight()); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

double Window::PaceFrame() {
  using Clock = std::chrono::steady_clock;
  const int fps = Application::targetFrameRate();
  Clock::time_point now = Clock::now();
  // The first call has no previous time to wait from, and a target of zero or less means no
  // waiting.
  if (paced_ && fps > 0) {
    const auto due = lastFrame_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // With vsync the swap already waits; sleeping on top is only needed when frames run ahead.
    if (now < due) {
      std::this_thread::sleep_until(due);
      now = Clock::now();
    }
  }
  // The first call makes up a step: 1/60 s for a target of 30 or none, 1/120 s for 120.
  const double elapsed = paced_ ? std::chrono::duration<double>(now - lastFrame_).count() : 1.0 / std::max(fps, 60);
  // Taken after the sleep, so a late wake-up moves the next due time instead of being caught up.
  lastFrame_ = now;
  paced_ = true;
  return elapsed;
}

}  // namespace engine
