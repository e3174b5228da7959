/*
 * Connects a component to the services that run it: enabling goes to the Lifecycle, routines to
 * the RoutineRunner and delayed calls to the InvokeScheduler. Routines and calls are registered
 * under the component's id, which is how they are later found and stopped. Message handlers are
 * kept in the component itself, one for each name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Transform.h"

namespace engine {

std::uint64_t detail::NextComponentKindBit() {
  static int next = 0;
  // The bits run from 1 to 1 << 63. The counter then stays at 64, since a shift by 64 would be
  // undefined, and 0 sends As to dynamic_cast.
  return next < 64 ? std::uint64_t{1} << next++ : 0;
}

Component::~Component() = default;

// Null until the component is attached to an object.
Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The switch is remembered even when the object is inactive or the component is being destroyed;
  // only the callbacks are skipped.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || IsDestroying()) return;
  if (enabled) {
    Lifecycle::Instance().Enable(this);
  } else {
    Lifecycle::Instance().Deactivate(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineRunner::Instance().Start(id(), std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { RoutineRunner::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineRunner::Instance().StopAll(id()); }

void Component::Invoke(std::string name, std::function<void()> fn, float delay) {
  InvokeScheduler::Instance().Invoke(id(), std::move(name), std::move(fn), delay);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float period) {
  InvokeScheduler::Instance().InvokeRepeating(id(), std::move(name), std::move(fn), delay, period);
}

void Component::CancelInvoke() { InvokeScheduler::Instance().Cancel(id()); }

void Component::CancelInvoke(const std::string& name) { InvokeScheduler::Instance().Cancel(id(), name); }

// Passing the name narrows the question to it; the overload below asks about any call.
bool Component::IsInvoking(const std::string& name) const { return InvokeScheduler::Instance().IsInvoking(id(), &name); }

bool Component::IsInvoking() const { return InvokeScheduler::Instance().IsInvoking(id()); }

// Registering a name again replaces its handler, so a message runs at most one handler per
// component.
void Component::OnMessage(std::string name, std::function<void(const std::string&)> handler) {
  for (auto& [existing, fn] : messageHandlers_) {
    if (existing == name) {
      fn = std::move(handler);
      return;
    }
  }
  messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(const std::string& name, const std::string& argument) {
  for (const auto& [existing, fn] : messageHandlers_) {
    if (existing == name) {
      // The handler may replace itself; call a copy.
      auto call = fn;
      call(argument);
      // Leaves at once, because the handler may have registered another name and so moved the list
      // being walked.
      return true;
    }
  }
  return false;
}

}  // namespace engine
