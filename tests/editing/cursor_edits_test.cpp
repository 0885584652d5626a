/*
 * Tests score commands that act at the cursor or on the active instrument or row. These cover
 * adding and deleting measures and instruments, moving instruments and rows, clefs, keys, time
 * signatures, chord replacement and page objects. Most edits go through RunStep, with an optional
 * set-up, the edit itself and a StepExpect: either one recorded step of a given kind, or a
 * refusal. Tests that read the result call Redo(1) after RunStep. The Measures, ThreeQuarters and
 * ThreeInstruments builders clear the undo lists once their set-up is done, so only the edit under
 * test is recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "model/measure_items.h"
#include "model/page_objects.h"
#include "model/score_builder.h"
#include "model/undo_step.h"
#include "support/edit_harness.h"

using edit_harness::EditFixture;
using edit_harness::RunStep;
using edit_harness::StepExpect;

namespace {

// Row 0 of 10 measures, each with a note whose step is its index mod 7 + 1;
// row 1 of 3 measures; a segno at measure 9, the cursor at measure 3.
struct Measures {
  Measures() : f(2, 10) {
    // Each measure gets a quarter (length 32) at tick 0 in octave 5. Measure 9, for example, gets
    // step 9 % 7 + 1 = 3.
    for (int m = 0; m < 10; ++m) f.Note(0, m, m % 7 + 1, 5, 32, 0);
    while (f.row(1).MeasureCount() > 3) f.row(1).DeleteMeasure(3);
    // Empty entries at the end of the symbols row are trimmed away: the
    // last one holds a sign.
    f.score().GoToMeasure(9);
    f.instrument().AddSymbol(ek::SymbolSegno, 0, 0);
    f.score().GoToMeasure(3);
    // Clearing here keeps the set-up notes and the segno out of the undo lists.
    f.score().ClearUndoLists();
  }
  // An empty measure gives 0. Measure 2's note was entered at step 3, and StepAt(2) reads back 3.
  int StepAt(int m) { return f.measure(m).Notes.empty() ? 0 : f.measure(m).Notes.front()->Kind - 20; }
  EditFixture f;
};

TEST(CursorEdits, AddMeasuresInsertsAtTheCursorInEveryRowThatReachesIt) {
  Measures k;
  const int entries = k.f.instrument().SymbolsRow().Count();
  // With the cursor at measure 3, two empty measures go in at 3 and 4 and the old measure 3 moves
  // to 5. Row 1 ends at measure 2, so it keeps its three measures. The symbols row gains one entry
  // per new measure.
  RunStep(k.f, {"add two", nullptr, [](TECMusicScore& s) { s.AddMeasures(2); }, StepExpect::Recorded(60)});
  k.f.score().Redo(1);
  EXPECT_EQ(k.f.row(0).MeasureCount(), 12);
  EXPECT_TRUE(k.f.measure(3).Notes.empty());
  EXPECT_TRUE(k.f.measure(4).Notes.empty());
  EXPECT_EQ(k.StepAt(2), 3);
  EXPECT_EQ(k.StepAt(5), 4);  // the old measure 3
  // Measures after the insertion are renumbered, so the last one's Index is 11.
  EXPECT_EQ(k.f.measure(11).Index, 11);
  EXPECT_EQ(k.f.row(1).MeasureCount(), 3);
  EXPECT_EQ(k.f.instrument().SymbolsRow().Count(), entries + 2);
}

TEST(CursorEdits, DeleteMeasuresRemovesAtTheCursorInEveryRowThatReachesIt) {
  Measures k;
  // Measures 3 and 4 are removed, so the old measure 5 (step 5 % 7 + 1 = 6) becomes measure 3.
  RunStep(k.f, {"delete two", nullptr, [](TECMusicScore& s) { s.DeleteMeasures(2); }, StepExpect::Recorded(61)});
  k.f.score().Redo(1);
  EXPECT_EQ(k.f.row(0).MeasureCount(), 8);
  EXPECT_EQ(k.StepAt(3), 6);  // the old measure 5
  EXPECT_EQ(k.f.row(1).MeasureCount(), 3);
}

TEST(CursorEdits, UndoOfDeletedMeasuresGivesTwoSlursOfOneKindTheirOrderBack) {
  // The later note holds a slur from measure 1 first, then one from measure
  // 0; deleting measure 1 takes the first away, and undo makes it anew.
  EditFixture f(1, 4);
  TECNote* early = f.Note(0, 0, 1, 5, 32, 0);
  TECNote* middle = f.Note(0, 1, 3, 5, 32, 0);
  TECNote* later = f.Note(0, 2, 5, 5, 32, 0);
  f.score().LinkNotes(middle, later, ek::LinkAbove);
  f.score().LinkNotes(early, later, ek::LinkAbove);
  f.score().GoToMeasure(1);
  f.score().ClearUndoLists();
  // later holds the slur from middle first and the one from early second. This test relies only on
  // RunStep's own checks of the recorded step.
  RunStep(f, {"delete measure 1", nullptr, [](TECMusicScore& s) { s.DeleteMeasures(1); }, StepExpect::Recorded(61)});
}

TEST(CursorEdits, MeasureCommandsReleaseTheSelection) {
  Measures k;
  ASSERT_TRUE(k.f.score().SelectElement(k.f.measure(5).Notes.front().get(), 0));
  // AddMeasures empties the selection even though the selected note's measure survives.
  k.f.score().AddMeasures(1);
  EXPECT_TRUE(k.f.score().Selection.empty());
}

// A score of three instruments, each with one row and a name of its own.
EditFixture ThreeInstruments() {
  EditFixture f(1, 2);
  for (const char* name : {"Oboe", "Harp"}) {
    // The fixture's first instrument keeps an empty name; Oboe and Harp become instruments 1 and
    // 2.
    TECInstrument* instrument = f.score().AppendInstrument();
    instrument->AppendRow()->AddMeasure();
    instrument->SetName(name);
  }
  f.score().ClearUndoLists();
  return f;
}

TEST(CursorEdits, DeletingAnInstrumentBeforeTheActiveOneKeepsItActive) {
  EditFixture f = ThreeInstruments();
  f.score().SetActiveInstrument(2);
  // The return value is 2, the instrument count checked after Redo. Harp moves from index 2 to 1
  // and stays active.
  RunStep(f, {"delete the first", nullptr, [](TECMusicScore& s) { EXPECT_EQ(s.DeleteInstrument(0), 2); },
              StepExpect::Recorded(41)});
  f.score().Redo(1);
  EXPECT_EQ(f.score().InstrumentCount(), 2);
  EXPECT_EQ(f.score().CurrentInstrument()->Name(), "Harp");
}

TEST(CursorEdits, DeletingTheActiveLastInstrumentMakesThePreviousActive) {
  EditFixture f = ThreeInstruments();
  f.score().SetActiveInstrument(2);
  // Index 2 no longer exists, so the instrument before it (Oboe, 1) becomes active.
  EXPECT_EQ(f.score().DeleteInstrument(2), 2);
  EXPECT_EQ(f.score().GetActiveInstrument(), 1);
  EXPECT_EQ(f.score().CurrentInstrument()->Name(), "Oboe");
}

TEST(CursorEdits, DeleteInstrumentRefusesTheLastAndBadIndices) {
  EditFixture f(1, 2);
  // A refusal returns 0 and records no step.
  RunStep(f, {"the only one", nullptr, [](TECMusicScore& s) { EXPECT_EQ(s.DeleteInstrument(0), 0); },
              StepExpect::Refused()});
  EditFixture three = ThreeInstruments();
  RunStep(three, {"negative", nullptr, [](TECMusicScore& s) { s.DeleteInstrument(-1); }, StepExpect::Refused()});
  RunStep(three, {"past the end", nullptr, [](TECMusicScore& s) { s.DeleteInstrument(3); }, StepExpect::Refused()});
}

TEST(CursorEdits, AddInstrumentRecordsOneStep) {
  EditFixture f(1, 2);
  RunStep(f, {"add", nullptr, [](TECMusicScore& s) { EXPECT_NE(s.AddInstrument(), nullptr); },
              StepExpect::Recorded(40)});
}

// A move is a step of its own, and the steps before it still take the
// score back to where they were made.
TEST(CursorEdits, MovingAnInstrumentIsAStepThatKeepsTheStepsBeforeIt) {
  EditFixture f = ThreeInstruments();
  const SavedScore first(f.score());
  f.score().AddMeasures(1);
  // Moving to 5, past the end, puts the unnamed first instrument last; afterwards it is active at
  // index 2 and Oboe is at 0.
  RunStep(f, {"the first staff to the end", nullptr, [](TECMusicScore& s) { s.MoveInstrument(5); },
              StepExpect::Recorded(undo_kind::MoveInstrument)});
  // One Undo here restores the score as it was before AddMeasures, and Redo(2) then replays both
  // AddMeasures and the move.
  f.score().Undo(1);
  EXPECT_EQ(SavedScore(f.score()), first);
  f.score().Redo(2);
  EXPECT_EQ(f.score().GetActiveInstrument(), 2);
  EXPECT_EQ(f.score().CurrentInstrument()->Name(), "");
  EXPECT_EQ(f.score().GetInstrumentAt(0)->Name(), "Oboe");
}

TEST(CursorEdits, ClefAtTheStartOfAUnitedRowSetsBothRows) {
  EditFixture f(2, 3);
  // Row 0's United flag joins it with row 1 into one staff.
  f.row(0).SetUnited(true);
  f.score().ClearUndoLists();
  f.score().GoToMeasure(1);
  // The cursor is at tick 0 of measure 1, so the clef is set on the measure itself in both rows.
  RunStep(f, {"bass clef", nullptr, [](TECMusicScore& s) { s.SetClefAtCursor(2); }, StepExpect::Recorded(30)});
  f.score().Redo(1);
  EXPECT_EQ(f.row(0).GetClef(1), 2);
  EXPECT_EQ(f.row(1).GetClef(1), 2);
  // Setting the clef already in place is refused, so no step is recorded.
  RunStep(f, {"the same clef again", nullptr, [](TECMusicScore& s) { s.SetClefAtCursor(2); },
              StepExpect::Refused()});
}

TEST(CursorEdits, ClefInsideAMeasureBecomesAClefChangeItem) {
  EditFixture f(2, 3);
  f.row(0).SetUnited(true);
  f.score().ClearUndoLists();
  f.score().GoToMeasure(1);
  // Tick 16 lies inside the measure, so the clef becomes a ClefChange item at Position 16 holding
  // clef 2. The measure's own clef stays 0.
  f.score().SetCursorPosition(16);
  f.score().SetClefAtCursor(2);
  EXPECT_EQ(f.row(0).GetClef(1), 0);
  ASSERT_EQ(f.measure(1).Items.size(), 1u);
  const TECMeasureItem& item = *f.measure(1).Items.front();
  EXPECT_EQ(item.Kind, ek::ClefChange);
  EXPECT_EQ(item.Position, 16);
  EXPECT_EQ(item.Second, 2);
  EXPECT_EQ(f.score().UndoCount(), 1);
}

TEST(CursorEdits, KeyAtTheCursorOfTheLowerUnitedRowSetsTheUpperToo) {
  EditFixture f(2, 3);
  f.row(0).SetUnited(true);
  f.instrument().SetActiveRow(1);
  f.score().ClearUndoLists();
  // The lower row is active, yet both united rows read back the same stored key value for measure
  // 0.
  RunStep(f, {"two sharps", nullptr, [](TECMusicScore& s) { s.SetKeySignatureAtCursor(2); },
              StepExpect::Recorded(31)});
  f.score().Redo(1);
  EXPECT_EQ(f.row(0).GetKeySignature(0), 32);
  EXPECT_EQ(f.row(1).GetKeySignature(0), 32);
}

TEST(CursorEdits, UnitingRowsKeepsTwoRowsToAStaff) {
  EditFixture f(3, 1);
  f.instrument().SetActiveRow(1);
  f.score().UnionSplitRow(true);
  EXPECT_TRUE(f.row(1).United());
  // Row 0 would join a staff that holds two rows already.
  f.instrument().SetActiveRow(0);
  f.score().UnionSplitRow(true);
  EXPECT_FALSE(f.row(0).United());
  f.instrument().SetActiveRow(2);
  // Splitting with the lower row active clears the United flag kept on the upper row 1.
  f.score().UnionSplitRow(false);
  EXPECT_FALSE(f.row(1).United());
}

// A page click's document point, at Zoom 150 with rulers shown: the adders
// take it as it is and store it at 100 %.
TEST(CursorEdits, PageObjectsAddedAtADocumentPointArePaintedThere) {
  EditFixture f(1, 2);
  f.score().SetRules(true);
  f.score().SetZoom(150);
  // Document points are stored at 100 %: x 300 at zoom 150 becomes 300 × 100 / 150 = 200.
  TECPageText* text = f.score().AddPageText(300, 450, 0, 0, 12, "Arial", {"Allegro"});
  TECPagePicture* picture =
      f.score().AddPagePicture(150, 600, false, false, TECPicture{258, {0xFF, 0xD8, 0xFF, 0xD9}}, 40, 60);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(text->X, 200);
  EXPECT_EQ(picture->X, 1100);
  f.Paint();
  // After painting, each box's corner is within one unit of the clicked document point.
  EXPECT_NEAR(text->Box().Left + 1, 300, 1);
  EXPECT_NEAR(text->Box().Top + 1, 450, 1);
  EXPECT_NEAR(picture->Box().Left + 1, 150, 1);
  EXPECT_NEAR(picture->Box().Top + 1, 600, 1);
}

TEST(CursorEdits, MovingARowIsAStepThatKeepsTheStepsBeforeIt) {
  EditFixture f(3, 2);
  f.Note(0, 0, 1, 5, 32, 0);
  const TECRow* moving = f.instrument().GetActiveRow();
  const SavedScore first(f.score());
  f.score().AddMeasures(1);
  RunStep(f, {"the first row to the end", nullptr, [](TECMusicScore& s) { s.MoveActiveRow(2); },
              StepExpect::Recorded(undo_kind::MoveRow)});
  f.score().Undo(1);
  EXPECT_EQ(SavedScore(f.score()), first);
  f.score().Redo(2);
  EXPECT_EQ(f.instrument().GetActiveRowIndex(), 2);
  EXPECT_EQ(&f.row(2), moving);
}

TEST(CursorEdits, ShapesTakePositiveExtentsAtTheZoom) {
  EditFixture f(1, 2);
  f.score().SetZoom(200);
  // Extents are stored positive and at 100 %: width −80 at zoom 200 becomes 40, and height 40
  // becomes 20.
  f.score().AddPageShape(ek::PageEllipse, 100, 60, 1, 0, 0, 0, 0, -80, 40);
  ASSERT_EQ(f.instrument().TextsRow().Count(), 1);
  const auto& shape = static_cast<const TECPageShape&>(*f.instrument().TextsRow().Objects.front());
  EXPECT_EQ(shape.X, 1050);
  EXPECT_EQ(shape.Width, 40);
  EXPECT_EQ(shape.Height, 20);
}

TEST(CursorEdits, BeginShapeKeepsTheKindAndTheDocumentPoint) {
  EditFixture f(1, 2);
  f.score().SetRules(true);
  f.score().HorzScrollBar.Position = 10;
  f.score().BeginShape(ek::PageRectangle, 100, 50);
  EXPECT_EQ(f.score().ShapeKind, ek::PageRectangle);
  // The drag start adds the horizontal scroll and removes the ruler width: 100 + 10 − RulerWidth.
  // The y value only loses the ruler width.
  EXPECT_EQ(f.score().DragStart.X, 100 + 10 - f.score().RulerWidth);
  EXPECT_EQ(f.score().LastMouse.Y, 50 - f.score().RulerWidth);
}

TEST(CursorEdits, ANewRowTakesTheFirstRowsTimeSignatures) {
  EditFixture f(2, 3);
  // Measure 1 of row 0 gets 3/4 in style 1. Word packs the numerator above the denominator, so 3
  // << 8 | 4 = 772.
  f.row(0).SetTimeSignature(1, 3, 4, 1);
  f.score().CopyTimeSignatures(&f.row(1));
  ASSERT_NE(f.measure(1, 1).TimeSignature, nullptr);
  EXPECT_EQ(f.measure(1, 1).TimeSignature->Word, 3 << 8 | 4);
  EXPECT_EQ(f.measure(1, 1).TimeSignature->Style, 1);
  // Row 0 has no signature at measure 0, so none is copied there.
  EXPECT_EQ(f.measure(0, 1).TimeSignature, nullptr);
}

// (start, kind, chord mark) of every note of a measure, by start and kind.
std::vector<std::array<int, 3>> Notes(const TECMeasure& measure) {
  std::vector<std::array<int, 3>> notes;
  for (const auto& note : measure.Notes) notes.push_back({note->Start, note->Kind, note->ChordMark});
  // Sorting orders the triples by start, then kind, so notes of one chord compare in a fixed
  // order.
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Quarters C, D, E at ticks 0, 32, 64 of measure 0; the cursor on the D.
struct ThreeQuarters {
  ThreeQuarters() : f(1, 2) {
    f.Note(0, 0, 1, 5, 32, 0);
    d = f.Note(0, 0, 2, 5, 32, 32);
    f.Note(0, 0, 3, 5, 32, 64);
    f.score().GoToMeasure(0);
    f.score().SetCursorPosition(32);
    f.score().ClearUndoLists();
  }
  EditFixture f;
  TECNote* d = nullptr;
};

TEST(CursorEdits, ReplaceWithChordNotesPutsAChordInPlaceOfTheNotesUnderIt) {
  ThreeQuarters k;
  const std::vector<TECChordEntry> gb = {{0, 5, 5, 0}, {0, 7, 5, 0}};
  RunStep(k.f, {"G and B over the D", [&k](TECMusicScore& s) { ASSERT_TRUE(s.SelectElement(k.d, 0)); },
                [&gb](TECMusicScore& s) { s.ReplaceWithChordNotes(gb, false, 32); }, StepExpect::Recorded(1)});
  k.f.score().Redo(1);
  const auto notes = Notes(k.f.measure(0));
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0], (std::array<int, 3>{0, ek::NoteC, 0}));
  EXPECT_EQ(notes[1][0], 32);
  EXPECT_EQ(notes[1][1], ek::NoteC + 4);
  EXPECT_EQ(notes[2][0], 32);
  EXPECT_EQ(notes[2][1], ek::NoteC + 6);
  // Both new notes share one chord mark that is not zero; the single notes keep 0.
  EXPECT_GE(notes[1][2], 1);
  EXPECT_EQ(notes[1][2], notes[2][2]) << "one chord";
  EXPECT_EQ(notes[3], (std::array<int, 3>{64, ek::NoteC + 2, 0}));
  EXPECT_EQ(k.f.score().CursorTick(), 32);
}

TEST(CursorEdits, ReplaceWithNoChordNotesOnlyRemovesTheNotesUnderIt) {
  ThreeQuarters k;
  RunStep(k.f, {"no entries", nullptr, [](TECMusicScore& s) { s.ReplaceWithChordNotes({}, false, 32); },
                StepExpect::Recorded(1)});
  k.f.score().Redo(1);
  EXPECT_EQ(Notes(k.f.measure(0)), (std::vector<std::array<int, 3>>{{0, ek::NoteC, 0}, {64, ek::NoteC + 2, 0}}));
  k.f.score().SetCursorPosition(96);
  // An empty list still records a step when notes lie under the cursor. At tick 96 there is
  // nothing to remove, so the edit is refused.
  RunStep(k.f, {"nothing under the cursor", nullptr, [](TECMusicScore& s) { s.ReplaceWithChordNotes({}, false, 32); },
                StepExpect::Refused()});
  ThreeQuarters locked;
  // A read-only score refuses the edit even with entries to insert.
  locked.f.score().ReadOnly = true;
  RunStep(locked.f, {"read-only", nullptr,
                     [](TECMusicScore& s) { s.ReplaceWithChordNotes({{0, 5, 5, 0}}, false, 32); },
                     StepExpect::Refused()});
}

TEST(CursorEdits, DeletingAnInstrumentReportsItAndItsRowsDestroyed) {
  EditFixture f = ThreeInstruments();
  TECInstrument* oboe = f.score().GetInstrumentAt(1);
  TECRow* row = oboe->GetRow(0);
  std::vector<std::tuple<TECModelObject*, TECStaveOperation, TECModelObject*>> events;
  f.score().OnStaveChanged = [&](TECModelObject* sender, TECStaveOperation op, TECModelObject* stave) {
    events.emplace_back(sender, op, stave);
  };
  EXPECT_EQ(f.score().DeleteInstrument(1), 2);
  using Event = std::tuple<TECModelObject*, TECStaveOperation, TECModelObject*>;
  // Deleting reports the instrument as destroyed before its row. Each event names the destroyed
  // object as both sender and stave.
  EXPECT_EQ(events, (std::vector<Event>{{oboe, TECStaveOperation::soDestroyed, oboe},
                                        {row, TECStaveOperation::soDestroyed, row}}));
  events.clear();
  f.score().Undo(1);
  TECInstrument* back = f.score().GetInstrumentAt(1);
  // After Undo, only the presence of an soAdded event for the restored instrument is checked; the
  // other events are not.
  EXPECT_NE(std::find_if(events.begin(), events.end(),
                         [back](const Event& e) {
                           return std::get<1>(e) == TECStaveOperation::soAdded && std::get<2>(e) == back;
                         }),
            events.end());
  EXPECT_EQ(f.score().GetInstrumentAt(1)->Name(), "Oboe");
}

TEST(CursorEdits, DeletingTheActiveFirstInstrumentShowsTheNextOnAPageItHas) {
  EditFixture f = ThreeInstruments();
  // Three pages, with page 2 active. Oboe has a single page, so once it becomes active the page
  // falls back to 0, and one soActiveChanged event names it.
  f.score().SetPageCount(3);
  f.score().SetActivePage(2);
  ASSERT_EQ(f.score().GetActivePage(), 2);
  TECInstrument* oboe = f.score().GetInstrumentAt(1);
  ASSERT_EQ(oboe->PageCount(), 1);
  std::vector<TECModelObject*> active;
  f.score().OnStaveChanged = [&](TECModelObject*, TECStaveOperation op, TECModelObject* stave) {
    if (op == TECStaveOperation::soActiveChanged) active.push_back(stave);
  };
  EXPECT_EQ(f.score().DeleteInstrument(0), 2);
  EXPECT_EQ(f.score().CurrentInstrument(), oboe);
  EXPECT_EQ(f.score().GetActivePage(), 0);
  EXPECT_EQ(active, std::vector<TECModelObject*>{oboe});
}

}  // namespace
