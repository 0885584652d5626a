/*
 * Turns a chord template or a chord code into the entries (step 1..7, octave, accidental kind) of
 * the notes to insert, and builds the text pieces of a chord symbol. TemplateChordEntries moves
 * every template note by the root: its letter moves by the root's letter, its pitch by the root's
 * semitones, and the accidental makes up the difference. CodeChordEntries takes the tones that
 * AccordCodeToNotes reads from a code.
 */
#include "library/chord_insertion.h"

#include <algorithm>

#include "library/accord_description.h"
#include "model/duration_split.h"
#include "model/element_kinds.h"
#include "model/note_records.h"
#include "model/step_pitch.h"

namespace nv::library {

namespace {

constexpr std::string_view kLetters = "CDEFGAB";
constexpr int kHighestOctave = 10;

// A letter's own pitch writes no accidental.
std::uint8_t AccidentalKind(int alteration) { return alteration == 0 ? 0 : step_pitch::AccidentalCode(alteration); }

// Flat wins over sharp when both are set, here and in the symbol's name.
int RootAlteration(const ChordRoot& root) { return root.Flat ? -1 : root.Sharp ? 1 : 0; }

// The pitch of a letter counted from C of octave 0, without accidental.
int NaturalPitch(int letter) { return step_pitch::Key(letter % 7 + 1, letter / 7); }

}  // namespace

// Gives the shift of the first attribute AccidentalShift accepts as an accidental, and 0 for a
// note with none.
int NoteAlteration(const TECNote& note) {
  int shift = 0;
  for (const auto& attribute : note.Attributes)
    if (duration_split::AccidentalShift(attribute->Kind, shift)) return shift;
  return 0;
}

std::vector<TECChordEntry> TemplateChordEntries(const TECAccordDescription& chord, ChordRoot root,
                                                int currentOctave) {
  std::vector<TECChordEntry> entries;
  const int rootStep = std::clamp(root.Step, 0, 6);
  const int shiftSemitones = step_pitch::Semitone(rootStep + 1) + RootAlteration(root);
  int lowest = kHighestOctave;
  // The template's lowest octave, starting from 10, lets a template without a fixed octave be
  // placed with its lowest notes at currentOctave.
  for (const auto& note : chord.Variants) lowest = std::min<int>(lowest, note->Octave);
  for (const auto& note : chord.Variants) {
    if (!ek::IsNoteStep(note->Kind)) continue;
    const int step = ek::NoteStep(note->Kind) - 1;
    const int octave = chord.FixedOctave != 0 ? note->Octave : currentOctave + (note->Octave - lowest);
    const int pitch = step_pitch::Key(step + 1, octave, NoteAlteration(*note));
    const int target = pitch + shiftSemitones;
    // The letter moves by the root's letter; the accidental makes up the rest.
    int letter = 7 * octave + step + rootStep;
    if (letter < 0) continue;
    // Letters count from C of octave 0: a template C (step 0) in octave 4 under an E root
    // (rootStep 2) gives letter 30, an E of octave 4 since 30 % 7 = 2 and 30 / 7 = 4.
    int alteration = target - NaturalPitch(letter);
    // Past a double accidental the neighbouring letter spells it.
    while ((alteration > 2 || (alteration < -2 && letter > 0))) {
      letter += alteration > 0 ? 1 : -1;
      alteration = target - NaturalPitch(letter);
    }
    // The downward move stops at letter 0, so an alteration still below -2 there, or a letter
    // above octave 10, drops the note.
    if (alteration < -2 || letter / 7 > kHighestOctave) continue;
    entries.push_back({0, static_cast<std::uint8_t>(letter % 7 + 1), static_cast<std::uint8_t>(letter / 7),
                       AccidentalKind(alteration)});
  }
  return entries;
}

std::vector<TECChordEntry> CodeChordEntries(std::span<const std::uint8_t> code, int currentOctave) {
  TECChordTones tones;
  const int count = AccordCodeToNotes(code, tones);
  std::vector<TECChordEntry> entries;
  for (int i = 0; i < count; ++i) {
    const TECChordTone& tone = tones[static_cast<std::size_t>(i)];
    if (tone.Step == 0) continue;
    // The bass sounds under the chord.
    const int octave = i == 7 ? std::max(0, currentOctave - 1) : currentOctave + tone.Octave;
    // Entries above octave 10 are left out; the bass, at index 7, sits one octave below
    // currentOctave but never below octave 0.
    if (octave > kHighestOctave) continue;
    entries.push_back({0, tone.Step, static_cast<std::uint8_t>(octave), tone.Accidental});
  }
  return entries;
}

// The root's letter, clamped to C..B, with 'b' when flat or else '#' when sharp, comes first as a
// piece with index 0 and level 0, followed by the template's own pieces.
std::vector<TECChordPiece> TemplateChordPieces(const TECAccordDescription& chord, ChordRoot root) {
  std::string name(1, kLetters[static_cast<std::size_t>(std::clamp(root.Step, 0, 6))]);
  if (root.Flat) name += 'b';
  else if (root.Sharp) name += '#';
  std::vector<TECChordPiece> pieces{MakeChordPiece(name, 0, 0)};
  pieces.insert(pieces.end(), chord.Pieces.begin(), chord.Pieces.end());
  return pieces;
}

}  // namespace nv::library
