/*
 * Runs one mode at a time from a table of named states. SetNextState mostly just records a name,
 * and Update later does the exit and entry, so callbacks run from the update loop; leaving to
 * "None" is immediate. "None" also marks that nothing is pending.
 */
#include "game/scene/LiteFSM.h"

#include "engine/core/GameObject.h"
#include "engine/core/Precondition.h"

namespace Kiv {

LiteFSMState& LiteFSM::Add(const std::string& name, std::unique_ptr<LiteFSMState> state) {
  state->Name = name;
  state->Performer = this;
  LiteFSMState& stored = *state;
  mStates[name] = std::move(state);
  return stored;
}

LiteFSMState& LiteFSM::Add(const std::string& name, Callback onEnter, Callback onUpdate, Callback onExit) {
  auto state = std::make_unique<LiteFSMState>();
  if (onEnter) state->OnEnter.Subscribe(std::move(onEnter));
  if (onUpdate) state->OnUpdate.Subscribe(std::move(onUpdate));
  if (onExit) state->OnExit.Subscribe(std::move(onExit));
  return Add(name, std::move(state));
}

void LiteFSM::SetNextState(const std::string& name) {
  // A request made while locked is dropped, not queued.
  if (StateLocked) return;
  if (mCurState != nullptr && mCurState->Name == name) {
    // Asking for the current mode cancels any pending change.
    mNextState = "None";
    return;
  }
  mNextState = name;
  if (name == "None" && mCurState != nullptr) {
    LiteFSMState* leaving = mCurState;
    // Cleared first, so exit callbacks already see no current mode.
    mCurState = nullptr;
    leaving->OnNotifyExit();
  }
}

void LiteFSM::Update(float deltaTime) {
  if (mNextState != "None") {
    LiteFSMState* entering = Registered(mNextState);
    if (entering == nullptr) {
      mNextState = "None";
      return;
    }
    entering->LastState = mCurState != nullptr ? mCurState->Name : "None";
    entering->TickTime = 0;
    if (mCurState != nullptr) mCurState->OnNotifyExit();
    mNextState = "None";
    mCurState = entering;
    entering->OnNotifyEnter();
    // Entering uses up this update; the first OnUpdate comes with the next one.
    return;
  }
  if (mCurState != nullptr) {
    mCurState->TickTime += deltaTime;
    mCurState->OnNotifyUpdate();
  }
}

void LiteFSM::Clear() {
  // No exit callback runs here, and the stored parameters stay.
  mCurState = nullptr;
  mStates.clear();
}

LiteFSMState* LiteFSM::Registered(const std::string& name) const {
  const auto found = mStates.find(name);
  ENGINE_CHECK_OR(found != mStates.end(), nullptr, "scene mode '{}' was never registered; Add it before asking for it",
                  name);
  return found->second.get();
}

engine::GameObject* LiteFSM::GetSceneObjectParam(const std::string& name, engine::GameObject* defaultValue) const {
  auto it = mSceneObjectParams.find(name);
  // A name stored with a null object yields null, not the default.
  return it == mSceneObjectParams.end() ? defaultValue : it->second.get();
}

}  // namespace Kiv
