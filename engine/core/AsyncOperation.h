#pragma once

#include "engine/core/Delegate.h"

namespace engine {

/// Progress of work that finishes on a later frame (an asynchronous scene load). Routines can
/// await it.
class AsyncOperation {
 public:
  /// True once the work is finished.
  bool isDone() const { return done_; }
  /// Progress from 0 to 1.
  float progress() const { return progress_; }
  /// Raised once when the work finishes.
  Delegate<void(AsyncOperation&)> completed;

  /// Reports progress (for the code doing the work).
  void SetProgress(float progress) { progress_ = progress; }
  /// Marks the work finished and raises completed (for the code doing the work).
  void Finish() {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    completed.Raise(*this);
  }

 private:
  bool done_ = false;
  float progress_ = 0;
};

}  // namespace engine
