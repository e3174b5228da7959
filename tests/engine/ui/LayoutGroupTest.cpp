/*
 * Steps a UI scene and compares the child rects that layout groups produce with ones worked out by
 * hand. The stack test runs a table of settings over one pair of children, the grid test changes
 * its settings between two steps, and the fitter test reads back the height a list takes from its
 * rows. Rects are read after h.Step(), and InParent moves them into the group's space, so the
 * numbers follow from the group's edges.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui_test {
namespace {

class LayoutGroupTest : public UiTest {
 protected:
  // A child's rect in its parent's space.
  static Rect InParent(RectTransform* rt) {
    // rect() is measured from the pivot, which localPosition() places in the parent. A centred 50
    // x 40 child at (-115, 50) therefore starts at x -25 - 115 = -140 and y -20 + 50 = 30.
    const Rect r = rt->rect();
    return Rect(r.x + rt->localPosition().x, r.y + rt->localPosition().y, r.width, r.height);
  }
};

struct StackCase {
  const char* name;
  bool vertical;
  // control and expand each go to both axes of the group.
  bool control;
  bool expand;
  TextAnchor alignment;
  std::vector<Rect> expected;  // children in the 300 x 200 group's space (centre at 0, 0)
};

TEST_F(LayoutGroupTest, StacksPlaceChildrenWithPaddingSpacingAndAlignment) {
  // Padding left 10, right 20, top 30, bottom 40; spacing 5; children 50 x 40 and 60 x 30.
  const std::vector<StackCase> cases = {
      {"vertical, own sizes, upper left", true, false, false, TextAnchor::UpperLeft,
       {{-140, 30, 50, 40}, {-140, -5, 60, 30}}},
      {"vertical, own sizes, lower right", true, false, false, TextAnchor::LowerRight,
       {{80, -25, 50, 40}, {70, -60, 60, 30}}},
      {"horizontal, own sizes, upper left", false, false, false, TextAnchor::UpperLeft,
       {{-140, 30, 50, 40}, {-85, 40, 60, 30}}},
      {"horizontal, controlled and expanded", false, true, true, TextAnchor::UpperLeft,
       {{-140, -60, 132.5f, 130}, {-2.5f, -60, 132.5f, 130}}},
      {"vertical, controlled and expanded", true, true, true, TextAnchor::UpperLeft,
       {{-140, 7.5f, 270, 62.5f}, {-140, -60, 270, 62.5f}}},
  };
  // Padding leaves x -140..130 and y -60..70. Lower right, vertical: B rests on -60, and A sits at
  // -60 + 30 + 5 = -25. Expanded, horizontal: the two share 270 - 5, so each is 132.5 wide.
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* group = MakeRect("Group", {0, 0}, {300, 200});
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (c.vertical) {
      layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    } else {
      layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    }
    layout->SetPadding({10, 20, 30, 40});
    layout->SetSpacing(5);
    layout->SetChildAlignment(c.alignment);
    layout->SetChildControlWidth(c.control);
    layout->SetChildControlHeight(c.control);
    layout->SetChildForceExpandWidth(c.expand);
    layout->SetChildForceExpandHeight(c.expand);
    RectTransform* a = MakeRect("A", {0, 0}, {50, 40}, group);
    RectTransform* b = MakeRect("B", {0, 0}, {60, 30}, group);
    // An inactive child must take no room; if it counted, the expanded cases would split the space
    // three ways.
    MakeRect("Hidden", {0, 0}, {500, 500}, group)->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(InParent(a), c.expected[0]);
    EXPECT_EQ(InParent(b), c.expected[1]);
    Object::DestroyImmediate(group->gameObject());
  }
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* group = MakeRect("Grid", {0, 0}, {340, 400});
  auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), {0, 0}, {1, 1}, group));
  h.Step();
  // Three 100-wide columns fit 340 with spacing 10; the fourth cell starts the second row.
  EXPECT_EQ(InParent(cells[0]), Rect(-170, 150, 100, 50));
  // Columns are 100 + 10 apart, so the third starts at -170 + 220 = 50; rows are 50 + 20 apart.
  EXPECT_EQ(InParent(cells[2]), Rect(50, 150, 100, 50));
  EXPECT_EQ(InParent(cells[3]), Rect(-170, 80, 100, 50));

  grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  // The block of cells, 210 wide and 190 high, stays at the group's upper left (x -170..40, y
  // 10..200). The start corner is the block's, so cell 0 lies at x 40 - 100 = -60.
  h.Step();
  // Two columns, three rows, filled leftward from the bottom right.
  EXPECT_EQ(InParent(cells[0]), Rect(-60, 10, 100, 50));
  EXPECT_EQ(InParent(cells[1]), Rect(-170, 10, 100, 50));
  EXPECT_EQ(InParent(cells[4]), Rect(-60, 150, 100, 50));
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesToTheLayoutOfItsChildren) {
  RectTransform* list = MakeRect("List", {0, 0}, {200, 10});
  auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  layout->SetPadding({0, 0, 10, 10});
  layout->SetSpacing(4);
  // With height control off, the rows keep their own 30, which the fitter's sum relies on.
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandHeight(false);
  list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) MakeRect("Row", {0, 0}, {200, 30}, list);
  h.Step();
  EXPECT_FLOAT_EQ(list->rect().height, 10 + 30 * 3 + 4 * 2 + 10);
}

}  // namespace
}  // namespace engine::ui_test
