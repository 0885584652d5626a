#include "app/toolbar_arrangement.h"

#include <algorithm>

namespace nv::app {

namespace {

constexpr int kTwoRowsHeight = 73;
constexpr int kOneRowHeight = 48;

// A bar of `width` at (left, top), cut to the room the panel leaves it.
ToolbarPlace Place(int left, int top, int width, int panelWidth) {
  return {left, top, std::clamp(panelWidth - left, 0, width)};
}

}  // namespace

ToolbarArrangement ArrangeToolbars(const ToolbarSizes& s) {
  const ToolbarPlace edit = Place(s.editLeft, s.editTop, s.editWidth, s.panelWidth);
  const int editRight = s.editLeft + s.editWidth;
  const auto fits = [&](int left, int width) { return left + width <= s.panelWidth; };
  const auto place = [&](int left, int top, int width) { return Place(left, top, width, s.panelWidth); };
  ToolbarArrangement result{kTwoRowsHeight, edit, {}, {}};
  int bottom = 0;
  if (fits(editRight, s.toolsWidth)) {
    result.tools = place(editRight, s.editTop, s.toolsWidth);
    if (fits(editRight + s.toolsWidth, s.programWidth)) {
      result.panelHeight = kOneRowHeight;
      result.program = place(editRight + s.toolsWidth, s.editTop, s.programWidth);
      return result;
    }
    result.program = place(0, s.editTop + s.toolsHeight, s.programWidth);
    bottom = result.program.top + s.programHeight;
  } else {
    result.tools = place(0, s.editTop + s.editHeight, s.toolsWidth);
    if (fits(s.toolsWidth, s.programWidth))
      result.program = place(s.toolsWidth, result.tools.top, s.programWidth);
    else if (fits(editRight, s.programWidth))
      result.program = place(editRight, s.editTop, s.programWidth);
    else
      result.program = place(0, result.tools.top + s.toolsHeight, s.programWidth);
    bottom = std::max(result.tools.top + s.toolsHeight, result.program.top + s.programHeight);
  }
  result.panelHeight = std::max(kTwoRowsHeight, bottom);
  return result;
}

}  // namespace nv::app
