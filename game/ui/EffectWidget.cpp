/*
 * Runs the opening and closing effects of a panel on the group, canvas, cover and animator that
 * Awake gathers. Slides, fades and pops use the canvas group as tween id, while cover fades use
 * the game object; starting an effect kills the earlier tween under the same id but leaves the
 * other kind running. Openings hand the panel to their callback at the end; closings run their
 * callback first and then destroy the panel. Clip effects wait for an animation event instead of a
 * tween.
 */
#include "game/ui/EffectWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// Both lambdas test the Ref on every step: once the group is gone the getter yields 0 and the
// setter does nothing, so a running tween never touches a dead group.
engine::TweenOf<float> Alpha(engine::CanvasGroup* group, float to, float duration) {
  engine::Ref<engine::CanvasGroup> ref(group);
  return engine::Tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
                           [ref](float a) {
                             if (ref) ref->SetAlpha(a);
                           },
                           to, duration);
}

}  // namespace

// Without a "Canvas" object both mCanvasScaler and mCutScreen stay empty: slides then use the
// fixed height in ScreenHeight, and cover effects finish at once.
void EffectWidget::Awake() {
  if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
    mCanvasScaler = dynamic_cast<engine::RectTransform*>(canvas->transform());
    if (engine::Transform* cover = canvas->transform()->FindDeep("CutScreen")) {
      mCutScreen = cover->gameObject()->GetComponent<engine::CanvasGroup>();
    }
  }
  mCanvasGroup = GetComponent<engine::CanvasGroup>();
  if (!mCanvasGroup) mCanvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  // Zero is the resting place that MoveIn slides back to.
  transform()->SetLocalPosition(engine::Vector3::zero());
  mAnimator = GetComponent<engine::Animator>();
  if (mAnimator) {
    // The event hook exists only beside an animator, which is why the clip methods test mAnimator
    // before they call WaitForClip.
    mUIAnimationEvent = GetComponent<UIAnimationEvent>();
    if (!mUIAnimationEvent) mUIAnimationEvent = gameObject()->AddComponent<UIAnimationEvent>();
  }
  // Comes last, so a panel's own set-up finds the references above already looked up.
  SuperOnAwake();
}

float EffectWidget::ScreenHeight() const {
  return mCanvasScaler ? mCanvasScaler->rect().height : 1920.0f;
}

// StartPos multiplies the screen height: with a height of 1920, 1 gives y = 1920 and -1 gives y =
// -1920. x and z become 0.
void EffectWidget::PlaceToSide(int StartPos) {
  // A panel not laid out yet would take its place from its anchors at its first layout and
  // forget this one; laid out now, it keeps the place set here as its anchored position.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SyncChain();
  transform()->SetLocalPosition(engine::Vector3(0, ScreenHeight() * static_cast<float>(StartPos), 0));
}

void EffectWidget::SetBlocksRaycasts(bool isOpen) {
  if (mCanvasGroup) mCanvasGroup->SetBlocksRaycasts(isOpen);
}

// The panel jumps to its side at once, even with a delay, so it waits out of place and does not
// show at rest first.
void EffectWidget::MoveIn(int side, float duration, engine::Ease ease, PanelCallback callback, float delay) {
  PlaceToSide(side);
  // An earlier slide, fade or pop would keep writing to the panel alongside the new one.
  engine::Tweens::Kill(mCanvasGroup.get());
  engine::TransformTweens::DoLocalMove(transform(), engine::Vector3::zero(), duration)
      .SetEase(ease)
      .SetDelay(delay)
      .SetId(mCanvasGroup.get())
      .OnComplete([this, callback] {
        if (callback) callback(this);
      });
}

void EffectWidget::MoveInForUp(float duration, engine::Ease ease, PanelCallback callback, float delay) {
  MoveIn(1, duration, ease, std::move(callback), delay);
}

void EffectWidget::MoveInForDown(float duration, engine::Ease ease, PanelCallback callback, float delay) {
  MoveIn(-1, duration, ease, std::move(callback), delay);
}

void EffectWidget::FadeIn(float duration, engine::Ease ease, PanelCallback callback, float delay) {
  mCanvasGroup->SetAlpha(0);
  engine::Tweens::Kill(mCanvasGroup.get());
  // Unscaled: a panel fades in while the game is frozen too.
  Alpha(mCanvasGroup.get(), 1, duration)
      .SetEase(ease)
      .SetDelay(delay)
      .SetUnscaledTime(true)
      .SetId(mCanvasGroup.get())
      .SetLink(this)
      .OnComplete([this, callback] {
        if (callback) callback(this);
      });
}

// The duration is ignored: the scale jumps to 1.1, grows to 1.2 in 0.07 s and settles at 1.0 in
// another 0.1 s, 0.17 s after the delay. The second tween starts from the first one's completion
// under the same id, so a kill stops the pop in either half.
void EffectWidget::Popup(float /*duration*/, engine::Ease ease, PanelCallback callback, float delay) {
  transform()->SetLocalScale(engine::Vector3::one() * 1.1f);
  engine::Tweens::Kill(mCanvasGroup.get());
  engine::TransformTweens::DoScale(transform(), 1.2f, 0.07f)
      .SetEase(ease)
      .SetDelay(delay)
      .SetId(mCanvasGroup.get())
      .OnComplete([this, ease, callback] {
        engine::TransformTweens::DoScale(transform(), 1.0f, 0.1f)
            .SetEase(ease)
            .SetId(mCanvasGroup.get())
            .OnComplete([this, callback] {
              if (callback) callback(this);
            });
      });
}

// Sets the cover to the starting alpha before activating it, so it never shows with a leftover
// value. With no cover, done runs before this method returns, so a close still reaches its
// destruction.
void EffectWidget::FadeCover(float from, float to, float duration, engine::Ease ease, float delay, Callback done) {
  engine::Tweens::Kill(gameObject());
  if (!mCutScreen) {
    if (done) done();
    return;
  }
  mCutScreen->SetAlpha(from);
  mCutScreen->gameObject()->SetActive(true);
  Alpha(mCutScreen.get(), to, duration).SetEase(ease).SetDelay(delay).SetId(gameObject()).SetLink(this).OnComplete(
      std::move(done));
}

void EffectWidget::BlankCutScreenIn(float duration, engine::Ease ease, PanelCallback callback, float delay) {
  FadeCover(1, 0, duration, ease, delay, [this, callback] {
    // At alpha 0 the cover is also switched off; FadeCover switches it on again for the next use.
    // The cover is tested again because it may have gone during the fade.
    if (mCutScreen) mCutScreen->gameObject()->SetActive(false);
    if (callback) callback(this);
  });
}

// Hooks an event named after the clip at the given fraction of its length, so 1 means the end. The
// lambda holds the hook component by Ref and checks it before unhooking. Callers must have an
// animator.
float EffectWidget::WaitForClip(const std::string& clipname, float percent, Callback onEvent) {
  engine::Ref<UIAnimationEvent> hooks = mUIAnimationEvent;
  return hooks->AddAnimatorEvent(
      clipname, clipname,
      [hooks, clipname, onEvent] {
        // A one-shot wait: the shared clip is clean again before its next use.
        if (hooks) hooks->RemoveAnimatorEvent(clipname, clipname);
        onEvent();
      },
      percent, UIAnimationEvent::TimeAdd::Percent);
}

float EffectWidget::OpenForAnimation(const std::string& clipname, float percent, PanelCallback callback) {
  if (!mAnimator) return percent;
  float result = percent;
  // The event is added before the trigger starts the clip. Without a callback nothing is hooked
  // and percent itself is returned.
  if (callback) result = WaitForClip(clipname, percent, [this, callback] { callback(this); });
  mAnimator->SetTrigger(clipname);
  return result;
}

void EffectWidget::DirectDestroy() {
  if (gameObject() != nullptr) engine::Object::Destroy(gameObject());
}

void EffectWidget::FadeOutAndDestroy(Callback callback, float duration, engine::Ease ease) {
  // Touches stop as soon as closing begins, so the panel cannot be pressed while it fades out.
  SetBlocksRaycasts(false);
  mCanvasGroup->SetAlpha(1);
  engine::Tweens::Kill(mCanvasGroup.get());
  Alpha(mCanvasGroup.get(), 0, duration).SetEase(ease).SetId(mCanvasGroup.get()).SetLink(this).OnComplete([this, callback] {
    // The callback runs while the panel still exists; destruction follows it.
    if (callback) callback();
    DirectDestroy();
  });
}

void EffectWidget::MoveOutAndDestroy(float height, Callback callback, float duration, engine::Ease ease, float delay) {
  SetBlocksRaycasts(false);
  engine::Tweens::Kill(mCanvasGroup.get());
  // Only y changes on the way out: x is kept from the current position, and height is signed,
  // positive for up and negative for down.
  const engine::Vector3 end(transform()->localPosition().x, height, 0);
  engine::TransformTweens::DoLocalMove(transform(), end, duration)
      .SetEase(ease)
      .SetDelay(delay)
      .SetId(mCanvasGroup.get())
      .OnComplete([this, callback] {
        if (callback) callback();
        DirectDestroy();
      });
}

void EffectWidget::MoveOutToUpAndDestroy(Callback callback, float duration, engine::Ease ease, float delay) {
  MoveOutAndDestroy(ScreenHeight(), std::move(callback), duration, ease, delay);
}

void EffectWidget::MoveOutToDownAndDestroy(Callback callback, float duration, engine::Ease ease, float delay) {
  MoveOutAndDestroy(-ScreenHeight(), std::move(callback), duration, ease, delay);
}

void EffectWidget::BlankCutScreenDestroy(Callback callback, float duration, engine::Ease ease, float delay) {
  SetBlocksRaycasts(false);
  // The cover stays up until a later BlankCutScreenIn fades it away.
  FadeCover(0, 1, duration, ease, delay, [this, callback] {
    if (callback) callback();
    DirectDestroy();
  });
}

float EffectWidget::CloseForAnimation(const std::string& clipname, float percent, Callback callback) {
  if (!mAnimator) return percent;
  const float length = WaitForClip(clipname, percent, [this, callback] {
    if (callback) callback();
    DirectDestroy();
  });
  mAnimator->SetTrigger(clipname);
  return length;
}

}  // namespace game
