#pragma once

#include "engine/core/Delegate.h"

#include <string>

namespace Kiv {

class LiteFSM;

/// One named mode of a LiteFSM, with callback lists for entering, updating and leaving it.
class LiteFSMState {
 public:
  virtual ~LiteFSMState() = default;

  /// Called on each update while current: counts the update, then calls OnUpdate.
  virtual void OnNotifyUpdate() {
    ++LoopTimes;
    OnUpdate.Raise(*this);
  }
  /// Called when the mode becomes current: restarts the count, then calls OnEnter.
  virtual void OnNotifyEnter() {
    LoopTimes = 0;
    OnEnter.Raise(*this);
  }
  /// Called when the mode stops being current.
  virtual void OnNotifyExit() { OnExit.Raise(*this); }

  std::string Name;
  std::string LastState = "None";
  float TickTime = 0;
  int LoopTimes = 0;
  LiteFSM* Performer = nullptr;
  engine::Delegate<void(LiteFSMState&)> OnEnter;
  engine::Delegate<void(LiteFSMState&)> OnUpdate;
  engine::Delegate<void(LiteFSMState&)> OnExit;
};

}  // namespace Kiv
