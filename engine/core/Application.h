#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/WalkList.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Destroyer;
class InvokeScheduler;
class Lifecycle;
class MessageQueue;
class RoutineRunner;
class SceneManager;

/// The places in a frame where modules above the core plug in their work.
enum class FramePhase {
  Input,      ///< Platform events become input state.
  FixedStep,  ///< After each fixed step's FixedUpdate (physics).
  Tweens,     ///< After routines and delayed calls.
  Animators,  ///< Animators advance, after tweens.
  Render,     ///< After destruction.
  Audio,      ///< Last.
};

/// The running engine and its frame loop. One exists at a time; the game's executable and every
/// test make one (through the harness).
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The running engine; it is a programming error to ask when none runs.
  static Application& Current();
  /// True while an engine runs.
  static bool Running() { return current_ != nullptr; }
  /// Counts the engines started in this process (1 for the first): state kept "for the whole
  /// run" is kept per engine run, so that tests starting many engines start each one fresh.
  static unsigned long long runNumber() { return runNumber_; }

  /// Runs one frame of dt real seconds, in the order of the engine's frame.
  void Frame(double dt);
  /// The longest real time one frame of a real-time loop stands for: a pause (a debugger, a
  /// dragged window, a slow disk) never turns into one giant step of game time.
  static constexpr double kLongestFrame = 0.25;
  /// Runs one frame of a loop that follows the real clock: elapsed seconds, at most kLongestFrame.
  void FrameOfRealTime(double elapsed);

  /// Reports a focus change from the platform; components hear of it in the next frame.
  void SetFocus(bool hasFocus);
  /// True while the game has the focus.
  bool hasFocus() const { return hasFocus_; }
  /// Raised after OnApplicationFocus reached every component.
  Delegate<void(bool)> focusChanged;

  /// Asks the game to quit: OnApplicationQuit reaches every component, then the loop ends.
  static void Quit();
  /// True once quitting was asked for.
  bool quitRequested() const { return quitRequested_; }
  /// Raised when quitting, after OnApplicationQuit (the services save here).
  Delegate<void()> quitting;

  /// Frames per second the loop aims for (0 or less: as fast as it can).
  static int targetFrameRate() { return Current().targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { Current().targetFrameRate_ = fps; }

  /// Runs work in a phase of every frame; returns a token for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> hook);
  /// Removes a hook.
  void RemoveHook(int token);

  Lifecycle& lifecycle() { return *lifecycle_; }
  RoutineRunner& routines() { return *routines_; }
  InvokeScheduler& invokes() { return *invokes_; }
  MessageQueue& messages() { return *messages_; }
  Destroyer& destroyer() { return *destroyer_; }
  SceneManager& scenes() { return *scenes_; }

 private:
  struct Hook {
    int token;
    FramePhase phase;
    std::function<void()> fn;
    bool removed = false;
  };

  void RunHooks(FramePhase phase);
  void DeliverFocus();
  void RunFixedSteps();
  template <class Call>
  void ForEachRunningComponent(Call&& call);

  static Application* current_;
  static unsigned long long runNumber_;

  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<InvokeScheduler> invokes_;
  std::unique_ptr<MessageQueue> messages_;
  std::unique_ptr<Destroyer> destroyer_;
  std::unique_ptr<SceneManager> scenes_;
  WalkList<Hook> hooks_;
  std::vector<bool> focusEvents_;
  int nextHookToken_ = 1;
  int targetFrameRate_ = -1;
  bool hasFocus_ = true;
  bool quitRequested_ = false;
};

}  // namespace engine
