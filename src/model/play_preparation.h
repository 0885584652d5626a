#pragma once

class TECInstrument;
class TECMeasure;
class TECMusicScore;
class TECNote;
class TECRow;

// What the score and its edits ask of the playback preparation: the code
// that computes velocities and ornament sub-notes fills it in, so that the
// model and the edit commands never reach up into that code.
class IECPlayPreparation {
 public:
  virtual ~IECPlayPreparation() = default;
  // Expands again the play sub-notes (and sounding length and offset) of
  // the note from its ornaments.
  virtual void ExpandNote(TECMusicScore& score, TECNote& note) = 0;
  // Expands again the play sub-notes of every note of the measure that
  // starts at `tick`.
  virtual void ExpandNotesAt(TECMusicScore& score, TECMeasure& measure, int tick) = 0;
  // Recomputes the velocities of the instrument's notes from measure
  // `measure`, tick `tick` on.
  virtual void RecalcVelocityFrom(TECMusicScore& score, TECInstrument& instrument, int measure, int tick) = 0;
  // The same after notes were entered into `row`: the other rows' notes
  // are left as they are unless the notes brought marks.
  virtual void RecalcNewNoteVelocities(TECMusicScore& score, TECRow& row, int measure, int tick) = 0;
};

// The process-wide preparation every score uses; null when none is
// installed, and then the calls below do nothing.
IECPlayPreparation* InstalledScorePlayPreparation();
// Installs `preparation` (not owned; it must outlive every score), or none.
void InstallScorePlayPreparation(IECPlayPreparation* preparation);

// The installed preparation's ExpandNote and RecalcVelocityFrom, the
// latter for the given instrument or the active one.
void ExpandNoteForPlay(TECMusicScore& score, TECNote& note);
void RecalcVelocityForPlay(TECMusicScore& score, TECInstrument& instrument, int measure, int tick);
void RecalcVelocityForPlay(TECMusicScore& score, int measure, int tick);
void RecalcNewNoteVelocitiesForPlay(TECMusicScore& score, TECRow& row, int measure, int tick);
