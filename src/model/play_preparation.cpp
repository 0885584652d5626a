/*
 * Holds the one process-wide playback preparation and forwards the score's requests to it; each
 * forwarding call does nothing while none is installed.
 */
#include "model/play_preparation.h"

#include "model/music_score.h"

namespace {

IECPlayPreparation* installedPreparation = nullptr;

}  // namespace

IECPlayPreparation* InstalledScorePlayPreparation() { return installedPreparation; }

// Replaces any earlier installation without freeing it; null turns every forwarding call into a
// no-op.
void InstallScorePlayPreparation(IECPlayPreparation* preparation) { installedPreparation = preparation; }

void ExpandNoteForPlay(TECMusicScore& score, TECNote& note) {
  if (installedPreparation != nullptr) installedPreparation->ExpandNote(score, note);
}

void RecalcVelocityForPlay(TECMusicScore& score, TECInstrument& instrument, int measure, int tick) {
  if (installedPreparation != nullptr) installedPreparation->RecalcVelocityFrom(score, instrument, measure, tick);
}

void RecalcNewNoteVelocitiesForPlay(TECMusicScore& score, TECRow& row, int measure, int tick) {
  if (installedPreparation != nullptr) installedPreparation->RecalcNewNoteVelocities(score, row, measure, tick);
}

// Uses the score's current instrument; with none, nothing is recalculated.
void RecalcVelocityForPlay(TECMusicScore& score, int measure, int tick) {
  if (TECInstrument* instrument = score.CurrentInstrument()) RecalcVelocityForPlay(score, *instrument, measure, tick);
}
