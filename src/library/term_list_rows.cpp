/*
 * Turns the term list into editable grid rows and back, and lays out the slider rows of the
 * dynamic and tempo settings pages. The conversion back to terms rejects names with a comma or
 * line break, and duplicate keys among non-inscription rows. TermSettingsRows picks the terms of
 * one kind and gives each a track position, range and tick positions. MoveTermTrack and
 * ToggleTermChange then edit one row and its term together, keeping the term's Second equal to the
 * clamped track position.
 */
#include "library/term_list_rows.h"

#include <algorithm>
#include <set>

#include "platform/text_case.h"

namespace nv::library {
namespace {

// Settings rows stack 20 pixels apart starting at 10, so the third row's top is 10 + 20 * 2 = 50.
constexpr int kFirstRowTop = 10;
constexpr int kRowPitch = 20;

struct Range {
  int Minimum;
  int Maximum;
};

// Tempo has one range whatever change says. Dynamics use -63..63 as a change and 0..127 as a
// velocity.
Range RangeOf(int kind, bool change) {
  if (kind == term_kind::Tempo) return {-100, 100};
  return change ? Range{-63, 63} : Range{0, 127};
}

}  // namespace

// The index of the matching name is the kind, so names must come in the order Inscription,
// Dynamic, Tempo. Text that matches none gives Inscription.
int TermKindOfText(std::string_view text, const std::array<std::string_view, 3>& names) {
  for (std::size_t kind = 0; kind < names.size(); ++kind) {
    if (nv::platform::SameTextIgnoringCase(text, names[kind])) return static_cast<int>(kind);
  }
  return term_kind::Inscription;
}

std::vector<TermRow> TermRowsOf(const std::vector<TECTermDescription>& terms) {
  std::vector<TermRow> rows;
  for (const auto& term : terms) rows.push_back({term.Name, term.Kind, term.First, term.Second});
  return rows;
}

void AddTermRow(std::vector<TermRow>& rows) { rows.push_back(TermRow{}); }

void RemoveTermRow(std::vector<TermRow>& rows, std::size_t row) {
  if (row >= rows.size()) return;
  // The last row is cleared instead of removed, so removing leaves one empty row rather than none.
  if (rows.size() == 1) {
    rows[0] = TermRow{};
    return;
  }
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
}

std::vector<TECTermDescription> TermsOfRows(const std::vector<TermRow>& rows) {
  std::vector<TECTermDescription> terms;
  std::set<std::string> keys;
  for (const TermRow& row : rows) {
    // Rows with no name are dropped, which keeps a cleared row from becoming a term.
    if (row.Name.empty()) continue;
    if (row.Name.find_first_of(",\r\n") != std::string::npos) {
      throw ETermError(nv::platform::FailureReason::kTermComma, "The term \"" + row.Name + "\" cannot hold a \",\"",
                       row.Name);
    }
    // Keys compare upper-cased, so "Forte" and "FORTE" clash. Inscription rows are not checked for
    // duplicates.
    if (row.Kind > term_kind::Inscription && !keys.insert(TermKey(row.Name)).second) {
      throw ETermError(nv::platform::FailureReason::kTermTwice, "The term \"" + row.Name + "\" is in the list twice",
                       row.Name);
    }
    terms.push_back({row.Name, row.Kind, row.First, row.Second});
  }
  return terms;
}

std::vector<TermSettingsRow> TermSettingsRows(const std::vector<TECTermDescription>& terms, int kind) {
  std::vector<TermSettingsRow> rows;
  const bool dynamic = kind == term_kind::Dynamic;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].Kind != kind) continue;
    TermSettingsRow row;
    // The row keeps the term's index in terms, so edits can reach the term this row shows.
    row.Term = i;
    row.Top = kFirstRowTop + kRowPitch * static_cast<int>(rows.size());
    row.HasCheckBox = dynamic;
    // The box is checked when First is nonzero, meaning Second is a change of velocity.
    row.Checked = dynamic && terms[i].First != 0;
    row.TrackLeft = dynamic ? 140 : 100;
    row.TrackWidth = dynamic ? 170 : 212;
    row.TickX = dynamic ? std::array<int, 3>{146, 225, 303} : std::array<int, 3>{106, 206, 306};
    const Range range = RangeOf(kind, row.Checked);
    row.Minimum = range.Minimum;
    row.Maximum = range.Maximum;
    // A stored Second outside the range is shown clamped, but the term keeps its value until the
    // track moves. A velocity of 140 shows at 127.
    row.Position = std::clamp(terms[i].Second, range.Minimum, range.Maximum);
    rows.push_back(row);
  }
  return rows;
}

void MoveTermTrack(TermSettingsRow& row, TECTermDescription& term, int position) {
  row.Position = std::clamp(position, row.Minimum, row.Maximum);
  term.Second = row.Position;
}

void ToggleTermChange(TermSettingsRow& row, TECTermDescription& term, bool checked) {
  row.Checked = checked;
  const Range range = RangeOf(term.Kind, checked);
  row.Minimum = range.Minimum;
  row.Maximum = range.Maximum;
  term.First = checked ? 1 : 0;
  // The old position is clamped into the new range and written to the term. A velocity of 100
  // switched to a change becomes 63.
  MoveTermTrack(row, term, row.Position);
}

}  // namespace nv::library
