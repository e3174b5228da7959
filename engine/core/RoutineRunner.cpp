/*
 * Drives coroutines in steps between their waits. A co_await stores a RoutineWait in the promise
 * and suspends; Start runs a new routine straight to its first suspension and keeps an entry only
 * if it is still alive, and Resume later tests each stored wait and steps the routines that are
 * ready. The running_ stack lists the routines whose code is executing, so that nested starts find
 * their owner and stops wait until that code suspends. An entry owns its coroutine until Finish
 * destroys it.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Every wait records the frame it began in: none ends before the next frame.
RoutineWait Begin(RoutineWait::Kind kind) {
  RoutineWait wait;
  wait.kind = kind;
  wait.frame = Time::frameCount();
  return wait;
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Begin(RoutineWait::Kind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Begin(RoutineWait::Kind::ScaledSeconds);
  // With game time 2.0 and 0.5 seconds, until is 2.5; the first frame at or past that time is
  // ready.
  wait.until = Time::timeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Begin(RoutineWait::Kind::RealtimeSeconds);
  wait.until = Time::state().unscaledTime + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Begin(RoutineWait::Kind::Until);
  wait.predicate = std::move(w.predicate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = Begin(RoutineWait::Kind::Until);
  wait.predicate = [p = std::move(w.predicate)] { return !p(); };
  return {};
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
  wait = Begin(RoutineWait::Kind::Async);
  wait.operation = std::move(operation);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  // The child runs to its first wait here, before the parent suspends. If it ends at once or
  // cannot start (id 0), IsRunning is false and the parent goes on next frame.
  const RoutineHandle started = RoutineRunner::Instance().StartChild(std::move(child));
  wait = Begin(RoutineWait::Kind::Child);
  wait.child = started.id;
  return {};
}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineRunner& RoutineRunner::Instance() { return Application::Current().routines(); }

RoutineHandle RoutineRunner::Start(ObjectId owner, Routine routine) {
  // Ids count from 1, leaving 0 for a handle that names no routine.
  Entry entry{++lastId_, owner, routine.Release()};
  if (!entry.handle) return {};
  if (!OwnerCanRun(owner)) {
    Log::Warning("a routine cannot start on a destroyed or inactive component");
    Finish(entry);
    return {};
  }
  const RoutineHandle handle{entry.id};
  if (Step(entry)) entries_.Add(std::move(entry));
  return handle;
}

RoutineHandle RoutineRunner::StartChild(Routine routine) {
  // Outside a running routine the default id resolves to no object, so Start refuses the child.
  return Start(running_.empty() ? ObjectId{} : running_.back().owner, std::move(routine));
}

RoutineRunner::Running* RoutineRunner::FindRunning(std::uint64_t id) {
  for (Running& r : running_) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (Running* running = FindRunning(handle.id)) {
    running->stopRequested = true;
    return;
  }
  entries_.RemoveIf([&](Entry& e) {
    if (e.id != handle.id) return false;
    Finish(e);
    return true;
  });
}

void RoutineRunner::StopAll(ObjectId owner) {
  for (Running& r : running_) {
    if (r.owner == owner) r.stopRequested = true;
  }
  entries_.RemoveIf([&](Entry& e) {
    // Routines on the stack were flagged above; finishing them here would destroy a frame that is
    // still executing.
    if (e.owner != owner || FindRunning(e.id) != nullptr) return false;
    Finish(e);
    return true;
  });
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  if (handle.id == 0) return false;
  bool running = false;
  entries_.ForEachLive([&](const Entry& e) { running = running || e.id == handle.id; });
  for (const Running& r : running_) running = running || r.id == handle.id;
  return running;
}

void RoutineRunner::Resume() {
  entries_.Walk([this](Entry& entry) {
    if (!OwnerCanRun(entry.owner)) {
      Finish(entry);
      return false;
    }
    if (!Ready(entry.handle.promise().wait)) return true;
    return Step(entry);
  });
}

void RoutineRunner::Clear() {
  entries_.RemoveIf([](Entry& e) {
    Finish(e);
    return true;
  });
}

bool RoutineRunner::Step(Entry& entry) {
  running_.push_back({entry.id, entry.owner});
  entry.handle.resume();
  // Nested starts push and pop in balance, so back() is this routine again; a reference taken
  // before resume could dangle once the vector grows.
  const bool stopped = running_.back().stopRequested;
  running_.pop_back();

  auto& promise = entry.handle.promise();
  // The promise parked the exception; it is logged here and goes no further, so the caller can go
  // on to other routines.
  if (promise.error) {
    try {
      std::rethrow_exception(std::exchange(promise.error, nullptr));
    } catch (const std::exception& e) {
      Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
      Log::Error("routine ended by an unknown exception");
    }
  }
  // The step itself may have destroyed or deactivated the owner, so it is tested again.
  if (entry.handle.done() || stopped || !OwnerCanRun(entry.owner)) {
    Finish(entry);
    return false;
  }
  return true;
}

bool RoutineRunner::OwnerCanRun(ObjectId owner) const {
  auto* component = static_cast<Component*>(ObjectRegistry::Instance().Resolve(owner));
  return component != nullptr && !component->IsDestroying() && component->gameObject()->activeInHierarchy();
}

bool RoutineRunner::Ready(const RoutineWait& wait) const {
  // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds or a
  // predicate that already holds.
  if (Time::frameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledSeconds: return Time::timeAsDouble() >= wait.until;
    case RoutineWait::Kind::RealtimeSeconds: return Time::state().unscaledTime >= wait.until;
    case RoutineWait::Kind::Until: return wait.predicate();
    case RoutineWait::Kind::Async: return !wait.operation || wait.operation->isDone();
    case RoutineWait::Kind::Child: return !IsRunning(RoutineHandle{wait.child});
  }
  return true;
}

void RoutineRunner::Finish(Entry& entry) {
  if (entry.handle) entry.handle.destroy();
  entry.handle = {};
}

}  // namespace engine
