#include "game/ui/TimerManager.h"

#include "engine/core/Time.h"

#include <cmath>

namespace game {

TimerManager::TimerHandler* TimerManager::Create(float time, float repeatRate, TimerCallback method) {
  if (!method) return nullptr;
  TimerHandler* record;
  if (!_pool.empty()) {
    record = _pool.back();
    _pool.pop_back();
  } else {
    records_.push_back(std::make_unique<TimerHandler>());
    record = records_.back().get();
  }
  record->repeatRate = repeatRate;
  record->method = std::move(method);
  record->id = TimerId();
  record->repeat = repeatRate > 0;
  record->index = i_TimerId++;
  record->time = engine::Time::timeAsDouble() + time;
  _handlers.Add({record});
  return record;
}

template <class Pred>
void TimerManager::CancelIf(Pred&& pred) {
  _handlers.RemoveIf([&](const Entry& entry) {
    if (!pred(*entry.record)) return false;
    entry.record->Clear();
    _pool.push_back(entry.record);
    return true;
  });
}

void TimerManager::DoKill(const TimerId& id) {
  if (id.none()) return;
  CancelIf([&id](const TimerHandler& record) { return record.id == id; });
}

void TimerManager::DoKill(int index) {
  bool found = false;
  CancelIf([&](const TimerHandler& record) {
    if (found || record.index != index) return false;
    return found = true;
  });
}

void TimerManager::ClearAllTimer() {
  CancelIf([](const TimerHandler&) { return true; });
}

void TimerManager::Fire(Entry& entry) {
  TimerHandler* record = entry.record;
  const double now = engine::Time::timeAsDouble();
  if (now < record->time) return;
  if (record->repeat) {
    // A timer that fell behind fires once per period passed, and stops at once when a call
    // cancelled it (its record is then back in the pool, perhaps already reused).
    do {
      // A period too small to move the time on still moves the next call past now.
      const double next = record->time + record->repeatRate;
      record->time = next > record->time ? next : std::nextafter(now, HUGE_VAL);
      TimerCallback call = record->method;
      call();
    } while (!entry.removed && record->time <= now);
    return;
  }
  // Cancelled before the call, so that the call may make or cancel timers of the same identity.
  TimerCallback call = std::move(record->method);
  if (record->id.none()) {
    DoKill(record->index);
  } else {
    DoKill(TimerId(record->id));
  }
  call();
}

void TimerManager::AdvanceTime() {
  _handlers.Walk([this](Entry& entry) {
    Fire(entry);
    return true;
  });
}

}  // namespace game
