#pragma once

#include "game/locks/ItemCube.h"
#include "game/startup/LayoutGroupData.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

/// Builds the cube-path grid from a saved layout: one copy of the cube template per cell as a
/// child, centred on the group with row 0 at the top, each cube linked to its neighbours; the
/// layout's hidden cells stay as inactive cubes. Also writes the grid back as a layout while
/// designers author boards.
class LayoutGroup : public engine::Component {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Builds the grid of the layout named s_LevelKey.
  void LoadLevel();
  /// Builds the grid of a layout: its size, spacing and start cube, with its hidden cells left out.
  void BuildLayout(const LayoutGroupData& layout);
  /// Replaces the children with Columns x Row copies of the cube template.
  void InstantiateItem();
  /// Places the children on the grid and links each to its neighbours.
  void UpdateLayoutGroup();
  /// Saves the current grid as the layout named s_LevelKey (inactive cubes as hidden cells).
  void SaveLayoutGroup();
  /// Removes the layout named s_LevelKey from the settings.
  void DestroLayoutGroup();
  /// Removes every cube.
  void DestroyAll();

  /// The cube template copied for every cell; it must not be a child of the group.
  engine::Ref<ItemCube> ItemCubeModel;
  /// The cubes, in index order.
  std::vector<engine::Ref<ItemCube>> lis_ItemCube;
  /// Index of the start cube.
  int StartCubeIndex = 0;
  /// Key of the layout in use.
  std::string s_LevelKey;
  /// Name prefix of the cube objects.
  std::string ChunkName;
  /// Distance between cube centres: x across, y down.
  engine::Vector2 CellSize{1.0f, 1.0f};
  /// Local scale of every cube.
  engine::Vector3 CubeSize{0.15f, 0.15f, 0.15f};
  /// Cubes per row.
  int Columns = 1;
  /// Number of rows.
  int Row = 1;

 private:
  ItemCube* CubeAt(int index) const;
  void PlaceCube(ItemCube& cube, int index, int rows) const;
  void LinkCube(ItemCube& cube, int index) const;
};

}  // namespace game
