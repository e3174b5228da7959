#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Places its children in a grid of equal cells, filling rows (or columns) from a start corner;
/// the number of columns follows from the width, or is fixed by a constraint.
class GridLayoutGroup : public LayoutGroup {
 public:
  /// The corner the first child goes in.
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  /// Whether children fill rows (Horizontal) or columns (Vertical) first.
  enum class Axis { Horizontal, Vertical };
  /// What fixes the grid's shape.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  static void DeclareFields(Fields& f);

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(const Vector2& size) { LayoutChanges::Assign(cellSize_, size); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(const Vector2& spacing) { LayoutChanges::Assign(spacing_, spacing); }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { LayoutChanges::Assign(startCorner_, corner); }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis) { LayoutChanges::Assign(startAxis_, axis); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { LayoutChanges::Assign(constraint_, constraint); }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count) { LayoutChanges::Assign(constraintCount_, count < 1 ? 1 : count); }

  void Arrange() override;
  float preferredWidth() override;
  float preferredHeight() override;

 private:
  // Columns and rows for count children in the current rect.
  void GridShape(int count, int& columns, int& rows) const;

  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
