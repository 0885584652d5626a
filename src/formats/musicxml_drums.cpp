#include "formats/musicxml_drums.h"

#include <algorithm>
#include <set>

#include "model/row.h"
#include "playback/measure_pitches.h"

namespace {

// Option flag of a note that is written but not played.
constexpr std::uint8_t kSilentNote = 0x20;

}  // namespace

std::unordered_map<const TECNote*, int> MusicXmlDrumKeys(const TECMusicScore& score, const TECDrumLookup& drums,
                                                         const TECRow& row) {
  std::unordered_map<const TECNote*, int> keys;
  for (const auto& measure : row.Measures()) {
    // The notes are met as the playback meets them; a silent note's own
    // accidental is not heard, so it sets nothing for the notes after it.
    MeasurePitches pitches(MeasureKeyInForce(*measure), 0);
    for (const auto& note : measure->Notes) {
      if (!ek::IsNoteStep(note->Kind)) continue;
      int key = 0;
      if (note->Options & kSilentNote) {
        MeasurePitches unheard = pitches;
        key = PlayedDrumKey(score, drums, *note, unheard);
      } else {
        key = PlayedDrumKey(score, drums, *note, pitches);
      }
      keys[note.get()] = std::clamp(key, 0, 127);
    }
  }
  return keys;
}

std::vector<MusicXmlDrum> MusicXmlDrumsOf(const TECMusicScore& score, const TECDrumLookup& drums,
                                          const std::unordered_map<const TECNote*, int>& keys) {
  std::set<int> played;
  for (const auto& [note, key] : keys) played.insert(key);
  auto& tables = const_cast<TECMusicScore&>(score);
  std::vector<MusicXmlDrum> out;
  for (const int key : played) {
    std::string name;
    if (const int entry = drums.ByPitch(key); entry >= 0) name = tables.DrumMap()[static_cast<std::size_t>(entry)].Name;
    out.push_back({key, name.empty() ? "Drum " + std::to_string(key) : name});
  }
  return out;
}

std::string MusicXmlDrumId(const std::string& partId, int key) { return partId + "-I" + std::to_string(key + 1); }
