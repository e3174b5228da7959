#pragma once

#include "game/ui/Singleton.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace game {

/// Delayed and repeating callbacks on game time (they stand still at time scale 0), tagged with
/// an identity for cancelling. One service per run, surviving scene loads.
class TimerManager : public Singleton<TimerManager> {
 public:
  static constexpr const char* kTypeName = "TimerManager";

  /// A timer's identity: none, a fixed text ("OnlineEarning", a literal included), or an object
  /// (the caller itself).
  class TimerId {
   public:
    TimerId() = default;
    TimerId(std::string text) : value_(std::move(text)) {}
    TimerId(const char* text) : value_(std::string(text)) {}
    template <class T>
      requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    TimerId(const T* object) : value_(static_cast<const void*>(object)) {}
    /// Whether the identity is none.
    bool none() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TimerId&) const = default;

   private:
    std::variant<std::monostate, std::string, const void*> value_;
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

  /// Active timers, in order.
  std::size_t activeCount() const { return _handlers.size(); }

 private:
  void Remove(std::size_t position);

  std::vector<TimerHandler*> _handlers;
  std::vector<TimerHandler*> _pool;
  std::vector<std::unique_ptr<TimerHandler>> records_;
  int i_TimerId = 0;
  long walkPosition_ = 0;  ///< The record the walk handles; removals before it move it back.
  bool walking_ = false;
};

}  // namespace game
