#include "app/toolbar_arrangement.h"

#include <algorithm>
#include <array>

namespace nv::app {

namespace {

constexpr int kTwoRowsHeight = 73;
constexpr int kOneRowHeight = 48;

// A bar of `width` and `height` at (left, top), its width cut to the room the
// panel leaves it.
ToolbarPlace Place(int left, int top, int width, int height, int panelWidth) {
  return {left, top, std::clamp(panelWidth - left, 0, width), height};
}

}  // namespace

ToolbarArrangement ArrangeToolbars(const ToolbarSizes& s) {
  const int editRight = s.editLeft + s.editWidth;
  const auto fits = [&](int left, int width) { return left + width <= s.panelWidth; };
  // The row of the tools and program bars (the edit bar's is 0) and their
  // left edges there.
  int toolsRow = 0, toolsLeft = editRight, programRow = 0, programLeft = 0;
  if (fits(editRight, s.toolsWidth)) {
    if (fits(editRight + s.toolsWidth, s.programWidth))
      programLeft = editRight + s.toolsWidth;
    else
      programRow = 1;
  } else {
    toolsRow = 1;
    toolsLeft = 0;
    if (fits(s.toolsWidth, s.programWidth)) {
      programRow = 1;
      programLeft = s.toolsWidth;
    } else if (fits(editRight, s.programWidth)) {
      programLeft = editRight;
    } else {
      programRow = 2;
    }
  }
  // Each row as high as its highest bar, the next one below it.
  std::array<int, 3> heights{s.editHeight, 0, 0};
  heights[toolsRow] = std::max(heights[toolsRow], s.toolsHeight);
  heights[programRow] = std::max(heights[programRow], s.programHeight);
  const std::array<int, 3> tops{s.editTop, s.editTop + heights[0], s.editTop + heights[0] + heights[1]};
  const auto place = [&](int left, int row, int width) {
    return Place(left, tops[row], width, heights[row], s.panelWidth);
  };
  const int lastRow = std::max(toolsRow, programRow);
  return {std::max(lastRow == 0 ? kOneRowHeight : kTwoRowsHeight, tops[lastRow] + heights[lastRow]),
          place(s.editLeft, 0, s.editWidth), place(toolsLeft, toolsRow, s.toolsWidth),
          place(programLeft, programRow, s.programWidth)};
}

}  // namespace nv::app
