/*
 * Holds delayed calls as entries with a due time on the game clock and, on each Run, walks them to
 * call those that are due. The sign of an entry's period picks its kind: negative runs once, zero
 * runs each frame, positive repeats. Owners are kept by id and looked up again before a call, so a
 * call doesn't outlive its owner.
 */
#include "engine/core/InvokeScheduler.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

InvokeScheduler& InvokeScheduler::Instance() { return Application::Current().invokes(); }

void InvokeScheduler::Invoke(ObjectId owner, std::string name, std::function<void()> fn, double delay) {
  Add({owner, std::move(name), std::move(fn), Time::timeAsDouble() + std::max(0.0, delay)});
}

void InvokeScheduler::InvokeRepeating(ObjectId owner, std::string name, std::function<void()> fn,
                                      double delay, double period) {
  // A negative period becomes 0 (every frame), because a negative value in the entry would mark it
  // as a one-shot call.
  Add({owner, std::move(name), std::move(fn), Time::timeAsDouble() + std::max(0.0, delay),
       std::max(0.0, period)});
}

void InvokeScheduler::Add(Entry entry) { entries_.Add(std::move(entry)); }

void InvokeScheduler::Cancel(ObjectId owner) {
  entries_.RemoveIf([owner](const Entry& e) { return e.owner == owner; });
}

void InvokeScheduler::Cancel(ObjectId owner, const std::string& name) {
  entries_.RemoveIf([owner, &name](const Entry& e) { return e.owner == owner && e.name == name; });
}

bool InvokeScheduler::IsInvoking(ObjectId owner, const std::string* name) const {
  bool invoking = false;
  entries_.ForEachLive([&](const Entry& e) {
    // A null name matches any call of the owner, while an empty string matches only calls stored
    // without a name.
    if (e.owner == owner && (name == nullptr || e.name == *name)) invoking = true;
  });
  return invoking;
}

bool InvokeScheduler::OwnerAlive(const Entry& entry) const {
  const Object* owner = ObjectRegistry::Instance().Resolve(entry.owner);
  return owner != nullptr && !owner->IsDestroying();
}

void InvokeScheduler::RunDue(Entry& entry) {
  const double now = Time::timeAsDouble();
  // Checked again after each repeat, since fn may cancel this entry or destroy its owner.
  while (!entry.removed && OwnerAlive(entry) && now >= entry.due) {
    if (entry.period < 0) {
      // Out of the list before it runs: the call is no longer invoking, and may invoke again.
      entries_.Remove(entry);
      entry.fn();
      return;
    }
    if (entry.period == 0) {
      // An every-frame call runs once a frame, however long the frame.
      if (entry.lastFrame == Time::frameCount()) return;
      entry.lastFrame = Time::frameCount();
      entry.fn();
      return;
    }
    // Stepping from due rather than from now keeps the rhythm free of drift: with due 1.0, period
    // 0.5 and now 2.2, it runs three times and leaves due at 2.5.
    entry.due += entry.period;
    entry.fn();
  }
}

void InvokeScheduler::Run() {
  entries_.Walk([this](Entry& entry) {
    if (!OwnerAlive(entry)) return false;
    RunDue(entry);
    return true;
  });
}

}  // namespace engine

