// What one edit in the main window costs the window system and the menus:
// no question to the clipboard, one refresh of the commands' states whose
// result is what a fresh look at the table gives, and Paste following the
// clipboard's reported changes.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "app/music_editor_page.h"
#include "document/command_states.h"
#include "document/tool_state.h"
#include "editing/note_clipboard.h"
#include "editor/music_editor.h"
#include "editor/music_velocity.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/memory_stream.h"
#include "model/row.h"
#include "model/undo_step.h"
#include "program_module_fixture.h"
#include "support/counting_clipboard.h"
#include "support/window_waits.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"

namespace {

// A score of one staff over four measures with a quarter note on each beat
// of the first.
void WriteScoreWithNotes(const fs::path& path) {
  auto score = score_builder::MakeScore(1, 4);
  TECMeasure& first = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
  for (int beat = 0; beat < 4; ++beat) score_builder::AddNote(first, 1 + beat, 5, 32, beat * 32);
  score->SaveToFile(path.string());
}

class EditRefreshTest : public ProgramModuleTest {
 protected:
  void SetUp() override {
    ProgramModuleTest::SetUp();
    system_ = np::installedClipboard();
    np::installClipboard(&clipboard_);
  }
  void TearDown() override {
    np::installClipboard(system_);
    ProgramModuleTest::TearDown();
  }

  TECMusicScore& Open(nv::app::TFProgramModule& window) {
    const fs::path file = root_ / "notes.sfd";
    WriteScoreWithNotes(file);
    return OpenShown(window, file);
  }
  static nv::widgets::ScoreControl& View(nv::app::TFProgramModule& window) { return Editor(window).ScoreView(); }
  // A note's head, from document to client pixels.
  static QPoint HeadOf(TECMusicScore& score, const TECNote& note) {
    const int shift = score.RulerSize();
    return {note.Box.Left + 3 + shift - score.HorzScrollBar.Position,
            (note.Box.Top + note.Box.Bottom) / 2 + shift - score.VertScrollBar.Position};
  }
  // Handles what the last input left to do, as the event loop does before
  // the next one.
  // Every shown command's state against its own fresh evaluation (a
  // hidden action is never enabled).
  static void ExpectStatesAsAskedNow(nv::app::TFProgramModule& window, const std::string& action) {
    int compared = 0;
    for (const nv::document::CommandRule& rule : nv::document::CommandRules()) {
      const auto* shown = window.Actions().findChild<QAction*>(QString::fromUtf8(rule.Id));
      if (shown == nullptr || !shown->isVisible()) continue;
      ++compared;
      EXPECT_EQ(shown->isEnabled(), window.Commands().IsEnabled(rule.Id)) << action << ": " << rule.Id;
      if (const auto checked = window.Commands().IsChecked(rule.Id)) {
        EXPECT_EQ(shown->isChecked(), *checked) << action << ": " << rule.Id;
      }
    }
    EXPECT_GT(compared, 40);
  }

  CountingClipboard clipboard_;
  np::Clipboard* system_ = nullptr;
};

TEST_F(EditRefreshTest, EachActionAsksTheClipboardNothingAndRefreshesTheCommandsOnce) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  QWidget& view = View(window);
  view.setFocus();
  int refreshes = 0;
  const auto listener = window.Commands().StatesChanged.Subscribe([&] { ++refreshes; });
  const auto noteCount = [&score] {
    const TECRow& row = *score.CurrentInstrument()->GetRow(0);
    std::size_t notes = 0;
    for (int m = 0; m < row.MeasureCount(); ++m) notes += row.GetMeasure(m)->Notes.size();
    return notes;
  };
  // One refresh an input that changes what the commands read: a note
  // clicked onto the staff takes two, the press moving the cursor and the
  // release entering the note.
  const struct {
    const char* name;
    std::function<void()> act;
    int refreshes = 1;
  } actions[] = {
      {"a click that selects a note",
       [&] {
         const TECNote& note = *score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[1];
         QTest::mouseClick(&view, Qt::LeftButton, {}, HeadOf(score, note));
         EXPECT_TRUE(score.CanCopy()) << "the click selected nothing";
       }},
      {"delete", [&] { QTest::keyClick(&view, Qt::Key_Delete); }},
      {"undo", [&] { QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier); }},
      {"redo", [&] { QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"key note",
       [&] {
         QTest::keyClick(&view, Qt::Key_Return);
         QTest::keyClick(&view, Qt::Key_3);
       }},
      {"a quarter note clicked onto the staff",
       [&] {
         const TECNote& note = *score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[2];
         window.InsertionTools().Press("CBNote4");
         Settle();
         refreshes = 0;
         clipboard_.queries = 0;
         const QPoint at = HeadOf(score, note);
         QTest::mousePress(&view, Qt::LeftButton, {}, at);
         Settle();
         QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
       },
       2},
      {"the staff dialog's OK with another name",
       [&] {
         window.InsertionTools().Press("CBPointNotes");
         Settle();
         refreshes = 0;
         clipboard_.queries = 0;
         QTimer::singleShot(0, [] {
           auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
           ASSERT_NE(dialog, nullptr);
           dialog->findChild<QLineEdit*>("EName")->setText("Fiddle");
           dialog->findChild<QPushButton*>("BOk")->click();
         });
         window.Actions().Action("staff.properties").trigger();
         EXPECT_EQ(score.CurrentInstrument()->Name(), "Fiddle");
       }},
      {"a step in the velocity view",
       [&] {
         window.Actions().Action("view.velocity").trigger();
         score.SelectElement(score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0].get(), 0);
         Settle();
         refreshes = 0;
         clipboard_.queries = 0;
         const int velocity = score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0]->Velocity;
         QTest::mouseClick(Editor(window).findChild<QToolButton*>("SBIncVelocity"), Qt::LeftButton);
         EXPECT_EQ(score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0]->Velocity, velocity + 1);
       }},
  };
  const std::size_t before = noteCount();
  for (const auto& action : actions) {
    clipboard_.queries = 0;
    refreshes = 0;
    action.act();
    Settle();
    EXPECT_EQ(clipboard_.queries, 0) << action.name;
    EXPECT_EQ(refreshes, action.refreshes) << action.name;
    ExpectStatesAsAskedNow(window, action.name);
  }
  // The input did what it does: a note selected and deleted, back, gone
  // again, one entered by key and one by click, the staff renamed and a
  // velocity raised.
  EXPECT_EQ(noteCount(), before + 1);
  EXPECT_EQ(score.UndoCount(), 5);
  EXPECT_EQ(score.RedoCount(), 0);
}

TEST_F(EditRefreshTest, NotesEnteredByKeysKeepTheLastMouseEventsPlaceAndOneHintWindow) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = View(window);
  view.setFocus();
  // Over the staff, where the entry's pitch hint has a letter to show.
  const QPoint mouse = HeadOf(score, *score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[1]);
  QTest::mouseMove(&view, mouse);
  Settle();
  // The mouse in document pixels.
  const int ruler = score.RulerSize();
  const TECPoint moved{mouse.x() - ruler + score.HorzScrollBar.Position, mouse.y() - ruler + score.VertScrollBar.Position};
  const QLabel* hint = nullptr;
  QPoint hintAt;
  for (int entry = 0; entry < 2; ++entry) {
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_3);
    Settle();
    EXPECT_EQ(score.LastMouse, moved) << "entry " << entry;
    ASSERT_NE(view.HintWindow(), nullptr) << "entry " << entry;
    if (entry == 0) {
      hint = view.HintWindow();
      hintAt = hint->pos();
      // Below and right of the mouse, as a tooltip stands.
      const QPoint offset = hintAt - view.mapToGlobal(mouse);
      EXPECT_GT(offset.x(), 0);
      EXPECT_GT(offset.y(), 0);
      EXPECT_LT(offset.manhattanLength(), 64);
    } else {
      EXPECT_EQ(view.HintWindow(), hint) << "the second entry made a new hint window";
      EXPECT_EQ(view.HintWindow()->pos(), hintAt);
    }
  }
}

TEST_F(EditRefreshTest, PasteFollowsTheClipboardsReportedChangesWithoutAnEdit) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  const QAction& paste = window.Actions().Action("edit.paste");
  EXPECT_FALSE(paste.isEnabled());
  const struct {
    const char* what;
    const char* format;
    bool enabled;
  } changes[] = {{"text from another program", "text/plain", false},
                 {"notes from another copy", TVORadizClipboard::kFormat, true},
                 {"a picture", "image/png", false}};
  for (const auto& change : changes) {
    clipboard_.TakeFromElsewhere(change.format, {1, 2, 3});
    Settle();
    EXPECT_EQ(paste.isEnabled(), change.enabled) << change.what;
  }
  // The program's own copy enables Paste without asking.
  score.SelectElement(score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0].get(), 0);
  Settle();
  clipboard_.queries = 0;
  window.Actions().Action("edit.copy").trigger();
  EXPECT_TRUE(paste.isEnabled());
  EXPECT_EQ(clipboard_.queries, 0);
}

TEST_F(EditRefreshTest, DamagedNotesEnablePasteButPasteChangesNothing) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  clipboard_.TakeFromElsewhere(TVORadizClipboard::kFormat, {0xFF, 0x00, 0x13, 0x37, 0xFF});
  Settle();
  ASSERT_TRUE(window.Actions().Action("edit.paste").isEnabled());
  MemoryStream before;
  score.SaveToStream(before);
  window.Actions().Action("edit.paste").trigger();
  MemoryStream after;
  score.SaveToStream(after);
  EXPECT_EQ(after.Data(), before.Data());
  EXPECT_EQ(score.UndoCount(), 0);
}

}  // namespace
