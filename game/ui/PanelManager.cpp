/*
 * Maps each open or close type to an EffectWidget effect and then raises the input mask. All
 * requests share one repeating countdown and the remaining time in screenMaskTime; CountDown
 * lowers the mask when that runs out.
 */
#include "game/ui/PanelManager.h"

#include "engine/core/SceneManager.h"

namespace game {

void PanelManager::Open(EffectWidget* panel, OpenType type, float duration, engine::Ease ease,
                        EffectWidget::PanelCallback opened, float delay) {
  switch (type) {
    case OpenType::None: break;
    case OpenType::CutScreen: panel->BlankCutScreenIn(duration, ease, std::move(opened), duration); break;
    case OpenType::MoveInForUp: panel->MoveInForUp(duration, ease, std::move(opened), delay); break;
    case OpenType::MoveInForDown: panel->MoveInForDown(duration, ease, std::move(opened), delay); break;
    case OpenType::FadeIn: panel->FadeIn(duration, ease, std::move(opened), delay); break;
    case OpenType::Popup: panel->Popup(duration, ease, std::move(opened), delay); break;
    // Here duration is passed as the clip fraction, and the value returned replaces it as the mask
    // time.
    case OpenType::Animated: duration = panel->OpenForAnimation("open", duration, std::move(opened)); break;
  }
  ShowScreenMaskTime(duration);
}

void PanelManager::ClosePanel(EffectWidget* t, CloseType type, EffectWidget::Callback tweencallback, float duration,
                              engine::Ease ease, float delay) {
  switch (type) {
    case CloseType::None: t->DirectDestroy(); break;
    case CloseType::BlankCutScreenDestroy: t->BlankCutScreenDestroy(std::move(tweencallback), duration, ease, delay); break;
    case CloseType::FadeOutAndDestroy: t->FadeOutAndDestroy(std::move(tweencallback), duration, ease); break;
    case CloseType::MoveOutToDownAndDestroy: t->MoveOutToDownAndDestroy(std::move(tweencallback), duration, ease, delay); break;
    case CloseType::MoveOutToUpAndDestroy: t->MoveOutToUpAndDestroy(std::move(tweencallback), duration, ease, delay); break;
    case CloseType::Animated: duration = t->CloseForAnimation("close", duration, std::move(tweencallback)); break;
  }
  ShowScreenMaskTime(duration);
}

// Yields null when the canvas or its mask child is absent; callers then skip the mask while the
// countdown still runs.
engine::GameObject* PanelManager::ScreenMask() {
  // The mask belongs to the current scene: found again after a scene change.
  if (!mScreenMask) {
    if (engine::GameObject* canvas = engine::GameObject::Find("UICanva")) {
      if (engine::Transform* mask = canvas->transform()->FindDeep("ScreenMask")) mScreenMask = mask->gameObject();
    }
  }
  return mScreenMask.get();
}

void PanelManager::ShowScreenMaskTime(float time) {
  if (IsInvoking("ScreenMaskCountDown")) {
    // A running countdown can only be raised: with 0.1 s left, a request for 0.3 sets 0.3 and one
    // for 0.05 is dropped.
    if (time >= screenMaskTime) screenMaskTime = time;
    return;
  }
  screenMaskTime = time;
  if (engine::GameObject* mask = ScreenMask()) mask->SetActive(true);
  InvokeRepeating("ScreenMaskCountDown", [this] { CountDown(); }, 0, 0.05f);
}

// From 0.1 the first tick leaves 0.05 and the second 0, which hides the mask. Cancelling the
// repeat lets the next request start a new countdown and show the mask again.
void PanelManager::CountDown() {
  screenMaskTime -= 0.05f;
  if (screenMaskTime > 0) return;
  if (engine::GameObject* mask = ScreenMask()) mask->SetActive(false);
  CancelInvoke("ScreenMaskCountDown");
}

void PanelManager::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

}  // namespace game
