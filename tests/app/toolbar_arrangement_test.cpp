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
      {1200, {48, {0, 0, 200}, {200, 0, 300}, {500, 0, 150}}},
      {650, {48, {0, 0, 200}, {200, 0, 300}, {500, 0, 150}}},
      // The tools bar fits beside the edit bar, the program bar does not.
      {649, {73, {0, 0, 200}, {200, 0, 300}, {0, 30, 150}}},
      {500, {73, {0, 0, 200}, {200, 0, 300}, {0, 30, 150}}},
      // The tools bar starts row two, the program bar right of it.
      {499, {73, {0, 0, 200}, {0, 30, 300}, {300, 30, 150}}},
      {450, {73, {0, 0, 200}, {0, 30, 300}, {300, 30, 150}}},
      // Not beside the tools bar: the program bar moves up beside the edit bar.
      {449, {73, {0, 0, 200}, {0, 30, 300}, {200, 0, 150}}},
      {350, {73, {0, 0, 200}, {0, 30, 300}, {200, 0, 150}}},
      // Nowhere beside: a third row, and the panel grows to hold it.
      {349, {90, {0, 0, 200}, {0, 30, 300}, {0, 60, 150}}},
      // A bar wider than the panel gets the panel's width.
      {299, {90, {0, 0, 200}, {0, 30, 299}, {0, 60, 150}}},
      {120, {90, {0, 0, 120}, {0, 30, 120}, {0, 60, 120}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrangeToolbars(Widths(c.width)), c.expected) << c.width;
}

// The edit bar's own place counts: a bar further in leaves less room.
TEST(ArrangeToolbars, TheEditBarsPlaceCounts) {
  ToolbarSizes sizes = Widths(650);
  sizes.editLeft = 10;
  sizes.editTop = 2;
  EXPECT_EQ(ArrangeToolbars(sizes), (ToolbarArrangement{73, {10, 2, 200}, {210, 2, 300}, {0, 32, 150}}));
  sizes.panelWidth = 660;
  EXPECT_EQ(ArrangeToolbars(sizes), (ToolbarArrangement{48, {10, 2, 200}, {210, 2, 300}, {510, 2, 150}}));
  // Beside the edit bar the program bar starts at its right edge.
  sizes.panelWidth = 370;
  EXPECT_EQ(ArrangeToolbars(sizes), (ToolbarArrangement{73, {10, 2, 200}, {0, 32, 300}, {210, 2, 150}}));
}

// Every bar ends inside the panel, whatever the widths.
TEST(ArrangeToolbars, NoBarReachesPastThePanel) {
  for (int width = 0; width <= 1400; width += 7) {
    for (const int tools : {50, 300, 900}) {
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
