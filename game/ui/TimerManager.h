#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/WalkList.h"
#include "game/ui/Singleton.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace game {

/// Delayed and repeating callbacks on game time (they stand still at time scale 0), tagged with
/// an identity for cancelling. One service per run, surviving scene loads. A timer made by a
/// callback while the timers are walked is first walked in the next frame.
class TimerManager : public Singleton<TimerManager> {
 public:
  static constexpr const char* kTypeName = "TimerManager";

  /// A timer's identity: none, a fixed text ("OnlineEarning", a literal included), or the handle
  /// of an engine object (never an address, which a later object may reuse).
  class TimerId {
   public:
    TimerId() = default;
    TimerId(std::string text) : value_(std::move(text)) {}
    TimerId(const char* text) : value_(std::string(text)) {}
    TimerId(engine::ObjectId object) : value_(object) {}
    /// Whether the identity is none.
    bool none() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TimerId&) const = default;

   private:
    std::variant<std::monostate, std::string, engine::ObjectId> value_;
  };
  using TimerCallback = std::function<void()>;

  /// One timer record; valid until its timer fires or is cancelled, then reused.
  class TimerHandler {
   public:
    /// Tags the record with an identity and returns it.
    TimerHandler* SetId(TimerId id) {
      this->id = std::move(id);
      return this;
    }
    /// Drops the callback.
    void Clear() { method = nullptr; }

    double time = 0;  ///< Game time of the next call: a double, so it still advances after days of play.
    double repeatRate = 0;
    bool repeat = false;
    TimerCallback method;
    TimerId id;
    int index = 0;
  };

  /// Calls method once, time seconds of game time from now; nullptr when method is empty.
  TimerHandler* DoTime(float time, TimerCallback method) { return Create(time, 0, std::move(method)); }
  /// Calls method first after time seconds, then every repeatRate seconds (0 or less: once).
  TimerHandler* DoTime(float time, float repeatRate, TimerCallback method) {
    return Create(time, repeatRate, std::move(method));
  }
  /// A one-shot callback with arguments, passed in order when it fires.
  template <class F, class... Args>
    requires(sizeof...(Args) > 0 && std::invocable<F, Args...>)
  TimerHandler* DoTime(float time, F&& method, Args... args) {
    return Create(time, 0, [method = std::forward<F>(method), args...] { method(args...); });
  }
  /// What every DoTime does.
  TimerHandler* Create(float time, float repeatRate, TimerCallback method);

  /// Cancels every active timer of the identity.
  void DoKill(const TimerId& id);
  /// Cancels the first active timer with the running number.
  void DoKill(int index);
  /// Cancels every active timer.
  void ClearAllTimer();

  /// Fires what is due (called every frame).
  void AdvanceTime();
  void Update() override { AdvanceTime(); }

  /// Active timers, those made during the walk included.
  std::size_t activeCount() const { return _handlers.size(); }

 private:
  /// A place in the walk: the record stays where callers see it, the entry is what the walk
  /// skips and compacts.
  struct Entry {
    TimerHandler* record = nullptr;
    bool removed = false;
  };

  /// Cancels the active timers whose record matches pred, and gives their records back.
  template <class Pred>
  void CancelIf(Pred&& pred);
  /// Fires one entry if it is due.
  void Fire(Entry& entry);

  engine::WalkList<Entry> _handlers;
  std::vector<TimerHandler*> _pool;
  std::vector<std::unique_ptr<TimerHandler>> records_;
  int i_TimerId = 0;
};

}  // namespace game
