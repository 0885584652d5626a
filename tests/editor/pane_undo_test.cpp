// The panes across edits at the score's cursor and their undo and redo:
// the records they showed are freed and built again, and the panes show
// the row as it is after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/music_sequence.h"
#include "editor/music_velocity.h"
#include "model/element_kinds.h"
#include "pane_fixture.h"

namespace nv::editor {
namespace {

// One edit made at the cursor. Its name goes into the failure trace, so a mismatch names the edit
// that broke.
struct CursorEdit {
  std::string name;
  std::function<void(TECMusicScore&)> edit;
};

// Moves the cursor to `tick` of `measure`, then inserts one note with step `step`. All other
// InsertNote arguments are the same as in every other insert here.
void InsertAt(TECMusicScore& score, int measure, int tick, int step) {
  score.GoToMeasure(measure);
  score.SetCursorPosition(tick);
  score.InsertNote(step, 5, false, 0, 0, 0, {}, 32);
}

// Every entry runs on a fresh ThreeMeasures document. The first three work in measure 2, the empty
// one. The fourth inserts at tick 48 of measure 0, and the last deletes at tick 32 of measure 1.
const CursorEdit kEdits[] = {
    {"note_into_the_empty_last_measure", [](TECMusicScore& s) { InsertAt(s, 2, 0, 3); }},
    {"two_notes_there",
     [](TECMusicScore& s) {
       InsertAt(s, 2, 0, 3);
       // No cursor move comes before this note, so it lands wherever the first InsertNote left the
       // cursor.
       s.InsertNote(5, 5, false, 0, 0, 0, {}, 32);
     }},
    {"rest_and_note_there",
     [](TECMusicScore& s) {
       s.GoToMeasure(2);
       s.SetCursorPosition(0);
       // A rest goes in first, and the note follows it at the cursor's new place.
       s.InsertRest(32, 0);
       s.InsertNote(4, 5, false, 0, 0, 0, {}, 32);
     }},
    {"note_between_two_notes", [](TECMusicScore& s) { InsertAt(s, 0, 48, 6); }},
    {"delete",
     [](TECMusicScore& s) {
       s.GoToMeasure(1);
       s.SetCursorPosition(32);
       s.DeleteAtCursor(true);
     }},
};

// Two measures of four quarters and an empty third one.
std::unique_ptr<nv::document::ScoreDocument> ThreeMeasures() {
  // Document(2) supplies the two filled measures, and AddMeasure below appends the empty third
  // one.
  auto document = pane_fixture::Document(2);
  TECMusicScore& score = document->Score();
  // The added measure is kept off the undo list, so the undo steps in RunEditsOver can only take
  // back the case's edit.
  score.SetLockUndo(true);
  score.CurrentInstrument()->GetActiveRow()->AddMeasure();
  score.SetLockUndo(false);
  return document;
}

// Gathers every note-step element of the active row across all its measures, as raw addresses.
std::vector<const TECElement*> RowNotes(TECMusicScore& score) {
  std::vector<const TECElement*> notes;
  const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& note : row.GetMeasure(m)->Notes)
      if (ek::IsNoteStep(note->Kind)) notes.push_back(note.get());
  // Both helpers sort by address, so the comparison ignores order and checks only that the two
  // sets hold the same records.
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Comparing addresses means the pane must hold the very records that are in the row now, not
// merely equal ones, after undo frees some and redo builds them again.
std::vector<const TECElement*> PaneNotes(const RowPane& pane) {
  std::vector<const TECElement*> notes;
  for (const RowItem& item : pane.Items().Items())
    if (item.Kind == ItemKind::Note) notes.push_back(item.Element);
  std::sort(notes.begin(), notes.end());
  return notes;
}

template <typename Pane>
void RunEditsOver() {
  // Each edit gets its own document and pane, so one case cannot leave state for the next.
  for (const CursorEdit& c : kEdits) {
    SCOPED_TRACE(c.name);
    auto document = ThreeMeasures();
    TECMusicScore& score = document->Score();
    Pane pane(*document);
    pane.resize(600, 200);
    // The steps run in order. Undo, redo and a second undo take the same edit back, put it in
    // again and take it back once more.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"edit", [&] { c.edit(score); }},
        {"undo", [&] { score.Undo(1); }},
        {"redo", [&] { score.Redo(1); }},
        {"undo again", [&] { score.Undo(1); }},
    };
    for (const auto& [name, step] : steps) {
      SCOPED_TRACE(name);
      step();
      // The check runs after every step, not only the last one.
      EXPECT_EQ(PaneNotes(pane), RowNotes(score));
      // The active item, when there is one, lies in the cursor's measure.
      if (pane.Items().Valid(pane.Items().Active())) {
        // Active() indexes Items(). Valid() is checked first because the pane may have no active
        // item.
        EXPECT_EQ(pane.Items().Items()[static_cast<std::size_t>(pane.Items().Active())].Measure,
                  score.CursorMeasure());
      }
      (void)pane.grab();
    }
  }
}

// Runs the same edits through a TECMusicSequence pane.
TEST(PaneUndoTest, ThePianoRollFollowsEditsUndoAndRedoAtTheCursor) { RunEditsOver<TECMusicSequence>(); }

// Runs the same edits through a TECMusicVelocity pane.
TEST(PaneUndoTest, TheVelocityViewFollowsEditsUndoAndRedoAtTheCursor) { RunEditsOver<TECMusicVelocity>(); }

}  // namespace
}  // namespace nv::editor
