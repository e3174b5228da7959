/*
 * Turns the cube layout into a graph of cell indices and searches it for a stroke that visits each
 * visible cell once. Check runs the cheap tests first: a visible start, then cells out of reach,
 * then the balance of the two shades. Only a board that passes them goes to the depth-first
 * search, whose cost can grow steeply with the number of cells. A result carries either a path or
 * a problem text, never both.
 */
#include "game/dev/CubePathSolver.h"

#include "game/locks/ItemCube.h"
#include "game/locks/LayoutGroup.h"

#include "engine/core/GameObject.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

namespace game {
namespace {

/// The visible cubes as a graph of indices.
struct Board {
  // Both vectors are indexed by ItemCubeIndex, not by position in the layout's list, so each index
  // must lie between 0 and the list's size less one.
  std::vector<bool> visible;
  std::vector<std::vector<int>> links;
  int columns = 1;
  // Stays -1 when no visible cube is marked as the start; Check must refuse such a board before
  // the start is used as an index.
  int start = -1;
  int count = 0;
};

Board ReadBoard(const LayoutGroup& group) {
  Board board;
  const int cells = static_cast<int>(group.lis_ItemCube.size());
  board.visible.assign(cells, false);
  board.links.resize(cells);
  // At least 1, because Shades divides by it.
  board.columns = std::max(group.Columns, 1);
  for (const engine::Ref<ItemCube>& ref : group.lis_ItemCube) {
    const ItemCube* cube = ref.get();
    if (cube == nullptr || !cube->gameObject()->activeSelf()) continue;
    board.visible[cube->ItemCubeIndex] = true;
    board.count += 1;
    if (cube->b_IsStartCube) board.start = cube->ItemCubeIndex;
  }
  for (const engine::Ref<ItemCube>& ref : group.lis_ItemCube) {
    const ItemCube* cube = ref.get();
    if (cube == nullptr) continue;
    for (const engine::Ref<ItemCube>& next : {cube->CubeUp, cube->CubeDown, cube->CubeLeft, cube->CubeRight}) {
      // Hidden neighbours are left out here, so the searches can follow links without testing
      // visibility again.
      if (next && board.visible[next->ItemCubeIndex]) board.links[cube->ItemCubeIndex].push_back(next->ItemCubeIndex);
    }
  }
  return board;
}

/// The visible cells reachable from `from` over cells not yet taken.
std::vector<bool> Reach(const Board& board, int from, const std::vector<bool>& taken) {
  std::vector<bool> reached(board.visible.size(), false);
  std::vector<int> open{from};
  reached[from] = true;
  while (!open.empty()) {
    const int cell = open.back();
    open.pop_back();
    for (const int next : board.links[cell]) {
      if (reached[next] || taken[next]) continue;
      reached[next] = true;
      open.push_back(next);
    }
  }
  return reached;
}

/// Neighbouring cells alternate like a chessboard, so a stroke takes the two shades in turn: the
/// start's shade may outnumber the other by one, the other may never outnumber it. The counts of
/// the start's shade and of the other.
std::pair<int, int> Shades(const Board& board) {
  // With 3 columns, cell 4 lies in column 1 of row 1, sum 2, and so shares the shade of cell 0. A
  // full 3 by 3 board started at cell 0 counts 5 and 4, which can work; started at cell 1 it
  // counts 4 and 5, which can't.
  const auto shade = [&](int cell) { return (cell % board.columns + cell / board.columns) % 2; };
  int same = 0;
  for (int cell = 0; cell < static_cast<int>(board.visible.size()); ++cell) {
    if (board.visible[cell] && shade(cell) == shade(board.start)) same += 1;
  }
  return {same, board.count - same};
}

/// Extends path depth first; a branch that cuts the cells left in two is given up at once.
bool Extend(const Board& board, std::vector<int>& path, std::vector<bool>& taken) {
  if (static_cast<int>(path.size()) == board.count) return true;
  const int last = path.back();
  const std::vector<bool> reached = Reach(board, last, taken);
  // Reach counts its starting cell too, hence the minus one. With 9 cubes and 4 on the path, 5
  // must still be reachable, or this branch can't be completed.
  const auto left = static_cast<int>(std::count(reached.begin(), reached.end(), true)) - 1;
  if (left != board.count - static_cast<int>(path.size())) return false;
  for (const int next : board.links[last]) {
    if (taken[next]) continue;
    taken[next] = true;
    path.push_back(next);
    if (Extend(board, path, taken)) return true;
    // path and taken are undone together, so the next neighbour is tried from the same state; on
    // success both are left filled and path holds the whole stroke.
    path.pop_back();
    taken[next] = false;
  }
  return false;
}

}  // namespace

CubePathCheck CubePathSolver::Check(const LayoutGroup& group) {
  CubePathCheck check;
  const Board board = ReadBoard(group);
  if (board.start < 0) {
    check.problem = fmt::format("{}: the start cube is hidden", kNoPath);
    return check;
  }
  std::vector<bool> taken(board.visible.size(), false);
  const std::vector<bool> reached = Reach(board, board.start, taken);
  for (int cell = 0; cell < static_cast<int>(board.visible.size()); ++cell) {
    if (board.visible[cell] && !reached[cell]) check.unreachable.push_back(cell);
  }
  if (!check.unreachable.empty()) {
    check.problem = fmt::format("{}: cells {} cannot be reached", kNoPath, fmt::join(check.unreachable, ", "));
    return check;
  }
  // Extend expects the start to be on the path and marked as taken already. A board of one cube is
  // thereby solved at once.
  std::vector<int> path{board.start};
  taken[board.start] = true;
  const auto [same, other] = Shades(board);
  if (same != other && same != other + 1) {
    check.problem = fmt::format("{}: a stroke takes light and dark cells in turn, and there are {} like the start "
                                "and {} of the other shade",
                                kNoPath, same, other);
    return check;
  }
  if (!Extend(board, path, taken)) {
    check.problem = kNoPath;
    return check;
  }
  check.path = std::move(path);
  return check;
}

}  // namespace game
