/*
 * Owns the engine's subsystems and drives them through one frame in a fixed order: input and
 * events, scene loads, starts, fixed steps, updates, routines and delayed calls, late updates,
 * destruction, then rendering and audio. Modules join in through hooks tagged with a phase. Focus
 * changes are queued until the next frame, while Quit notifies components at once. The constructor
 * registers the single current instance, which the destructor withdraws only after clearing the
 * subsystems.
 */
#include "engine/core/Application.h"

#include "engine/core/Precondition.h"
#include "engine/core/Destroyer.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Application* Application::current_ = nullptr;
unsigned long long Application::runNumber_ = 0;

Application::Application() {
  ENGINE_VERIFY(current_ == nullptr, "a second Application was created while one runs; end the first one before");
  // Set before the subsystems are built, so Current() already works while they are constructed.
  current_ = this;
  ++runNumber_;
  Time::Reset();
  lifecycle_ = std::make_unique<Lifecycle>();
  routines_ = std::make_unique<RoutineRunner>();
  invokes_ = std::make_unique<InvokeScheduler>();
  messages_ = std::make_unique<MessageQueue>();
  destroyer_ = std::make_unique<Destroyer>();
  scenes_ = std::make_unique<SceneManager>();
}

Application::~Application() {
  routines_->Clear();
  invokes_->Clear();
  messages_->Clear();
  scenes_->UnloadAll();
  destroyer_->Clear();
  lifecycle_->Clear();
  hooks_.Clear();
  // Cleared last, so code that runs while scenes unload can still call Current().
  current_ = nullptr;
}

Application& Application::Current() {
  ENGINE_VERIFY(current_ != nullptr, "no Application is running; ask Application::Running() first");
  return *current_;
}

void Application::FrameOfRealTime(double elapsed) { Frame(std::min(elapsed, kLongestFrame)); }

// The order is a contract: each step sees the results of those before it, so moving one changes
// what game code observes within a frame.
void Application::Frame(double dt) {
  Time::BeginFrame(dt);
  RunHooks(FramePhase::Input);
  DeliverFocus();
  messages_->Deliver();
  scenes_->ProcessLoads();
  // Start comes before a component's first fixed step as well as before its first Update.
  lifecycle_->RunStarts();
  RunFixedSteps();
  // Runs again for components that appeared during the fixed steps, so they start before their
  // first Update.
  lifecycle_->RunStarts();
  lifecycle_->Update();
  routines_->Resume();
  invokes_->Run();
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Animators);
  lifecycle_->LateUpdate();
  destroyer_->Flush();
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Audio);
}

void Application::RunFixedSteps() {
  Time::State& time = Time::state();
  time.fixedAccumulator += time.deltaTime;
  // A small tolerance keeps 0.1 s from counting as 4.999 steps of 0.02 s.
  while (time.fixedDeltaTime > 0 && time.fixedAccumulator + 1e-9 >= time.fixedDeltaTime) {
    time.fixedAccumulator -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedStep = true;
    lifecycle_->FixedUpdate();
    RunHooks(FramePhase::FixedStep);
    time.inFixedStep = false;
  }
}

void Application::SetFocus(bool hasFocus) { focusEvents_.push_back(hasFocus); }

void Application::DeliverFocus() {
  std::vector<bool> events;
  // Swapping the queue out lets a handler call SetFocus without disturbing this loop; that event
  // waits for the next frame.
  events.swap(focusEvents_);
  for (bool focus : events) {
    if (focus == hasFocus_) continue;
    hasFocus_ = focus;
    ForEachRunningComponent([focus](Component& c) { c.OnApplicationFocus(focus); });
    focusChanged.Raise(focus);
  }
}

void Application::Quit() {
  Application& app = Current();
  if (app.quitRequested_) return;
  // Set before notifying, so a handler that calls Quit again returns at once.
  app.quitRequested_ = true;
  app.ForEachRunningComponent([](Component& c) { c.OnApplicationQuit(); });
  app.quitting.Raise();
}

// Collects references first and calls afterwards, because a call may create, destroy or disable
// components. Each one is checked again just before its turn, and those added meanwhile are not
// visited.
template <class Call>
void Application::ForEachRunningComponent(Call&& call) {
  std::vector<Ref<Component>> all;
  scenes_->ForEachLoadedScene([&](Scene& scene) {
    for (Transform* root : scene.roots()) {
      root->VisitSubtree([&](Transform* t) {
        for (const auto& c : t->gameObject()->components()) all.emplace_back(c.get());
        return true;
      });
    }
  });
  for (const auto& ref : all) {
    if (Component* c = ref.get(); c != nullptr && c->isActiveAndEnabled() && !c->IsDestroying()) call(*c);
  }
}

int Application::AddHook(FramePhase phase, std::function<void()> hook) {
  // Tokens start at 1 and are not reused, so removing an old token cannot hit a newer hook.
  hooks_.Add({nextHookToken_, phase, std::move(hook)});
  return nextHookToken_++;
}

void Application::RemoveHook(int token) {
  hooks_.RemoveIf([token](const Hook& hook) { return hook.token == token; });
}

// A hook added by a hook runs from the next walk of its phase on.
void Application::RunHooks(FramePhase phase) {
  hooks_.Walk([phase](Hook& hook) {
    if (hook.phase == phase) hook.fn();
    return true;
  });
}

}  // namespace engine
