#pragma once

#include <vector>

#include "model/instrument.h"

// The rows an instrument's brackets join, as the page draws them: without a
// group table, one bracket over all rows; with one, a bracket per group and
// one for each row past the table's groups. A group whose style byte is not
// 0 shows its bracket only while highlighted; one that reaches past the last
// row has no last staff to draw it at. The bracket's look is the
// instrument's accolade: 0 a brace, 1 a straight bracket.
struct RowGroup {
  int First = 0;
  int Count = 0;
  int Style = 0;
  bool Cut = false;
  // Shown whatever the highlight.
  bool Shown() const { return Style == 0 && !Cut; }
};

// Every row of the instrument lies in exactly one group, in row order.
std::vector<RowGroup> RowGroupsOf(const TECInstrument& instrument);
