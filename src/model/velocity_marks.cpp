/*
 * Collects the marks in measures that shape note velocities and compares two such collections to
 * find where velocities first change. ShapesVelocities decides which item kinds count.
 * VelocityMarksOf and FirstMarkedMeasure use it to gather a measure's marks or find a row's first
 * marked measure. FirstVelocityChange compares a before and an after list.
 */
#include "model/velocity_marks.h"

#include <algorithm>

#include "model/element_kinds.h"
#include "model/measure.h"
#include "model/measure_items.h"
#include "model/row.h"

// The kind is narrowed to a byte, then counts when its item kind sounds as a velocity or as terms.
bool ShapesVelocities(int kind) {
  const auto code = static_cast<std::uint8_t>(kind);
  return ek::SoundsAs(ek::KindHolder::Items, code, ek::KindSound::Velocity) ||
         ek::SoundsAs(ek::KindHolder::Items, code, ek::KindSound::Terms);
}

std::vector<TECVelocityMark> VelocityMarksOf(const TECMeasure& measure) {
  std::vector<TECVelocityMark> marks;
  for (const auto& item : measure.Items) {
    if (!ShapesVelocities(item->Kind)) continue;
    TECVelocityMark mark{item->Kind, item->Position, item->Second, {}};
    // A text box's lines are kept too, so changed wording compares as a changed mark.
    if (item->Kind == ek::TextBox) mark.Lines = static_cast<const TECTextBox&>(*item).Lines;
    marks.push_back(std::move(mark));
  }
  return marks;
}

std::optional<int> FirstMarkedMeasure(const TECRow& row) {
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& item : row.GetMeasure(m)->Items)
      if (ShapesVelocities(item->Kind)) return m;
  return std::nullopt;
}

std::optional<int> FirstVelocityChange(const std::vector<TECVelocityMark>& before,
                                       const std::vector<TECVelocityMark>& after) {
  if (before == after) return std::nullopt;
  std::optional<int> first;
  // Keeps the smallest position seen; marks differing at 480 and 120 give 120.
  auto note = [&](const TECVelocityMark& mark) {
    if (!first || mark.Position < *first) first = mark.Position;
  };
  // Each mark found in only one of the two lists counts as a change at its position.
  for (const TECVelocityMark& mark : before)
    if (std::find(after.begin(), after.end(), mark) == after.end()) note(mark);
  for (const TECVelocityMark& mark : after)
    if (std::find(before.begin(), before.end(), mark) == before.end()) note(mark);
  // The same marks in another order: marks at one tick add up in order.
  if (!first)
    for (const TECVelocityMark& mark : before) note(mark);
  return first;
}
