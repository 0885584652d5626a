/*
 * Checks the score's selection commands (resize, move, pitch, split and union, stems, nudge,
 * align, reshape) against a table of cases. Each CommandCase builds a fresh score, selects
 * something, runs one command, and states the expected outcome: a recorded step of a given kind, a
 * refusal, or a change with no step. An optional check inspects the score right after the command.
 * The same table is replayed through RunScript under LockUndo. Further tests cover ties kept
 * across split and union, a refused edit on an unsavable score, the stem and reshape code tables,
 * bracket group resizing, and the rests left after a note is shortened or deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editing/command_tables.h"
#include "model/measure_items.h"
#include "model/page_objects.h"
#include "model/symbols_row.h"
#include "model/score_builder.h"
#include "support/edit_harness.h"

using edit_harness::EditFixture;
using edit_harness::EventRecorder;
using edit_harness::RunStep;
using edit_harness::StepExpect;

namespace {

// Notes of voice 0 of a measure, by start.
std::vector<TECNote*> NotesOf(TECMeasure& measure) {
  // Only raw pointers are collected, so they are valid only until the measure's Notes change;
  // every check calls this again after the command instead of keeping old pointers.
  std::vector<TECNote*> notes;
  for (const auto& note : measure.Notes) notes.push_back(note.get());
  // Sorting by Start lets checks index notes in time order, whatever order the command left in
  // storage; std::sort is not stable, so notes sharing a Start come back in no fixed order.
  std::sort(notes.begin(), notes.end(), [](const TECNote* a, const TECNote* b) { return a->Start < b->Start; });
  return notes;
}

// Tests only for presence: a note with two attributes of the same code still gives true.
bool Has(const TECNote& note, int code) {
  return std::any_of(note.Attributes.begin(), note.Attributes.end(), [code](const auto& a) { return a->Kind == code; });
}

int Links(const TECNote& note) {
  // Counts every attribute ek::IsLink accepts, so the tie tests can assert that exactly one link
  // survives on a note rather than just some link.
  return static_cast<int>(std::count_if(note.Attributes.begin(), note.Attributes.end(),
                                        [](const auto& a) { return ek::IsLink(a->Kind); }));
}

// One row of the command table: a fresh 4/4 score with what `build` puts in
// and selects, the command, and what it must leave.
struct CommandCase {
  // Used as the gtest parameter name and in traces, so each row's name must be unique and contain
  // only letters, digits and underscores.
  std::string name;
  // Runs on a fresh EditFixture before Paint, so anything it adds goes into the score without an
  // undo step.
  std::function<void(EditFixture&)> build;
  std::function<void(TECMusicScore&)> command;
  // Says whether the command must record a step of a given kind, be refused, or change the score
  // without a step.
  StepExpect expect;
  std::function<void(EditFixture&)> check;  // right after the command; may be empty
};

// gtest finds this overload by argument-dependent lookup, so failures print the row's name instead
// of a byte dump of the struct.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

void Select(TECMusicScore& score, std::initializer_list<TECElement*> elements) {
  // Clearing first means only the listed elements end up selected, whatever build selected before.
  score.ClearSelection();
  for (TECElement* element : elements) score.SelectElement(element, 0);
}

TECNote* Chord(EditFixture& f, int step, int start, int value, std::uint8_t mark) {
  // Octave byte 5 and the given step; the mark is set afterwards, so notes given the same mark at
  // one start are what the stem case expects to turn together.
  TECNote* note = f.Note(0, 0, step, 5, value, start);
  note->ChordMark = mark;
  return note;
}

// Eighths of C (octave byte 5) at 0, 16, ... selected.
std::vector<TECNote*> Eighths(EditFixture& f, int count) {
  std::vector<TECNote*> notes;
  // Each eighth has Value 16 and starts where the previous one ends: count 3 gives starts 0, 16
  // and 32, ending at 48. The stem case asserts that these come out with a nonzero BeamGroup.
  for (int i = 0; i < count; ++i) notes.push_back(f.Note(0, 0, 1, 5, 16, 16 * i));
  return notes;
}

// A symbols-row item of `kind` in measure 0 with byte `at` set, selected.
TECSymbolItem* Symbol(EditFixture& f, std::uint8_t kind, std::size_t at = 0, std::uint8_t value = 0) {
  // The score is moved to measure 0 and the symbol measure fetched before AddSymbol, so the
  // symbols row has an entry at index 0 for the new item.
  f.score().GoToMeasure(0);
  f.instrument().GetSymbolMeasure(0, false);
  f.instrument().AddSymbol(kind, 1, 0);
  // The newest item is the last one in row entry 0, which is the one AddSymbol just added.
  TECSymbolItem* item = f.instrument().SymbolsRow().At(0)->Items.back().get();
  // A zero `at` leaves the item as AddSymbol made it, so the default call sets no byte.
  if (at > 0) item->SetByte(at, value);
  // Dropping the undo lists keeps setup changes out of the history, so the only step left is the
  // command's own.
  f.score().ClearUndoLists();
  f.score().SelectElement(item, 0);
  return item;
}

// Reads the same slot Symbol filled; with only one symbol added in measure 0, it is that symbol.
TECSymbolItem* FirstSymbol(EditFixture& f) { return f.instrument().SymbolsRow().At(0)->Items.back().get(); }

// A page rectangle at X 100, 40 wide, selected.
void Rectangle(EditFixture& f) {
  // X and Width are set again after creation, so the move and resize checks start from 100 and 40
  // and can expect exactly 101 and 41.
  TECPageShape* shape = f.instrument().AddPageShape(ek::PageRectangle, 100, 100, 40, 30, 1, 0, 0, 0, 0);
  shape->X = 100;
  shape->Width = 40;
  // As in Symbol, setup is cleared from the undo lists before the shape is selected.
  f.score().ClearUndoLists();
  f.score().SelectElement(shape, 0);
}

TECMeasureItem* Item(EditFixture& f, std::uint8_t kind, int position, int second = 0) {
  TECMeasure& m = f.measure(0);
  // The item is pushed straight into measure 0's Items with no undo step, and it is not selected;
  // callers select it.
  m.Items.push_back(MakeMeasureItem(kind, &m));
  TECMeasureItem* item = m.Items.back().get();
  // Both values are narrowed to 16 bits, so callers pass tick counts such as 0, 64 or 30 that fit.
  item->Position = static_cast<std::uint16_t>(position);
  item->Second = static_cast<std::uint16_t>(second);
  return item;
}

// Front of Items; every case that uses it adds a single item, except AlignTextBoxes, which indexes
// Items directly.
TECMeasureItem* FirstItem(EditFixture& f) { return f.measure(0).Items.front().get(); }

const std::vector<CommandCase>& Cases() {
  // Built once as a function-local static and shared by the parameterized test and the LockUndo
  // script, so the builders must not capture per-test state.
  static const std::vector<CommandCase> cases = {
      {"SizeIncreaseQuarterToHalf", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.ResizeSelection(1); }, StepExpect::Recorded(22),
       [](EditFixture& f) {
         // One size step up doubles the quarter: Value 32 becomes 64, and Length follows it to 64.
         EXPECT_EQ(NotesOf(f.measure(0))[0]->Value, 64);
         EXPECT_EQ(NotesOf(f.measure(0))[0]->Length, 64);
       }},
      {"SizeIncreaseHalfToWhole", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 64, 0), 0); },
       [](TECMusicScore& s) { s.ResizeSelection(1); }, StepExpect::Recorded(22),
       [](EditFixture& f) { EXPECT_EQ(NotesOf(f.measure(0))[0]->Value, 128); }},
      {"SizeIncreaseWholeRefused", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 128, 0), 0); },
       [](TECMusicScore& s) { s.ResizeSelection(1); }, StepExpect::Refused(), {}},
      {"SizeChangeDropsDot",
       [](EditFixture& f) {
         TECNote* n = f.Note(0, 0, 1, 5, 32, 0);
         score_builder::AddAttribute(*n, ek::Dot);
         // Length 48 is Value 32 plus half, the dotted length; resizing down gives a plain eighth
         // with Value 16 and Length 16, and the Dot attribute is removed.
         n->Length = 48;
         f.score().SelectElement(n, 0);
       },
       [](TECMusicScore& s) { s.ResizeSelection(-1); }, StepExpect::Recorded(22),
       [](EditFixture& f) {
         TECNote* n = NotesOf(f.measure(0))[0];
         EXPECT_EQ(n->Value, 16);
         EXPECT_EQ(n->Length, 16);
         EXPECT_FALSE(Has(*n, ek::Dot));
       }},
      {"MoveRightAtBarLineRefused", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 96), 0); },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Refused(), {}},
      {"MoveRightOntoNoteRefused",
       [](EditFixture& f) {
         // The quarter at 0 ends at tick 32, exactly where the second note starts, so moving it
         // one tick right would overlap that note.
         f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0);
         f.Note(0, 0, 3, 5, 32, 32);
       },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Refused(), {}},
      {"MoveRightOneTick", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(NotesOf(f.measure(0))[0]->Start, 1); }},
      {"MoveLeftRepeatBarUndoes",
       [](EditFixture& f) {
         TECNote* sign = f.Note(0, 0, 1, 5, 128, 0);
         // Kind is overwritten after creation, turning a whole-measure note into a repeat sign;
         // the check reads bit 0 of Options instead of a Start.
         sign->Kind = ek::RepeatBar;
         f.score().SelectElement(sign, 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionHorz(-1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(f.measure(0).Notes[0]->Options & 1, 1); }},
      {"UnionTwoEighths",
       [](EditFixture& f) {
         // Eighths at 0 and 16 join into one quarter: Value 32, Length 32.
         auto n = Eighths(f, 2);
         Select(f.score(), {n[0], n[1]});
       },
       [](TECMusicScore& s) { s.SplitUnionNotes(false); }, StepExpect::Recorded(28),
       [](EditFixture& f) {
         auto notes = NotesOf(f.measure(0));
         ASSERT_EQ(notes.size(), 1u);
         EXPECT_EQ(notes[0]->Value, 32);
         EXPECT_EQ(notes[0]->Length, 32);
       }},
      {"UnionThreeEighthsDotted",
       [](EditFixture& f) {
         // Three eighths span 48 ticks, which no plain value covers, so the union gives Value 32
         // with a Dot and Length 48.
         auto n = Eighths(f, 3);
         Select(f.score(), {n[0], n[1], n[2]});
       },
       [](TECMusicScore& s) { s.SplitUnionNotes(false); }, StepExpect::Recorded(28),
       [](EditFixture& f) {
         auto notes = NotesOf(f.measure(0));
         ASSERT_EQ(notes.size(), 1u);
         EXPECT_EQ(notes[0]->Value, 32);
         EXPECT_EQ(notes[0]->Length, 48);
         EXPECT_TRUE(Has(*notes[0], ek::Dot));
       }},
      {"UnionOfDifferentPitchesRefused",
       [](EditFixture& f) { Select(f.score(), {f.Note(0, 0, 1, 5, 16, 0), f.Note(0, 0, 2, 5, 16, 16)}); },
       [](TECMusicScore& s) { s.SplitUnionNotes(false); }, StepExpect::Refused(), {}},
      {"SplitQuarter", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.SplitUnionNotes(true); }, StepExpect::Recorded(27),
       [](EditFixture& f) {
         // Splitting the quarter at 0 gives two eighths at 0 and 16. The selection is expected to
         // be empty afterwards, not to hold the halves.
         auto notes = NotesOf(f.measure(0));
         ASSERT_EQ(notes.size(), 2u);
         EXPECT_EQ(notes[0]->Start, 0);
         EXPECT_EQ(notes[1]->Start, 16);
         for (TECNote* n : notes) EXPECT_EQ(n->Value, 16);
         EXPECT_TRUE(f.score().Selection.empty());
       }},
      {"PitchUpOnCGivesDFlat", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.MoveSelectionByPitch(1); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         // A semitone up from C is spelled on the next step with a flat, not on C with a sharp.
         TECNote* n = NotesOf(f.measure(0))[0];
         EXPECT_EQ(n->Kind, 22);
         EXPECT_EQ(n->Octave, 5);
         EXPECT_TRUE(Has(*n, ek::Flat));
       }},
      {"PitchUpOnCInKeyFlatteningD",
       [](EditFixture& f) {
         f.row().SetKeySignature(0, 44);  // four flats: B E A D
         // The score is laid out again after the key change and before the note is made and
         // selected.
         f.score().LayoutScore(0, false);
         f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionByPitch(1); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         TECNote* n = NotesOf(f.measure(0))[0];
         EXPECT_EQ(n->Kind, 22);
         // With D flat already in the key, the raised note takes the next step and needs no
         // accidental of its own; only the first attribute is inspected.
         EXPECT_FALSE(n->Attributes.size() > 0 && n->Attributes[0]->IsAccidental());
       }},
      {"PitchDownOnDFlatGivesC",
       [](EditFixture& f) {
         TECNote* n = f.Note(0, 0, 2, 5, 32, 0);
         // The flat is added by hand, so the note starts as D flat; a semitone down removes the
         // attribute entirely rather than adding a natural.
         score_builder::AddAttribute(*n, ek::Flat);
         f.score().SelectElement(n, 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionByPitch(-1); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         TECNote* n = NotesOf(f.measure(0))[0];
         EXPECT_EQ(n->Kind, 21);
         EXPECT_TRUE(n->Attributes.empty());
       }},
      {"MoveUpStep", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 7, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.MoveSelectionVert(1); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         // Step 7 is the last step of an octave, so one step up wraps to the Kind checked here and
         // raises Octave from 5 to 6.
         EXPECT_EQ(NotesOf(f.measure(0))[0]->Kind, 21);
         EXPECT_EQ(NotesOf(f.measure(0))[0]->Octave, 6);
       }},
      {"OctaveUpOnA7Refused", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 6, 8, 32, 0), 0); },
       [](TECMusicScore& s) { s.MoveSelectionVert(7); }, StepExpect::Refused(), {}},
      {"OctaveUpOnC8Refused", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 9, 32, 0), 0); },
       [](TECMusicScore& s) { s.MoveSelectionVert(7); }, StepExpect::Refused(), {}},
      {"DownOnA0Refused", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 6, 1, 32, 0), 0); },
       [](TECMusicScore& s) { s.MoveSelectionVert(-1); }, StepExpect::Refused(), {}},
      {"RestAnchorKeptWithinOctaves",
       [](EditFixture& f) {
         TECRest* rest = f.Rest(0, 0, 128, 0);
         // The rest's anchor is set directly to step 7 of octave byte 9, the same top octave that
         // refuses the C case, so moving it up one step is refused.
         rest->Step = 7;
         rest->Octave = 9;
         f.score().SelectElement(rest, 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionVert(1); }, StepExpect::Refused(), {}},
      {"StemDownTurnsChord",
       [](EditFixture& f) {
         // Both notes start at 0 with mark 1. Only the lower one is selected, but the check
         // expects every note in the measure to get StemDown.
         TECNote* c = Chord(f, 1, 0, 32, 1);
         Chord(f, 3, 0, 32, 1);
         f.score().SelectElement(c, 0);
       },
       [](TECMusicScore& s) { s.SetStemDirection(1); }, StepExpect::Recorded(19),
       [](EditFixture& f) {
         for (TECNote* n : NotesOf(f.measure(0))) EXPECT_TRUE(n->Flags & TECNote::StemDown);
       }},
      {"StemDownTurnsBeamGroup",
       [](EditFixture& f) {
         auto n = Eighths(f, 2);
         // A precondition, not part of the command: if Eighths did not beam the notes, this case
         // would not test group turning at all.
         ASSERT_NE(n[0]->BeamGroup, 0);
         f.score().SelectElement(n[0], 0);
       },
       [](TECMusicScore& s) { s.SetStemDirection(1); }, StepExpect::Recorded(19),
       [](EditFixture& f) {
         for (TECNote* n : NotesOf(f.measure(0))) EXPECT_TRUE(n->Flags & TECNote::StemDown);
       }},
      {"StemUpAlreadyUpRecordsNothing", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.SetStemDirection(0); }, StepExpect::Refused(), {}},
      {"JoinNotesReportsWithoutStep",
       [](EditFixture& f) {
         auto n = Eighths(f, 2);
         // JoinNotes(true) on the second eighth sets BeamBreak on it without recording any step.
         f.score().SelectElement(n[1], 0);
       },
       [](TECMusicScore& s) { s.JoinNotes(true); }, StepExpect::NoStep(),
       [](EditFixture& f) { EXPECT_TRUE(NotesOf(f.measure(0))[1]->Flags & TECNote::BeamBreak); }},
      // Notes at the cursor when nothing is selected.
      {"MoveUpNotesAtCursor",
       [](EditFixture& f) {
         // Nothing is selected. With the cursor at tick 32 of measure 0, the command acts only on
         // the note there, so the note at 0 keeps its original Kind while the other rises.
         f.Note(0, 0, 1, 5, 32, 0);
         f.Note(0, 0, 1, 5, 32, 32);
         f.score().GoToMeasure(0);
         f.score().SetCursorPosition(32);
       },
       [](TECMusicScore& s) { s.MoveSelectionVert(1); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         auto notes = NotesOf(f.measure(0));
         EXPECT_EQ(notes[0]->Kind, 21);
         EXPECT_EQ(notes[1]->Kind, 22);
       }},
      {"PitchUsesEarlierAccidental",
       [](EditFixture& f) {
         // The sharp on the first C carries to the second C in the same measure, so raising it one
         // semitone reaches D with no accidental.
         score_builder::AddAttribute(*f.Note(0, 0, 1, 5, 32, 0), ek::Sharp);
         f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 32), 0);  // sounds C sharp
       },
       [](TECMusicScore& s) { s.MoveSelectionByPitch(1); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         TECNote* n = NotesOf(f.measure(0))[1];
         EXPECT_EQ(n->Kind, 22);
         EXPECT_TRUE(n->Attributes.empty());
       }},
      {"PitchToNaturalAgainstEarlierSharp",
       [](EditFixture& f) {
         score_builder::AddAttribute(*f.Note(0, 0, 6, 5, 32, 0), ek::Sharp);  // A sharp
         // Without a natural, the earlier A sharp would carry to the moved note, so the lowered
         // note gets Kind 26 with a Natural attribute.
         f.score().SelectElement(f.Note(0, 0, 7, 5, 32, 32), 0);               // B, then down a tone
       },
       [](TECMusicScore& s) { s.MoveSelectionByPitch(-2); }, StepExpect::Recorded(21),
       [](EditFixture& f) {
         TECNote* n = NotesOf(f.measure(0))[1];
         EXPECT_EQ(n->Kind, 26);
         EXPECT_TRUE(Has(*n, ek::Natural));
       }},
      {"TupletMovesWithItsNotes",
       [](EditFixture& f) {
         // Three notes at 0, 10 and 20, each with Flags 3; the tuplet item spans them from
         // Position 0 with Second 30.
         for (int i = 0; i < 3; ++i) f.Note(0, 0, 1, 5, 16, 10 * i)->Flags = 3;
         f.score().SelectElement(Item(f, ek::Tuplet, 0, 30), 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) {
         // The item moves one tick, and its notes move with it: the third note goes from 20 to 21.
         EXPECT_EQ(FirstItem(f)->Position, 1);
         EXPECT_EQ(NotesOf(f.measure(0))[2]->Start, 21);
       }},
      {"ClefChangeJumpsToMeasureEnd", [](EditFixture& f) { f.score().SelectElement(Item(f, ek::ClefChange, 64), 0); },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(FirstItem(f)->Position, 127); }},
      {"ItemJumpsToNextEvent",
       [](EditFixture& f) {
         // With a note at 64, moving a kind 185 item right from 0 jumps to that event rather than
         // by one tick; a clef change with no later event jumps to 127 instead.
         f.Note(0, 0, 1, 5, 32, 64);
         f.score().SelectElement(Item(f, 185, 0), 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(FirstItem(f)->Position, 64); }},
      {"ChordSymbolOffsetLimit",
       [](EditFixture& f) {
         TECMeasureItem* chord = Item(f, ek::ChordSymbol, 0);
         // Voice 99 is where this case puts the chord symbol's offset; moving it further up is
         // refused.
         chord->Voice = 99;
         f.score().SelectElement(chord, 0);
       },
       [](TECMusicScore& s) { s.MoveSelectionVert(1); }, StepExpect::Refused(), {}},
      {"NudgeWrapsAtEightBits",
       [](EditFixture& f) {
         TECMeasureItem* item = Item(f, 185, 0);
         // Params[2] is held in 8 bits: 255 plus 1 wraps to 0, and the nudge is still recorded as
         // a step.
         item->Params[2] = 255;
         f.score().SelectElement(item, 0);
       },
       [](TECMusicScore& s) { s.NudgeSelection(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(FirstItem(f)->Params[2], 0); }},
      {"NudgeKeepsObjectGroupInMeasure",
       [](EditFixture& f) { f.score().SelectElement(Item(f, ek::ObjectGroup, 128), 0); },
       [](TECMusicScore& s) { s.NudgeSelection(1); }, StepExpect::Refused(), {}},
      {"ExtendSpanner", [](EditFixture& f) { f.score().SelectElement(Item(f, 223, 0, 32), 0); },
       [](TECMusicScore& s) { s.ExtendSpanners(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(FirstItem(f)->Params[3], 1); }},
      {"AlignTextBoxes",
       [](EditFixture& f) {
         TECMeasureItem* a = Item(f, ek::TextBox, 0);
         // The first box has Voice 3 and Params[0] 6; aligning copies both onto the second box,
         // replacing its 5 and 4.
         a->Voice = 3;
         a->Params[0] = 6;
         TECMeasureItem* b = Item(f, ek::TextBox, 64);
         b->Voice = 5;
         b->Params[0] = 4;
         Select(f.score(), {a, b});
       },
       [](TECMusicScore& s) { s.AlignSelection(); }, StepExpect::Recorded(26),
       [](EditFixture& f) {
         EXPECT_EQ(f.measure(0).Items[1]->Voice, 3);
         EXPECT_EQ(f.measure(0).Items[1]->Params[0], 6);
       }},
      {"RehearsalMarkMovesRight", [](EditFixture& f) { Symbol(f, ek::SymbolRehearsal); },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) { EXPECT_EQ(FirstSymbol(f)->Byte(2), 1); }},
      {"RehearsalMarkOffsetLimit", [](EditFixture& f) { Symbol(f, ek::SymbolRehearsal, 2, 39); },
       [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Refused(), {}},
      {"SegnoMovesDownBelowZero", [](EditFixture& f) { Symbol(f, ek::SymbolSegno); },
       [](TECMusicScore& s) { s.MoveSelectionVert(-1); }, StepExpect::Recorded(21),
       [](EditFixture& f) { EXPECT_EQ(FirstSymbol(f)->Byte(3), 254); }},
      {"BarNumberOffsetLimit", [](EditFixture& f) { Symbol(f, ek::SymbolBarNumber, 3, 19); },
       [](TECMusicScore& s) { s.MoveSelectionVert(1); }, StepExpect::Refused(), {}},
      {"PartNumberSizeLimit", [](EditFixture& f) { Symbol(f, ek::SymbolVolta, 1, 40); },
       [](TECMusicScore& s) { s.ResizeSelection(1); }, StepExpect::Refused(), {}},
      {"PartNumberSizeDecrease", [](EditFixture& f) { Symbol(f, ek::SymbolVolta, 1, 2); },
       [](TECMusicScore& s) { s.ResizeSelection(-1); }, StepExpect::Recorded(22),
       [](EditFixture& f) { EXPECT_EQ(FirstSymbol(f)->Byte(1), 1); }},
      {"RectangleMovesRight", Rectangle, [](TECMusicScore& s) { s.MoveSelectionHorz(1); }, StepExpect::Recorded(20),
       [](EditFixture& f) {
         // Page shapes live in the instrument's TextsRow, so the check reaches the rectangle
         // there, not through a measure.
         EXPECT_EQ(static_cast<TECPageShape&>(*f.instrument().TextsRow().Objects[0]).X, 101);
       }},
      {"RectangleResizeIsAPageObjectStep", Rectangle, [](TECMusicScore& s) { s.ResizeSelection(1); },
       StepExpect::Recorded(20),
       [](EditFixture& f) {
         // Resizing a page shape records the same step kind as a move (20), not the resize kind 22
         // used for notes and symbols.
         EXPECT_EQ(static_cast<TECPageShape&>(*f.instrument().TextsRow().Objects[0]).Width, 41);
       }},
      {"SpannerGrowsToNextEvent",
       [](EditFixture& f) {
         f.Note(0, 0, 1, 5, 32, 0);
         f.Note(0, 0, 1, 5, 32, 64);
         f.Note(0, 1, 1, 5, 32, 32);
         // Notes at 0 and 64 in measure 0 and at 32 in measure 1; Second counts ticks from
         // Position and can run past the 128-tick bar.
         f.score().SelectElement(Item(f, 223, 0, 64), 0);  // ends on the note at 64
       },
       [](TECMusicScore& s) { s.ResizeSelection(1); }, StepExpect::Recorded(22),
       // The next event is in measure 1 at 32: the rest of measure 0 and 32.
       [](EditFixture& f) { EXPECT_EQ(FirstItem(f)->Second, 128 + 32); }},
      {"SpannerShrinksToPreviousEvent",
       [](EditFixture& f) {
         f.Note(0, 0, 1, 5, 32, 0);
         f.Note(0, 0, 1, 5, 32, 32);
         // Shrinking from Second 64 stops at the previous event, the note at 32, not one tick
         // back.
         f.score().SelectElement(Item(f, 223, 0, 64), 0);
       },
       [](TECMusicScore& s) { s.ResizeSelection(-1); }, StepExpect::Recorded(22),
       [](EditFixture& f) { EXPECT_EQ(FirstItem(f)->Second, 32); }},
      {"VelocityWithoutStep", [](EditFixture& f) { f.score().SelectElement(f.Note(0, 0, 1, 5, 32, 0), 0); },
       [](TECMusicScore& s) { s.ChangeSelectionVelocity(1); }, StepExpect::NoStep(),
       [](EditFixture& f) { EXPECT_EQ(NotesOf(f.measure(0))[0]->Velocity, 65); }},
  };
  return cases;
}

// Holds nothing of its own; each test reads its CommandCase through GetParam.
class SelectionCommands : public testing::TestWithParam<CommandCase> {};

TEST_P(SelectionCommands, RecordsItsKindOrIsRefused) {
  const CommandCase& c = GetParam();
  // Every case gets its own fixture, so no score state is shared between rows.
  EditFixture f(1, 4);
  c.build(f);
  // Painting after build and before the command lets commands that depend on layout see the built
  // score laid out.
  f.Paint();
  RunStep(f, {c.name, {}, [&](TECMusicScore& s) {
                c.command(s);
                // The check runs inside the step's lambda, straight after the command; rows with
                // an empty check skip it.
                if (c.check) c.check(f);
              },
              c.expect});
}

// Case names become the test names, so rows are reported as SelectionCommands/Table.Name.
INSTANTIATE_TEST_SUITE_P(Table, SelectionCommands, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The whole table under LockUndo changes the score as it does with undo and
// records nothing.
TEST(SelectionCommandsScript, TableUnderLockUndo) {
  for (const CommandCase& c : Cases()) {
    // A change made without a step is not taken back by Undo.
    if (c.expect.what == StepExpect::What::NoStep) continue;
    SCOPED_TRACE(c.name);
    // Each call builds and paints a new fixture the same way the parameterized test does, so the
    // script starts from that same score.
    auto make = [&c] {
      auto f = std::make_unique<EditFixture>(1, 4);
      c.build(*f);
      f->Paint();
      return f;
    };
    edit_harness::RunScript(make, {c.command});
  }
}

TEST(SelectionCommandsFaults, UnionKeepsOneLinkToTheNoteTiedOnward) {
  EditFixture f(1, 4);
  // Five eighths cover 0 to 80; the last one is tied into measure 1, and a tie between the second
  // and third runs inside the union.
  auto n = Eighths(f, 5);
  TECNote* partner = f.Note(0, 1, 1, 5, 16, 0);
  LinkNotes(n[4], partner, ek::LinkAbove);
  LinkNotes(n[1], n[2], ek::LinkAbove);  // a tie inside the run goes
  f.Paint();
  Select(f.score(), {n[0], n[1], n[2], n[3], n[4]});
  RunStep(f, {"union of five eighths", {}, [&](TECMusicScore& s) {
                s.SplitUnionNotes(false);
                auto pieces = NotesOf(f.measure(0));
                ASSERT_FALSE(pieces.empty());
                // The partner ends with exactly one link, and it points at the last piece of the
                // union, the piece that ends at 80.
                ASSERT_EQ(Links(*partner), 1);
                const auto* link = static_cast<const TECLinkAttribute*>(partner->Attributes[0].get());
                EXPECT_EQ(link->Partner, pieces.back());
                EXPECT_EQ(pieces.back()->Start + pieces.back()->Length, 80);
              },
              StepExpect::Recorded(28)});
  // Redo the union, then erase the partner: nothing is left pointing at it.
  f.score().Redo(1);
  // The onward note is read again from measure 1 after the redo, rather than reusing partner.
  TECNote* onward = f.measure(1).Notes[0].get();
  f.score().ClearSelection();
  f.score().SelectElement(onward, 0);
  EXPECT_TRUE(f.score().DeleteSelection());
  // Only the ties between the pieces themselves remain.
  const auto pieces = NotesOf(f.measure(0));
  // After the partner is deleted, the last piece links to nothing, and every remaining link stays
  // inside measure 0.
  EXPECT_TRUE(pieces.back()->LinkedNotes().empty());
  for (TECNote* piece : pieces)
    for (TECNote* later : piece->LinkedNotes()) EXPECT_EQ(later->Owner, &f.measure(0));
}

TEST(SelectionCommandsFaults, SplitLinksComeInOnFirstHalfAndLeaveFromSecond) {
  EditFixture f(1, 4);
  // The quarter at 32 is tied from the note at 0 and tied on to the note at 64, so splitting it
  // must pass one tie to each half.
  TECNote* before = f.Note(0, 0, 1, 5, 32, 0);
  TECNote* note = f.Note(0, 0, 1, 5, 32, 32);
  TECNote* after = f.Note(0, 0, 1, 5, 32, 64);
  LinkNotes(before, note, ek::LinkAbove);
  LinkNotes(note, after, ek::LinkAbove);
  f.Paint();
  f.score().SelectElement(note, 0);
  RunStep(f, {"split of a tied note", {}, [&](TECMusicScore& s) {
                s.SplitUnionNotes(true);
                auto notes = NotesOf(f.measure(0));
                ASSERT_EQ(notes.size(), 4u);
                // Sorted by Start, the halves are notes[1] at 32 and notes[2] at 48: the incoming
                // tie must reach the first half, and the outgoing tie must leave from the second.
                EXPECT_EQ(notes[1]->LinkFrom(before) != nullptr, true);
                EXPECT_EQ(after->LinkFrom(notes[2]) != nullptr, true);
                EXPECT_EQ(Links(*after), 1);
              },
              StepExpect::Recorded(27)});
}

TEST(SelectionCommandsFaults, UnsavableEntryLeavesTheElementUnchanged) {
  EditFixture f(1, 4);
  TECNote* note = f.Note(0, 0, 1, 5, 32, 0);
  TECMeasure& m = f.measure(0);
  auto box = std::make_unique<TECTextBox>(&m);
  // The text box holds one line of 70000 characters and is pushed straight into the measure with
  // no undo step.
  box->Lines.push_back(std::string(70000, 'x'));
  m.Items.push_back(std::move(box));
  f.Paint();
  f.score().SelectElement(note, 0);
  // The score cannot be saved either, so the saved-bytes oracle is not used.
  EventRecorder events(f.score());
  // The undo count is taken before the command, so the test can show that no step was added.
  const int steps = f.score().UndoCount();
  f.score().MoveSelectionVert(1);
  // These are the Kind and Octave the note had before the command, so the move left it untouched
  // and raised no change event.
  EXPECT_EQ(note->Kind, 21);
  EXPECT_EQ(note->Octave, 5);
  EXPECT_EQ(f.score().UndoCount(), steps);
  EXPECT_EQ(events.changed, 0);
}

TEST(SelectionCommandsFaults, StemCodesKeptRecordNothing) {
  EditFixture f(1, 4);
  TECMeasure& m = f.measure(0);
  // Both items go straight into measure 0; SetStemDirection on the kind 185 item is refused, while
  // 133 pairs with 134 as in the StemPairs table.
  m.Items.push_back(MakeMeasureItem(185, &m));
  TECMeasureItem* kept = m.Items.back().get();
  m.Items.push_back(MakeMeasureItem(133, &m));
  TECMeasureItem* paired = m.Items.back().get();
  f.Paint();
  f.score().SelectElement(kept, 0);
  RunStep(f, {"kept code", {}, [](TECMusicScore& s) { s.SetStemDirection(1); }, StepExpect::Refused()});
  f.score().ClearSelection();
  f.score().SelectElement(paired, 0);
  RunStep(f, {"paired code", {}, [&](TECMusicScore& s) {
                s.SetStemDirection(1);
                EXPECT_EQ(paired->Kind, 134);
              },
              StepExpect::Recorded(19)});
}

struct CodeCase {
  // An element kind code; the other two fields are what the table function must map it to in each
  // direction.
  int code;
  int down;  // direction or delta > 0
  int up;    // direction or delta < 0 (stem: <= 0)
};

// Each code is checked for both directions. Pairs whose two expected values are equal swap
// whatever the direction, and the kept codes map to themselves.
TEST(SelectionCommandsTables, StemPairs) {
  const CodeCase cases[] = {
      {103, 104, 116}, {104, 106, 103}, {105, 116, 106}, {106, 105, 104}, {107, 115, 116}, {115, 103, 107},
      {116, 107, 105}, {114, 119, 119}, {119, 114, 114}, {117, 118, 118}, {124, 125, 125}, {127, 126, 126},
      {133, 134, 134}, {180, 179, 179}, {182, 181, 181}, {193, 194, 194}, {196, 195, 195}, {199, 198, 198},
      {223, 224, 224}, {227, 226, 226},
      // kept codes
      {183, 183, 183}, {192, 192, 192}, {197, 197, 197}, {221, 221, 221}, {222, 222, 222}, {229, 229, 229},
  };
  for (const CodeCase& c : cases) {
    // Direction 1 gives the stem-down partner and direction 0 the stem-up partner.
    EXPECT_EQ(nv::editing::StemPartner(c.code, 1), c.down) << c.code;
    EXPECT_EQ(nv::editing::StemPartner(c.code, 0), c.up) << c.code;
  }
}

TEST(SelectionCommandsTables, ReshapeCycles) {
  // {code, delta > 0, delta < 0}. Tremolos run 110 -> 111 -> 112 -> 113 ->
  // 110 upward and back downward, so 113 is reached both ways.
  const CodeCase cases[] = {
      {110, 111, 113}, {111, 112, 110}, {112, 113, 111}, {113, 110, 112}, {160, 161, 163}, {161, 162, 160},
      {162, 168, 161}, {163, 160, 164}, {164, 163, 165}, {165, 164, 166}, {166, 165, 167}, {167, 166, 168},
      {168, 167, 162}, {184, 186, 185}, {187, 186, 185}, {185, 184, 187}, {186, 187, 184}, {170, 170, 170},
  };
  // Each group cycles through its own codes, and 170 maps to itself in both directions.
  for (const CodeCase& c : cases) {
    EXPECT_EQ(nv::editing::CycledCode(c.code, 1), c.down) << c.code;
    EXPECT_EQ(nv::editing::CycledCode(c.code, -1), c.up) << c.code;
  }
  // A delta of 0 does not leave the code alone: at 160 it acts like -1 (163), and at 161 like +1
  // (162).
  EXPECT_EQ(nv::editing::CycledCode(160, 0), 163);
  EXPECT_EQ(nv::editing::CycledCode(161, 0), 162);
}

TEST(SelectionCommandsTables, ReshapeCyclesASelectedItem) {
  EditFixture f(1, 4);
  TECMeasure& m = f.measure(0);
  // Kind 160 is one of the cycled codes, so ReshapeSelection(1) must turn it into 161, its table
  // successor, as a step of kind 23.
  m.Items.push_back(MakeMeasureItem(160, &m));
  TECMeasureItem* item = m.Items.back().get();
  f.Paint();
  f.score().SelectElement(item, 0);
  RunStep(f, {"reshape a dynamic", {}, [&](TECMusicScore& s) {
                s.ReshapeSelection(1);
                EXPECT_EQ(item->Kind, 161);
              },
              StepExpect::Recorded(23)});
}

using RowGroupTable = std::vector<std::array<std::int32_t, 2>>;

struct GroupResizeCase {
  // Reported with EXPECT_EQ, since these cases run in a loop rather than as parameters.
  const char* name;
  int rows;
  // Each entry is {rows in the group, style}; the second value stays with its group when rows
  // move.
  RowGroupTable before;
  // The selected bracket's row: the first row of its group.
  int row;
  int delta;
  RowGroupTable after;
};

// Alt+Up and Alt+Down on a selected bracket move rows between its group,
// the group holding the selected row, and the next; the groups keep
// covering the rows in order, and what cannot move leaves the table as it
// was.
TEST(SelectionCommandsTables, ResizingASelectedBracketMovesRowsOfItsOwnGroup) {
  // Traced: in "the second group grows", groups [2,1,1] with row 2 selected and delta 1 give
  // [2,2], because the third group's only row joins the second and the emptied group is removed.
  const GroupResizeCase cases[] = {
      {"the second group grows", 4, {{2, 0}, {1, 0}, {1, 0}}, 2, 1, {{2, 0}, {2, 0}}},
      {"the second group shrinks", 4, {{2, 0}, {2, 0}}, 2, -1, {{2, 0}, {1, 0}, {1, 0}}},
      {"the last group cannot grow", 4, {{2, 0}, {2, 0}}, 2, 1, {{2, 0}, {2, 0}}},
      {"a group of one cannot shrink", 3, {{2, 0}, {1, 0}}, 2, -1, {{2, 0}, {1, 0}}},
      {"the style stays with its group", 3, {{1, 1}, {2, 0}}, 0, 1, {{2, 1}, {1, 0}}},
      {"a row past the table grows", 3, {{1, 0}}, 1, 1, {{1, 0}, {2, 0}}},
      {"no table: the first row grows", 3, {}, 0, 1, {{2, 0}}},
      {"no table: nothing to shrink", 3, {}, 0, -1, {}},
  };
  for (const GroupResizeCase& c : cases) {
    // Each case builds a score with c.rows rows and sets Pairs and SelectedRowGroup directly, so
    // the resize is driven without selecting a bracket element.
    EditFixture f(c.rows, 1);
    f.instrument().Pairs = c.before;
    f.score().SelectedRowGroup = c.row;
    // ReshapeSelection is the call used for the group resize; the refused cases must leave Pairs
    // exactly equal to before.
    f.score().ReshapeSelection(c.delta);
    EXPECT_EQ(f.instrument().Pairs, c.after) << c.name;
  }
}

}  // namespace

// A note made shorter or taken away leaves a rest in its time: a full 4/4
// measure of quarters never shows a gap.
namespace rests_after_edits {

// The measure's visible events in time order, as "n16@32" (a note of 16
// ticks at tick 32) and "r16@48" (a rest).
std::vector<std::string> Events(const TECMeasure& measure) {
  // Pairs sort by Start first and then by the label, so at the same tick a note ("n…") comes
  // before a rest ("r…").
  std::vector<std::pair<int, std::string>> events;
  for (const auto& note : measure.Notes)
    events.emplace_back(note->Start, "n" + std::to_string(note->Length) + "@" + std::to_string(note->Start));
  for (const auto& rest : measure.Rests)
    if (!(rest->Flags & TECRest::Hidden))
      events.emplace_back(rest->Start, "r" + std::to_string(rest->Length) + "@" + std::to_string(rest->Start));
  std::sort(events.begin(), events.end());
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.second);
  return out;
}

TEST(RestsAfterEdits, AShortenedOrDeletedQuarterLeavesARest) {
  struct Case {
    const char* name;
    // Index into measure 0's Notes in storage order; the four quarters are entered in time order.
    int quarter;
    std::function<void(TECMusicScore&)> edit;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Alt+Left on the second quarter", 1, [](TECMusicScore& s) { s.ResizeSelection(-1); },
       {"n32@0", "n16@32", "r16@48", "n32@64", "n32@96"}},
      {"Delete on the last quarter", 3, [](TECMusicScore& s) { s.DeleteSelection(); },
       {"n32@0", "n32@32", "n32@64", "r32@96"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditFixture f(1, 2);
    // Four quarters of Value 32 at 0, 32, 64 and 96, on steps 1 to 4, fill the measure with no
    // rests.
    for (int q = 0; q < 4; ++q) f.Enter(0, 0, 32 * q, 1 + q, 5, 32);
    f.Paint();
    // The saved form of the score is taken before selecting, so after one Undo the whole score,
    // rests included, must match it.
    const SavedScore before(f.score());
    f.score().SelectElement(f.measure(0).Notes[c.quarter].get(), 0);
    c.edit(f.score());
    // Traced for the first case: the quarter at 32 is halved to 16 ticks, so a 16-tick rest fills
    // 48 to 64 and the measure still totals 128.
    EXPECT_EQ(Events(f.measure(0)), c.expected);
    f.score().Undo(1);
    EXPECT_EQ(SavedScore(f.score()), before);
  }
}

}  // namespace rests_after_edits
