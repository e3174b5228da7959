#pragma once

#include "game/locks/ItemCube.h"
#include "game/locks/LayoutGroup.h"
#include "game/startup/MapTemplate.h"

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

/// The cube-path puzzle's touch logic: a drag that starts on the start cube draws a path
/// through neighbouring cubes, dragging back onto the previous cube takes the last step back,
/// and lifting the finger judges the path: one through every visible cube flashes as passed
/// and solves the puzzle, any other shows its cubes at fault and clears for a new try.
class TouchCube : public engine::Component {
 public:
  /// How far the pointer ray reaches.
  static constexpr float kRayLength = 8192.0f;
  /// Seconds between two cubes of the pass and fault sequences.
  static constexpr float kSequenceStep = 0.01f;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Follows the primary pointer while touches are taken.
  void Update() override;

  /// Picks one of the saved layouts at random, builds it and counts its visible cubes.
  void InitRotation(const std::shared_ptr<const MapTemplate>& temp);
  /// Takes the start cube and the number of visible cubes from the grid as it is built now.
  void CountItemCubes();

  /// When true the puzzle ignores input.
  bool b_RelieveTouch = true;
  /// Raised when a complete path has been shown as passed.
  engine::ED_Void ED_OnActivateAll;
  /// The grid builder.
  engine::Ref<LayoutGroup> sLayoutGroup;
  /// Number of visible cubes: the path length that solves the puzzle.
  int i_AllActivateItemCube = 0;
  /// A path is being drawn.
  bool b_IsTouch = false;
  /// The start cube.
  engine::Ref<ItemCube> ItemCubeStart;
  /// The current path, start cube first.
  std::vector<engine::Ref<ItemCube>> lis_ActivateItemCube;

 private:
  ItemCube* CubeUnderPointer() const;
  void TryBegin();
  bool FollowPointer();
  void StepOnto(ItemCube& cube, ItemCube& last);
  void Release();
  /// Shows the judged path cube by cube from its end, then opens the lock or clears for a retry.
  engine::Routine JudgeSequence(bool solved);
};

}  // namespace game
