#include "render/voice_seconds.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>

#include "model/measure.h"

namespace nv::render {

namespace {

bool StemDown(const TECNote& note) { return (note.Flags & TECNote::StemDown) != 0; }

// The notes that share `note`'s stem: its chord in its voice, or itself.
bool SharesStem(const TECNote& note, const TECNote& other) {
  return &other == &note || (note.ChordMark != 0 && other.ChordMark == note.ChordMark && other.Voice == note.Voice);
}

}  // namespace

int HeadsBesideOtherVoices(const TECMeasure& measure, const TECNote& note) {
  if (!ek::IsNoteStep(note.Kind)) return 0;
  // Most ticks hold one voice: nothing to stand beside.
  const bool otherVoice = std::any_of(measure.Notes.begin(), measure.Notes.end(), [&](const auto& other) {
    return other->Start == note.Start && other->Voice != note.Voice;
  });
  if (!otherVoice) return 0;
  const bool down = StemDown(note);
  // Voices lower in number whose stem-down notes at the tick meet this
  // note's stem or heads: each takes a column of its own.
  std::bitset<16> clashing;
  for (const auto& own : measure.Notes) {
    if (!SharesStem(note, *own) || own->Start != note.Start) continue;
    for (const auto& other : measure.Notes) {
      if (other->Voice == note.Voice || other->Start != note.Start || !StemDown(*other) || !ek::IsNoteStep(other->Kind))
        continue;
      const int apart = std::abs(other->Diatonic() - own->Diatonic());
      // Beside a stem-down second of another voice a stem-up head turns
      // right; two stem-down voices share the stem's line, so the later
      // one moves right while it stands within a stem's length.
      if (!down && apart == 1) return 1;
      if (down && other->Voice < note.Voice && apart <= 7) clashing.set(other->Voice & 15);
    }
  }
  return static_cast<int>(clashing.count());
}
}  // namespace nv::render
