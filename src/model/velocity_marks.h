#pragma once

#include <optional>
#include <string>
#include <vector>

class TECMeasure;
class TECRow;

// The items of a measure that the notes' velocities are derived from:
// dynamic marks, accents, hairpins and the text boxes that may name a
// dynamic term. Kept as values, so that a measure's marks before an edit
// can be compared with its marks after it.
struct TECVelocityMark {
  int Kind = 0;
  int Position = 0;
  int Second = 0;
  std::vector<std::string> Lines;
  bool operator==(const TECVelocityMark&) const = default;
};

// True for the item kinds above.
bool ShapesVelocities(int kind);

// The measure's velocity marks, in the measure's order.
std::vector<TECVelocityMark> VelocityMarksOf(const TECMeasure& measure);

// The index of the row's first measure that holds a velocity mark; none
// when no measure does (the row's coming or going then changes no note's
// velocity elsewhere).
std::optional<int> FirstMarkedMeasure(const TECRow& row);

// The first tick from which the velocities the two lists give can differ;
// none when the lists are equal.
std::optional<int> FirstVelocityChange(const std::vector<TECVelocityMark>& before,
                                       const std::vector<TECVelocityMark>& after);
