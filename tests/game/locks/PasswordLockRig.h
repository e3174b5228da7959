#pragma once

#include "game/locks/LockPassword.h"
#include "game/locks/TouchPassRotate.h"
#include "tests/game/locks/LockTestScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SphereCollider.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// A combination lock on the scene's map with wheels side by side on the camera's axis, one
/// world unit apart, each its own turning part with a round collider and a lamp of its own.
/// The lock is made before its wheels, as in the level maps, so it starts first. Without the
/// lock the wheels stay at angle 0 with their index set.
struct PasswordLockRig {
  PasswordLockRig(LockTestScene& scene, int wheels, bool withLock = true) : scene(scene) {
    if (withLock) {
      lock = engine::GameObject::Create("PasswordLock")->AddComponent<LockPassword>();
      lock->sMapControl = scene.map;
      lock->temp_Map = LockTestScene::Row(10.0f);
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters().push_back({"b_Open", engine::AnimatorParameterType::Bool});
    for (int i = 0; i < wheels; ++i) {
      engine::GameObject* wheel = engine::GameObject::Create("Wheel" + std::to_string(i));
      wheel->transform()->SetPosition({WheelX(i, wheels), 0, 10});
      wheel->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
      auto* widget = wheel->AddComponent<TouchPassRotate>();
      widget->t_TouchButton = wheel->transform();
      widget->i_Index = i;
      widget->g_TipsTager = engine::GameObject::Create("Tips" + std::to_string(i));
      auto* lamp = engine::GameObject::Create("Lamp" + std::to_string(i))->AddComponent<engine::Animator>();
      lamp->SetController(controller);
      PasswordData data;
      data.an_ShowLigth = lamp;
      data.sTouchPassRotate = widget;
      if (lock) lock->lis_PasswordData.push_back(data);
      this->wheels.push_back(widget);
      lamps.push_back(lamp);
    }
    scene.harness.Step();
  }

  /// World x of wheel i of count.
  static float WheelX(int i, int count) { return static_cast<float>(i) - 0.5f * static_cast<float>(count - 1); }
  /// Screen x of wheel i.
  float ScreenX(int i) const {
    return LockTestScene::kCentreX + WheelX(i, static_cast<int>(wheels.size())) * LockTestScene::kPixelsPerUnit;
  }

  /// Turns wheel i to a digit without input, as its start does.
  void SetDigit(int i, int digit) { wheels[i]->InitStartPassword(digit - wheels[i]->i_PassWord); }
  /// A digit other than wheel i's correct one.
  int WrongDigit(int i) const { return (wheels[i]->i_UnPassWord + 5) % 10; }

  /// Presses wheel i at its centre and steps the touch-down frame.
  void Press(int i) {
    pressed = i;
    pointerY = LockTestScene::kCentreY;
    scene.harness.PointerDown(ScreenX(i), LockTestScene::kCentreY);
    scene.harness.Step();
  }
  /// Moves the pressed pointer by dy pixels (up is positive) and steps one frame.
  void MoveBy(float dy) {
    pointerY += dy;
    scene.harness.PointerMove(pointerX(), pointerY);
    scene.harness.Step();
  }
  /// Lifts the pointer and steps the release frame.
  void Release() {
    scene.harness.PointerUp();
    scene.harness.Step();
  }
  /// Drags wheel i by whole digits (up is positive), one digit per frame, holds still for a
  /// frame so that the release does not flick, and lets go.
  void TurnByDigits(int i, int digits) {
    Press(i);
    for (int k = 0; k < std::abs(digits); ++k) MoveBy(digits > 0 ? 36.0f : -36.0f);
    MoveBy(0.0f);
    Release();
  }

  LockTestScene& scene;
  LockPassword* lock = nullptr;
  std::vector<TouchPassRotate*> wheels;
  std::vector<engine::Animator*> lamps;
  int pressed = 0;
  float pointerY = LockTestScene::kCentreY;

 private:
  float pointerX() const { return ScreenX(pressed); }
};

}  // namespace game::testing
