/*
 * Keeps a cube's path flag, animator bools and incoming line in step. Entering the path sets
 * b_Activate and, when a position is given, starts the line first; a step back or a fault empties
 * the line and clears the flag. Animator and line are both optional, and a missing one is skipped.
 */
#include "game/locks/ItemCube.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace game {

void ItemCube::DeclareFields(engine::Fields& f) {
  f.Add("b_IsStartCube", &ItemCube::b_IsStartCube);
  f.Add("Tr_Start", &ItemCube::Tr_Start);
  f.Add("Tr_LinePos", &ItemCube::Tr_LinePos);
  f.Add("An_Cube", &ItemCube::An_Cube);
  f.Add("line_Line", &ItemCube::line_Line);
  f.Add("ItemCubeIndex", &ItemCube::ItemCubeIndex);
  f.Add("CubeUp", &ItemCube::CubeUp);
  f.Add("CubeDown", &ItemCube::CubeDown);
  f.Add("CubeLeft", &ItemCube::CubeLeft);
  f.Add("CubeRight", &ItemCube::CubeRight);
}

void ItemCube::SetActivate() {
  b_Activate = true;
  SetBool("b_activate", true);
  // SetInactive leaves b_fault alone, so a cube shown at fault loses that mark here.
  SetBool("b_fault", false);
}

void ItemCube::SetActivate(engine::Vector3 position) {
  if (engine::LineRenderer* line = line_Line.get()) GrowLine(*line, position);
  SetActivate();
}

void ItemCube::SetInactive() {
  ClearLine();
  b_Activate = false;
  SetBool("b_activate", false);
}

void ItemCube::SetFault() {
  ClearLine();
  b_Activate = false;
  SetBool("b_fault", true);
  SetBool("b_activate", false);
}

// Leaves b_Activate and the line untouched, so the solved path stays drawn.
void ItemCube::SetPass() { SetBool("b_pass", true); }

void ItemCube::SetBool(const std::string& name, bool value) const {
  if (engine::Animator* animator = An_Cube.get()) animator->SetBool(name, value);
}

void ItemCube::ClearLine() const {
  if (engine::LineRenderer* line = line_Line.get()) line->SetPositionCount(0);
}

void ItemCube::GrowLine(engine::LineRenderer& line, engine::Vector3 position) const {
  const engine::Vector3 from = line.transform()->InverseTransformPoint(position);
  // Both points start at the neighbour's place, giving a line of no length; the tween then moves
  // point 1 to the line's local origin.
  line.SetPositions({from, from});
  // Ends a growth still running from an earlier entry. It has to come before the new tweens, which
  // carry the same id.
  engine::Tweens::Kill(&line);
  const engine::Ref<engine::LineRenderer> ref(&line);
  // A step back or a fault may empty the line while it grows; the end point is only written
  // while the line still has both points.
  engine::Tween::To(
      [ref] { return ref->GetPosition(1); },
      [ref](const engine::Vector3& end) {
        if (ref->positionCount() == 2) ref->SetPosition(1, end);
      },
      engine::Vector3::zero(), kLineGrowTime)
      .SetId(&line)
      .SetLink(&line);
  // The repeat count grows from 0 along with the line, so the texture is not stretched over a
  // changing length.
  line.SetTextureScale({0.0f, 1.0f});
  engine::Tween::To(
      [ref] { return ref->textureScale().x; },
      [ref](float x) { ref->SetTextureScale({x, ref->textureScale().y}); }, kLineTextureRepeats, kLineGrowTime)
      .SetId(&line)
      .SetLink(&line);
}

}  // namespace game
