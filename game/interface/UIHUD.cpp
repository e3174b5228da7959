/*
 * Glides a panel element toward the canvas position of a scene target. FixedUpdate hands Tager to
 * HUDFollow, which collects the inputs of the step, skips it when they match those of a step that
 * moved nothing, and otherwise projects the target through the main camera into ObjPos and goes
 * part of the way there. PlaceAtTager shares the projection but jumps straight to ObjPos.
 */
#include "game/interface/UIHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"

namespace game {
namespace {

// How fast the element closes in on its target: the share of the distance covered per second.
constexpr float kFollowRate = 20.0f;

}  // namespace

void UIHUD::DeclareFields(engine::Fields& f) { f.Add("Tager", &UIHUD::Tager); }

void UIHUD::SuperOnAwake() {
  Rect_HUDUI = dynamic_cast<engine::RectTransform*>(transform());
  if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
    sCanvas = dynamic_cast<engine::RectTransform*>(canvas->transform());
  }
}

void UIHUD::FixedUpdate() {
  if (!Tager || !Rect_HUDUI) return;
  HUDFollow(Tager.get());
}

void UIHUD::HUDFollow(engine::Transform* target) {
  engine::RectTransform* self = Rect_HUDUI.get();
  if (target == nullptr || self == nullptr) return;
  if (!target->gameObject()->activeInHierarchy()) {
    HideChildren();
    return;
  }
  // A 0.02 s step covers 0.4 of the remaining distance; the clamp keeps steps longer than 0.05 s
  // from overshooting.
  const float t = engine::Mathf::Clamp01(kFollowRate * engine::Time::deltaTime());
  const FollowInputs inputs = ReadFollowInputs(*target, t);
  const engine::Vector2 from = self->anchoredPosition();
  if (settled_ && inputs == followed_ && from == settledAt_) return;
  // Without a main camera or canvas the element stays put and the remembered step is left as it
  // was.
  if (!Project(*target)) return;
  const engine::Vector2 to = engine::Vector2::Lerp(from, ObjPos, t);
  self->SetAnchoredPosition(to);
  followed_ = inputs;
  settledAt_ = to;
  // While the element still glides, the next step must run even with equal inputs, so only an
  // unchanged position counts as settled.
  settled_ = to == from;
}

UIHUD::FollowInputs UIHUD::ReadFollowInputs(const engine::Transform& target, float step) const {
  FollowInputs inputs;
  inputs.target = &target;
  target.localToWorldMatrix();
  inputs.targetVersion = target.worldVersion();
  if (const engine::Camera* camera = engine::Camera::main()) {
    const engine::Transform& placement = *camera->transform();
    placement.localToWorldMatrix();
    inputs.camera = camera;
    inputs.cameraVersion = placement.worldVersion();
    inputs.projection = camera->projectionInputs();
    inputs.cameraRect = camera->rect();
  }
  inputs.screenWidth = engine::Screen::width();
  inputs.screenHeight = engine::Screen::height();
  if (sCanvas) inputs.canvas = sCanvas->rect();
  inputs.step = step;
  return inputs;
}

void UIHUD::PlaceAtTager() {
  if (!Tager || !Rect_HUDUI || !Tager->gameObject()->activeInHierarchy()) return;
  if (Project(*Tager)) Rect_HUDUI->SetAnchoredPosition(ObjPos);
}

bool UIHUD::Project(const engine::Transform& target) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr || !sCanvas) return false;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(target.position());
  const engine::Rect canvas = sCanvas->rect();
  // Viewport coordinates run from 0 to 1, so (0.5, 0.25) on an 800 by 600 canvas gives (400, 150).
  ObjPos = engine::Vector2(viewport.x * canvas.width, viewport.y * canvas.height);
  return true;
}

void UIHUD::HideChildren() {
  engine::Transform* self = transform();
  for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(false);
}

}  // namespace game
