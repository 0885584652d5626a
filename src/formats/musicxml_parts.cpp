/*
 * Sorts a score's staff rows into MusicXML parts, names those parts and works out which of them
 * the page joins by brackets or braces. Rows go into parts by their MIDI program and channel, and
 * percussion rows then move into a separate kit part beside their part. MusicXmlPartName and
 * MusicXmlBracketsOf take the parts BuildMusicXmlParts returns. Brackets come from the
 * instruments' row groups, matched to runs of adjacent parts.
 */
#include "formats/musicxml_parts.h"

#include <algorithm>
#include <optional>

#include "formats/general_midi_names.h"
#include "model/drum_map.h"
#include "model/instrument.h"
#include "model/row_groups.h"

namespace {

// One more than kDrumChannel; RowChannel's results are compared with it, and each kit part carries
// it as its channel.
constexpr int kDrumChannelNumber = kDrumChannel + 1;

// The bracket group a row lies in: its instrument and the group's index.
struct GroupKey {
  const TECInstrument* Instrument = nullptr;
  std::size_t Index = 0;
  // The defaulted comparison tests instrument pointer and index; a key with a null instrument
  // marks a row in no group.
  bool operator==(const GroupKey&) const = default;
};

GroupKey GroupOfRow(const TECRow& row) {
  const TECInstrument* instrument = row.Owner();
  if (instrument == nullptr) return {};
  const int r = instrument->IndexOfRow(&row);
  const std::vector<RowGroup> groups = RowGroupsOf(*instrument);
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (r >= groups[g].First && r < groups[g].First + groups[g].Count) return {instrument, g};
  return {};
}

// The one group all of the part's rows lie in, or none.
std::optional<GroupKey> GroupOfPart(const MusicXmlPart& part) {
  // The part must have a row; MusicXmlBracketsOf checks this before calling.
  const GroupKey first = GroupOfRow(*part.Rows.front());
  if (first.Instrument == nullptr) return std::nullopt;
  for (const TECRow* row : part.Rows)
    if (!(GroupOfRow(*row) == first)) return std::nullopt;
  return first;
}

// Accolade 1 gives a bracket, and every other value a brace.
const char* SymbolOf(const TECInstrument& instrument) { return instrument.Accolade() == 1 ? "bracket" : "brace"; }

}  // namespace

bool IsMusicXmlPercussionRow(const TECRow& row) {
  return IsPercussionClef(row.GetClef(0)) || RowChannel(row) == kDrumChannelNumber;
}

int RowProgram(const TECRow& row) {
  // A negative row program defers to the owning instrument.
  return row.MidiInstrument() >= 0 || !row.Owner() ? row.MidiInstrument() : row.Owner()->MidiInstrument();
}

int RowChannel(const TECRow& row) {
  // The row's program test, not its channel, decides whose channel is used, so program and channel
  // come from the same place.
  return row.MidiInstrument() >= 0 || !row.Owner() ? row.Channel() : row.Owner()->Channel();
}

std::vector<MusicXmlPart> BuildMusicXmlParts(const TECMusicScore& score) {
  std::vector<MusicXmlPart> parts;
  for (int i = 0; i < score.InstrumentCount(); ++i) {
    const TECInstrument& instrument = *score.GetInstrumentAt(i);
    for (int r = 0; r < instrument.GetRowCount(); ++r) {
      TECRow* row = instrument.GetRow(r);
      const int program = RowProgram(*row);
      const int channel = RowChannel(*row);
      const bool named = !row->Name().empty();
      // An unnamed row joins the first part of the same program and channel whose first row is
      // also unnamed; a named row always starts a part of its own.
      auto part = std::find_if(parts.begin(), parts.end(), [&](const MusicXmlPart& p) {
        return !named && p.Program == program && p.Channel == channel && p.Rows.front()->Name().empty();
      });
      // The iterator is taken from insert, so it stays valid after the vector grows.
      if (part == parts.end()) part = parts.insert(parts.end(), MusicXmlPart{program, channel, false, {}});
      part->Rows.push_back(row);
    }
  }
  std::vector<MusicXmlPart> split;
  for (MusicXmlPart& part : parts) {
    MusicXmlPart kit{part.Program, kDrumChannelNumber, true, {}};
    // Percussion rows leave the part in their order, so a part of piano and drum rows becomes a
    // piano part followed by a kit part; a part left empty is dropped.
    std::erase_if(part.Rows, [&](TECRow* row) {
      if (!IsMusicXmlPercussionRow(*row)) return false;
      kit.Rows.push_back(row);
      return true;
    });
    if (!part.Rows.empty()) split.push_back(std::move(part));
    if (!kit.Rows.empty()) split.push_back(std::move(kit));
  }
  return split;
}

std::string MusicXmlPartName(const MusicXmlPart& part) {
  if (part.Rows.empty()) return {};
  const TECRow& row = *part.Rows.front();
  std::string name = row.Name();
  if (name.empty() && row.Owner()) name = row.Owner()->Name();
  // Without a row or instrument name, the part takes the General MIDI name of its program.
  if (name.empty()) name = GeneralMidiName(part.Program);
  return name;
}

MusicXmlBrackets MusicXmlBracketsOf(const std::vector<MusicXmlPart>& parts) {
  MusicXmlBrackets brackets;
  brackets.PartSymbols.resize(parts.size());
  std::vector<std::optional<GroupKey>> keys;
  for (const MusicXmlPart& part : parts) keys.push_back(part.Rows.empty() ? std::nullopt : GroupOfPart(part));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    // A run of adjacent parts in the same group is handled once, from its first part; parts in no
    // single group are skipped.
    if (!keys[k] || (k > 0 && keys[k - 1] == keys[k])) continue;
    const RowGroup group = RowGroupsOf(*keys[k]->Instrument)[keys[k]->Index];
    // The parts of the group, when they follow each other and hold all of its rows.
    std::size_t last = k;
    int rows = static_cast<int>(parts[k].Rows.size());
    while (last + 1 < parts.size() && keys[last + 1] == keys[k]) rows += static_cast<int>(parts[++last].Rows.size());
    // Three rows split into adjacent parts of 2 and 1 make a whole group, but not when a later,
    // separate part holds rows of the same group.
    const bool whole = rows == group.Count && std::count(keys.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                                          keys.end(), keys[k]) == 0;
    // Each part of a hidden group gets "none".
    if (!group.Shown()) {
      for (std::size_t p = k; p <= last; ++p) brackets.PartSymbols[p] = "none";
    } else if (whole && last == k) {
      // A reader that takes no part symbol takes a group of the one part.
      if (keys[k]->Instrument->Accolade() == 1 && parts[k].Rows.size() > 1) {
        brackets.PartSymbols[k] = "bracket";
        brackets.Groups.push_back({k, k, "bracket"});
      }
    } else if (whole) {
      brackets.Groups.push_back({k, last, SymbolOf(*keys[k]->Instrument)});
      for (std::size_t p = k; p <= last; ++p) brackets.PartSymbols[p] = "none";
    }
  }
  // A symbol says how a part's staves are joined: a part of one staff has none to say.
  for (std::size_t k = 0; k < parts.size(); ++k)
    if (parts[k].Rows.size() < 2) brackets.PartSymbols[k].clear();
  return brackets;
}
