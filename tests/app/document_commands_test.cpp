// The main window's document commands as the user meets them: the states
// of the edit commands, zoom, bars, the window shortcuts, the lock, Open's
// reload question and MIDI import, and a new composition with its texts.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>

#include "app/music_editor_page.h"
#include "document/command_registry.h"
#include "document/file_paths.h"
#include "platform/format_text.h"
#include "editor/music_editor.h"
#include "formats/midi_export.h"
#include "formats/midi_fixtures.h"
#include "model/drum_map.h"
#include "model/drum_tables.h"
#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/page_objects.h"
#include "model/row.h"
#include "model/score_page.h"
#include "model/symbols_row.h"
#include "model/undo_step.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "widgets/command_actions.h"
#include "widgets/page_control.h"
#include "widgets/score_control.h"

namespace {

namespace nk = nv::platform::form_key;

// A score of one staff over two measures with a quarter C in the first.
void WriteScoreWithANote(const fs::path& path) {
  // Builds the score in memory and saves it, so each call leaves a fresh file whose one row holds
  // two measures; the tests that open it start from Measures() == 2.
  auto score = score_builder::MakeScore(1, 2);
  score_builder::AddNote(*score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0), 1, 5, 32, 0);
  score->SaveToFile(path.string());
}

// Two staves on channels 1 and 2, which export as two note tracks.
void WriteTwoTrackMidi(const fs::path& path) {
  // Each of the two instruments gets its own channel, so the exporter writes them as separate
  // tracks, which the import test later reads back as two staves.
  auto score = score_builder::MakeScore(2, 2);
  for (int i = 0; i < 2; ++i) {
    score->GetInstrumentAt(i)->SetChannel(i + 1);
    score_builder::AddNote(*score->GetInstrumentAt(i)->GetRow(0)->GetMeasure(0), 1 + 2 * i, 5, 32, 0);
  }
  ExportMidiFile(*score, path.string(), false);
}

// Counts only the first row of the first instrument, so the score must have at least one
// instrument with a row, as every score these tests build or open does.
int Measures(const TECMusicScore& score) { return score.GetInstrumentAt(0)->GetRow(0)->MeasureCount(); }

// Looks the string up among the main window's texts for the current interface language, so
// expected prompts and tooltips are built the way the window builds them instead of being typed
// in.
std::string MainText(int n) { return nv::widgets::LanguageTexts().GetString(nk::kMainWindow, n); }

class DocumentCommandsTest : public ProgramModuleTest {
 protected:
  // Writes a fresh two-measure score under root_ with the given name and opens it without the
  // command-line path; the returned page's document holds that score.
  nv::app::DocumentPage& Open(nv::app::TFProgramModule& window, const std::string& name) {
    const fs::path file = root_ / name;
    WriteScoreWithANote(file);
    nv::app::DocumentPage* page = window.OpenDocument(file.string(), false);
    EXPECT_NE(page, nullptr) << name;
    return *page;
  }
  // Reads the action's enabled flag as the window last set it; nothing is run, so this is the
  // state the user would see in the menus and toolbars.
  static bool Enabled(nv::app::TFProgramModule& window, const std::string& id) {
    return window.Actions().Action(id).isEnabled();
  }
  static int ActiveIndex(nv::app::TFProgramModule& window) {
    // IndexOf maps the active page back to its tab position, counted from zero, as the window.N
    // commands count.
    return window.Files().IndexOf(window.Files().ActivePage());
  }
};

TEST_F(DocumentCommandsTest, TheEditCommandsFollowTheScoreAndMailToNeverIsOn) {
  nv::app::TFProgramModule window(Services());
  EXPECT_FALSE(Enabled(window, "edit.undo"));
  EXPECT_FALSE(Enabled(window, "select.row_symbols"));
  TECMusicScore& score = Open(window, "edit.sfd").Document().Score();
  EXPECT_FALSE(Enabled(window, "edit.undo"));
  EXPECT_FALSE(Enabled(window, "edit.redo"));
  EXPECT_FALSE(Enabled(window, "edit.copy"));
  EXPECT_FALSE(Enabled(window, "edit.cut"));
  // A freshly opened score has nothing to undo or copy, while delete is already on.
  EXPECT_TRUE(Enabled(window, "edit.delete"));
  // Selecting the row's symbols gives something to copy and cut.
  window.Actions().Action("select.row_symbols").trigger();
  EXPECT_TRUE(score.CanCopy());
  EXPECT_TRUE(Enabled(window, "edit.copy"));
  EXPECT_TRUE(Enabled(window, "edit.cut"));
  window.Actions().Action("edit.copy").trigger();
  // Whether paste lights up is tied to the score's own CanPaste, so the check makes no assumption
  // about what the copy left on the clipboard.
  EXPECT_EQ(Enabled(window, "edit.paste"), score.CanPaste());
  window.Actions().Action("edit.cut").trigger();
  EXPECT_TRUE(Enabled(window, "edit.undo"));
  EXPECT_TRUE(Enabled(window, "edit.paste"));
  // Undoing the cut, the only step, turns undo off and redo on.
  window.Actions().Action("edit.undo").trigger();
  EXPECT_TRUE(Enabled(window, "edit.redo"));
  EXPECT_FALSE(Enabled(window, "edit.undo"));
  // help.mail_to stays off even with a document open, and Run reports false for it instead of
  // carrying it out.
  EXPECT_FALSE(Enabled(window, "help.mail_to"));
  EXPECT_FALSE(window.Commands().Run("help.mail_to"));
}

// Each case sets the zoom directly, runs one zoom command, and checks both the score and the zoom
// box, which must show the same number.
TEST_F(DocumentCommandsTest, ZoomStepsBy20BetweenItsLimitsAndTheBoxShowsIt) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window, "zoom.sfd").Document().Score();
  EXPECT_EQ(window.ZoomBox().text(), "100");
  // The cases show the limits are tested against the zoom before the step: 299 is still below 300
  // and steps by 20 to 319, while 300 stays; 50 steps down to 30, while 49 stays.
  const struct {
    int from;
    const char* command;
    int to;
  } steps[] = {{299, "view.zoom_in", 319}, {300, "view.zoom_in", 300}, {50, "view.zoom_out", 30},
               {49, "view.zoom_out", 49}};
  for (const auto& step : steps) {
    score.SetZoom(step.from);
    ASSERT_TRUE(window.Commands().Run(step.command)) << step.command;
    EXPECT_EQ(score.GetZoom(), step.to) << step.from << " " << step.command;
    EXPECT_EQ(window.ZoomBox().text(), QString::number(step.to));
  }
}

// The bar commands take their count from the dialog stub: barCount set means OK with that number,
// reset means Cancel.
TEST_F(DocumentCommandsTest, AddAndDeleteBarTakeTheirCountFromTheDialogAsOneStep) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window, "bars.sfd").Document().Score();
  ASSERT_EQ(Measures(score), 2);
  dialogs_.barCount = 3;
  // Two measures plus the three asked for give 5, recorded as a single InsertMeasures undo step
  // however many measures were added.
  ASSERT_TRUE(window.Commands().Run("bar.add"));
  EXPECT_EQ(Measures(score), 5);
  ASSERT_EQ(score.UndoCount(), 1);
  EXPECT_EQ(score.GetUndoStep(0)->Kind, undo_kind::InsertMeasures);
  // One undo removes all three added measures, back to 2.
  window.Actions().Action("edit.undo").trigger();
  EXPECT_EQ(Measures(score), 2);

  dialogs_.barCount = 2;
  // AddMeasures is called on the score directly: 2 + 3 = 5 measures, and deleting the 2 asked for
  // leaves 3. The undo count is read after it, so any step it records does not count against the
  // delete.
  score.AddMeasures(3);
  const int undoSteps = score.UndoCount();
  ASSERT_TRUE(window.Commands().Run("bar.delete"));
  EXPECT_EQ(Measures(score), 3);
  EXPECT_EQ(score.UndoCount(), undoSteps + 1);
  EXPECT_EQ(score.GetUndoStep(score.UndoCount() - 1)->Kind, undo_kind::DeleteMeasures);

  // A cancelled dialog changes nothing.
  dialogs_.barCount.reset();
  ASSERT_TRUE(window.Commands().Run("bar.add"));
  ASSERT_TRUE(window.Commands().Run("bar.delete"));
  EXPECT_EQ(Measures(score), 3);
  EXPECT_EQ(score.UndoCount(), undoSteps + 1);
  // Four questions were asked: add and delete each once with a count and once cancelled, and the
  // cancelled runs still return true.
  EXPECT_EQ(dialogs_.asked.barCount, 4);
}

TEST_F(DocumentCommandsTest, PropertiesWritesTheScoreOnOkOnly) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window, "bars.sfd").Document().Score();
  const int tempo = score.GetTempo();
  // The first run has no tempo in the dialog stub and leaves the tempo as it was; only the second,
  // answered with 150, writes it, and both runs ask.
  ASSERT_TRUE(window.Commands().Run("score.properties"));
  EXPECT_EQ(score.GetTempo(), tempo);
  dialogs_.compositionTempo = 150;
  ASSERT_TRUE(window.Commands().Run("score.properties"));
  EXPECT_EQ(score.GetTempo(), 150);
  EXPECT_EQ(dialogs_.asked.compositionProperties, 2);
}

TEST_F(DocumentCommandsTest, AltDigitActivatesThatTabWhenThereIsOne) {
  nv::app::TFProgramModule window(Services());
  // The window is shown and made active so the Alt+digit key clicks reach its shortcuts.
  window.show();
  ASSERT_TRUE(WaitForWindowActive(&window));
  for (const char* name : {"a.sfd", "b.sfd", "c.sfd"}) Open(window, name);
  window.Commands().Run("window.0");
  EXPECT_EQ(ActiveIndex(window), 0);
  // Alt+3 asks for the tab at index 3, the fourth; with three documents open it does nothing and
  // the first tab stays active.
  QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
  EXPECT_EQ(ActiveIndex(window), 0) << "three documents have no fourth tab";
  Open(window, "d.sfd");
  window.Commands().Run("window.1");
  EXPECT_EQ(ActiveIndex(window), 1);
  QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
  // With four documents Alt+3 reaches index 3, and that tab's page is the active editor, so the
  // tab order and the Documents() list agree.
  EXPECT_EQ(ActiveIndex(window), 3);
  EXPECT_EQ(window.ActiveEditor(), window.Documents()[3]);
}

TEST_F(DocumentCommandsTest, LockingHidesTheDocumentsAndTakesTheirCommandsAway) {
  nv::app::TFProgramModule window(Services());
  window.show();
  // The added measure leaves an unsaved change, and the lock below goes ahead regardless.
  Open(window, "lock.sfd").Document().Score().AddMeasures(1);
  // The lock action is not visible, so the test runs it by id; LockImage reads 1 while unlocked
  // and 2 while locked.
  EXPECT_FALSE(window.Actions().Action("tools.lock").isVisible());
  EXPECT_EQ(window.LockImage(), 1);
  // These nine commands must be on while unlocked and off while locked.
  const std::array<const char*, 9> locked = {"file.new",   "file.open",    "file.close",   "file.save", "file.save_as",
                                             "file.export", "score.play", "view.zoom_in", "view.zoom_out"};
  for (const char* id : locked) EXPECT_TRUE(Enabled(window, id)) << id;
  // tools.lock toggles: the first run locks, hiding the document area and disabling the edit bar;
  // the second restores both and the nine commands.
  ASSERT_TRUE(window.Commands().Run("tools.lock"));
  EXPECT_TRUE(window.Locked());
  EXPECT_FALSE(window.ClientPanel().isVisible());
  EXPECT_FALSE(window.EditBar().isEnabled());
  for (const char* id : locked) EXPECT_FALSE(Enabled(window, id)) << id;
  EXPECT_EQ(window.LockImage(), 2);
  ASSERT_TRUE(window.Commands().Run("tools.lock"));
  EXPECT_TRUE(window.ClientPanel().isVisible());
  EXPECT_TRUE(window.EditBar().isEnabled());
  for (const char* id : locked) EXPECT_TRUE(Enabled(window, id)) << id;
  EXPECT_EQ(window.LockImage(), 1);
}

TEST_F(DocumentCommandsTest, OpeningAFileAlreadyOpenAsksWhetherToReloadIt) {
  nv::app::TFProgramModule window(Services());
  nv::app::DocumentPage& page = Open(window, "twice.sfd");
  TECMusicScore& score = page.Document().Score();
  // Four added measures make 6 and a modified document, so a reload can be told apart by the
  // measure count.
  score.AddMeasures(4);
  // The question names the canonical form of the path, so the expected text is built from it,
  // while the open dialog hands back root_/twice.sfd as written.
  const std::string path = nv::document::CanonicalPath((root_ / "twice.sfd").string());
  openDialog_.paths = {(root_ / "twice.sfd").string()};
  // Answers are taken in order, one per prompt; No answers the first.
  prompt_.answers = {nr::kNo};
  window.OpenFiles();
  ASSERT_EQ(prompt_.shown.size(), 1u);
  // The prompt is main-window string 3, a colon, then string 2 with the path filled in by
  // FormatText.
  EXPECT_EQ(prompt_.shown[0], MainText(3) + ": " + nv::platform::FormatText(MainText(2), path));
  EXPECT_EQ(Measures(score), 6) << "No leaves the document as it is";
  EXPECT_EQ(window.Documents().size(), 1u);

  prompt_.answers = {nr::kYes};
  // Yes reads the file again into the same tab: there is still one document, back to the file's 2
  // measures and no longer modified.
  window.OpenFiles();
  EXPECT_EQ(prompt_.shown.size(), 2u);
  EXPECT_EQ(window.Documents().size(), 1u);
  EXPECT_EQ(Measures(window.ActiveEditor()->Document().Score()), 2) << "Yes reads the file again";
  EXPECT_FALSE(window.ActiveEditor()->Document().Modified());
  // From the command line the file is not asked about again.
  EXPECT_EQ(window.OpenDocument(path, false), window.ActiveEditor());
  EXPECT_EQ(prompt_.shown.size(), 2u);
}

TEST_F(DocumentCommandsTest, APianoBarOpenedFromAMidiFileReadsAsTwoVoices) {
  const fs::path midi = root_ / "piano.mid";
  // The piano bar is written as a real file, so the window goes through its normal path for
  // opening MIDI.
  midi_fixtures::WriteFile(midi, midi_fixtures::NotesFile({midi_fixtures::PianoBar()}, -1));
  nv::app::TFProgramModule window(Services());
  openDialog_.paths = {midi.string()};
  window.OpenFiles();
  ASSERT_EQ(window.Documents().size(), 1u);
  // One instrument with one row: both lines of the bar land on a single staff and are told apart
  // by voice.
  const TECMusicScore& score = window.ActiveEditor()->Document().Score();
  ASSERT_EQ(score.InstrumentCount(), 1);
  ASSERT_EQ(score.GetInstrumentAt(0)->GetRowCount(), 1);
  // Each note whole in the bar, the upper line stems up and the lower
  // line down: "voice length stem".
  std::vector<std::string> notes;
  // Each note becomes "voice length stem" text; for example, voice 1, length 64 with StemDown set
  // gives "1 64 down".
  for (const auto& note : score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)->Notes)
    notes.push_back(std::to_string(note->Voice) + " " + std::to_string(note->Length) +
                    ((note->Flags & TECNote::StemDown) ? " down" : " up"));
  // Sorting makes the comparison independent of the order in which the import stores notes; as
  // strings, "0 16 ..." sorts before "0 48 ...".
  std::sort(notes.begin(), notes.end());
  EXPECT_EQ(notes, (std::vector<std::string>{"0 16 up", "0 16 up", "0 16 up", "0 16 up", "0 16 up", "0 48 up",
                                             "1 64 down", "1 64 down"}));
}

// A .mid file from the open dialog goes through the import dialog, and without an answer there it
// is not opened at all.
TEST_F(DocumentCommandsTest, AMidiFileOpensThroughTheImportDialogOrNotAtAll) {
  const fs::path midi = root_ / "song.mid";
  WriteTwoTrackMidi(midi);
  nv::app::TFProgramModule window(Services());
  openDialog_.paths = {midi.string()};

  // reset leaves the stub without choices, which stands for Cancel: the dialog is asked once, no
  // document opens and no message is shown.
  dialogs_.midiImport.reset();
  window.OpenFiles();
  EXPECT_EQ(dialogs_.asked.midiImport, 1);
  EXPECT_TRUE(window.Documents().empty());
  EXPECT_TRUE(prompt_.shown.empty());

  // OK with separate sheets and a grid of 16; the opened score keeps both choices.
  dialogs_.midiImport = nv::document::MidiImportChoices{.TracksOnSeparateSheets = true, .QuantizeDuration = 16};
  window.OpenFiles();
  ASSERT_EQ(window.Documents().size(), 1u);
  // The import dialog is given the canonical path of the file.
  EXPECT_EQ(dialogs_.midiPath, nv::document::CanonicalPath(midi.string()));
  const TECMusicScore& opened = window.ActiveEditor()->Document().Score();
  EXPECT_TRUE(opened.MidiSeparateSheets);
  EXPECT_EQ(opened.MidiImportGrid, 16);
  EXPECT_EQ(opened.InstrumentCount(), 2) << "one staff per track";
  // The caption is the file's stem, without the .mid extension.
  EXPECT_EQ(window.Files().ActivePage()->Caption(), "song");
}

// The texts of a new composition's first page as "x,y font size lines".
std::vector<std::string> PageTexts(const TECMusicScore& score) {
  std::vector<std::string> texts;
  for (int i = 0; i < score.InstrumentCount(); ++i)
    for (const auto& object : score.GetInstrumentAt(i)->TextsRow().Objects)
      if (const auto* text = dynamic_cast<const TECPageText*>(object.get())) {
        std::string lines;
        // Lines {"A", "B"} give "A|B"; a single line stands alone.
        for (const std::string& line : text->Lines) lines += (lines.empty() ? "" : "|") + line;
        texts.push_back(std::to_string(text->X) + "," + std::to_string(text->Y) + " " + text->FontName + " " +
                        std::to_string(text->FontSize) + " " + lines);
      }
  std::ranges::sort(texts);
  return texts;
}

// Measures the pixel advance of line in the font Qt resolves for "Arial" at that point size, so
// expected x positions come from the fonts on the machine running the test rather than from fixed
// numbers.
int ArialWidth(const std::string& line, int size) {
  QFont font("Arial");
  font.setPointSize(size);
  return QFontMetrics(font).horizontalAdvance(QString::fromStdString(line));
}

TEST_F(DocumentCommandsTest, ANewCompositionPutsItsTitleAuthorAndInstrumentBetweenTheMargins) {
  nv::app::TFProgramModule window(Services());
  nv::document::NewStaffSetup composition;
  // The dialog stub answers file.new with this setup: timbre 40, tempo 96, numerator 3, the
  // instrument name, one title line and one author line.
  composition.Timbre = 40;
  composition.Tempo = 96;
  composition.Numerator = 3;
  composition.Name = "Violin";
  composition.Title = {"Sonata"};
  composition.Author = {"J. Doe"};
  dialogs_.newComposition = composition;
  ASSERT_TRUE(window.Commands().Run("file.new"));
  ASSERT_EQ(window.Documents().size(), 1u);
  nv::app::DocumentPage& page = *window.ActiveEditor();
  TECMusicScore& score = page.Document().Score();
  TECScorePage& setup = score.Page();
  // The unit override makes the page report margins and width in pixels; it is cleared again once
  // the three values are read, so the page keeps its own units.
  setup.SetUnitOverride(TECMetrix::rmPixels);
  const int left = static_cast<int>(setup.LeftMargin());
  const int right = static_cast<int>(setup.RightMargin());
  // The usable width is the page width less both margins.
  const int usable = static_cast<int>(setup.Width()) - left - right;
  setup.ClearUnitOverride();
  // For example, a usable width of 600 and a title 100 pixels wide put the title at x (600 - 100)
  // / 2 = 250, y 40. The author's x is the usable width less its own width, less the right margin,
  // plus 24; the instrument sits at the left margin plus 24.
  const int title = ArialWidth("Sonata", 20);
  const int author = ArialWidth("J. Doe", 10);
  // The author and the instrument end 2 pixels above the marks over the
  // first staff (98 - 4 x 6 = 74 on the default page), their 14-pixel
  // lines at 58 rather than 80.
  std::vector<std::string> expected = {
      std::to_string((usable - title) / 2) + ",40 Arial 20 Sonata",
      std::to_string(usable - author - right + 24) + ",58 Arial 10 J. Doe",
      std::to_string(left + 24) + ",58 Arial 10 Violin",
  };
  std::ranges::sort(expected);
  EXPECT_EQ(PageTexts(score), expected);
  EXPECT_EQ(score.GetTempo(), 96);
  EXPECT_EQ(score.GetNumerator(), 3);
  EXPECT_EQ(score.GetInstrumentAt(0)->MidiInstrument(), 40);
  EXPECT_EQ(score.GetInstrumentAt(0)->Name(), "Violin");
  // The texts are the composition, not a step to undo.
  EXPECT_FALSE(score.CanUndo());
  EXPECT_EQ(window.Files().ActivePage()->Caption(), "Untitled");
  // The change may be recorded on the document or on the editor page, and either counts as
  // modified.
  EXPECT_TRUE(page.Document().Modified() || dynamic_cast<nv::app::MusicEditorPage&>(page).Editor().Modified());
  const QColor tab = window.Files().ActivePage()->TabBrush().color();
  // The tab colour is packed as red | green << 8 | blue << 16; for example, red 1, green 2, blue 3
  // gives 1 + 512 + 196608 = 197121. The packed value must equal exactly one of the six listed.
  const unsigned value = unsigned(tab.red()) | unsigned(tab.green()) << 8 | unsigned(tab.blue()) << 16;
  EXPECT_TRUE(std::ranges::count(std::array<unsigned, 6>{11061209, 13552563, 11653043, 13220030, 12310747, 15125479},
                                 value) == 1)
      << value;
}

// The tempo tool's mark on bar 1 stands four staff spaces over the first
// staff, where a name line at its usual height would be: as the window draws
// them, the name's box and the mark's box do not meet. The name begins at the
// margin and is wider than the staff's clef and signatures, so the two share
// their x range and only the heights keep them apart.
TEST_F(DocumentCommandsTest, ANewCompositionsNameStandsClearOfATempoMarkOnBarOne) {
  struct Case {
    const char* Language;
    std::string Title, Author, Name;
  };
  // Each case gives an interface language together with a title, author and instrument name
  // written in it, so the layout is checked with names of different lengths and scripts.
  const Case cases[] = {{"ENU", "Sonata", "J. Doe", "Acoustic Grand Piano"},
                        {"RUS", "Соната", "И. Петров", "Акустический рояль"}};
  // The mark goes on bar 1 after a note, or on the new score before any:
  // it is drawn either way.
  for (const bool noteFirst : {true, false}) {
    // Two placements of the mark times two languages make four runs, each labelled by
    // SCOPED_TRACE.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Language) + (noteFirst ? " after a note" : " before any note"));
      // A fresh window per run, so one run's language and documents do not reach the next.
      nv::app::TFProgramModule window(Services());
      // The interface language is set before file.new, so the composition is made under it.
      window.SetInterfaceLanguage(c.Language);
      nv::document::NewStaffSetup composition;
      composition.Title = {c.Title};
      composition.Author = {c.Author};
      composition.Name = c.Name;
      dialogs_.newComposition = composition;
      ASSERT_TRUE(window.Commands().Run("file.new"));
      auto& page = dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor());
      TECMusicScore& score = page.Document().Score();
      // The window is sized, shown and waited on until exposed, because the element boxes checked
      // below are filled in by drawing.
      window.resize(1200, 900);
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      // A quarter G on bar 1 or none, then what the tempo dialog's OK puts
      // on the cursor's bar: a quarter = 120.
      score.GoToMeasureExtending(0);
      score.SetCursorPosition(0);
      // A new score may not hold bar 1 yet, so in the no-note branch a null measure passes as well
      // as an empty one.
      if (noteFirst)
        ASSERT_NE(score.CurrentRow()->InsertNote(5, 5, false, 0, 0, 0, {}, 32), nullptr);
      else
        ASSERT_TRUE(score.CurrentRow()->GetMeasure(0) == nullptr || score.CurrentRow()->GetMeasure(0)->Notes.empty())
            << "a new score holds no note yet";
      // The cursor goes back to the start of bar 1 in both branches, so the mark lands on the same
      // bar either way.
      score.SetCursorPosition(0);
      score.AddTempoMark(32, 120);
      // Pending events are handled and the view repainted at once, so both boxes come from a
      // drawing that already includes the mark.
      QApplication::processEvents();
      page.Editor().ScoreView().repaint();

      // The name is the page text whose lines are exactly the instrument name, as one line.
      const TECPageText* name = nullptr;
      for (const auto& object : score.CurrentInstrument()->TextsRow().Objects)
        if (const auto* text = dynamic_cast<const TECPageText*>(object.get()); text && text->Lines == std::vector{c.Name})
          name = text;
      // The mark is looked for among the items of the first symbols column; if several tempo marks
      // are there, the last one is kept.
      const TECSymbolItem* mark = nullptr;
      for (const auto& item : score.CurrentInstrument()->SymbolsRow().At(0)->Items)
        if (item->Kind == ek::TempoMark) mark = item.get();
      ASSERT_NE(name, nullptr);
      ASSERT_NE(mark, nullptr);
      const TECElementBox& a = name->Box();
      const TECElementBox& b = mark->Box();
      // A box with no width or height means the element was not drawn, which would make the
      // overlap checks meaningless.
      ASSERT_TRUE(a.Right > a.Left && a.Bottom > a.Top) << "the name was drawn";
      ASSERT_TRUE(b.Right > b.Left && b.Bottom > b.Top) << "the mark was drawn";
      // The x ranges must overlap, so that only the heights can keep the two boxes apart.
      EXPECT_TRUE(a.Left < b.Right && b.Left < a.Right) << "the name reaches over the mark's x";
      // Touching edges count as clear, since <= lets one box's bottom equal the other's top.
      EXPECT_TRUE(a.Bottom <= b.Top || b.Bottom <= a.Top)
          << "name " << a.Left << "," << a.Top << "-" << a.Right << "," << a.Bottom << "; mark " << b.Left << ","
          << b.Top << "-" << b.Right << "," << b.Bottom;
    }
  }
}

TEST_F(DocumentCommandsTest, ANewCompositionWithoutTextsHasNoneAndACancelMakesNone) {
  nv::app::TFProgramModule window(Services());
  // An empty setup has no title, author or name, so no page texts are made.
  dialogs_.newComposition = nv::document::NewStaffSetup{};
  ASSERT_TRUE(window.Commands().Run("file.new"));
  ASSERT_EQ(window.Documents().size(), 1u);
  EXPECT_TRUE(PageTexts(window.ActiveEditor()->Document().Score()).empty());
  // reset leaves the stub without an answer, standing for Cancel: Run still returns true, but no
  // second document opens, and the dialog has been asked twice.
  dialogs_.newComposition.reset();
  ASSERT_TRUE(window.Commands().Run("file.new"));
  EXPECT_EQ(window.Documents().size(), 1u);
  EXPECT_EQ(dialogs_.asked.newComposition, 2);
}

TEST_F(DocumentCommandsTest, MovingTheTempoBarShowsTheNewTempoAtOnce) {
  nv::app::TFProgramModule window(Services());
  window.show();
  ASSERT_TRUE(WaitForWindowExposed(&window));
  Open(window, "tempo.sfd").Document().Score().SetTempo(120);
  // Moving the bar to 50 shows a tooltip at once, giving a scale of 25%, and 25% of 120 is 30.
  window.TempoBar().setValue(50);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdString(), MainText(22) + " = 25% * 120 = 30");
  QToolTip::hideText();

  // 150 sets 225 %; the display that follows the next command leaves the bar there.
  window.TempoBar().setValue(150);
  EXPECT_EQ(window.ActiveEditor()->Document().Score().GetTempoScale(), 225);
  // UpdateActions refreshes the controls from the score; the bar must keep 150 rather than be
  // moved, and its tooltip reads 225% of 120 = 270.
  window.UpdateActions();
  EXPECT_EQ(window.TempoBar().value(), 150);
  EXPECT_EQ(window.TempoBar().toolTip().toStdString(), MainText(22) + " = 225% * 120 = 270");
  QToolTip::hideText();
}

// Gives a score one drum head, "Cross", counting the scores it was given to.
struct DrumLibrary {
  // Each call counts one more score and adds the single head named "Cross".
  void operator()(TECMusicScore& score) {
    ++given;
    AddDrumHead(score, "Cross", 0, {}, 0, 0);
  }
  int given = 0;
};

// True when any of the score's drum heads is named "Cross".
bool HasCross(TECMusicScore& score) {
  return std::ranges::any_of(score.DrumHeads(), [](const auto& head) { return head->Name == "Cross"; });
}

TEST_F(DocumentCommandsTest, NewAndOpenGiveTheDrumLibraryToAScoreWithoutDrumHeads) {
  // Held by shared_ptr, so the lambda copied into the services and the test share one counter.
  auto library = std::make_shared<DrumLibrary>();
  auto services = Services();
  services.addDrums = [library](TECMusicScore& score) { (*library)(score); };
  nv::app::TFProgramModule window(std::move(services));
  // file.new hands the new score to the library once.
  ASSERT_TRUE(window.Commands().Run("file.new"));
  EXPECT_TRUE(HasCross(window.ActiveEditor()->Document().Score()));
  EXPECT_EQ(library->given, 1);

  // A file without drum heads gets them; one with its own keeps them alone.
  TECMusicScore& opened = Open(window, "plain.sfd").Document().Score();
  EXPECT_TRUE(HasCross(opened));
  EXPECT_EQ(library->given, 2);
  // The opened score now carries Cross, so saving it makes a file with drum heads of its own.
  opened.SaveToFile((root_ / "drums.sfd").string());
  ASSERT_NE(window.OpenDocument((root_ / "drums.sfd").string(), false), nullptr);
  EXPECT_TRUE(HasCross(window.ActiveEditor()->Document().Score()));
  // Reopening that file leaves the count at 2: a score that already has drum heads is not given
  // the library again.
  EXPECT_EQ(library->given, 2);
}

// An imported file whose score file would replace another one is not saved
// by the timer behind the user's back, nor does the timer ask: only once
// nothing stands in the way does autosave write it.
TEST_F(DocumentCommandsTest, AutosaveLeavesAnImportAloneWhileItsScoreFileWouldReplaceAnother) {
  // Settings that turn autosave on are written before the window is created, so the window reads
  // them at start.
  WriteText(SettingsPath(), "[Editor]\nAutoSave=1\nIntervalAutosave=0\n");
  WriteTwoTrackMidi(root_ / "song.mid");
  // song.sfd is the score file the import would be saved as, and it already holds other content.
  WriteText(root_ / "song.sfd", "another piece of work");
  // The fake uptime clock drives the autosave timer, so the test moves time on by setting now
  // instead of waiting.
  SetUptime uptime;
  uptime.now = 1'000;
  auto services = Services();
  services.uptime = &uptime;
  nv::app::TFProgramModule window(std::move(services));
  // OpenDocument imports the .mid path directly; the added measure makes the document modified, so
  // autosave has something to write.
  nv::app::DocumentPage* page = window.OpenDocument((root_ / "song.mid").string(), false);
  ASSERT_NE(page, nullptr);
  page->Document().Score().AddMeasures(1);
  uptime.now = 10 * 60'000;
  // qWait lets the timer fire; with song.sfd in the way nothing is written and no question is
  // asked.
  QTest::qWait(500);
  EXPECT_EQ(ReadText(root_ / "song.sfd"), "another piece of work");
  EXPECT_TRUE(prompt_.shown.empty());

  // Once the file is gone and time has moved on again, the next tick writes song.sfd and clears
  // the modified state, still without a prompt.
  fs::remove(root_ / "song.sfd");
  uptime.now = 20 * 60'000;
  QTest::qWait(500);
  EXPECT_TRUE(fs::exists(root_ / "song.sfd"));
  EXPECT_FALSE(page->Document().Modified());
  EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(DocumentCommandsTest, PrintPrintsTheChosenPagesAsOftenAsAsked) {
  WriteScore(root_ / "three.sfd", 3);
  // Printing writes into this PDF, so the printed pages can be counted.
  pdfPath_ = root_ / "copies.pdf";
  // The answer chooses pages 2 to 3 in two collated copies: 2 pages times 2 copies gives the 4 PDF
  // pages checked at the end.
  dialogs_.printAnswer =
      nv::document::PrintChoices{.MinPage = 1, .MaxPage = 3, .FromPage = 2, .ToPage = 3, .Copies = 2, .Collate = true};
  nv::app::TFProgramModule window(Services());
  ASSERT_NE(window.OpenDocument((root_ / "three.sfd").string(), false), nullptr);
  window.Actions().Action("file.print").trigger();
  ASSERT_EQ(dialogs_.printOffers.size(), 1u);
  // The window offers the full range 1 to 3 starting at page 1, the score's stem as the title, and
  // a PDF with the same stem beside the score.
  EXPECT_EQ(dialogs_.printOffers[0], (nv::document::PrintChoices{.MinPage = 1,
                                                                  .MaxPage = 3,
                                                                  .FromPage = 1,
                                                                  .ToPage = 3,
                                                                  .Title = "three",
                                                                  .ProposedFile = (root_ / "three.pdf").string()}));
  // Preview is off while printing is under way; once events are processed printing has ended and
  // preview is on again.
  EXPECT_FALSE(window.Actions().Action("file.preview").isEnabled());
  QApplication::processEvents();
  EXPECT_FALSE(window.Printing());
  EXPECT_TRUE(window.Actions().Action("file.preview").isEnabled());
  EXPECT_EQ(PdfPages(pdfPath_), 4);
}

}  // namespace

namespace {

TEST_F(DocumentCommandsTest, TheActiveScorePlaysByTheProgramsEffectSettings) {
  // Effect settings are read at start: automatic velocity off, automatic effect on, and each
  // opened score takes them.
  WriteText(SettingsPath(), "[Effects]\nAutoVelocity=0\nAutoEffect=1\n");
  nv::app::TFProgramModule window(Services());
  TECMusicScore& first = Open(window, "first.sfd").Document().Score();
  EXPECT_FALSE(first.AutoVelocity);
  EXPECT_TRUE(first.AutoEffect);
  TECMusicScore& second = Open(window, "second.sfd").Document().Score();
  // Changing the first score's flag directly does not touch the second.
  first.AutoVelocity = true;
  EXPECT_FALSE(second.AutoVelocity);
  // Making the first tab active again copies the settings onto its score, which overrides the
  // direct change.
  ASSERT_TRUE(window.Commands().Run("window.0"));
  EXPECT_FALSE(first.AutoVelocity) << "set again as its tab becomes active";
}

}  // namespace

namespace {

class SettingsCommandTest : public ProgramModuleTest {};

TEST_F(SettingsCommandTest, OffersTheOptionsAndDevicesAndCancelChangesNothing) {
  nv::app::TFProgramModule window(Services());
  const nv::document::ProgramSettings before = window.Settings();
  const int output = window.MidiOutput().GetDeviceID();
  // An empty optional answer stands for Cancel.
  dialogs_.settingsAnswer = std::optional<nv::document::ProgramOptions>{};
  ASSERT_TRUE(window.Commands().Run("tools.settings"));
  ASSERT_EQ(dialogs_.settingsOffers.size(), 1u);
  const nv::document::ProgramOptions& offer = dialogs_.settingsOffers[0];
  // The offered device names come from the fixture's test ports.
  EXPECT_EQ(offer.OutputNames, (std::vector<std::string>{"Synth", "Second"}));
  EXPECT_EQ(offer.InputNames, (std::vector<std::string>{"Keys"}));
  // The offer starts from the current device and settings, and after Cancel the device and
  // settings are unchanged.
  EXPECT_EQ(offer.Output, output);
  EXPECT_EQ(offer.Quantize, before.Quantize);
  EXPECT_EQ(window.MidiOutput().GetDeviceID(), output);
  EXPECT_EQ(window.Settings().Quantize, before.Quantize);
  EXPECT_EQ(window.Settings().AutoSave, before.AutoSave);
}

TEST_F(SettingsCommandTest, OkSelectsTheDevicesAndStoresTheOptions) {
  nv::app::TFProgramModule window(Services());
  // Starts from the options the current settings give, then changes the devices, quantize and
  // autosave.
  nv::document::ProgramOptions chosen = nv::document::OptionsFromSettings(window.Settings());
  chosen.OutputNames = {"Synth", "Second"};
  chosen.InputNames = {"Keys"};
  chosen.Output = 1;
  chosen.Input = 0;
  chosen.Quantize = 4;
  chosen.AutoSave = !window.Settings().AutoSave;
  dialogs_.settingsAnswer = chosen;
  ASSERT_TRUE(window.Commands().Run("tools.settings"));
  // OK switches the output to device 1, whose product name is "Second", stores the device index
  // and options, and shows no message.
  EXPECT_EQ(window.MidiOutput().GetDeviceID(), 1);
  EXPECT_EQ(window.MidiOutput().GetProductName(), "Second");
  EXPECT_EQ(window.Settings().OutputDevice, 1);
  EXPECT_EQ(window.Settings().Quantize, 4);
  EXPECT_EQ(window.Settings().AutoSave, chosen.AutoSave);
  EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(SettingsCommandTest, AFailingDeviceStillStoresTheRestAndIsShownOnce) {
  nv::app::ProgramServices services = Services();
  // The raw pointer is taken before services is moved; moving the owner does not move the ports
  // object, so failures can still be set on it after the window owns it.
  auto* ports = static_cast<np::TestMidiPorts*>(services.ports.get());
  nv::app::TFProgramModule window(std::move(services));
  const int output = window.MidiOutput().GetDeviceID();
  nv::document::ProgramOptions chosen = nv::document::OptionsFromSettings(window.Settings());
  chosen.OutputNames = {"Synth", "Second"};
  // Picks whichever device is not current, so the settings ask for a real switch.
  chosen.Output = output == 1 ? 0 : 1;
  chosen.Quantize = 2;
  dialogs_.settingsAnswer = chosen;
  // Arms a failure in the test ports before OK is applied.
  ports->Fail.Caps = 6;
  // Messages from start-up are cleared, so only those from the settings command are counted.
  prompt_.shown.clear();
  // Run returns false because the device could not be selected; the old device stays, while the
  // other options, such as quantize 2, are stored anyway.
  EXPECT_FALSE(window.Commands().Run("tools.settings"));
  EXPECT_EQ(window.MidiOutput().GetDeviceID(), output);
  EXPECT_EQ(window.Settings().Quantize, 2);
  ASSERT_EQ(prompt_.shown.size(), 1u);
  const std::string& shown = prompt_.shown[0];
  // The single message names the device that was asked for.
  EXPECT_NE(shown.find(chosen.OutputNames[static_cast<std::size_t>(chosen.Output)]), std::string::npos) << shown;
}

// The names of the files in `folder`.
std::set<std::string> FileNames(const fs::path& folder) {
  // Only direct entries of folder are listed, not those in subfolders, and the set keeps them
  // sorted.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// With the default settings (a backup copy, one kept), the user's own files
// whose names begin like a copy's stay as they are through Save As onto the
// score and two edits saved with Ctrl+S; only the program's copies go.
TEST_F(DocumentCommandsTest, SavesKeepTheUsersFilesBesideTheScoreAndOnlyTheNewestCopy) {
  // These names begin like the program's numbered copies but are not of their form; none of them
  // may be changed, removed or counted.
  const std::vector<std::string> theirs = {"song.vocals.sfd", "song.v-draft.sfd", "song.version2.sfd",
                                           "song.violin.sfd", "song.v.sfd",       "song.v-1.sfd",
                                           "song.v01x.sfd",   "song.v2 (old).sfd", "song.V2.sfd"};
  struct Case {
    std::vector<std::string> beside;
    std::string copy;  // the one copy left
  };
  // Three saves make three copies, numbered on from the highest copy already there, and only the
  // newest is kept. With none or only the user's names, v1 to v3 leave v3; after v7 they are v8 to
  // v10, leaving v10 and removing v7.
  const Case cases[] = {{theirs, "song.v3.sfd"}, {{}, "song.v3.sfd"}, {{"song.v7.sfd"}, "song.v10.sfd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.beside.size() << " files beside, " << c.copy);
    const fs::path folder = root_ / "scores";
    // Each case starts from an empty folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path song = folder / "song.sfd";
    WriteScoreWithANote(song);
    for (const std::string& name : c.beside) WriteText(folder / name, "the user's " + name);

    nv::app::TFProgramModule window(Services());
    TECMusicScore& score = OpenShown(window, song);
    prompt_.shown.clear();
    // Save As points at the score's own path, so it asks once whether to replace the file, and the
    // Yes below answers it.
    saveDialog_.path = song.string();
    // Yes to replacing the file.
    prompt_.answers = {nr::kYes};
    ASSERT_TRUE(window.Commands().Run("file.save_as"));
    ASSERT_EQ(prompt_.shown.size(), 1u);
    for (int i = 0; i < 2; ++i) {
      // Each round adds a bar and saves with Ctrl+S, which must clear the modified state without a
      // further prompt.
      ASSERT_TRUE(window.Commands().Run("bar.add"));
      QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
      EXPECT_FALSE(window.ActiveEditor()->Document().Modified()) << "Ctrl+S " << i + 1;
    }
    EXPECT_EQ(Measures(score), 4);
    EXPECT_EQ(prompt_.shown.size(), 1u) << prompt_.shown.back();

    std::set<std::string> expected = {"song.sfd", c.copy};
    for (const std::string& name : c.beside) {
      // song.v7.sfd counts as the program's own copy, so it is the one expected to be gone.
      if (name == "song.v7.sfd") continue;
      expected.insert(name);
      EXPECT_EQ(ReadText(folder / name), "the user's " + name) << name;
    }
    EXPECT_EQ(FileNames(folder), expected);
  }
}


// A score in a shared folder (sticky, writable by all, as /tmp) that another
// user replaced by a link to one of the user's files: Ctrl+S does not write
// through it but says why, naming the score; the file it points to keeps
// its bytes. Giving the link another owner needs root.
TEST_F(DocumentCommandsTest, SaveRefusesAnotherUsersLinkInASharedFolder) {
  // Runs only as root, since lchown onto another uid needs it.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
  const fs::path shared = root_ / "shared";
  fs::create_directories(shared);
  // 01777 makes the folder sticky and writable by all.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path score = shared / "c.sfd";
  const fs::path notes = root_ / "notes.txt";
  WriteScoreWithANote(score);
  WriteText(notes, "the user's notes");

  nv::app::TFProgramModule window(Services());
  OpenShown(window, score);
  // After opening, the score is replaced by a symbolic link to the user's notes.
  fs::remove(score);
  fs::create_symlink(notes, score);
  // lchown changes the owner of the link itself, not of notes.txt, and -1 leaves the group as it
  // is.
  ASSERT_EQ(::lchown(score.c_str(), 4242, static_cast<gid_t>(-1)), 0);
  ASSERT_TRUE(window.Commands().Run("bar.add"));
  prompt_.shown.clear();
  // The file is no longer the one opened: Save asks before replacing it.
  prompt_.answers = {nr::kYes};
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  // Two prompts appear: Yes answers the first, and the second explains the refusal, naming the
  // score's path.
  ASSERT_EQ(prompt_.shown.size(), 2u);
  EXPECT_NE(prompt_.shown[1].find("The file " + score.string() + " cannot be saved: Permission denied"),
            std::string::npos)
      << prompt_.shown[1];
  // The save did not happen, so the document stays modified and the notes keep their bytes.
  EXPECT_TRUE(window.ActiveEditor()->Document().Modified());
  EXPECT_EQ(ReadText(notes), "the user's notes");
  // Nothing else is left in the shared folder or beside it; only the settings file is set aside
  // before comparing root_.
  EXPECT_EQ(FileNames(shared), std::set<std::string>{"c.sfd"});
  std::set<std::string> beside = FileNames(root_);
  beside.erase("ProgramSetting.ini");
  EXPECT_EQ(beside, (std::set<std::string>{"Help", "notes.txt", "shared"}));
}

}  // namespace
