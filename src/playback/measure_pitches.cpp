#include "playback/measure_pitches.h"

#include "model/element_kinds.h"
#include "model/duration_split.h"
#include "model/measure.h"

namespace {

// The open hi-hat mark plays the open hi-hat, whatever the written line.
constexpr int kOpenHiHat = 46;
// Option flag of a note with its own drum head (its index + 1 in Extra[2]).
constexpr std::uint8_t kOwnDrumHead = 0x10;

}  // namespace

int MeasureKeyInForce(const TECMeasure& measure) {
  return measure.KeySignature ? measure.KeySignature->Code() - 30 : measure.KeyInForce;
}

int PlayedDrumKey(const TECMusicScore& score, const TECDrumLookup& drums, const TECNote& note,
                  MeasurePitches& pitches) {
  const int step = ek::NoteStep(note.Kind);
  int natural = pitches.Natural(step, note.Octave);
  for (const auto& attribute : note.Attributes) {
    if (int shift = 0; duration_split::AccidentalShift(attribute->Kind, shift))
      pitches.Remember(natural, shift);
    else if (attribute->Kind == ek::OpenHat)
      natural = kOpenHiHat;
  }
  const int key = pitches.Written(step, natural);
  if (key < 0 || key > 127) return key;
  // The drum tables are read, never changed.
  auto& tables = const_cast<TECMusicScore&>(score);
  const int head = note.Options & kOwnDrumHead ? note.Extra[2] - 1 : static_cast<int>(tables.DrumHeads().size());
  const int entry = drums.ByWrittenKey(key, head);
  return entry >= 0 ? tables.DrumMap()[static_cast<std::size_t>(entry)].Pitch : key;
}
