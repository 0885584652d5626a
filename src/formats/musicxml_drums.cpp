#include "formats/musicxml_drums.h"

#include <algorithm>
#include <set>

#include "model/instrument.h"
#include "model/row.h"
#include "model/step_pitch.h"

namespace {

constexpr int kDrumChannelNumber = kDrumChannel + 1;
// The open hi-hat mark plays the open hi-hat, whatever the written line.
constexpr int kOpenHiHat = 46;
// The note carries its own drum head (its index + 1 in a spare byte).
constexpr std::uint8_t kOwnDrumHead = 0x10;

}  // namespace

bool IsMusicXmlPercussionRow(const TECRow& row) {
  return IsPercussionClef(row.GetClef(0)) || RowChannel(row) == kDrumChannelNumber;
}

int MusicXmlDrumKey(const TECMusicScore& score, const TECDrumLookup& drums, const TECNote& note) {
  int key = note.Octave * 12 + step_pitch::Semitone(ek::NoteStep(note.Kind));
  for (const auto& attribute : note.Attributes)
    if (attribute->Kind == ek::OpenHat) key = kOpenHiHat;
  auto& tables = const_cast<TECMusicScore&>(score);
  const int head = note.Options & kOwnDrumHead ? note.Extra[2] - 1 : static_cast<int>(tables.DrumHeads().size());
  if (key >= 0 && key <= 127)
    if (const int entry = drums.ByWrittenKey(key, head); entry >= 0) key = tables.DrumMap()[static_cast<std::size_t>(entry)].Pitch;
  return std::clamp(key, 0, 127);
}

std::vector<MusicXmlDrum> MusicXmlDrumsOf(const TECMusicScore& score, const TECDrumLookup& drums,
                                          const MusicXmlPart& part) {
  std::set<int> keys;
  for (const TECRow* row : part.Rows) {
    if (!IsMusicXmlPercussionRow(*row)) continue;
    for (const auto& measure : row->Measures())
      for (const auto& note : measure->Notes)
        if (ek::IsNoteStep(note->Kind)) keys.insert(MusicXmlDrumKey(score, drums, *note));
  }
  auto& tables = const_cast<TECMusicScore&>(score);
  std::vector<MusicXmlDrum> out;
  for (const int key : keys) {
    std::string name;
    if (const int entry = drums.ByPitch(key); entry >= 0) name = tables.DrumMap()[static_cast<std::size_t>(entry)].Name;
    out.push_back({key, name.empty() ? "Drum " + std::to_string(key) : name});
  }
  return out;
}

std::string MusicXmlDrumId(const std::string& partId, int key) { return partId + "-I" + std::to_string(key + 1); }
