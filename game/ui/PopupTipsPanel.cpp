/*
 * Shows a short text tip, reusing the current one if there is one. A request finds or creates the
 * tip, sets its text and schedules Open, which plays the animation. The "DestroyTips" callback,
 * registered with UIAnimationEvent in Start, ends the tip and clears the shared reference.
 */
#include "game/ui/PopupTipsPanel.h"

#include "game/ui/PoolManager.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr const char* kOpen = "OpenTips";

engine::Ref<PopupTipsPanel>& mPopupTipsPanel() {
  static engine::PerRun<engine::Ref<PopupTipsPanel>> tip;
  return tip.get();
}

}  // namespace

void PopupTipsPanel::PopupTips(const std::string& text) {
  PopupTipsPanel* tip = Current();
  if (tip == nullptr) tip = CreateTip();
  if (tip != nullptr) tip->Show(text);
}

PopupTipsPanel* PopupTipsPanel::Current() { return mPopupTipsPanel().get(); }

PopupTipsPanel* PopupTipsPanel::CreateTip() {
  engine::GameObject* parent = engine::GameObject::Find(ParentPath);
  if (parent == nullptr) {
    engine::Log::Warning("no '{}' to show a tip under", ParentPath);
    return nullptr;
  }
  engine::GameObject* object = PoolManager::Instance()->CreatePool(TemplatePath, parent->transform());
  if (object == nullptr) return nullptr;
  PopupTipsPanel* tip = object->GetComponent<PopupTipsPanel>();
  if (tip == nullptr) tip = object->AddComponent<PopupTipsPanel>();
  // Registered before Show runs, so the next request reuses this tip instead of creating a second
  // one.
  mPopupTipsPanel() = tip;
  return tip;
}

void PopupTipsPanel::Awake() { mAnimator = GetComponent<engine::Animator>(); }

void PopupTipsPanel::Start() {
  UIAnimationEvent* hooks = GetComponent<UIAnimationEvent>();
  if (hooks == nullptr) hooks = gameObject()->AddComponent<UIAnimationEvent>();
  hooks->SetCallBackEvent("DestroyTips", [this] { DestroyTips(); });
}

void PopupTipsPanel::OnDestroy() {
  // After DestroyTips a newer tip may already be registered, and the old one's destruction must
  // not clear that reference.
  if (mPopupTipsPanel().get() == this) mPopupTipsPanel() = nullptr;
}

void PopupTipsPanel::Show(const std::string& text) {
  if (mAnimator) mAnimator->Play("NoState");
  // Dropping the pending call restarts the delay: requests at 0 s and 0.3 s open the tip once, at
  // 0.8 s, with the later text.
  CancelInvoke(kOpen);
  Invoke(kOpen, [this] { Open(); }, OpenDelay);
  if (engine::Transform* label = transform()->Find("Text")) {
    if (auto* widget = label->gameObject()->GetComponent<engine::Text>()) widget->SetText(text);
  }
}

void PopupTipsPanel::Open() {
  if (mAnimator) mAnimator->Play("popuptips");
}

void PopupTipsPanel::DestroyTips() {
  // Forgotten at once, so a request later in this frame makes a fresh tip.
  if (mPopupTipsPanel().get() == this) mPopupTipsPanel() = nullptr;
  // The object came from PoolManager but is destroyed, not parked, so the next tip does not
  // inherit its state.
  engine::Object::Destroy(gameObject());
}

}  // namespace game
