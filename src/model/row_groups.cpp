/*
 * Splits an instrument's rows into consecutive groups from its pair table, cutting a group short
 * at the last row and giving each row left over a group of its own.
 */
#include "model/row_groups.h"

#include <algorithm>

std::vector<RowGroup> RowGroupsOf(const TECInstrument& instrument) {
  const int rows = instrument.GetRowCount();
  if (instrument.Pairs.empty()) return {{0, rows, 0, false}};
  std::vector<RowGroup> groups;
  int first = 0;
  for (const auto& pair : instrument.Pairs) {
    if (pair[0] <= 0 || first >= rows) continue;
    // With 5 rows and pairs {3,x},{4,y}, the second group starts at row 3 and is cut to 2 rows, so
    // it is marked Cut.
    const int count = std::min(pair[0], rows - first);
    groups.push_back({first, count, pair[1], count != pair[0]});
    first += count;
  }
  for (; first < rows; ++first) groups.push_back({first, 1, 0, false});
  return groups;
}
