// The panes and the tracks grid of the document window while they are not
// shown: an edit refills no closed pane and leaves the hidden grid's values,
// and either, shown afterwards, shows the score as it is.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/music_editor_page.h"
#include "editor/music_editor.h"
#include "editor/music_sequence.h"
#include "editor/music_velocity.h"
#include "editor/tracks_grid.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "program_module_fixture.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"

namespace {

// One staff of two rows over four measures, a quarter note on each beat of
// the first measure of the upper row.
void WriteScoreWithNotes(const fs::path& path) {
  auto score = score_builder::MakeScore(1, 4);
  TECInstrument& staff = *score->GetInstrumentAt(0);
  TECRow& lower = *staff.AppendRow();
  for (int m = 0; m < 4; ++m) lower.AddMeasure();
  TECMeasure& first = *staff.GetRow(0)->GetMeasure(0);
  for (int beat = 0; beat < 4; ++beat) score_builder::AddNote(first, 1 + beat, 5, 32, beat * 32);
  score->SaveToFile(path.string());
}

class HiddenPanelsTest : public ProgramModuleTest {
 protected:
  TECMusicScore& Open(nv::app::TFProgramModule& window) {
    const fs::path file = root_ / "notes.sfd";
    WriteScoreWithNotes(file);
    return OpenShown(window, file);
  }
  // Edits by keys: the first note deleted, a note entered, the entry
  // undone and done again.
  static void EditByKeys(TECMusicScore& score, QWidget& view) {
    view.setFocus();
    score.SelectElement(score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0].get(), 0);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_3);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
  }
};

// What a note is, whatever memory holds it: where it starts, its pitch,
// length and voice.
struct NoteValues {
  int Measure = 0;
  int Start = 0;
  int Kind = 0;
  int Octave = 0;
  int Length = 0;
  int Voice = 0;
  auto operator<=>(const NoteValues&) const = default;
};

NoteValues ValuesOf(const TECNote& note, int measure) {
  return {measure, note.Start, note.Kind, note.Octave, note.Length, note.Voice};
}

// The notes of the score's active row, in order of their values.
std::vector<NoteValues> RowNotes(TECMusicScore& score) {
  std::vector<NoteValues> notes;
  const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& note : row.GetMeasure(m)->Notes) notes.push_back(ValuesOf(*note, m));
  std::ranges::sort(notes);
  return notes;
}

std::vector<NoteValues> PaneNotes(const nv::editor::RowPane& pane) {
  std::vector<NoteValues> notes;
  for (const nv::editor::RowItem& item : pane.Items().Items())
    if (item.Kind == nv::editor::ItemKind::Note) notes.push_back(ValuesOf(*item.Note, item.Measure));
  std::ranges::sort(notes);
  return notes;
}

TEST_F(HiddenPanelsTest, PanesOpenedAfterEditsShowTheScoreAsItIs) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::editor::TFMusicEditor& editor = Editor(window);
  const struct {
    const char* command;
    std::function<const nv::editor::RowPane*()> pane;
  } panes[] = {{"view.velocity", [&] { return editor.VelocityPane(); }},
               {"view.piano_roll", [&] { return editor.SequencePane(); }}};
  for (const auto& shown : panes) {
    SCOPED_TRACE(shown.command);
    // Opened once and closed again: a closed pane is gone, so no edit can
    // refill it.
    window.Actions().Action(shown.command).trigger();
    ASSERT_NE(shown.pane(), nullptr);
    window.Actions().Action(shown.command).trigger();
    ASSERT_EQ(shown.pane(), nullptr);
    const std::vector<NoteValues> before = RowNotes(score);
    EditByKeys(score, editor.ScoreView());
    EXPECT_EQ(editor.VelocityPane(), nullptr);
    EXPECT_EQ(editor.SequencePane(), nullptr);
    ASSERT_NE(RowNotes(score), before) << "the edits changed no note";

    window.Actions().Action(shown.command).trigger();
    Settle();
    ASSERT_NE(shown.pane(), nullptr);
    EXPECT_EQ(PaneNotes(*shown.pane()), RowNotes(score));
    window.Actions().Action(shown.command).trigger();
  }
}

TEST_F(HiddenPanelsTest, TheHiddenTracksGridLeavesItsValuesUntilShownAndThenShowsTheScore) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::editor::TFMusicEditor& editor = Editor(window);
  nv::editor::TracksModel& model = editor.TracksGrid().Model();
  int treeChanges = 0;
  model.onTreeChanged = [&treeChanges, shown = model.onTreeChanged] {
    ++treeChanges;
    if (shown) shown();
  };
  // Shown, a change of what the grid shows (every staff muted, then played
  // again) brings its values up to date; edits that change none of them
  // leave it as it is.
  for (const char* command : {"staff.mute_all", "staff.play_all"}) {
    treeChanges = 0;
    ASSERT_TRUE(window.Commands().Run(command));
    Settle();
    EXPECT_GT(treeChanges, 0) << command;
  }
  ASSERT_FALSE(score.GetInstrumentAt(0)->Mute());
  treeChanges = 0;
  EditByKeys(score, editor.ScoreView());
  EXPECT_EQ(treeChanges, 0);

  QTest::mouseClick(editor.findChild<QToolButton*>("SBHideInstruments"), Qt::LeftButton);
  ASSERT_EQ(editor.TracksWidth(), 0);
  treeChanges = 0;
  EditByKeys(score, editor.ScoreView());
  EXPECT_EQ(treeChanges, 0);

  // The staff's settings change while the grid is hidden.
  ASSERT_TRUE(window.Commands().Run("staff.mute_all"));
  ASSERT_TRUE(score.GetInstrumentAt(0)->Mute());
  Settle();

  QTest::mouseClick(editor.findChild<QToolButton*>("SBShowInstruments"), Qt::LeftButton);
  Settle();
  // What a grid made now shows.
  nv::widgets::PropertyTree fresh;
  const nv::editor::TracksModel now(editor.Document(), fresh);
  const TECInstrument& staff = *score.GetInstrumentAt(0);
  std::vector<const TECModelObject*> staves{&staff};
  for (int r = 0; r < staff.GetRowCount(); ++r) staves.push_back(staff.GetRow(r));
  for (const TECModelObject* stave : staves) {
    const nv::widgets::TECPropertyNode* shown = model.NodeOf(stave);
    const nv::widgets::TECPropertyNode* made = now.NodeOf(stave);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(shown->caption, made->caption);
    for (std::size_t c = 0; c < fresh.columns.size() - 1; ++c) EXPECT_EQ(shown->Value(c), made->Value(c)) << c;
  }
}

}  // namespace
