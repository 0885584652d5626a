#include "app/toolbar_arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nv::app::ArrangeToolbars;
using nv::app::ToolbarArrangement;
using nv::app::ToolbarSizes;

// Bars 30 high: edit 200 wide at the panel's corner, tools 300, program 150.
ToolbarSizes Widths(int panelWidth) {
  return {.panelWidth = panelWidth,
          .editWidth = 200,
          .editHeight = 30,
          .toolsWidth = 300,
          .toolsHeight = 30,
          .programWidth = 150,
          .programHeight = 30};
}

TEST(ArrangeToolbars, RowsByThePanelWidth) {
  struct Case {
    int width;
    ToolbarArrangement expected;
  };
  const Case cases[] = {
      // All three in one row.
      {1200, {48, {0, 0, 200, 30}, {200, 0, 300, 30}, {500, 0, 150, 30}}},
      {650, {48, {0, 0, 200, 30}, {200, 0, 300, 30}, {500, 0, 150, 30}}},
      // The tools bar fits beside the edit bar, the program bar does not.
      {649, {73, {0, 0, 200, 30}, {200, 0, 300, 30}, {0, 30, 150, 30}}},
      {500, {73, {0, 0, 200, 30}, {200, 0, 300, 30}, {0, 30, 150, 30}}},
      // The tools bar starts row two, the program bar right of it.
      {499, {73, {0, 0, 200, 30}, {0, 30, 300, 30}, {300, 30, 150, 30}}},
      {450, {73, {0, 0, 200, 30}, {0, 30, 300, 30}, {300, 30, 150, 30}}},
      // Not beside the tools bar: the program bar moves up beside the edit bar.
      {449, {73, {0, 0, 200, 30}, {0, 30, 300, 30}, {200, 0, 150, 30}}},
      {350, {73, {0, 0, 200, 30}, {0, 30, 300, 30}, {200, 0, 150, 30}}},
      // Nowhere beside: a third row, and the panel grows to hold it.
      {349, {90, {0, 0, 200, 30}, {0, 30, 300, 30}, {0, 60, 150, 30}}},
      // A bar wider than the panel gets the panel's width.
      {299, {90, {0, 0, 200, 30}, {0, 30, 299, 30}, {0, 60, 150, 30}}},
      {120, {90, {0, 0, 120, 30}, {0, 30, 120, 30}, {0, 60, 120, 30}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrangeToolbars(Widths(c.width)), c.expected) << c.width;
}

// The edit bar's own place counts: a bar further in leaves less room.
TEST(ArrangeToolbars, TheEditBarsPlaceCounts) {
  ToolbarSizes sizes = Widths(650);
  sizes.editLeft = 10;
  sizes.editTop = 2;
  EXPECT_EQ(ArrangeToolbars(sizes), (ToolbarArrangement{73, {10, 2, 200, 30}, {210, 2, 300, 30}, {0, 32, 150, 30}}));
  sizes.panelWidth = 660;
  EXPECT_EQ(ArrangeToolbars(sizes), (ToolbarArrangement{48, {10, 2, 200, 30}, {210, 2, 300, 30}, {510, 2, 150, 30}}));
  // Beside the edit bar the program bar starts at its right edge.
  sizes.panelWidth = 370;
  EXPECT_EQ(ArrangeToolbars(sizes), (ToolbarArrangement{73, {10, 2, 200, 30}, {0, 32, 300, 30}, {210, 2, 150, 30}}));
}

// Bars of one row stand level: they share the top and the height of the
// row's highest bar, and the next row starts below that bar, also when the
// bar beside the edit bar is the higher one.
TEST(ArrangeToolbars, TheBarsOfARowShareTheirTopAndHeight) {
  struct Case {
    int width;
    int editHeight;
    int programHeight;
    ToolbarArrangement expected;
  };
  const Case cases[] = {
      // One row: all three as high as the edit bar.
      {1200, 34, 24, {48, {0, 0, 200, 34}, {200, 0, 300, 34}, {500, 0, 150, 34}}},
      // Edit and tools in row one, the program bar alone below them.
      {500, 34, 24, {73, {0, 0, 200, 34}, {200, 0, 300, 34}, {0, 34, 150, 24}}},
      // The program bar beside the edit bar, the tools bar in row two.
      {400, 34, 24, {73, {0, 0, 200, 34}, {0, 34, 300, 28}, {200, 0, 150, 34}}},
      {400, 30, 40, {73, {0, 0, 200, 40}, {0, 40, 300, 28}, {200, 0, 150, 40}}},
      // Tools and program in row two, as high as the higher of them.
      {460, 34, 24, {73, {0, 0, 200, 34}, {0, 34, 300, 28}, {300, 34, 150, 28}}},
      {460, 34, 44, {78, {0, 0, 200, 34}, {0, 34, 300, 44}, {300, 34, 150, 44}}},
  };
  for (const Case& c : cases) {
    ToolbarSizes sizes = Widths(c.width);
    sizes.editHeight = c.editHeight;
    sizes.toolsHeight = 28;
    sizes.programHeight = c.programHeight;
    EXPECT_EQ(ArrangeToolbars(sizes), c.expected) << c.width << " " << c.editHeight << " " << c.programHeight;
  }
}

// Every bar ends inside the panel, whatever the widths.
TEST(ArrangeToolbars, NoBarReachesPastThePanel) {
  for (int width = 0; width <= 1400; width += 7) {
    for (const int tools : {50, 300, 900, 30}) {
      ToolbarSizes sizes = Widths(width);
      sizes.toolsWidth = tools;
      const ToolbarArrangement place = ArrangeToolbars(sizes);
      for (const auto& bar : {place.edit, place.tools, place.program}) {
        EXPECT_LE(bar.left + bar.width, std::max(width, bar.left)) << width << " " << tools;
        EXPECT_GE(bar.width, 0);
      }
      EXPECT_GE(place.panelHeight, std::max({place.edit.top + 30, place.tools.top + 30, place.program.top + 30}));
    }
  }
}

}  // namespace
