#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {

/// How to open the game's window.
struct WindowOptions {
  std::string title = "Curio Vault";
  int width = 540;   ///< In screen units (the drawable may have more pixels on high-DPI screens).
  int height = 960;
  bool resizable = true;
  bool hidden = false;  ///< For offscreen rendering: a GL context without a visible window.
  bool vsync = true;
};

/// The SDL2 window with its OpenGL 3.3 core context. While it lives it polls the platform's
/// events in the input phase of every frame of the running Application and hands each one to
/// its listeners; closing it asks the Application to quit, focus changes reach
/// Application::SetFocus, and size changes update Screen to the drawable size in pixels.
class Window {
 public:
  /// Opens a window with a current GL 3.3 core context; nullptr (logged) when no display or no
  /// such context can be had. An Application must be running.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Adds a listener of every platform event (the input module's source plugs in here);
  /// returns a token for RemoveEventListener.
  int AddEventListener(std::function<void(const SDL_Event&)> listener);
  /// Removes a listener.
  void RemoveEventListener(int token);
  /// Handles the pending platform events now (the input phase does this every frame).
  void PollEvents();

  /// Shows the frame drawn (swaps the buffers).
  void SwapBuffers();
  /// Width of the drawable area in pixels.
  int drawableWidth() const;
  /// Height of the drawable area in pixels.
  int drawableHeight() const;

  /// Waits so that frames keep to Application::targetFrameRate() (when vsync alone does not),
  /// and returns the real seconds since the previous call: the elapsed time for
  /// Application::FrameOfRealTime, which limits long stalls.
  double PaceFrame();

 private:
  Window() = default;
  void Handle(const SDL_Event& event);
  void UpdateScreenSize();

  struct Listener {
    int token;
    std::function<void(const SDL_Event&)> fn;
  };

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::vector<Listener> listeners_;
  int nextToken_ = 1;
  int hook_ = 0;
  std::chrono::steady_clock::time_point lastFrame_;
  bool paced_ = false;
};

}  // namespace engine
