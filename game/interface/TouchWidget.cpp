#include "game/interface/TouchWidget.h"

#include "game/interface/UiPoint.h"
#include "game/platform/Haptics.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/EventSystem.h"

namespace game {

void TouchWidget::DeclareFields(engine::Fields& f) {
  f.Add("b_NeedVibrateEffect", &TouchWidget::b_NeedVibrateEffect)
      .Add("IsBeginPointerForCenter", &TouchWidget::IsBeginPointerForCenter);
}

void TouchWidget::SuperOnAwake() {
  FindCanvas();
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

engine::Canvas* TouchWidget::FindCanvas() {
  if (!TheCanvas) TheCanvas = UiPoint::RootCanvas();
  return TheCanvas.get();
}

engine::Vector2 TouchWidget::LocalSight() { return PositionConvert(rectTransform.get(), StartScreenPoint); }

engine::Vector2 TouchWidget::PositionConvert(engine::RectTransform* rect, engine::Vector2 screenPoint) {
  return UiPoint::ScreenToLocal(FindCanvas(), rect, screenPoint);
}

void TouchWidget::OnPointerDown(engine::PointerEventData& data) {
  // Another element under the finger (a button over the area) keeps the touch for itself.
  if (engine::EventSystem::Current().RaycastAll(data.position).size() != 1) return;
  IsMoustDown = true;
  if (b_NeedVibrateEffect) Haptics::Impact(TapticImpactType::Medium);
  if (IsBeginPointerForCenter) {
    StartScreenPoint = engine::Vector2(static_cast<float>(engine::Screen::width()) * 0.5f,
                                       static_cast<float>(engine::Screen::height()) * 0.5f);
  } else {
    StartScreenPoint = data.position;
  }
  OldScreenPoint = data.position;
  OnTouchDown(StartScreenPoint, LocalSight());
}

// Drags and the lift belong to the touch the widget took. The event system still sends them
// when the widget declined the touch (a button lay over the area) or ResetSights already ended
// it; reporting those would move a sight that was never placed and end a touch that never
// began, which a player meets as a drag or a release they did not make. So without a held
// touch they report nothing.
void TouchWidget::OnDrag(engine::PointerEventData& data) {
  if (!IsMoustDown) return;
  if (IsBeginPointerForCenter) {
    StartScreenPoint += data.position - OldScreenPoint;
    OldScreenPoint = data.position;
  } else {
    StartScreenPoint = data.position;
  }
  OnTouchDrag(LocalSight());
}

void TouchWidget::OnPointerUp(engine::PointerEventData& /*data*/) {
  // Only a held touch ends (see OnDrag).
  if (IsMoustDown) ResetSights();
}

void TouchWidget::ResetSights() {
  IsMoustDown = false;
  OnTouchUp(StartScreenPoint, LocalSight());
}

void TouchWidget::FixedUpdate() {
  if (IsMoustDown) OnUpdatePointer(StartScreenPoint, LocalSight());
}

void TouchWidget::OnTouchDown(engine::Vector2 /*position*/, engine::Vector2 /*uiPos*/) {}

void TouchWidget::OnTouchDrag(engine::Vector2 /*uiPos*/) {}

void TouchWidget::OnTouchUp(engine::Vector2 /*position*/, engine::Vector2 /*uiPos*/) {}

void TouchWidget::OnUpdatePointer(engine::Vector2 /*position*/, engine::Vector2 /*uiPos*/) {}

}  // namespace game
