#pragma once

#include "engine/core/Application.h"

namespace engine {

/// A value that lives for one engine run: it starts from its initial value again whenever a new
/// Application has started since it was last used. Static state of a game "for the whole
/// process" uses it, so that each test's engine starts fresh.
template <class T>
class PerRun {
 public:
  explicit PerRun(T initial = T{}) : initial_(initial), value_(initial) {}

  /// The value of the current run.
  T& get() {
    if (run_ != Application::runNumber()) {
      run_ = Application::runNumber();
      value_ = initial_;
    }
    return value_;
  }
  T& operator*() { return get(); }
  T* operator->() { return &get(); }
  PerRun& operator=(const T& value) {
    get() = value;
    return *this;
  }

 private:
  T initial_;
  T value_;
  unsigned long long run_ = 0;
};

}  // namespace engine
