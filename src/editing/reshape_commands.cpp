// ReshapeSelection (curves, bends, cyclic symbols, row groups) and
// ChangeSelectionVelocity.
#include <algorithm>

#include "editing/command_tables.h"
#include "editing/command_targets.h"
#include "editing/edit_transaction.h"
#include "editing/page_symbol_commands.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "model/undo_step.h"

namespace nv::editing {
namespace {

// Link thickness runs 0..50; a reshape that would leave this range flips the link's side instead.
constexpr int kLinkHeightMax = 50;

// Tries, in order, a kind cycle, a link's thickness, a bend's curve and an item's Second value;
// true only when the element changed, always after its measure was saved.
bool Reshape(EditTransaction& edit, TECMeasure& measure, TECElement& element, int delta) {
  // When the cycle yields a different code for an attribute or measure item, only the kind changes
  // and the later branches are skipped.
  if (const int code = CycledCode(element.Kind, delta);
      code != element.Kind &&
      (element.Type() == TECElementType::Attribute || element.Type() == TECElementType::MeasureItem)) {
    if (!edit.SaveMeasure(measure)) return false;
    element.Kind = static_cast<std::uint8_t>(code);
    return true;
  }
  if (element.Type() == TECElementType::Attribute && ek::IsLink(element.Kind)) {
    auto& link = static_cast<TECLinkAttribute&>(element);
    TECNote* holder = link.OwnerNote();
    // A link is saved through its holder note's measure, not the measure passed in.
    if (holder == nullptr || holder->Owner == nullptr || !edit.SaveMeasure(*holder->Owner)) return false;
    // Above-links take the delta negated: thickness 2 above with delta 3 gives -1, so the kind
    // flips and thickness stays 2.
    const int height = link.Thickness + (link.Kind == ek::LinkAbove ? -delta : delta);
    if (height < 0 || height > kLinkHeightMax)
      link.Kind = link.Kind == ek::LinkAbove ? ek::LinkBelow : ek::LinkAbove;
    else
      link.Thickness = static_cast<std::uint8_t>(height);
    return true;
  }
  if (element.Type() != TECElementType::MeasureItem) return false;
  auto& item = static_cast<TECMeasureItem&>(element);
  if (item.Kind == ek::Bend) {
    auto& bend = static_cast<TECBend&>(item);
    if (!edit.SaveMeasure(measure)) return false;
    // Added as 16-bit unsigned values, with no range check, so they wrap.
    bend.Curve[0] = static_cast<std::uint16_t>(bend.Curve[0] + delta);
    if (bend.Params[1] > 4) bend.Curve[1] = static_cast<std::uint16_t>(bend.Curve[1] + delta);
    return true;
  }
  int value = item.Second + delta;
  if (item.Kind == ek::SlantedStrokes) {
    // Keeps 1..4 for steps of one: Second 1 with delta -1 gives 0, then 4; Second 4 with delta +1
    // gives 5, then 1.
    value = value <= 0 ? 4 - value : value > 4 ? value - 4 : value;
  } else if (item.Kind == ek::ArpeggioWave || item.Kind == ek::LineHookedBelow || item.Kind == ek::LineHookedAbove) {
    if (value < 1 || value > 39) return false;
  } else {
    return false;
  }
  // Saved only after the new value proved valid, so a refused step records nothing.
  if (!edit.SaveMeasure(measure)) return false;
  item.Second = static_cast<std::uint16_t>(value);
  return true;
}

// Moves rows between the group holding row `row` and the next: the groups
// keep covering the rows in order, and a group emptied leaves the table. A
// table that ends before the row is first filled with one-row groups up to
// it; a resize refused leaves the table as it was.
bool ResizeRowGroup(TECInstrument& instrument, int row, int delta) {
  // Works on a copy, so a refused resize leaves instrument.Pairs untouched.
  auto pairs = instrument.Pairs;
  std::size_t group = 0;
  int last = -1;
  // Sums group sizes (negative counted as 0) until `last`, the group's final row, reaches `row`:
  // sizes [2,3] and row 4 stop at group 1 with last 4.
  for (;; ++group) {
    if (group == pairs.size()) pairs.push_back({1, 0});
    last += std::max(0, pairs[group][0]);
    if (row <= last) break;
  }
  auto& selected = pairs[group];
  if (delta > 0) {
    // Five rows with last 4 refuse delta 1, since 5 >= 5.
    if (last + delta >= instrument.GetRowCount()) return false;
    selected[0] += delta;
    // Rows are taken from the following groups in order; after an erase g stays put, as the next
    // group slides into its place.
    for (std::size_t g = group + 1; g < pairs.size() && delta > 0;) {
      const int taken = std::min(delta, pairs[g][0]);
      pairs[g][0] -= taken;
      delta -= taken;
      if (pairs[g][0] == 0)
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(g));
      else
        ++g;
    }
  } else {
    // Any delta not above zero gives up exactly one row; a one-row group cannot shrink.
    if (selected[0] <= 1) return false;
    selected[0] -= 1;
    // The row given up joins the next group, or a new one-row group at the end.
    if (group + 1 < pairs.size())
      pairs[group + 1][0] += 1;
    else
      pairs.push_back({1, 0});
  }
  instrument.Pairs = std::move(pairs);
  return true;
}

}  // namespace
}  // namespace nv::editing

using nv::editing::EditTransaction;

void TECMusicScore::ReshapeSelection(int delta) {
  TECInstrument* instrument = CurrentInstrument();
  if (SelectedRowGroup >= 0) {
    // Saved data changes: the score reports it, with no step.
    EditTransaction edit(*this, 0);
    if (!edit.Allowed() || instrument == nullptr) return;
    edit.SkipLayout();
    if (nv::editing::ResizeRowGroup(*instrument, SelectedRowGroup, delta)) edit.Touch();
    return;
  }
  const bool pageObjects = instrument != nullptr && SelectedRow == &instrument->TextsRow();
  EditTransaction edit(*this, pageObjects ? undo_kind::Move : undo_kind::Reshape);
  if (!edit.Allowed()) return;
  edit.SkipLayout();
  // A handled page-object resize ends the command before row elements are visited.
  if (nv::editing::ResizePageObjects(edit, 0, delta)) return;
  for (auto& target : nv::editing::RowTargets(*this, false))
    for (TECElement* element : target.Elements)
      if (nv::editing::Reshape(edit, *target.Measure, *element, delta)) edit.Touch();
}

void TECMusicScore::ChangeSelectionVelocity(int delta) {
  EditTransaction edit(*this, 0);
  if (!edit.Allowed() || SelectedRowGroup >= 0) return;
  edit.SkipLayout();
  for (auto& target : nv::editing::RowTargets(*this, false))
    for (TECElement* element : target.Elements) {
      if (element->Type() != TECElementType::Note) continue;
      auto& note = static_cast<TECNote&>(*element);
      const int velocity = note.Velocity + delta;
      // Out-of-range results skip the note rather than clamp: 120 plus 10 leaves 120.
      if (velocity < 0 || velocity > 127) continue;
      note.Velocity = static_cast<std::uint8_t>(velocity);
      edit.Touch();
    }
}
