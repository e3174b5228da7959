#pragma once

#include "game/ui/UIAnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

namespace game {

/// Base of every panel of the interface: its group alpha, the canvas whose height the slides
/// use, the shared full-screen cover, its animator and animation-event hook, and the opening and
/// closing animations. Panels implement SuperOnAwake and SuperOnStart.
class EffectWidget : public engine::Component {
 public:
  using PanelCallback = std::function<void(EffectWidget*)>;
  using Callback = std::function<void()>;

  void Awake() override;
  void Start() override { SuperOnStart(); }

  /// The panel's own set-up, instead of Awake.
  virtual void SuperOnAwake() = 0;
  /// The panel's first-frame work, instead of Start.
  virtual void SuperOnStart() = 0;

  /// Puts the panel one screen height above (1) or below (-1) its place.
  void PlaceToSide(int StartPos);
  /// Whether the panel takes touches.
  void SetBlocksRaycasts(bool isOpen);

  void BlankCutScreenIn(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine, PanelCallback callback = {},
                        float delay = 0);
  void MoveInForUp(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine, PanelCallback callback = {},
                   float delay = 0);
  void MoveInForDown(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine, PanelCallback callback = {},
                     float delay = 0);
  void FadeIn(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine, PanelCallback callback = {},
              float delay = 0);
  void Popup(float duration = 0.06f, engine::Ease ease = engine::Ease::InOutSine, PanelCallback callback = {},
             float delay = 0);
  /// Plays the panel's own clip; returns the clip's length when a callback waits for it.
  float OpenForAnimation(const std::string& clipname = "open", float percent = 1, PanelCallback callback = {});

  void DirectDestroy();
  void FadeOutAndDestroy(Callback callback = {}, float duration = 0.3f, engine::Ease ease = engine::Ease::Linear);
  void MoveOutToUpAndDestroy(Callback callback = {}, float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine,
                             float delay = 0);
  void MoveOutToDownAndDestroy(Callback callback = {}, float duration = 0.3f,
                               engine::Ease ease = engine::Ease::InOutSine, float delay = 0);
  void BlankCutScreenDestroy(Callback callback = {}, float duration = 0.3f, engine::Ease ease = engine::Ease::Linear,
                             float delay = 0);
  /// Plays the panel's closing clip and destroys the panel when the event at percent fires.
  float CloseForAnimation(const std::string& clipname = "close", float percent = 1, Callback callback = {});

  engine::Ref<engine::CanvasGroup> mCanvasGroup;
  engine::Ref<engine::RectTransform> mCanvasScaler;
  engine::Ref<engine::CanvasGroup> mCutScreen;
  engine::Ref<engine::Animator> mAnimator;
  engine::Ref<UIAnimationEvent> mUIAnimationEvent;

 private:
  float ScreenHeight() const;
  void MoveIn(int side, float duration, engine::Ease ease, PanelCallback callback, float delay);
  void MoveOutAndDestroy(float height, Callback callback, float duration, engine::Ease ease, float delay);
  void FadeCover(float from, float to, float duration, engine::Ease ease, float delay, Callback done);
  float WaitForClip(const std::string& clipname, float percent, Callback onEvent);
};

}  // namespace game
