#pragma once

namespace nv::app {

// The sizes the three tool bars of the main window's top panel are arranged
// by: the edit bar stands where it is, the tools and program bars move.
struct ToolbarSizes {
  int panelWidth = 0;  // the width the bars have
  int editLeft = 0;
  int editTop = 0;
  int editWidth = 0;
  int editHeight = 0;
  int toolsWidth = 0;
  int toolsHeight = 0;
  int programWidth = 0;
  int programHeight = 0;
};

// Where a bar stands and how wide and high it is there: a bar wider than the
// room right of its left edge gets that room, and folds the buttons that do
// not fit into its overflow menu; a bar is as high as the highest bar of its
// row, so that the buttons of one row stand level.
struct ToolbarPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ToolbarPlace&, const ToolbarPlace&) = default;
};

struct ToolbarArrangement {
  int panelHeight = 0;
  ToolbarPlace edit;
  ToolbarPlace tools;
  ToolbarPlace program;
  friend bool operator==(const ToolbarArrangement&, const ToolbarArrangement&) = default;
};

// The panel is 48 high and the bars stand in one row when all three fit.
// Else the panel is 73 high with two rows:
// - too narrow only for the program bar: the tools bar right of the edit bar,
//   the program bar alone in the second row;
// - too narrow for the tools bar right of the edit bar: the tools bar starts
//   the second row, the program bar right of it when it fits there, else
//   right of the edit bar when it fits there, else alone in a third row.
// The bars of a row share their top and height, the highest bar's, and the
// next row starts below it. The panel grows to hold its lowest bar. The
// widths are compared with the
// bars where the arrangement puts them, so the result depends on the sizes
// alone, not on where the bars stood before; no bar reaches past the panel.
ToolbarArrangement ArrangeToolbars(const ToolbarSizes& sizes);

}  // namespace nv::app
