#pragma once

#include "playback/note_selection.h"
#include "model/instrument.h"
#include "model/music_score.h"

// Note velocities from the dynamic marks, hairpins, accents and dynamic
// terms of the score, through the per-measure dynamics profiles held in the
// instrument's layout records.

// Rewrites the dynamics profile of every measure of the instrument from the
// items of all its rows.
void BuildDynamicsProfiles(TECMusicScore& score, TECInstrument& instrument);

// The velocity the profiles give a note of the instrument (64 when no mark
// reaches it); not clamped.
int LookupVelocity(TECInstrument& instrument, const TECNote& note);

// Stores the looked-up velocity (at most 127) in the note and its play
// sub-notes; true when it changed. Invalidates the note's box either way.
// False without OnGetDinamics.
bool SetNoteVelocity(TECMusicScore& score, TECNote& note);

// Rebuilds the profiles of the selected row's instrument and sets the
// velocity of every selected note.
void CalcVelocity(TECMusicScore& score, const NoteSelection& selection);

// Rebuilds the profiles of the instrument and sets the velocity of every
// note of its rows from measure m on, passing over the notes of measure m
// that start before `tick`.
void RecalcVelocityFrom(TECMusicScore& score, TECInstrument& instrument, int m, int tick);
// The same for the active instrument.
void RecalcVelocityFrom(TECMusicScore& score, int m, int tick);
// The same after notes were entered into `row`: new notes change no mark,
// so the other rows' notes keep theirs, unless the rebuilt profiles differ
// from those before (the notes brought marks, or the profiles were stale).
void RecalcNewNoteVelocities(TECMusicScore& score, TECRow& row, int m, int tick);
