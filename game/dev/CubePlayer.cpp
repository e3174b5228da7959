/*
 * Plays one stroke over many calls of Play: Press plans the path and puts the finger down, Slide
 * moves it a fraction of a gap per call, and Lift ends the stroke and clears its state. While
 * pressed_ is set, the puzzle is checked before each move, so a stroke stops as soon as the puzzle
 * no longer takes input.
 */
#include "game/dev/CubePlayer.h"

#include "game/dev/CubePathSolver.h"
#include "game/dev/PlayerHands.h"
#include "game/locks/ItemCube.h"
#include "game/locks/LayoutGroup.h"
#include "game/locks/LockCube.h"
#include "game/locks/TouchCube.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <optional>

namespace game {

namespace {

bool TakesInput(const TouchCube& puzzle) {
  return puzzle.isActiveAndEnabled() && !puzzle.b_RelieveTouch && puzzle.ItemCubeStart;
}

std::optional<engine::Vector2> ScreenOf(const engine::Ref<ItemCube>& cube) {
  if (!cube) return std::nullopt;
  return PlayerHands::WorldPoint(cube->transform()->position());
}

}  // namespace

std::vector<ItemCube*> CubePlayer::SolvingPath(const TouchCube& puzzle) {
  const LayoutGroup* group = puzzle.sLayoutGroup.get();
  if (group == nullptr) return {};
  std::vector<ItemCube*> path;
  for (const int index : CubePathSolver::Check(*group).path) {
    for (const engine::Ref<ItemCube>& cube : group->lis_ItemCube) {
      // The outer loop runs in path order, which keeps the cubes in the order of the stroke.
      if (cube && cube->ItemCubeIndex == index) path.push_back(cube.get());
    }
  }
  return path;
}

TouchCube* CubePlayer::FindActive() {
  for (LockCube* lock : FindLoadedComponents<LockCube>()) {
    TouchCube* puzzle = lock->sTouchCube.get();
    if (!lock->b_Unlocked && puzzle != nullptr && TakesInput(*puzzle)) return puzzle;
  }
  return nullptr;
}

bool CubePlayer::Play(PlayerHands& hands) {
  if (pressed_) {
    const TouchCube* puzzle = puzzle_.get();
    // The end of the path is noticed one call after the finger reached the last cube, so that
    // final move isn't merged with the lift.
    if (puzzle == nullptr || !TakesInput(*puzzle) || next_ == path_.size()) {
      Lift(hands);
    } else {
      Slide(hands);
    }
    return true;
  }
  TouchCube* puzzle = FindActive();
  if (puzzle == nullptr) return false;
  Press(hands, *puzzle);
  return true;
}

void CubePlayer::Press(PlayerHands& hands, TouchCube& puzzle) {
  const ItemCube& first = *puzzle.ItemCubeStart;
  const std::optional<engine::Vector2> start =
      PlayerHands::PressPoint(first.transform()->position(), first.gameObject(), still_);
  if (!start) return;
  // Searched only once there is a point to press, which spares the search on the frames spent
  // waiting.
  const std::vector<ItemCube*> path = SolvingPath(puzzle);
  if (path.empty()) return;
  path_.assign(path.begin(), path.end());
  hands.Down(*start);
  pressed_ = true;
  puzzle_ = engine::Ref<TouchCube>(&puzzle);
  // The finger is already on cube 0, so the first slide goes to cube 1.
  next_ = 1;
  moves_ = 0;
}

void CubePlayer::Slide(PlayerHands& hands) {
  const std::optional<engine::Vector2> from = ScreenOf(path_[next_ - 1]);
  const std::optional<engine::Vector2> to = ScreenOf(path_[next_]);
  if (!from || !to) {
    Lift(hands);
    return;
  }
  ++moves_;
  // Three moves land at 1/3, 2/3 and exactly on the next centre. Both ends are read anew on each
  // call, so the finger follows cubes that shift.
  hands.Move(engine::Vector2::Lerp(*from, *to, static_cast<float>(moves_) / kMovesPerCube));
  if (moves_ == kMovesPerCube) {
    ++next_;
    moves_ = 0;
  }
}

void CubePlayer::Lift(PlayerHands& hands) {
  hands.Up();
  pressed_ = false;
  puzzle_ = {};
  path_.clear();
  // Makes the next press wait for a still start cube again.
  still_.Reset();
}

}  // namespace game
