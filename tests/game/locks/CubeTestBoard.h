#pragma once

#include "game/locks/CubeLockTypes.h"
#include "game/locks/ItemCube.h"
#include "game/locks/LayoutGroup.h"
#include "game/locks/LockCube.h"
#include "game/locks/TouchCube.h"
#include "game/startup/GameSetting.h"
#include "tests/game/locks/LockTestScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LineRenderer.h"
#include "engine/testing/Harness.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

/// A cube animator: the three bools, and an activation state carrying the cube's sound hook.
inline std::shared_ptr<engine::AnimatorController> CubeController() {
  using engine::AnimatorConditionMode;
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char* name : {"b_activate", "b_fault", "b_pass"}) {
    controller->parameters().push_back({name, engine::AnimatorParameterType::Bool});
  }
  engine::AnimatorLayer layer;
  layer.name = "Base Layer";
  engine::AnimatorState idle, activate;
  idle.name = "Idle";
  activate.name = "Activate";
  activate.behaviours = {"ItemCubeDoActivateSound"};
  layer.states = {idle, activate};
  engine::AnimatorTransition in, out;
  in.from = 0;
  in.to = 1;
  in.conditions = {{0, AnimatorConditionMode::If, 0}};
  out.from = 1;
  out.to = 0;
  out.conditions = {{0, AnimatorConditionMode::IfNot, 0}};
  layer.transitions = {in, out};
  controller->layers().push_back(layer);
  return controller;
}

/// Plays a built cube-path puzzle with the finger, through the main camera.
class CubePlayer {
 public:
  explicit CubePlayer(engine::testing::Harness& harness) : harness_(harness) {}

  ItemCube& Cube(int index) const { return *group->lis_ItemCube.at(index); }

  /// The screen point over a cube's centre.
  engine::Vector2 ScreenOf(int index) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(Cube(index).transform()->position());
    return {p.x, p.y};
  }

  /// Presses on the first cube and moves one frame onto each next one; the finger stays down.
  void Draw(const std::vector<int>& cubes) {
    if (cubes.empty()) return;
    const engine::Vector2 first = ScreenOf(cubes.front());
    harness_.PointerDown(first.x, first.y);
    harness_.Step();
    for (std::size_t i = 1; i < cubes.size(); ++i) MoveTo(cubes[i]);
  }

  /// Moves the held pointer over a cube for one frame.
  void MoveTo(int index) {
    const engine::Vector2 p = ScreenOf(index);
    harness_.PointerMove(p.x, p.y);
    harness_.Step();
  }

  /// Lifts the finger (one frame).
  void Lift() {
    harness_.PointerUp();
    harness_.Step();
  }

  /// The cube indices of the current path.
  std::vector<int> Path() const {
    std::vector<int> path;
    for (const auto& cube : puzzle->lis_ActivateItemCube) path.push_back(cube->ItemCubeIndex);
    return path;
  }

  /// A path from the start cube through every visible cube along the built neighbour links,
  /// found depth first; empty when there is none.
  std::vector<int> SolvingPath() const {
    std::vector<const ItemCube*> path;
    if (const ItemCube* start = puzzle->ItemCubeStart.get()) path.push_back(start);
    if (path.empty() || !Complete(path)) return {};
    std::vector<int> indices;
    for (const ItemCube* cube : path) indices.push_back(cube->ItemCubeIndex);
    return indices;
  }

  /// A cube animator's bool.
  bool Flag(int index, const std::string& name) const { return Cube(index).An_Cube->GetBool(name); }

  LayoutGroup* group = nullptr;
  TouchCube* puzzle = nullptr;

 private:
  bool Complete(std::vector<const ItemCube*>& path) const {
    if (static_cast<int>(path.size()) == puzzle->i_AllActivateItemCube) return true;
    const ItemCube* last = path.back();
    for (const engine::Ref<ItemCube>& next : {last->CubeUp, last->CubeDown, last->CubeLeft, last->CubeRight}) {
      const ItemCube* cube = next.get();
      if (cube == nullptr || !cube->gameObject()->activeSelf()) continue;
      if (std::find(path.begin(), path.end(), cube) != path.end()) continue;
      path.push_back(cube);
      if (Complete(path)) return true;
      path.pop_back();
    }
    return false;
  }

  engine::testing::Harness& harness_;
};

/// A cube-path lock on the scene's map, built from one layout that replaces the settings'
/// list: an inactive cube template (unit box collider, animator, start marker, line point and
/// a local-space line) and the board, scaled up, on the camera's axis.
class CubeBoard : public CubePlayer {
 public:
  /// The board's scale: cells of the shipped layouts become comfortably large on screen.
  static constexpr float kBoardScale = 3.0f;

  CubeBoard(LockTestScene& scene, std::optional<LayoutGroupData> layout) : CubePlayer(scene.harness) {
    RegisterCubeLockTypes();
    GameSetting& settings = GameSetting::Get();
    settings.lis_LayoutGroupData.clear();
    if (layout) settings.lis_LayoutGroupData.push_back(*layout);

    group = MakeGroup();
    puzzle = engine::GameObject::Create("Puzzle")->AddComponent<TouchCube>();
    puzzle->sLayoutGroup = group;
    lock = engine::GameObject::Create("CubeLock")->AddComponent<LockCube>();
    lock->sTouchCube = puzzle;
    lock->sMapControl = scene.map;
    lock->temp_Map = LockTestScene::Row(5.0f);
    scene.harness.Step();
    lock->TouchUnLock(false);
  }
  CubeBoard(const CubeBoard&) = delete;
  CubeBoard& operator=(const CubeBoard&) = delete;

  /// A layout of the given size, start cell and hidden cells, sized like the shipped ones.
  static LayoutGroupData Layout(int columns, int rows, int start, std::vector<int> hidden = {}) {
    return LayoutGroupData{"Test", columns, rows, start, {0.24f, 0.24f, 0.24f}, {0.3f, 0.3f}, std::move(hidden)};
  }

  LockCube* lock = nullptr;
  ItemCube* model = nullptr;

 private:
  LayoutGroup* MakeGroup() {
    engine::GameObject* root = engine::GameObject::Create("CubeModel");
    root->SetActive(false);
    root->AddComponent<engine::BoxCollider>();
    model = root->AddComponent<ItemCube>();
    root->AddComponent<engine::Animator>()->SetController(CubeController());
    model->Tr_Start = engine::GameObject::Create("Start", root->transform())->transform();
    engine::GameObject* linePos = engine::GameObject::Create("LinePos", root->transform());
    linePos->transform()->SetLocalPosition({0.0f, 0.0f, -0.5f});
    model->Tr_LinePos = linePos->transform();
    auto* line = engine::GameObject::Create("Line", root->transform())->AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositionCount(0);
    model->line_Line = line;

    engine::GameObject* board = engine::GameObject::Create("Board");
    board->transform()->SetPosition({0, 0, 10});
    board->transform()->SetLocalScale({kBoardScale, kBoardScale, kBoardScale});
    auto* layoutGroup = board->AddComponent<LayoutGroup>();
    layoutGroup->ItemCubeModel = model;
    layoutGroup->ChunkName = "Cube_";
    return layoutGroup;
  }
};

}  // namespace game::testing
