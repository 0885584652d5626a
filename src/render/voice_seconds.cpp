#include "render/voice_seconds.h"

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

bool StandsBesideOtherVoice(const TECMeasure& measure, const TECNote& note) {
  if (StemDown(note) || !ek::IsNoteStep(note.Kind)) return false;
  for (const auto& own : measure.Notes) {
    if (!SharesStem(note, *own) || own->Start != note.Start) continue;
    for (const auto& other : measure.Notes)
      if (other->Voice != note.Voice && other->Start == note.Start && StemDown(*other) &&
          ek::IsNoteStep(other->Kind) && std::abs(other->Diatonic() - own->Diatonic()) == 1)
        return true;
  }
  return false;
}

}  // namespace nv::render
