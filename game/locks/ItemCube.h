#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Animator;
class Fields;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

/// One cube of the cube-path puzzle: it carries the collider the pointer hits, knows its four
/// neighbours on the grid, and shows through its animator whether it is on the path, at fault
/// or passed. A cube entered from a neighbour draws a line from that neighbour into itself.
class ItemCube : public engine::Component {
 public:
  /// Seconds the line takes to grow into the cube.
  static constexpr float kLineGrowTime = 0.3f;
  /// Texture repeats along a fully grown line.
  static constexpr float kLineTextureRepeats = 3.0f;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Puts the cube on the path.
  void SetActivate();
  /// Puts the cube on the path and grows a line into it from position (world space).
  void SetActivate(engine::Vector3 position);
  /// Takes the cube off the path (a step back).
  void SetInactive();
  /// Takes the cube off the path and shows it as part of a failed path.
  void SetFault();
  /// Shows the cube as part of the solving path.
  void SetPass();

  /// This is the start cube.
  bool b_IsStartCube = false;
  /// Start marker, shown only on the start cube.
  engine::Ref<engine::Transform> Tr_Start;
  /// Where a line leaving this cube starts.
  engine::Ref<engine::Transform> Tr_LinePos;
  /// Bools "b_activate", "b_fault" and "b_pass"; the cube's own animator when not set.
  engine::Ref<engine::Animator> An_Cube;
  /// The line drawn into this cube from the previous one.
  engine::Ref<engine::LineRenderer> line_Line;
  /// Index in the grid, row-major from 0.
  int ItemCubeIndex = 0;
  /// Neighbours on the grid, or none at the border.
  engine::Ref<ItemCube> CubeUp;
  engine::Ref<ItemCube> CubeDown;
  engine::Ref<ItemCube> CubeLeft;
  engine::Ref<ItemCube> CubeRight;
  /// The cube is on the current path.
  bool b_Activate = false;

 private:
  void SetBool(const std::string& name, bool value) const;
  void ClearLine() const;
  void GrowLine(engine::LineRenderer& line, engine::Vector3 position) const;
};

}  // namespace game
