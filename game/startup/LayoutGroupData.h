#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Fields;
}

namespace game {

/// One saved board of the cube-path lock.
struct LayoutGroupData {
  /// Name of the layout.
  std::string Key;
  /// Number of columns of the board.
  int Columns = 0;
  /// Number of rows of the board.
  int Row = 0;
  /// Index of the start cube.
  int StartIndex = 0;
  /// Size of one cube.
  engine::Vector3 CubeSize;
  /// Spacing of the cells.
  engine::Vector2 CellSize;
  /// Indexes of the cells left out.
  std::vector<int> lis_HideIndex;

  /// The serialised fields, in declaration order.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
