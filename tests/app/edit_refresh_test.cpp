// What one edit in the main window costs the window system and the menus:
// no question to the clipboard, one refresh of the commands' states whose
// result is what a fresh look at the table gives, and Paste following the
// clipboard's reported changes.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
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
#include "support/paint_counter.h"
#include "support/window_waits.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"

namespace {

// A score of one staff over four measures with, in the first, a quarter
// note on each beat, or `sixtyFourths` 64th notes one after the other.
void WriteScoreWithNotes(const fs::path& path, int sixtyFourths = 0) {
  auto score = score_builder::MakeScore(1, 4);
  TECMeasure& first = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
  if (sixtyFourths == 0)
    for (int beat = 0; beat < 4; ++beat) score_builder::AddNote(first, 1 + beat, 5, 32, beat * 32);
  for (int n = 0; n < sixtyFourths; ++n) score_builder::AddNote(first, 1 + n % 7, 5, 2, n * 2);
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

  TECMusicScore& Open(nv::app::TFProgramModule& window, int sixtyFourths = 0) {
    const fs::path file = root_ / "notes.sfd";
    WriteScoreWithNotes(file, sixtyFourths);
    return OpenShown(window, file);
  }
  static nv::widgets::ScoreControl& View(nv::app::TFProgramModule& window) { return Editor(window).ScoreView(); }
  // A note's head, from document to client pixels.
  static QPoint HeadOf(TECMusicScore& score, const TECNote& note) {
    const int shift = score.RulerSize();
    return {note.Box().Left + 3 + shift - score.HorzScrollBar.Position,
            (note.Box().Top + note.Box().Bottom) / 2 + shift - score.VertScrollBar.Position};
  }
  // Handles what the last input left to do, as the event loop does before
  // the next one.
  // Every shown command's state against its own fresh evaluation (a
  // hidden action is never enabled).
  static void ExpectStatesAsAskedNow(nv::app::TFProgramModule& window, const std::string& action) {
    int compared = 0;
    for (const nv::document::CommandRow& rule : nv::document::CommandRules()) {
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

// Who holds the clipboard while the edits run: an owner that answers at
// once, or one that never answers, which holds up each question. The edits
// do their work without asking either.
enum class ClipboardOwner { Answers, NeverAnswers };

class EachEditAction : public EditRefreshTest, public testing::WithParamInterface<ClipboardOwner> {};

TEST_P(EachEditAction, AsksTheClipboardNothingAndRefreshesTheCommandsOnce) {
  if (GetParam() == ClipboardOwner::NeverAnswers) clipboard_.hang = std::chrono::milliseconds(300);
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

INSTANTIATE_TEST_SUITE_P(ClipboardOwners, EachEditAction,
                         testing::Values(ClipboardOwner::Answers, ClipboardOwner::NeverAnswers),
                         [](const testing::TestParamInfo<ClipboardOwner>& info) {
                           return info.param == ClipboardOwner::Answers ? "Answers" : "NeverAnswers";
                         });

// A held key repeats as the window system sends its repeats: each one comes
// once the program has handled the one before. With the cursor before 60
// notes of one measure, each deletes the next note and is painted before the
// next repeat; when the key is let go nothing is left to do.
TEST_F(EditRefreshTest, DeleteHeldDownOverFiftyNotesPaintsEachRepeatBeforeTheNext) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window, 60);
  QWidget& view = View(window);
  view.setFocus();
  const TECRow& row = *score.CurrentInstrument()->GetRow(0);
  const auto noteCount = [&row] {
    int notes = 0;
    for (int m = 0; m < row.MeasureCount(); ++m)
      for (const auto& note : row.GetMeasure(m)->Notes) notes += ek::IsNoteStep(note->Kind) ? 1 : 0;
    return notes;
  };
  ASSERT_EQ(noteCount(), 60);
  ASSERT_EQ(score.CursorMeasure(), 0);
  ASSERT_EQ(score.CursorTick(), 0);
  PaintCounter painted(view);
  int refreshes = 0;
  const auto listener = window.Commands().StatesChanged.Subscribe([&] { ++refreshes; });
  for (int repeat = 0; repeat < 50; ++repeat) {
    const int paints = painted.paints;
    refreshes = 0;
    QApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(),
                                                 /*autorep=*/repeat > 0));
    // What the window system would let pass before its next repeat.
    for (int pass = 0; pass < 20 && painted.paints == paints; ++pass) QApplication::processEvents();
    Settle();
    ASSERT_EQ(noteCount(), 59 - repeat) << "repeat " << repeat;
    ASSERT_EQ(painted.paints, paints + 1) << "repeat " << repeat << " was not painted once";
    ASSERT_EQ(refreshes, 1) << "repeat " << repeat;
  }
  // Let go: nothing was left queued.
  QApplication::postEvent(&view, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier));
  const int paints = painted.paints;
  Settle();
  EXPECT_EQ(noteCount(), 10);
  EXPECT_EQ(painted.paints, paints);
  EXPECT_EQ(score.UndoCount(), std::min(50, score.GetMaxUndo()));
}

// Each edit's input where there is little or nothing to edit: no score open,
// a score without notes, a score of one note. Each does what it does on any
// score, or nothing, and asks nothing.
struct EdgeCase {
  const char* Input;
  // Notes in the first measure; none is no score open.
  std::optional<int> Notes;
  int NotesAfter = 0;
  int StepsAfter = 0;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.Input << " with " << (c.Notes ? std::to_string(*c.Notes) + " notes" : "no score");
}

class EditOnAnEdgeScore : public EditRefreshTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EditOnAnEdgeScore, DoesItsUsualThingOrNothing) {
  const EdgeCase& c = GetParam();
  nv::app::TFProgramModule window(Services());
  TECMusicScore* score = nullptr;
  if (c.Notes) {
    const fs::path file = root_ / "edge.sfd";
    auto made = score_builder::MakeScore(1, 4);
    for (int n = 0; n < *c.Notes; ++n)
      score_builder::AddNote(*made->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0), 1 + n, 5, 32, n * 32);
    made->SaveToFile(file.string());
    score = &OpenShown(window, file);
  } else {
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(WaitForWindowExposed(&window));
    Settle();
  }
  QWidget& target = score != nullptr ? static_cast<QWidget&>(View(window)) : static_cast<QWidget&>(window);
  target.setFocus();
  const auto firstNote = [&]() -> TECNote* {
    auto& notes = score->CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes;
    for (const auto& note : notes)
      if (ek::IsNoteStep(note->Kind)) return note.get();
    return nullptr;
  };
  const auto selectFirstNote = [&] {
    if (score == nullptr || firstNote() == nullptr) return;
    score->SelectElement(firstNote(), 0);
    Settle();
  };
  const int velocity = score != nullptr && firstNote() != nullptr ? firstNote()->Velocity : 0;
  clipboard_.queries = 0;
  const std::string input = c.Input;
  if (input == "click_note") {
    window.InsertionTools().Press("CBNote4");
    Settle();
    if (score != nullptr) {
      const QPoint staff = OnFirstStaff(*score, target);
      QTest::mouseClick(&target, Qt::LeftButton, {}, staff);
    } else {
      QTest::mouseClick(&target, Qt::LeftButton, {}, target.rect().center());
    }
  } else if (input == "key_note") {
    QTest::keyClick(&target, Qt::Key_Return);
    QTest::keyClick(&target, Qt::Key_3);
  } else if (input == "delete") {
    selectFirstNote();
    QTest::keyClick(&target, Qt::Key_Delete);
  } else if (input == "undo") {
    QTest::keyClick(&target, Qt::Key_Z, Qt::ControlModifier);
  } else if (input == "redo") {
    QTest::keyClick(&target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  } else if (input == "dialog_ok") {
    // The row dialog, if it opens, answered OK with two voices.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->findChild<QSpinBox*>("UDLineCount")->setValue(2);
      dialog->findChild<QPushButton*>("BOk")->click();
    });
    window.Actions().Action("row.properties").trigger();
  } else if (input == "pane_step") {
    window.Actions().Action("view.velocity").trigger();
    Settle();
    selectFirstNote();
    if (score != nullptr) QTest::mouseClick(Editor(window).findChild<QToolButton*>("SBIncVelocity"), Qt::LeftButton);
  }
  Settle();
  EXPECT_EQ(clipboard_.queries, 0);
  EXPECT_EQ(prompt_.shown, std::vector<std::string>{});
  if (score == nullptr) {
    EXPECT_EQ(window.ActiveEditor(), nullptr) << "an input opened a score";
    return;
  }
  int notes = 0;
  for (const auto& note : score->CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes)
    notes += ek::IsNoteStep(note->Kind) ? 1 : 0;
  EXPECT_EQ(notes, c.NotesAfter);
  EXPECT_EQ(score->UndoCount(), c.StepsAfter);
  if (input == "pane_step" && firstNote() != nullptr) {
    EXPECT_EQ(firstNote()->Velocity, velocity + 1);
  }
  if (input == "dialog_ok") {
    EXPECT_EQ(score->CurrentInstrument()->GetRow(0)->VoiceMode(), 1) << "two voices";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EditOnAnEdgeScore,
    testing::Values(
        // No score open: the commands are off and the keys go nowhere.
        EdgeCase{"click_note", std::nullopt}, EdgeCase{"key_note", std::nullopt}, EdgeCase{"delete", std::nullopt},
        EdgeCase{"undo", std::nullopt}, EdgeCase{"redo", std::nullopt}, EdgeCase{"dialog_ok", std::nullopt},
        EdgeCase{"pane_step", std::nullopt},
        // No notes: an entered note is the first; nothing to delete, undo,
        // redo or step; the dialog's OK is a step of its own.
        EdgeCase{"click_note", 0, 1, 1}, EdgeCase{"key_note", 0, 1, 1}, EdgeCase{"delete", 0, 0, 0},
        EdgeCase{"undo", 0, 0, 0}, EdgeCase{"redo", 0, 0, 0}, EdgeCase{"dialog_ok", 0, 0, 1},
        EdgeCase{"pane_step", 0, 0, 0},
        // One note: a second one entered, the one deleted, its velocity
        // stepped; nothing to undo or redo.
        EdgeCase{"click_note", 1, 2, 1}, EdgeCase{"key_note", 1, 2, 1}, EdgeCase{"delete", 1, 0, 1},
        EdgeCase{"undo", 1, 1, 0}, EdgeCase{"redo", 1, 1, 0}, EdgeCase{"dialog_ok", 1, 1, 1},
        EdgeCase{"pane_step", 1, 1, 1}),
    [](const testing::TestParamInfo<EdgeCase>& info) {
      return std::string(info.param.Input) + "_" +
             (info.param.Notes ? std::to_string(*info.param.Notes) + "_notes" : std::string("no_score"));
    });

// Counts the windows shown while it lives.
struct WindowShows : QObject {
  WindowShows() { qApp->installEventFilter(this); }
  ~WindowShows() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      ++Count;
    return false;
  }
  int Count = 0;
};

// Each entry presses and releases the quarter tool, which shows and hides
// the pitch hint at the mouse. The hint is drawn in the score view: no
// window shows for it, which under X11 would cost round trips each time.
TEST_F(EditRefreshTest, NotesEnteredByKeysKeepTheLastMouseEventsPlaceAndShowNoWindow) {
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
  WindowShows shows;
  for (int entry = 0; entry < 2; ++entry) {
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_3);
    Settle();
    EXPECT_EQ(score.LastMouse, moved) << "entry " << entry;
    EXPECT_EQ(shows.Count, 0) << "entry " << entry;
    // The tool is released again, and the hint with it.
    EXPECT_FALSE(view.ShownHint()) << "entry " << entry;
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

// Another program takes the clipboard but never answers a question: the
// report of the change asks without waiting, Paste stays off until the
// answer comes, and the next edit runs at once.
TEST_F(EditRefreshTest, AChangeByAnOwnerThatNeverAnswersHoldsUpNoEdit) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  const QAction& paste = window.Actions().Action("edit.paste");
  TECMeasure& first = *score.CurrentInstrument()->GetRow(0)->GetMeasure(0);
  score.SelectElement(first.Notes[0].get(), 0);
  window.Actions().Action("edit.copy").trigger();
  ASSERT_TRUE(paste.isEnabled());
  clipboard_.hang = std::chrono::milliseconds(300);
  clipboard_.queries = 0;
  clipboard_.asks = 0;
  clipboard_.TakeFromElsewhere(TVORadizClipboard::kFormat, {1, 2, 3});
  EXPECT_EQ(clipboard_.asks, 1);
  Settle();
  EXPECT_FALSE(paste.isEnabled()) << "the program's own notes are no longer there";
  QWidget& view = View(window);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Delete);
  Settle();
  EXPECT_EQ(first.Notes.size(), 3u) << "the Delete did not run";
  EXPECT_EQ(clipboard_.queries, 0);
  EXPECT_FALSE(paste.isEnabled());
  // The owner answers at last, and Paste follows what it holds.
  clipboard_.AnswerTheWaitingAsk();
  Settle();
  EXPECT_TRUE(paste.isEnabled());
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
