// What one edit in the main window costs the window system and the menus:
// no question to the clipboard, one refresh of the commands' states whose
// result is what a fresh look at the table gives, and Paste following the
// clipboard's reported changes.
#include <QAction>
#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/music_editor_page.h"
#include "document/command_states.h"
#include "editing/note_clipboard.h"
#include "editor/music_editor.h"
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
    nv::app::DocumentPage* page = window.OpenDocument(file.string(), false);
    EXPECT_NE(page, nullptr);
    window.resize(1000, 700);
    window.show();
    EXPECT_TRUE(WaitForWindowExposed(&window));
    Settle();
    return page->Document().Score();
  }
  static QWidget& View(nv::app::TFProgramModule& window) {
    return dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor()).Editor().ScoreView();
  }
  // Handles what the last input left to do, as the event loop does before
  // the next one.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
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
  const struct {
    const char* name;
    std::function<void()> act;
  } actions[] = {
      {"a click that selects a note",
       [&] {
         const TECNote& note = *score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[1];
         // The note's head, from document to client pixels.
         const int shift = score.RulerSize();
         QTest::mouseClick(&view, Qt::LeftButton, {},
                           QPoint(note.Box.Left + 3 + shift - score.HorzScrollBar.Position,
                                  (note.Box.Top + note.Box.Bottom) / 2 + shift - score.VertScrollBar.Position));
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
  };
  const std::size_t before = noteCount();
  for (const auto& action : actions) {
    clipboard_.queries = 0;
    refreshes = 0;
    action.act();
    Settle();
    EXPECT_EQ(clipboard_.queries, 0) << action.name;
    EXPECT_EQ(refreshes, 1) << action.name;
    ExpectStatesAsAskedNow(window, action.name);
  }
  // The input did what it does: a note selected and deleted, back, gone
  // again, and one entered.
  EXPECT_EQ(noteCount(), before);
  EXPECT_EQ(score.UndoCount(), 2);
  EXPECT_EQ(score.RedoCount(), 0);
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
