/*
 * Routes the score's play-preparation requests to ornament expansion and velocity recalculation
 * through one object that InstallPlayPreparation hands to the score layer.
 */
#include "playback/score_play_preparation.h"

#include "playback/ornament_expansion.h"
#include "playback/velocities.h"
#include "model/measure.h"
#include "model/play_preparation.h"

namespace {

class PlayPreparation final : public IECPlayPreparation {
 public:
  void ExpandNote(TECMusicScore& score, TECNote& note) override { ExpandNoteSequence(score, note); }
  // Expands only those notes of the measure whose Start equals `tick` exactly.
  void ExpandNotesAt(TECMusicScore& score, TECMeasure& measure, int tick) override {
    // The edit that added the item reports the change itself.
    for (const auto& note : measure.Notes)
      if (note->Start == tick) ExpandNoteSequence(score, *note);
  }
  void RecalcVelocityFrom(TECMusicScore& score, TECInstrument& instrument, int measure, int tick) override {
    ::RecalcVelocityFrom(score, instrument, measure, tick);
  }
  void RecalcNewNoteVelocities(TECMusicScore& score, TECRow& row, int measure, int tick) override {
    ::RecalcNewNoteVelocities(score, row, measure, tick);
  }
};

}  // namespace

void InstallPlayPreparation() {
  // A function-local static, so the installed pointer stays valid for the rest of the program and
  // repeated calls install the same object.
  static PlayPreparation preparation;
  InstallScorePlayPreparation(&preparation);
}
