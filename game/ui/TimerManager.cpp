#include "game/ui/TimerManager.h"

#include "engine/core/Time.h"

#include <algorithm>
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
  _handlers.push_back(record);
  return record;
}

void TimerManager::Remove(std::size_t position) {
  TimerHandler* record = _handlers[position];
  _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(position));
  // The walk goes on at the record after the one it handles, whatever was removed.
  if (walking_ && static_cast<long>(position) <= walkPosition_) --walkPosition_;
  record->Clear();
  _pool.push_back(record);
}

void TimerManager::DoKill(const TimerId& id) {
  if (id.none()) return;
  for (std::size_t i = _handlers.size(); i-- > 0;) {
    if (i < _handlers.size() && _handlers[i]->id == id) Remove(i);
  }
}

void TimerManager::DoKill(int index) {
  for (std::size_t i = 0; i < _handlers.size(); ++i) {
    if (_handlers[i]->index == index) {
      Remove(i);
      return;
    }
  }
}

void TimerManager::ClearAllTimer() {
  while (!_handlers.empty()) Remove(_handlers.size() - 1);
}

void TimerManager::AdvanceTime() {
  walking_ = true;
  for (walkPosition_ = 0; walkPosition_ < static_cast<long>(_handlers.size()); ++walkPosition_) {
    TimerHandler* record = _handlers[static_cast<std::size_t>(walkPosition_)];
    const double now = engine::Time::timeAsDouble();
    if (now < record->time) continue;
    if (record->repeat) {
      // A timer that fell behind fires once per period passed, and stops at once when a call
      // cancelled it (the record is then back in the pool, perhaps already reused).
      const int index = record->index;
      do {
        // A period too small to move the time on still moves the next call past now.
        const double next = record->time + record->repeatRate;
        record->time = next > record->time ? next : std::nextafter(now, HUGE_VAL);
        TimerCallback call = record->method;
        call();
      } while (record->index == index && record->method && record->time <= now);
      continue;
    }
    TimerCallback call = std::move(record->method);
    if (record->id.none()) {
      DoKill(record->index);
    } else {
      DoKill(TimerId(record->id));
    }
    call();
  }
  walking_ = false;
}

}  // namespace game
