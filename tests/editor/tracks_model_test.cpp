/*
 * Checks TracksModel, which mirrors a document's staves and their rows into a PropertyTree. It
 * keeps one node per staff, followed by nodes for that staff's rows. The Tracks fixture builds two
 * staves with undo locked and then creates the model over the document and the tree. Tests read
 * value cells with CellText and type into them with StoreCellText, then check the row or staff
 * values, the cell text, the undo list and the node positions. The tests also cover the
 * ParseTrackValue parser, selection, deletion, a load signalled by a single Changed, and the
 * model's hidden state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/score_document.h"
#include "editor/tracks_model.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"

namespace {

using nv::editor::ParseTrackValue;
using nv::editor::TracksModel;
using nv::widgets::TECPropertyNode;
using nv::widgets::PropertyTree;
using nv::widgets::PropertyValue;

// A document of two staves: the first with one row, the second with two.
struct Tracks {
  Tracks() {
    TECMusicScore& score = document.Score();
    // Undo stays locked during setup, so the undo-count and Modified checks in later tests see
    // only the test's own edits.
    score.SetLockUndo(true);
    while (score.InstrumentCount() < 2) score.AddInstrument();
    first = score.GetInstrumentAt(0);
    second = score.GetInstrumentAt(1);
    while (first->GetRowCount() < 1) first->AppendRow();
    while (second->GetRowCount() < 2) second->AppendRow();
    score.SetLockUndo(false);
    // The model is created after the staves exist, so it builds their nodes from the start.
    model = std::make_unique<TracksModel>(document, tree);
  }
  // Finds the node that mirrors a staff or a row. A missing node fails the expectation.
  TECPropertyNode& Node(const TECModelObject* stave) const {
    TECPropertyNode* node = model->NodeOf(stave);
    EXPECT_NE(node, nullptr);
    return *node;
  }
  // A value index is offset by one to give its tree column.
  std::string Cell(const TECModelObject* stave, int value) const { return tree.CellText(value + 1, Node(stave).Row()); }
  // Typing `text` into a value cell of the stave's node.
  void Type(const TECModelObject* stave, int value, const std::string& text) {
    // Goes through the tree's store path, the same path a typed cell takes.
    tree.StoreCellText(value + 1, Node(stave).Row(), text);
  }

  nv::document::ScoreDocument document;
  PropertyTree tree;
  TECInstrument* first = nullptr;
  TECInstrument* second = nullptr;
  // Members are destroyed in reverse order, so the model goes before the tree and the document it
  // works on.
  std::unique_ptr<TracksModel> model;
};

// Empty, blank or non-numeric text gives nothing. Both "-" and "--" give -1, and surrounding
// spaces are trimmed. No range is applied here: "999" parses, and the stored value's range decides
// later.
TEST(TrackValues, CellTextsReadAsNothingNoneOrANumber) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"", std::nullopt},
               {"  ", std::nullopt},
               {"abc", std::nullopt},
               {"12x", std::nullopt},
               {"--", -1},
               {"-", -1},
               {"0", 0},
               {" 64 ", 64},
               {"999", 999},
               {"-5", -5},
               {"1.5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseTrackValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TracksModel, ShowsEveryStaffWithItsRowsInOrder) {
  Tracks t;
  // The total is row 0, then two staff nodes, then three row nodes. The first staff is at row 1
  // and its row at 2. The second staff is at row 3 and its rows at 4 and 5.
  EXPECT_EQ(t.tree.RowCount(), 1 + 2 + 3);
  EXPECT_EQ(t.Node(t.first).Row(), 1);
  EXPECT_EQ(t.Node(t.first->GetRow(0)).Row(), 2);
  EXPECT_EQ(t.Node(t.second).Row(), 3);
  EXPECT_EQ(t.Node(t.second->GetRow(1)).Row(), 5);
  EXPECT_EQ(t.Node(t.second->GetRow(1)).Parent(), &t.Node(t.second));
  ASSERT_EQ(t.tree.columns.size(), 6u);
  EXPECT_EQ(t.tree.columns[4].hint, "Volume");
  // The column at index 2 has a drop-down list whose last entry is "16".
  EXPECT_EQ(t.tree.columns[2].dropDownList.back(), "16");
}

// A staff with no name takes its program's name. A row with program -1 is captioned "Row" and
// shows "--" as its program. A name, once set, replaces the program's name.
TEST(TracksModel, CaptionsFallBackToTheProgramsName) {
  Tracks t;
  t.document.Score().SetLockUndo(true);
  t.first->SetMidiInstrument(0);
  t.second->SetMidiInstrument(40);
  t.second->SetName("Solo");
  TECRow& none = *t.second->GetRow(0);
  none.SetMidiInstrument(-1);
  TECRow& violin = *t.second->GetRow(1);
  violin.SetMidiInstrument(40);
  EXPECT_EQ(t.Node(t.first).caption, "Acoustic Grand Piano");
  EXPECT_EQ(t.Node(t.second).caption, "Solo");
  EXPECT_EQ(t.Node(&none).caption, "Row");
  EXPECT_EQ(t.Cell(&none, TracksModel::kProgram), "--");
  EXPECT_EQ(t.Node(&violin).caption, "Violin");
  violin.SetName("First");
  // The caption is read again after SetName, so it must follow the row's current name.
  EXPECT_EQ(t.Node(&violin).caption, "First");
}

TEST(TracksModel, TypedValuesGoToTheRowAndTheCellShowsWhatItKept) {
  Tracks t;
  TECRow& row = *t.second->GetRow(1);
  t.Type(&row, TracksModel::kVolume, "90");
  EXPECT_EQ(row.Volume(), 90);
  const struct {
    const char* text;
    int volume;
    const char* shown;
  } cases[] = {{"", 90, "90"},   {"abc", 90, "90"}, {"999", 90, "90"},
               {"--", -1, "--"}, {"50", 50, "50"},  {"-", -1, "--"}};
  for (const auto& c : cases) {
    t.Type(&row, TracksModel::kVolume, c.text);
    EXPECT_EQ(row.Volume(), c.volume) << c.text;
    EXPECT_EQ(t.Cell(&row, TracksModel::kVolume), c.shown) << c.text;
  }
  t.Type(&row, TracksModel::kPan, "10");
  t.Type(&row, TracksModel::kChannel, "5");
  // Channel 17 is refused, so 5 is kept.
  t.Type(&row, TracksModel::kChannel, "17");
  EXPECT_EQ(row.Pan(), 10);
  EXPECT_EQ(row.Channel(), 5);
  EXPECT_EQ(t.Cell(&row, TracksModel::kChannel), "5");
}

// Programs 0 to 127 are accepted for a row. 128 and -2 are refused, and "--" clears the row's
// program to -1.
TEST(TracksModel, ProgramsOutsideTheMidiRangeAreRefused) {
  Tracks t;
  TECRow& row = *t.second->GetRow(0);
  t.Type(&row, TracksModel::kProgram, "33");
  EXPECT_EQ(row.MidiInstrument(), 33);
  t.Type(&row, TracksModel::kProgram, "128");
  t.Type(&row, TracksModel::kProgram, "-2");
  EXPECT_EQ(row.MidiInstrument(), 33);
  t.Type(&row, TracksModel::kProgram, "--");
  EXPECT_EQ(row.MidiInstrument(), -1);
  // A staff always has a program.
  const int program = t.first->MidiInstrument();
  // A staff refuses "--", and the cell goes back to the staff's program number.
  t.Type(t.first, TracksModel::kProgram, "--");
  EXPECT_EQ(t.first->MidiInstrument(), program);
  EXPECT_EQ(t.Cell(t.first, TracksModel::kProgram), std::to_string(program));
}

// Two edits make two undo steps. Undoing both clears Modified, and redo applies the volume of 100
// again.
TEST(TracksModel, AnEditIsUndoneAndRedoneAndTheCellFollows) {
  Tracks t;
  TECRow& row = *t.second->GetRow(1);
  const int before = row.Volume();
  EXPECT_FALSE(t.document.Modified());
  t.Type(&row, TracksModel::kVolume, "100");
  t.tree.ClickBoolean(t.Node(t.first), TracksModel::kMute);
  EXPECT_TRUE(t.first->Mute());
  EXPECT_TRUE(t.document.Modified());
  ASSERT_EQ(t.document.Score().UndoCount(), 2);

  t.document.Score().Undo(1);
  EXPECT_FALSE(t.first->Mute());
  EXPECT_EQ(t.Node(t.first).Value(TracksModel::kMute), PropertyValue(false));
  t.document.Score().Undo(1);
  EXPECT_EQ(row.Volume(), before);
  // The starting volume may be -1, so the expected text depends on it.
  EXPECT_EQ(t.Cell(&row, TracksModel::kVolume), before < 0 ? "--" : std::to_string(before));
  EXPECT_FALSE(t.document.Modified());

  t.document.Score().Redo(1);
  EXPECT_EQ(row.Volume(), 100);
  EXPECT_EQ(t.Cell(&row, TracksModel::kVolume), "100");
}

// SelectRow takes a tree row index. Selecting the second staff's lower row makes staff 1 active
// and that row current. A later SetActiveInstrument(0) moves the model's selection back. Selecting
// a staff node leaves Selected().Row null.
TEST(TracksModel, SelectingARowNodeMakesItsStaffAndRowActive) {
  Tracks t;
  TECMusicScore& score = t.document.Score();
  score.SetActiveInstrument(0);
  TECRow& row = *t.second->GetRow(1);
  t.model->SelectRow(t.Node(&row).Row());
  EXPECT_EQ(score.GetActiveInstrument(), 1);
  EXPECT_EQ(score.CurrentRow(), &row);
  EXPECT_EQ(t.model->Selected().Staff, t.second);
  EXPECT_EQ(t.model->Selected().Row, &row);
  // The score's own choice shows in the grid.
  score.SetActiveInstrument(0);
  EXPECT_EQ(t.model->Selected().Staff, t.first);
  t.model->SelectRow(t.Node(t.first).Row());
  EXPECT_EQ(t.model->Selected().Row, nullptr);
}

TEST(TracksModel, DeletingAStaffTakesItsRowNodesWithIt) {
  Tracks t;
  TECMusicScore& score = t.document.Score();
  // With three rows the tree has 7 rows. Deleting the staff takes its node and all three row nodes
  // away.
  t.second->AddRow(false);
  ASSERT_EQ(t.second->GetRowCount(), 3);
  EXPECT_EQ(t.tree.RowCount(), 1 + 2 + 4);
  TECRow* gone = t.second->GetRow(2);
  score.DeleteInstrument(1);
  EXPECT_EQ(t.tree.RowCount(), 1 + 2);
  EXPECT_EQ(t.model->NodeOf(t.second), nullptr);
  EXPECT_EQ(t.model->NodeOf(gone), nullptr);
  // Late events about the freed rows find no node (and read nothing of them).
  t.document.Notices().StaveChanged(TECStaveOperation::soDestroyed, gone);
  t.document.Notices().StaveChanged(TECStaveOperation::soChanged, gone);
  EXPECT_EQ(t.tree.RowCount(), 1 + 2);
  // Undo brings the staff back with its rows.
  score.Undo(1);
  ASSERT_EQ(score.InstrumentCount(), 2);
  EXPECT_EQ(t.tree.RowCount(), 1 + 2 + 4);
  // The row is looked up through the restored staff, not through `gone`.
  EXPECT_NE(t.model->NodeOf(score.GetInstrumentAt(1)->GetRow(2)), nullptr);
}

// A row added to the first staff gets a node under it, which pushes the second staff's node to row
// 4. After DeleteRow(0) the added row's node moves up to row 2. Moving the lower row up puts its
// node right below its staff.
TEST(TracksModel, RowsAddedMovedAndDeletedKeepTheirNodesInPlace) {
  Tracks t;
  TECRow* added = t.first->AddRow(false);
  EXPECT_EQ(t.Node(added).Parent(), &t.Node(t.first));
  EXPECT_EQ(t.Node(t.second).Row(), 4);
  t.first->DeleteRow(0);
  EXPECT_EQ(t.Node(added).Row(), 2);
  EXPECT_EQ(t.tree.RowCount(), 1 + 2 + 3);
  t.second->SetActiveRow(1);
  TECRow* lower = t.second->GetRow(1);
  t.second->MoveActiveRow(-1);
  ASSERT_EQ(t.second->GetRow(0), lower);
  EXPECT_EQ(t.Node(lower).Row(), t.Node(t.second).Row() + 1);
}

TEST(TracksModel, ALoadedScoreGetsNewNodes) {
  Tracks t;
  TECMusicScore& score = t.document.Score();
  // As a load does: the staves change without a word, then one Changed.
  score.OnStaveChanged = nullptr;
  score.DeleteInstrument(1);
  score.AddInstrument()->AppendRow();
  t.document.Notices().Changed();
  EXPECT_EQ(t.tree.RowCount(), 1 + 2 + 1 + (score.GetInstrumentAt(1)->GetRowCount()));
  EXPECT_NE(t.model->NodeOf(score.GetInstrumentAt(1)), nullptr);
}

// The grid repaints after a change of the score only when a stave's
// caption or settings changed: a note entered leaves it as it is.
TEST(TracksModel, AChangeReportsTheTreeChangedOnlyWhenAStavesSettingsDid) {
  Tracks t;
  TECMusicScore& score = t.document.Score();
  int reports = 0;
  // Counts how many times onTreeChanged fires. The count rises only when a shown caption or value
  // differs from the tree's.
  t.model->onTreeChanged = [&] { ++reports; };
  t.document.Notices().Changed();
  EXPECT_EQ(reports, 0) << "nothing shown changed";
  // Changes the staves do not report, then one Changed.
  score.OnStaveChanged = nullptr;
  const std::string unmuted = t.Cell(t.first, TracksModel::kMute);
  t.first->SetMute(true);
  t.document.Notices().Changed();
  // The mute was made without notice, so this Changed finds it, reports once and updates the cell.
  EXPECT_EQ(reports, 1);
  EXPECT_NE(t.Cell(t.first, TracksModel::kMute), unmuted);
  t.document.Notices().Changed();
  EXPECT_EQ(reports, 1) << "shown already";
}

TEST(TracksModel, HiddenItKeepsTheStavesButShowsTheirValuesOnceShown) {
  Tracks t;
  TECMusicScore& score = t.document.Score();
  const std::string unmuted = t.Cell(t.first, TracksModel::kMute);
  // While hidden, a Changed leaves cell texts unread. Showing the model again refreshes them.
  t.model->SetShown(false);
  // Changes the staves do not report, then one Changed, as a load makes.
  score.OnStaveChanged = nullptr;
  t.first->SetMute(true);
  t.document.Notices().Changed();
  EXPECT_EQ(t.Cell(t.first, TracksModel::kMute), unmuted);
  t.model->SetShown(true);
  const std::string muted = t.Cell(t.first, TracksModel::kMute);
  EXPECT_NE(muted, unmuted);

  // Hidden, a staff gone leaves the nodes at once: the selection must
  // never name it.
  t.model->SetShown(false);
  const TECInstrument* gone = t.second;
  // Even while hidden, deleting a staff drops its nodes at the Changed that follows.
  score.DeleteInstrument(1);
  t.document.Notices().Changed();
  EXPECT_EQ(t.model->NodeOf(gone), nullptr);
  EXPECT_EQ(t.tree.RowCount(), 1 + 2);
}

}  // namespace
