#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
class Routine;

/// What a suspended routine waits for before it resumes.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealtimeSeconds, Until, Async, Child };
  Kind kind = Kind::NextFrame;
  std::int64_t frame = 0;  ///< Frame in which the wait began; every wait lasts at least one frame.
  double until = 0;        ///< Time at which a timed wait ends.
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  std::uint64_t child = 0;  ///< Routine id of the awaited child routine.
};

/// Waits for the next frame.
struct NextFrame {};
/// Waits for seconds of game time (stands still at time scale 0).
struct WaitForSeconds {
  double seconds;
};
/// Waits for real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
  double seconds;
};
/// Waits until the predicate holds (tested once a frame).
struct WaitUntil {
  std::function<bool()> predicate;
};
/// Waits while the predicate holds (tested once a frame).
struct WaitWhile {
  std::function<bool()> predicate;
};

/// A routine over frames: a C++20 coroutine started on a component with StartRoutine. It awaits
/// NextFrame(), WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile, an AsyncOperation
/// (as a shared_ptr) or another Routine, and stops when its component is destroyed or its
/// object deactivated.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds wait);
    std::suspend_always await_transform(WaitForSecondsRealtime wait);
    std::suspend_always await_transform(WaitUntil wait);
    std::suspend_always await_transform(WaitWhile wait);
    std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation);
    std::suspend_always await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Gives up ownership of the coroutine (to the routine runner).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
