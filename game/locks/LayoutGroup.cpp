/*
 * Turns a saved layout into a grid of cubes and back. LoadLevel looks the layout up; BuildLayout
 * copies its numbers into the fields, has InstantiateItem replace the children and then switches
 * off the hidden cells. Cubes are found by child index, so child order and ItemCubeIndex must
 * agree, row by row from 0. SaveLayoutGroup writes the same fields back, with the inactive cubes
 * as hidden cells.
 */
#include "game/locks/LayoutGroup.h"

#include "game/startup/GameSetting.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string>

namespace game {

void LayoutGroup::DeclareFields(engine::Fields& f) {
  f.Add("ItemCubeModel", &LayoutGroup::ItemCubeModel);
  f.Add("StartCubeIndex", &LayoutGroup::StartCubeIndex);
  f.Add("s_LevelKey", &LayoutGroup::s_LevelKey);
  f.Add("ChunkName", &LayoutGroup::ChunkName);
  f.Add("CellSize", &LayoutGroup::CellSize);
  f.Add("CubeSize", &LayoutGroup::CubeSize);
  f.Add("Columns", &LayoutGroup::Columns);
  f.Add("Row", &LayoutGroup::Row);
}

void LayoutGroup::LoadLevel() {
  const LayoutGroupData* layout = GameSetting::Get().GetLayoutGroupData(s_LevelKey);
  // An unknown key leaves the current grid and fields as they were.
  if (layout == nullptr) {
    engine::Log::Error("未读取到 \"{}\"", s_LevelKey);
    return;
  }
  BuildLayout(*layout);
}

void LayoutGroup::BuildLayout(const LayoutGroupData& layout) {
  Row = layout.Row;
  Columns = layout.Columns;
  CellSize = layout.CellSize;
  CubeSize = layout.CubeSize;
  StartCubeIndex = layout.StartIndex;
  InstantiateItem();
  // Hiding must follow the build, which switches every copy on. Hidden cubes remain children, so
  // the other indices do not shift; an index outside the grid is ignored.
  for (const int hidden : layout.lis_HideIndex) {
    if (ItemCube* cube = CubeAt(hidden)) cube->gameObject()->SetActive(false);
  }
}

void LayoutGroup::InstantiateItem() {
  // The old cubes go even when the template turns out to be missing, which leaves the group empty.
  DestroyAll();
  const ItemCube* model = ItemCubeModel.get();
  if (model == nullptr) {
    engine::Log::Error("LayoutGroup \"{}\": ItemCubeModel is not set", gameObject()->name());
    return;
  }
  for (int i = 0; i < Columns * Row; ++i) {
    engine::GameObject* copy = engine::Object::Instantiate(*model->gameObject(), transform());
    copy->SetActive(true);
    copy->SetName(ChunkName + std::to_string(i));
    lis_ItemCube.emplace_back(copy->GetComponent<ItemCube>());
  }
  UpdateLayoutGroup();
}

void LayoutGroup::UpdateLayoutGroup() {
  // Guards the divisions by Columns here and in PlaceCube and LinkCube.
  if (Columns <= 0) return;
  const int count = Columns * Row;
  const int rows = (count + Columns - 1) / Columns;
  for (int i = 0; i < count; ++i) {
    ItemCube* cube = CubeAt(i);
    if (cube == nullptr) continue;
    PlaceCube(*cube, i, rows);
    LinkCube(*cube, i);
  }
}

void LayoutGroup::PlaceCube(ItemCube& cube, int index, int rows) const {
  const float col = static_cast<float>(index % Columns);
  const float row = static_cast<float>(index / Columns);
  engine::Transform* t = cube.transform();
  // Centres the grid on the group: 3 columns with a cell width of 2 put x at -2, 0 and 2, and 3
  // rows with a cell height of 2 put y at 2, 0 and -2.
  t->SetLocalPosition({CellSize.x * col - CellSize.x * static_cast<float>(Columns - 1) / 2.0f,
                       CellSize.y * static_cast<float>(rows - 1) / 2.0f - CellSize.y * row, 0.0f});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(CubeSize);
  cube.b_IsStartCube = index == StartCubeIndex;
  if (engine::Transform* marker = cube.Tr_Start.get()) marker->gameObject()->SetActive(cube.b_IsStartCube);
  if (!cube.An_Cube) cube.An_Cube = cube.GetComponent<engine::Animator>();
  cube.ItemCubeIndex = index;
}

void LayoutGroup::LinkCube(ItemCube& cube, int index) const {
  const int count = Columns * Row;
  const int row = index / Columns;
  // Side neighbours must share the row: with 4 columns, index 3 has none on the right, as 4 / 4 is
  // row 1. Integer division makes -1 / 4 zero, so only the test against 0 rejects the left of
  // index 0.
  const auto inRow = [&](int other) { return other >= 0 && other < count && other / Columns == row; };
  cube.CubeUp = index - Columns >= 0 ? CubeAt(index - Columns) : nullptr;
  cube.CubeDown = index + Columns < count ? CubeAt(index + Columns) : nullptr;
  cube.CubeLeft = inRow(index - 1) ? CubeAt(index - 1) : nullptr;
  cube.CubeRight = inRow(index + 1) ? CubeAt(index + 1) : nullptr;
}

ItemCube* LayoutGroup::CubeAt(int index) const {
  if (index < 0 || index >= transform()->childCount()) return nullptr;
  return transform()->GetChild(index)->gameObject()->GetComponent<ItemCube>();
}

void LayoutGroup::SaveLayoutGroup() {
  std::vector<int> hidden;
  for (const engine::Ref<ItemCube>& ref : lis_ItemCube) {
    // Asks for the cube's own state, so an inactive parent does not turn every cell into a hidden
    // one.
    if (const ItemCube* cube = ref.get(); cube != nullptr && !cube->gameObject()->activeSelf()) {
      hidden.push_back(cube->ItemCubeIndex);
    }
  }
  GameSetting::Get().SaveLayoutGroupData(s_LevelKey, Columns, Row, StartCubeIndex, CubeSize, CellSize, hidden);
}

void LayoutGroup::DestroLayoutGroup() {
  GameSetting::Get().RemoveLayoutGroupData(s_LevelKey);
}

void LayoutGroup::DestroyAll() {
  // At once rather than at the frame's end: the new cubes are found by child index right away.
  while (transform()->childCount() > 0) engine::Object::DestroyImmediate(transform()->GetChild(0)->gameObject());
  // Drops the references to the destroyed cubes, so that InstantiateItem fills the list from index
  // 0 again.
  lis_ItemCube.clear();
}

}  // namespace game
