/*
 * Turns buttons and world positions into screen points and feeds pointer gestures to the scripted
 * input. Buttons are probed through the event system, while things in the world go through the
 * main camera and a physics ray. The tap methods find their point and act on it at once; for a
 * drag, the caller gets a point first and then drives Down, Move and Up itself. Rests drawn from
 * the pace meet in restUntil_, and since no gesture checks Busy, waiting is up to the caller.
 */
#include "game/dev/PlayerHands.h"

#include "game/dev/StillPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

namespace {

/// Points tried across a button, centre first: a label or a badge may cover part of it.
constexpr float kSamples[][2] = {{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f},
                                 {0.5f, 0.7f}, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f},
                                 {0.8f, 0.2f}};

// The first valid hit alone decides. It is resolved to the object that handles its click, so a
// label inside a button counts as that button, while a different handler on top means false even
// if target lies beneath.
bool TopmostIs(engine::Vector2 point, engine::GameObject* target) {
  for (const engine::RaycastResult& hit : engine::EventSystem::Current().RaycastAll(point)) {
    if (!hit.isValid()) continue;
    return engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject.get()) == target;
  }
  return false;
}

}  // namespace

bool PlayerHands::Busy() const { return input_.Pending() || engine::Time::state().unscaledTime < restUntil_; }

void PlayerHands::Rest(float seconds) {
  // Rests overlap instead of adding up, and a shorter one never cuts a longer one: at time 10 with
  // a rest until 12, Rest(1) leaves 12.
  if (seconds > 0) restUntil_ = std::max(restUntil_, engine::Time::state().unscaledTime + seconds);
}

std::optional<engine::Vector2> PlayerHands::ButtonPoint(const engine::Button* button) {
  if (button == nullptr || !button->isActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
  engine::GameObject* object = button->gameObject();
  auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
  engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
  if (rect == nullptr || canvas == nullptr) return std::nullopt;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  for (const auto& sample : kSamples) {
    // Interpolates along the bottom and top edges, then between them, so the sample follows a
    // rotated or scaled button. The sample 0.2, 0.8 lies a fifth of the way across and four fifths
    // of the way up.
    const engine::Vector3 bottom = corners[0] + (corners[3] - corners[0]) * sample[0];
    const engine::Vector3 top = corners[1] + (corners[2] - corners[1]) * sample[0];
    const engine::Vector2 point = canvas->WorldToScreenPoint(bottom + (top - bottom) * sample[1]);
    if (TopmostIs(point, object)) return point;
  }
  return std::nullopt;
}

std::optional<engine::Vector2> PlayerHands::WorldPoint(const engine::Vector3& position) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(position);
  // A depth of zero or less is not in front of the camera, so its x and y give no usable point.
  if (screen.z <= 0) return std::nullopt;
  return engine::Vector2{screen.x, screen.y};
}

bool PlayerHands::HitsCollider(engine::Vector2 point, const engine::GameObject* target) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr || target == nullptr) return false;
  engine::RaycastHit hit;
  return engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0)), hit) &&
         hit.gameObject == target;
}

bool PlayerHands::LandsOn(engine::Vector2 point, const engine::GameObject* target) {
  const bool onScreen = point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(engine::Screen::width()) &&
                        point.y < static_cast<float>(engine::Screen::height());
  return onScreen && engine::EventSystem::Current().RaycastAll(point).empty() && HitsCollider(point, target);
}

std::optional<engine::Vector2> PlayerHands::PressPoint(const engine::Vector3& position,
                                                       const engine::GameObject* target, StillPoint& still) {
  const std::optional<engine::Vector2> point = WorldPoint(position);
  // The order matters: the still count is fed before the collider test, so it keeps running while
  // something covers the target. A position without a screen point is not fed at all.
  if (!point || !still.Still(*point) || !HitsCollider(*point, target)) return std::nullopt;
  return point;
}

bool PlayerHands::TapButton(const engine::Button* button) {
  const std::optional<engine::Vector2> point = ButtonPoint(button);
  if (point) {
    input_.Tap(point->x, point->y);
    Rest(pace_.TapSeconds());
  }
  return point.has_value();
}

bool PlayerHands::TapWorld(const engine::Vector3& position, const engine::GameObject* target) {
  const std::optional<engine::Vector2> point = WorldPoint(position);
  if (!point || !LandsOn(*point, target)) return false;
  input_.Tap(point->x, point->y);
  return true;
}

void PlayerHands::Down(engine::Vector2 point) { input_.PointerDown(point.x, point.y); }

void PlayerHands::Move(engine::Vector2 point) {
  input_.PointerMove(point.x, point.y);
  Rest(pace_.StepSeconds());
}

void PlayerHands::Up() {
  input_.PointerUp();
  Rest(pace_.LiftSeconds());
}

void PlayerHands::Swipe(engine::Vector2 from, engine::Vector2 to, int frames) {
  input_.Drag({from, to}, frames);
  Rest(pace_.LiftSeconds());
}

}  // namespace game
