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
  Add({owner, std::move(name), std::move(fn), Time::timeAsDouble() + std::max(0.0, delay),
       std::max(0.0, period)});
}

void InvokeScheduler::Add(Entry entry) {
  auto owned = std::make_unique<Entry>(std::move(entry));
  (depth_ > 0 ? added_ : entries_).push_back(std::move(owned));
}

void InvokeScheduler::Cancel(ObjectId owner) {
  for (auto* list : {&entries_, &added_}) {
    for (auto& e : *list) {
      if (e->owner == owner) e->cancelled = true;
    }
  }
}

void InvokeScheduler::Cancel(ObjectId owner, const std::string& name) {
  for (auto* list : {&entries_, &added_}) {
    for (auto& e : *list) {
      if (e->owner == owner && e->name == name) e->cancelled = true;
    }
  }
}

bool InvokeScheduler::IsInvoking(ObjectId owner, const std::string* name) const {
  for (const auto* list : {&entries_, &added_}) {
    for (const auto& e : *list) {
      if (!e->cancelled && e->owner == owner && (name == nullptr || e->name == *name)) return true;
    }
  }
  return false;
}

bool InvokeScheduler::OwnerAlive(const Entry& entry) const {
  const Object* owner = ObjectRegistry::Instance().Resolve(entry.owner);
  return owner != nullptr && !owner->IsDestroying();
}

void InvokeScheduler::RunDue(Entry& entry) {
  const double now = Time::timeAsDouble();
  while (!entry.cancelled && OwnerAlive(entry) && now >= entry.due) {
    if (entry.period < 0) {
      entry.cancelled = true;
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
    entry.due += entry.period;
    entry.fn();
  }
}

void InvokeScheduler::Run() {
  ++depth_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.cancelled && !OwnerAlive(entry)) entry.cancelled = true;
    RunDue(entry);
  }
  --depth_;
  std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
  for (auto& e : added_) {
    if (!e->cancelled) entries_.push_back(std::move(e));
  }
  added_.clear();
}

}  // namespace engine

