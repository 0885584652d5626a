// What a new symbol item or new notes set off for playback, under the
// score's two switches.
#include "model/measure.h"
#include "model/music_score.h"
#include "model/play_preparation.h"
#include "model/velocity_marks.h"

namespace {

bool ChangesOrnaments(int kind) {
  return ek::SoundsAs(ek::KindHolder::Items, static_cast<std::uint8_t>(kind), ek::KindSound::Ornament);
}

}  // namespace

void TECMusicScore::FollowNewSymbolItem(TECMeasure& measure, int tick, int kind) {
  IECPlayPreparation* preparation = InstalledScorePlayPreparation();
  if (!preparation) return;
  if (AutoEffect && ChangesOrnaments(kind)) preparation->ExpandNotesAt(*this, measure, tick);
  if (AutoVelocity && ShapesVelocities(kind)) RecalcVelocityForPlay(*this, measure.Index, tick);
}

void TECMusicScore::FollowNewNotes(TECRow* row, int measure, int tick) {
  // An imported file keeps the velocities it holds.
  if (!AutoVelocity || ImportingMidi) return;
  if (row != nullptr)
    RecalcNewNoteVelocitiesForPlay(*this, *row, measure, tick);
  else
    RecalcVelocityForPlay(*this, measure, tick);
}
