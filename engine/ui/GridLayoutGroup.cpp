/*
 * Lays children out in a grid of equal cells and reports the size such a grid would like.
 * GridShape settles the columns and rows from the constraint, or from the room in the rect when
 * flexible. Arrange then aligns the whole block inside the padding and places each child by its
 * index. preferredHeight shares GridShape, while preferredWidth makes its own column count that
 * does not depend on the rect.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds up for a positive b: 7 children in 3 columns need (7 + 3 - 1) / 3 = 3 rows. A count of 0
// gives 0, so callers raise the result to 1.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// How many cells of a size fit a length with spacing between them (at least one).
int CellsThatFit(float length, float cell, float spacing) {
  // Guards the division below against a zero or negative step.
  if (cell + spacing <= 0.0f) return 1;
  // The last cell needs no spacing after it, so one spacing is added to the length: for length
  // 320, cell 100 and spacing 10, 330 / 110 gives 3. The 0.001 keeps an exact fit from losing a
  // cell to rounding.
  return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::DeclareFields(Fields& f) {
  LayoutGroup::DeclareFields(f);
  f.Add("cellSize", &GridLayoutGroup::cellSize_)
      .Add("spacing", &GridLayoutGroup::spacing_)
      .AddEnum("startCorner", &GridLayoutGroup::startCorner_,
               {{"UpperLeft", Corner::UpperLeft},
                {"UpperRight", Corner::UpperRight},
                {"LowerLeft", Corner::LowerLeft},
                {"LowerRight", Corner::LowerRight}})
      .AddEnum("startAxis", &GridLayoutGroup::startAxis_, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}})
      .AddEnum("constraint", &GridLayoutGroup::constraint_,
               {{"Flexible", Constraint::Flexible},
                {"FixedColumnCount", Constraint::FixedColumnCount},
                {"FixedRowCount", Constraint::FixedRowCount}})
      .Add("constraintCount", &GridLayoutGroup::constraintCount_);
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  const RectTransform* rt = rectTransform();
  const Vector2 size = rt != nullptr ? rt->rect().size() : Vector2::zero();
  const int fixed = std::max(1, constraintCount_);
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = fixed;
    rows = std::max(1, CeilDiv(count, columns));
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = fixed;
    columns = std::max(1, CeilDiv(count, rows));
  } else if (startAxis_ == Axis::Horizontal) {
    // Without a RectTransform the size is zero, which ends in at least one column.
    columns = CellsThatFit(size.x - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    rows = std::max(1, CeilDiv(count, columns));
  } else {
    rows = CellsThatFit(size.y - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
    columns = std::max(1, CeilDiv(count, rows));
  }
}

void GridLayoutGroup::Arrange() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  int columns = 1;
  int rows = 1;
  GridShape(count, columns, rows);
  // Only as many cells as there are children along the filling axis take up room.
  const int usedColumns = startAxis_ == Axis::Horizontal ? std::min(columns, count) : columns;
  const int usedRows = startAxis_ == Axis::Vertical ? std::min(rows, count) : rows;
  const Vector2 size = rt->rect().size();
  const float blockW = static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x;
  const float blockH = static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y;
  const Vector2 align = AnchorFraction(childAlignment_);
  // The free space is shared out by the alignment: width 400, padding 10 on each side and a block
  // of 320 leave 60, so a fraction of 0.5 starts at 10 + 30 = 40.
  const float startX = static_cast<float>(padding_.left) +
                       (size.x - static_cast<float>(padding_.horizontal()) - blockW) * align.x;
  // Offsets here count from the top padding, so the vertical fraction is inverted: 1 keeps the
  // block at the top and 0 moves it down by all the free space.
  const float startY = static_cast<float>(padding_.top) +
                       (size.y - static_cast<float>(padding_.vertical()) - blockH) * (1.0f - align.y);
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    // With 3 columns filled horizontally, child 4 goes to column 1 of row 1; with 2 rows filled
    // vertically, it goes to column 2 of row 0.
    int x = startAxis_ == Axis::Horizontal ? i % columns : i / rows;
    int y = startAxis_ == Axis::Horizontal ? i / columns : i % rows;
    // Mirrors within the used cells, so with three columns in use column 0 becomes 2 and a short
    // last row begins at the right.
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    Place(*children[static_cast<std::size_t>(i)], 0, startX + static_cast<float>(x) * (cellSize_.x + spacing_.x), cellSize_.x);
    Place(*children[static_cast<std::size_t>(i)], 1, startY + static_cast<float>(y) * (cellSize_.y + spacing_.y), cellSize_.y);
  }
}

float GridLayoutGroup::preferredWidth() {
  const int count = static_cast<int>(LayoutChildren().size());
  int columns = constraint_ == Constraint::FixedColumnCount ? constraintCount_
                : constraint_ == Constraint::FixedRowCount ? CeilDiv(count, std::max(1, constraintCount_))
                                                           : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  columns = std::max(columns, 1);
  return static_cast<float>(padding_.horizontal()) + static_cast<float>(columns) * cellSize_.x +
         static_cast<float>(columns - 1) * spacing_.x;
}

float GridLayoutGroup::preferredHeight() {
  int columns = 1;
  int rows = 1;
  // When flexible, the row count follows the rect's present size, so with a horizontal start axis
  // the width must be settled before this height is meaningful.
  GridShape(static_cast<int>(LayoutChildren().size()), columns, rows);
  return static_cast<float>(padding_.vertical()) + static_cast<float>(rows) * cellSize_.y +
         static_cast<float>(rows - 1) * spacing_.y;
}

}  // namespace engine
