// The main window's libraries: the library folder seeded and read at start,
// a damaged template costing only itself, the documents' term question, and
// chords and symbols saved from a score into the library.
#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "answering_dialogs.h"
#include "app/document_page.h"
#include "app/program_module.h"
#include "dialogs/library_palette.h"
#include "editor/chord_editor.h"
#include "editor/editor_commands.h"
#include "editor/library_strip.h"
#include "editor/template_editors.h"
#include "library/chord_builder.h"
#include "library/chord_insertion.h"
#include "model/instrument.h"
#include "model/page_objects.h"
#include "widgets/char_button.h"
#include "widgets/page_control.h"
#include "dialogs/term_settings_page.h"
#include "dialogs/value_palettes.h"
#include "widgets/image_track.h"
#include "widgets/language.h"
#include "document/score_document.h"
#include "formats/midi_fixtures.h"
#include "library/library_fixture.h"
#include "library/library_store.h"
#include "model/music_score.h"
#include "model/score_builder.h"
#include "platform/asset_paths.h"
#include "platform/message_prompt.h"
#include "platform/sound/test_midi_ports.h"
#include "widgets/message_block.h"

namespace {

namespace fs = std::filesystem;
namespace np = nv::platform;

// Installed as the message prompt in SetUp, so every message box the window raises while a test
// runs ends up here: its text is kept in order and an answer is taken from the queue.
class RecordingPrompt : public np::MessagePrompt {
 public:
  // Only the text is recorded; the caption and the two int arguments are ignored. With answers
  // {kYes}, the first message gets Yes and every later one gets kOk, because an empty queue falls
  // back to Ok.
  int ShowMessageBlock(std::string_view, std::string_view text, int, int) override {
    shown.emplace_back(text);
    if (answers.empty()) return np::message_result::kOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Tests clear this after setup so that its size counts only the messages raised by the step
  // under test.
  std::vector<std::string> shown;
  // Given in turn, then Ok.
  std::deque<int> answers;
};

// Each test gets a fresh folder under the system temp directory, named from the process id and the
// test name, so parallel runs and reruns never share library files.
class ProgramLibraries : public ::testing::Test {
 protected:
  // The prompt is installed before any window is built, because the window's constructor can
  // already raise messages; the first test expects one from it.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("program-libraries-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run of the same test is removed, so its files cannot affect the
    // counts below.
    fs::remove_all(root_);
    fs::create_directories(root_);
    nv::widgets::InstallMessagePrompt(&prompt_);
  }
  // The global prompt pointer is cleared first because prompt_ is destroyed along with the
  // fixture.
  void TearDown() override {
    nv::widgets::InstallMessagePrompt(nullptr);
    fs::remove_all(root_);
  }
  // Only the MIDI ports, the help root and the library folder are filled in; every other service
  // keeps its default. An empty libraryFolder gives a window with no library, as the test at 437
  // checks.
  nv::app::ProgramServices Services(std::string libraryFolder) {
    nv::app::ProgramServices services;
    services.ports = std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null, std::vector<std::string>{},
                                                         std::vector<std::string>{});
    services.helpRoot = root_ / "Help";
    services.libraryFolder = std::move(libraryFolder);
    return services;
  }
  // Counts only the direct entries of the folder whose extension equals `extension` exactly, dot
  // included (".acc", not "acc"). std::filesystem::directory_iterator throws if the folder does
  // not exist.
  static std::size_t Files(const fs::path& folder, const std::string& extension) {
    std::size_t count = 0;
    // The bool comparison adds 1 for a match and 0 otherwise.
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().extension() == extension;
    return count;
  }

  fs::path root_;
  RecordingPrompt prompt_;
};

TEST_F(ProgramLibraries, AFirstStartSeedsTheFolderAndADamagedTemplateCostsOnlyItself) {
  const fs::path folder = root_ / "notavistra";
  // The user's Templates folder and its damaged file exist before the window starts, so seeding
  // meets a name that is already taken.
  fs::create_directories(folder / "Templates");
  // The user's own "m.acc" is damaged; the seeding leaves it alone.
  std::ofstream(folder / "Templates" / "m.acc", std::ios::binary) << "not a chord";
  const fs::path shipped = np::libraryDefaultsDir();
  // The counts below are measured against the shipped defaults folder, so that folder has to be
  // present.
  ASSERT_TRUE(fs::exists(shipped / "Chords.ini")) << shipped;
  // Building the window does all the work under test: it seeds the folder, loads every library and
  // reports the damaged template.
  nv::app::TFProgramModule window(Services(folder.string()));
  const nv::library::LibraryStore* library = window.Library();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->Folder(), folder.string());
  // One message, naming the template.
  ASSERT_EQ(prompt_.shown.size(), 1u);
  // The single message names the failing template by its base name followed by ": ".
  EXPECT_NE(prompt_.shown[0].find("m: "), std::string::npos) << prompt_.shown[0];
  // Exactly one shipped chord is missing: "m" stayed the user's damaged file, which was not
  // overwritten and failed to load. No other chord was lost.
  EXPECT_EQ(library->Chords().size(), Files(shipped / "Templates", ".acc") - 1);
  for (const auto& chord : library->Chords()) EXPECT_NE(chord->Name, "m");
  EXPECT_EQ(library->Drums().size(), 30u);
  EXPECT_EQ(library->Symbols().size(), Files(shipped / "Templates", ".smb"));
  EXPECT_FALSE(library->Terms().empty());
  EXPECT_TRUE(fs::exists(folder / "DrumMap.ini"));
  // The drum templates were copied into the user's folder, not only read from the shipped one.
  EXPECT_EQ(Files(folder / "Templates", ".drm"), 30u);
}

TEST_F(ProgramLibraries, ADocumentsScoreFindsItsTermsInTheLibrary) {
  nv::app::TFProgramModule window(Services((root_ / "lib").string()));
  TECMusicScore& score = window.NewDocument().Document().Score();
  // The window attaches this term lookup to every new document's score.
  ASSERT_TRUE(score.OnGetTerms);
  int first = -1;
  int second = -1;
  // The second argument selects the kind of term. The match ignores case: "MEZZO FORTE" is found
  // as kind 1, and the library's values for it come back through first and second.
  EXPECT_TRUE(score.OnGetTerms(&score, 1, "MEZZO FORTE", first, second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 69);
  EXPECT_TRUE(score.OnGetTerms(&score, 2, "allegro", first, second));
  EXPECT_EQ(second, 32);
  // An inscription is never found; a tempo word is no dynamic.
  EXPECT_FALSE(score.OnGetTerms(&score, 0, "dolce", first, second));
  // Kind 1 with a word found only under kind 2 fails, so the kind is checked as well as the word.
  EXPECT_FALSE(score.OnGetTerms(&score, 1, "Allegro", first, second));
}

TEST_F(ProgramLibraries, AnOpenedScoreWithoutDrumHeadsGetsTheDrumStylesAndTheDrumMap) {
  const fs::path file = root_ / "plain.sfd";
  // The score is written without drum heads, so anything found after opening it was added by the
  // window.
  score_builder::MakeScore(1, 2)->SaveToFile(file.string());
  nv::app::TFProgramModule window(Services((root_ / "lib").string()));
  nv::app::DocumentPage* page = window.OpenDocument(file.string(), false);
  ASSERT_NE(page, nullptr);
  TECMusicScore& score = page->Document().Score();
  // Opening the file gave the score the library's drum heads.
  EXPECT_EQ(score.DrumHeads().size(), 30u);
  bool bassDrum = false;
  for (const TECDrumMapEntry& entry : score.DrumMap()) {
    // Only the entry for pitch 36 is checked; the flag proves that such an entry exists at all.
    if (entry.Pitch != 36) continue;
    bassDrum = true;
    EXPECT_EQ(entry.Position, 61);
    EXPECT_EQ(entry.Use, 1);
  }
  EXPECT_TRUE(bassDrum);
}

// A band's MIDI file opened with File > Open: its drums are written on the
// percussion staff where the program's drum map puts them, the shipped one
// on a first start, the user's own where the folder holds one, which stays
// as it was.
TEST_F(ProgramLibraries, AMidiFileOpenedWithFileOpenWritesItsDrumsByTheProgramsDrumMap) {
  const fs::path midi = root_ / "band.mid";
  // A bass on channel 1, from bar 1 to bar 2; on channel 10 the kick (35),
  // the closed hi-hat (42) and the pedal hi-hat (44) in bar 1 only.
  std::vector<std::vector<midi_fixtures::FileNote>> parts(10);
  // Eight back-to-back 480-tick notes on channel 1, from tick 0 to 3840, alternating pitch 36
  // (even i) and 43 (odd i).
  for (int i = 0; i < 8; ++i) parts[0].push_back({i % 2 ? 43 : 36, i * 480, i * 480 + 480});
  // parts is zero-based, so index 9 is channel 10. Its three notes follow one another from tick 0
  // to 1440.
  parts[9] = {{35, 0, 480}, {42, 480, 960}, {44, 960, 1440}};
  midi_fixtures::WriteFile(midi, midi_fixtures::NotesFile(parts));
  struct Case {
    const char* Name;
    const char* OwnMap;  // the user's drum map file; none: a first start
    std::vector<int> Lines;  // where 35, 42 and 44 are written: octave * 7 + step (C = 0)
  };
  // Each line is octave * 7 + step. For example, the shipped kick is 5 * 7 + 3 = 38.
  const Case cases[] = {
      // F4 in the bottom space, G5 above the staff, D4 under it.
      {"shipped", nullptr, {5 * 7 + 3, 6 * 7 + 4, 5 * 7 + 1}},
      // The user's kick on the middle line; the other keys unused.
      {"own", "[Drums]\nPitch35=My kick,255,64,1\n", {5 * 7 + 6}},
  };
  // Each case uses its own folder. In the shipped case nothing exists there beforehand, which
  // makes it a first start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path folder = root_ / c.Name;
    // The user's map is written before the window starts, so it is read instead of the shipped one
    // being seeded.
    if (c.OwnMap != nullptr) {
      fs::create_directories(folder);
      library_fixture::WriteText(folder / "DrumMap.ini", c.OwnMap);
    }
    // These answerers are declared before the window, so they are destroyed after it and outlive
    // every call the window makes to them.
    AnsweringMainDialogs dialogs;
    AnsweringOpenDialog open;
    open.paths = {midi.string()};
    nv::app::ProgramServices services = Services(folder.string());
    services.dialogs = &dialogs;
    services.openDialog = &open;
    nv::app::TFProgramModule window(std::move(services));
    // file.open takes its path from the open-dialog answerer; the MIDI import dialog has to be
    // asked exactly once.
    ASSERT_TRUE(window.Commands().Run("file.open"));
    EXPECT_EQ(dialogs.asked.midiImport, 1);
    ASSERT_NE(window.ActiveEditor(), nullptr);
    TECInstrument& staff = *window.ActiveEditor()->Document().Score().CurrentInstrument();
    // The staff holds two rows: the channel-1 notes first and the drums second, each with its own
    // clef.
    ASSERT_EQ(staff.GetRowCount(), 2);
    EXPECT_EQ(staff.GetRow(0)->GetClef(0), 2);
    const TECRow& drums = *staff.GetRow(1);
    EXPECT_EQ(drums.GetClef(0), 14);
    // The drums' empty second bar is there, to show its rest.
    EXPECT_EQ(drums.MeasureCount(), staff.GetRow(0)->MeasureCount());
    std::vector<int> lines;
    // One is subtracted so that steps count from C = 0, the same coding Lines uses.
    for (const auto& note : drums.GetMeasure(0)->Notes) lines.push_back(note->Octave * 7 + ek::NoteStep(note->Kind) - 1);
    if (c.OwnMap == nullptr) {
      EXPECT_EQ(lines, c.Lines);
    } else {
      // Keys the map leaves unused are written by their pitch, far under
      // the staff; the kick stands where the user put it.
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[0], c.Lines[0]);
      // The map file is byte-for-byte what the test wrote, so loading it never rewrote it.
      EXPECT_EQ(library_fixture::ReadBytes(folder / "DrumMap.ini"),
                library_fixture::Bytes(c.OwnMap, c.OwnMap + std::string(c.OwnMap).size()));
    }
  }
}

TEST_F(ProgramLibraries, WithoutALibraryFolderNothingIsReadOrWritten) {
  // An empty library folder: no library, no term lookup, no messages.
  nv::app::TFProgramModule window(Services({}));
  EXPECT_EQ(window.Library(), nullptr);
  TECMusicScore& score = window.NewDocument().Document().Score();
  int first = 0;
  int second = 0;
  EXPECT_FALSE(score.OnGetTerms(&score, 1, "piano", first, second));
  EXPECT_TRUE(prompt_.shown.empty());
  // Nothing at all was created under the test folder; helpRoot is only a path and is never made.
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(ProgramLibraries, ThePalettesChangeTheSettingsAndTheDynamicTermsAtOnce) {
  nv::app::TFProgramModule window(Services((root_ / "lib").string()));
  window.show();
  // The button only serves as the palettes' anchor.
  QToolButton button(&window);
  window.ShowDynamicsPalette(button);
  auto* dynamics = window.findChild<nv::dialogs::TFDinamics*>();
  ASSERT_NE(dynamics, nullptr);
  // The setting changes as soon as the track moves, with nothing to confirm.
  dynamics->Track("ITForte").SetPosition(53);
  EXPECT_EQ(window.Settings().Forte, 74);
  nv::dialogs::TermSettingsPage* page = dynamics->TermPage();
  ASSERT_NE(page, nullptr);
  ASSERT_GT(page->RowCount(), 0u);
  // The term is identified by its index in the library, taken from the page's first row.
  const std::size_t term = page->Rows()[0].Term;
  // Moving a term's track stores its position unchanged, here 12, in the term's Second.
  page->Track(0).SetPosition(12);
  EXPECT_EQ(window.Library()->Terms()[term].Second, 12);
  dynamics->close();
  window.ShowEffectsPalette(button);
  auto* effects = window.findChild<nv::dialogs::TFEffects*>();
  ASSERT_NE(effects, nullptr);
  // The effects palette likewise writes its track straight into the settings.
  effects->Track(nv::dialogs::EffectTrack::Fermata).SetPosition(0);
  EXPECT_EQ(window.Settings().Fermata, 1);
  effects->close();
}

// --- chords and symbols saved from the score -------------------------------------

class SavingTemplates : public ProgramLibraries {
 protected:
  // The base SetUp runs first so that the folder and the prompt exist before the window is built.
  // Messages raised while building the window are cleared so that they are not counted.
  void SetUp() override {
    ProgramLibraries::SetUp();
    folder_ = root_ / "lib";
    window_ = std::make_unique<nv::app::TFProgramModule>(Services(folder_.string()));
    window_->show();
    prompt_.shown.clear();
  }
  // The window is destroyed while the prompt is still installed and before the folder is removed.
  void TearDown() override {
    window_.reset();
    ProgramLibraries::TearDown();
  }
  // Each call opens another document in the window; the reference stays valid only as long as the
  // window does.
  TECMusicScore& NewScore() { return window_->NewDocument().Document().Score(); }
  // A C major triad at the cursor, the row selected.
  TECMusicScore& ScoreWithChordSelected() {
    TECMusicScore& score = NewScore();
    // The default ChordBuilder's code is turned into chord notes and written at the cursor. The
    // saved chord later has three variants.
    score.ReplaceWithChordNotes(nv::library::CodeChordEntries(nv::library::ChordBuilder{}.Code(), 5), true, 32);
    score.SelectActiveRow();
    // Refreshes the window's actions, including the save buttons' enabled state, before the tests
    // read it.
    window_->UpdateActions();
    return score;
  }
  TECMusicScore& ScoreWithShapeSelected() {
    TECMusicScore& score = NewScore();
    // A rectangle at (100, 80), 40 wide and 20 high. The symbol test later expects exactly that
    // size with the position moved to (0, 0).
    score.CurrentInstrument()->AddPageShape(ek::PageRectangle, 100, 80, 40, 20, 1, 0, 0, 0xFFFFFF, 1);
    score.SelectAllTexts();
    window_->UpdateActions();
    return score;
  }
  // Finds any child button by its object name.
  QAbstractButton& Button(const char* name) const {
    auto* button = window_->findChild<QAbstractButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }
  // The strip of a library, found by its "All" button.
  nv::editor::LibraryStrip& Strip(const char* allButton) const {
    // The strip is the parent widget of its "All" button.
    return *qobject_cast<nv::editor::LibraryStrip*>(Button(allButton).parentWidget());
  }
  bool PageShown(const char* name) const {
    nv::widgets::TECPageControl& tools = window_->Tools();
    // The named widget's sheet has to be the page control's active page.
    return tools.ActivePage() == tools.SheetOf(window_->findChild<QWidget*>(name));
  }
  // Answers the next template editor: `fill` sets its fields, then Save
  // (true) or Cancel. Nothing is answered when no editor opens.
  template <typename Editor>
  void Answer(std::function<void(Editor&)> fill, bool save) {
    // The command opens the editor modally and blocks, so the answer is queued before the command
    // runs and fires inside the editor's event loop.
    QTimer::singleShot(0, [fill = std::move(fill), save] {
      auto* editor = qobject_cast<Editor*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      fill(*editor);
      if (save)
        editor->accept();
      else
        editor->reject();
      // A refused save keeps the editor open: close it so the test goes on.
      if (editor->isVisible()) editor->reject();
    });
  }
  // The file types the browse button's dialog offers in the editor that
  // `command` opens.
  template <typename Editor>
  QStringList BrowseFilters(const char* command) {
    QStringList filters;
    Answer<Editor>(
        [&filters](Editor& editor) {
          // The inner timer is queued before Browse is clicked, so it fires inside the file
          // dialog's own modal loop, reads its filters and closes it.
          QTimer::singleShot(0, [&filters] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            dialog->reject();
          });
          // The template keyword is needed because Editor is a dependent type.
          editor.template findChild<QPushButton*>(QStringLiteral("BBBrowse"))->click();
        },
        false);
    // Run returns only after both modal windows have closed, so `filters`, captured by reference,
    // has been filled before it is returned.
    window_->Commands().Run(command);
    return filters;
  }
  static void NameChord(nv::editor::TFAccordProperties& editor, const std::string& name) {
    // Writes the chord name into the second piece of the name editor's model; at() throws if that
    // piece does not exist.
    editor.NameEditor().Model().Pieces.at(1).text = name;
  }
  fs::path Templates() const { return folder_ / "Templates"; }

  fs::path folder_;
  std::unique_ptr<nv::app::TFProgramModule> window_;
};

TEST_F(SavingTemplates, ASavedChordIsWrittenFirstOnItsStripAndSurvivesARestart) {
  ScoreWithChordSelected();
  ASSERT_TRUE(Button("CBSaveChord").isEnabled());
  // The first page is made active so that the later PageShown check proves saving switched to the
  // chords page.
  window_->Tools().SetActivePage(window_->Tools().Pages(0));
  Answer<nv::editor::TFAccordProperties>(
      [](nv::editor::TFAccordProperties& editor) {
        EXPECT_TRUE(editor.FileName().isVisible());
        EXPECT_FALSE(editor.findChild<QWidget*>("BBBrowse")->isVisible());
        NameChord(editor, "triad");
        editor.Description().setText("Major triad");
        editor.Group().setCurrentText("Mine");
        editor.FileName().setText("my triad");
      },
      true);
  Button("CBSaveChord").click();

  ASSERT_TRUE(fs::exists(Templates() / "my triad.acc"));
  nv::library::TECAccordDescription saved;
  saved.LoadFromFile((Templates() / "my triad.acc").string());
  ASSERT_EQ(saved.Pieces.size(), 1u);
  EXPECT_EQ(saved.Pieces[0].Text, "triad");
  // The three variants come from the triad selected in the score.
  EXPECT_EQ(saved.Variants.size(), 3u);
  EXPECT_EQ(saved.Description, "Major triad");
  EXPECT_EQ(saved.Group, "Mine");
  // First in the library and on its strip, with the chords page shown.
  EXPECT_EQ(window_->Library()->Chords().front()->Name, "my triad");
  ASSERT_FALSE(Strip("CBAllChords").Buttons().empty());
  // The strip shows the chord's display name, "Xtriad", not its file name.
  EXPECT_EQ(Strip("CBAllChords").Buttons().front()->text(), "Xtriad");
  EXPECT_TRUE(PageShown("TSAccords"));

  // Saved again under its name and answered Yes: one chord of that name, the new one.
  const std::size_t chords = window_->Library()->Chords().size();
  // Yes answers the question about overwriting the existing "my triad".
  prompt_.answers = {np::message_result::kYes};
  Answer<nv::editor::TFAccordProperties>(
      [](nv::editor::TFAccordProperties& editor) {
        NameChord(editor, "maj");
        editor.FileName().setText("my triad");
      },
      true);
  window_->Commands().Run("chord.save");
  // The overwrite question is the only message raised.
  EXPECT_EQ(prompt_.shown.size(), 1u);
  // The count is unchanged, so the chord was replaced rather than added.
  EXPECT_EQ(window_->Library()->Chords().size(), chords);
  EXPECT_EQ(Strip("CBAllChords").Buttons().front()->text(), "Xmaj");

  // The first window is destroyed before a second one reads the same folder.
  window_.reset();
  nv::app::TFProgramModule restarted(Services(folder_.string()));
  const auto& library = restarted.Library()->Chords();
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(library.front()->Name, "my triad");
  // The file name stays "my triad" while the content is the second save's, shown as "Xmaj".
  EXPECT_EQ(library.front()->GetName(), "Xmaj");
  EXPECT_EQ(std::count_if(library.begin(), library.end(), [](const auto& c) { return c->Name == "my triad"; }), 1);
}

// The user opens the chord drop-down from the chords page, chooses its last
// chord, and opens it again: the chord is inserted and leads the library,
// the strip and the drop-down, which comes back on the buttons it had.
TEST_F(SavingTemplates, AChordChosenInTheDropDownLeadsItWhenItOpensAgain) {
  TECMusicScore& score = NewScore();
  nv::widgets::TECPageControl& pages = window_->Tools();
  auto* sheet = pages.SheetOf(window_->findChild<QWidget*>(QStringLiteral("TSAccords")));
  ASSERT_NE(sheet, nullptr);
  // The tab is clicked the way a user does, in the middle of its rectangle.
  QTest::mouseClick(&pages, Qt::LeftButton, {}, pages.TabRect(sheet).center());
  ASSERT_TRUE(PageShown("TSAccords"));
  const auto openDropDown = [this]() -> nv::dialogs::LibraryPalette* {
    // Returns the visible palette after the "All" button is clicked, or null if none is visible.
    QTest::mouseClick(&Button("CBAllChords"), Qt::LeftButton);
    nv::dialogs::LibraryPalette* shown = nullptr;
    for (auto* palette : window_->findChildren<nv::dialogs::LibraryPalette*>())
      if (palette->isVisible()) shown = palette;
    return shown;
  };
  // The QPointer turns null if the palette is deleted, so the check at 643 proves it was kept.
  const QPointer<nv::dialogs::LibraryPalette> palette = openDropDown();
  ASSERT_NE(palette, nullptr);
  const auto& chords = window_->Library()->Chords();
  ASSERT_GT(chords.size(), 2u);
  const std::size_t last = chords.size() - 1;
  const std::string name = chords[last]->Name;
  const QString caption = QString::fromStdString(chords[last]->GetName());
  const std::vector<nv::widgets::TECCharButton*> buttons = palette->Buttons();
  // The drop-down has one button per chord, in library order.
  ASSERT_EQ(buttons.size(), chords.size());
  EXPECT_EQ(palette->ButtonOf(static_cast<int>(last))->text(), caption);
  // This baseline shows that the click inserted exactly one undoable step.
  const int steps = score.UndoCount();
  QTest::mouseClick(palette->ButtonOf(static_cast<int>(last)), Qt::LeftButton);
  // Closed, and kept for the next opening.
  ASSERT_FALSE(palette.isNull());
  EXPECT_FALSE(palette->isVisible());
  EXPECT_EQ(score.UndoCount(), steps + 1);
  // The chosen chord moved to the front of the library itself.
  EXPECT_EQ(chords.front()->Name, name);
  EXPECT_EQ(Strip("CBAllChords").Buttons().front()->text(), caption);

  EXPECT_EQ(openDropDown(), palette);
  // The same button objects are reused, with their captions reordered so the chosen chord comes
  // first.
  EXPECT_EQ(palette->Buttons(), buttons);
  EXPECT_EQ(palette->ButtonOf(0)->text(), caption);
  EXPECT_EQ(palette->ButtonOf(0)->toolTip(), QString::fromStdString(chords.front()->Description));
  // Escape hides the palette without deleting it.
  QTest::keyClick(palette, Qt::Key_Escape);
  EXPECT_FALSE(palette->isVisible());
}

TEST_F(SavingTemplates, ASavedSymbolIsWrittenAndShownOnTheExpandedPage) {
  ScoreWithShapeSelected();
  ASSERT_TRUE(Button("CBSaveSymbol").isEnabled());
  Answer<nv::editor::TFSymbolProperties>(
      [](nv::editor::TFSymbolProperties& editor) {
        editor.Description().setText("Small box");
        editor.Group().setCurrentText("Shapes");
        editor.FileName().setText("small box");
      },
      true);
  Button("CBSaveSymbol").click();

  ASSERT_TRUE(fs::exists(Templates() / "small box.smb"));
  nv::library::TECSymbolDescription saved;
  saved.LoadFromFile((Templates() / "small box.smb").string());
  ASSERT_EQ(saved.Elements().size(), 1u);
  const auto& box = static_cast<const TECPageShape&>(*saved.Elements()[0]);
  EXPECT_EQ(box.Kind, ek::PageRectangle);
  // Placed from the template's corner, its size kept.
  EXPECT_EQ(box.X, 0);
  EXPECT_EQ(box.Y, 0);
  EXPECT_EQ(saved.Width, 40);
  EXPECT_EQ(saved.Height, 20);
  EXPECT_EQ(saved.Description, "Small box");
  EXPECT_EQ(window_->Library()->Symbols().front()->Name, "small box");
  ASSERT_FALSE(Strip("CBAllSymbols").Buttons().empty());
  EXPECT_EQ(Strip("CBAllSymbols").Buttons().front()->toolTip(), "Small box");
  // Its button shows the box: dark pixels inside it.
  const QImage face = Strip("CBAllSymbols").Buttons().front()->grab().toImage();
  int dark = 0;
  // A two-pixel margin is skipped so that the button's border is not counted. A pixel counts as
  // dark when its gray value is under 100.
  for (int y = 2; y < face.height() - 2; ++y)
    for (int x = 2; x < face.width() - 2; ++x) dark += qGray(face.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
  EXPECT_TRUE(PageShown("TSExpanded"));
  // The list file names it first for the next start.
  library_fixture::RecordingUi ui;
  // A separate store over the same folder reads only the list file, which shows the saved symbol
  // is first for the next start.
  nv::library::LibraryStore restarted(folder_.string(), ui);
  restarted.LoadSymbolLibrary();
  ASSERT_FALSE(restarted.Symbols().empty());
  EXPECT_EQ(restarted.Symbols().front()->Name, "small box");
}

TEST_F(SavingTemplates, CancelOrARefusedNameWritesNothing) {
  ScoreWithChordSelected();
  // The list file's bytes and the .acc count are snapshots taken before any attempt, for
  // comparison at the end.
  const library_fixture::Bytes list = library_fixture::ReadBytes(folder_ / "Chords.ini");
  const std::size_t files = Files(Templates(), ".acc");
  const QString first = Strip("CBAllChords").Buttons().front()->text();
  Answer<nv::editor::TFAccordProperties>(
      [](nv::editor::TFAccordProperties& editor) {
        NameChord(editor, "never");
        editor.FileName().setText("never");
      },
      false);
  // Cancel closes the editor without writing anything.
  window_->Commands().Run("chord.save");
  // A name that would leave "Templates" is refused; the editor then closes with Cancel.
  Answer<nv::editor::TFAccordProperties>(
      [](nv::editor::TFAccordProperties& editor) { editor.FileName().setText("../outside"); }, true);
  // Only the refused name raises a message, which is why exactly one is expected.
  window_->Commands().Run("chord.save");
  EXPECT_EQ(prompt_.shown.size(), 1u);

  ScoreWithShapeSelected();
  const std::size_t symbols = window_->Library()->Symbols().size();
  Answer<nv::editor::TFSymbolProperties>(
      [](nv::editor::TFSymbolProperties& editor) {
        editor.Group().setCurrentText("Shapes");
        editor.FileName().setText("never");
      },
      false);
  window_->Commands().Run("symbol.save");

  EXPECT_EQ(library_fixture::ReadBytes(folder_ / "Chords.ini"), list);
  EXPECT_EQ(Files(Templates(), ".acc"), files);
  EXPECT_FALSE(fs::exists(Templates() / "never.smb"));
  // Nothing was written outside the Templates folder.
  EXPECT_FALSE(fs::exists(root_ / "outside.acc"));
  EXPECT_EQ(Strip("CBAllChords").Buttons().front()->text(), first);
  EXPECT_EQ(window_->Library()->Symbols().size(), symbols);
}

// The browse button of Save As offers the editor's file types in the
// interface language, the chord editor's and the symbol editor's.
TEST_F(SavingTemplates, TheBrowseDialogOffersItsFileTypesInTheLanguage) {
  // The language files are read from the assets folder.
  nv::widgets::TECLanguage::Current()->SetFileLocation(np::assetsDir(), "notavistra");
  struct LanguageCase {
    const char* code;
    QStringList chords;
    QStringList symbols;
  };
  for (const LanguageCase& c :
       {LanguageCase{"RUS", {"Файлы аккордов (*.acc)", "Все файлы (*.*)"}, {"Файлы символов (*.smb)", "Все файлы (*.*)"}},
        LanguageCase{"DEU", {"Akkorddateien (*.acc)", "Alle Dateien (*.*)"}, {"Symboldateien (*.smb)", "Alle Dateien (*.*)"}},
        LanguageCase{"ENU", {"Chord files (*.acc)", "All files (*.*)"}, {"Symbol files (*.smb)", "All files (*.*)"}}}) {
    // Each language is set before new scores are made, so the editors open in it.
    window_->SetInterfaceLanguage(c.code);
    ScoreWithChordSelected();
    // Each editor offers its own file type followed by "all files", both in the current language.
    EXPECT_EQ(BrowseFilters<nv::editor::TFAccordProperties>(nv::editor::kSaveChordAs), c.chords) << c.code;
    ScoreWithShapeSelected();
    EXPECT_EQ(BrowseFilters<nv::editor::TFSymbolProperties>(nv::editor::kSaveSymbolAs), c.symbols) << c.code;
  }
}

// A symbol saved without a group and a file name is refused naming both
// fields by their labels in the interface language.
TEST_F(SavingTemplates, TheFieldsLeftEmptyAreNamedInTheLanguage) {
  nv::widgets::TECLanguage::Current()->SetFileLocation(np::assetsDir(), "notavistra");
  for (const auto& [code, message] : {std::pair{"RUS", "Заполните поля: Группа, Имя файла."},
                                      {"DEU", "Bitte ausfüllen: Gruppe, Dateiname."}}) {
    window_->SetInterfaceLanguage(code);
    ScoreWithShapeSelected();
    // Messages raised while making the score are dropped; only the refusal is counted.
    prompt_.shown.clear();
    Answer<nv::editor::TFSymbolProperties>(
        [](nv::editor::TFSymbolProperties& editor) {
          // Both fields are left empty, so the single message names both labels.
          editor.Group().setCurrentText("");
          editor.FileName().clear();
        },
        true);
    Button("CBSaveSymbol").click();
    // Exactly one message is raised, with the fields in the order group, file name.
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{message}) << code;
  }
}

TEST_F(SavingTemplates, SaveAsWritesTheChosenFileAndLeavesTheLibraryAlone) {
  ScoreWithChordSelected();
  const library_fixture::Bytes list = library_fixture::ReadBytes(folder_ / "Chords.ini");
  const std::size_t chords = window_->Library()->Chords().size();
  const fs::path chosen = root_ / "elsewhere";
  Answer<nv::editor::TFAccordProperties>(
      [chosen](nv::editor::TFAccordProperties& editor) {
        // Save As shows the browse button, while Save hides it (see 567).
        EXPECT_TRUE(editor.findChild<QWidget*>("BBBrowse")->isVisible());
        NameChord(editor, "6");
        // The chosen path has no extension; the file is written with ".acc" appended.
        editor.SetBrowsePath(chosen.string());
      },
      true);
  ASSERT_TRUE(window_->Commands().IsEnabled(nv::editor::kSaveChordAs));
  window_->Commands().Run(nv::editor::kSaveChordAs);
  ASSERT_TRUE(fs::exists(root_ / "elsewhere.acc"));
  nv::library::TECAccordDescription saved;
  saved.LoadFromFile((root_ / "elsewhere.acc").string());
  EXPECT_EQ(saved.Variants.size(), 3u);
  EXPECT_EQ(saved.GetName(), "X6");
  // Save As leaves the library and its list file untouched.
  EXPECT_EQ(window_->Library()->Chords().size(), chords);
  EXPECT_EQ(library_fixture::ReadBytes(folder_ / "Chords.ini"), list);
}

TEST_F(SavingTemplates, TheSaveButtonsFollowTheSelection) {
  TECMusicScore& score = NewScore();
  window_->UpdateActions();
  EXPECT_FALSE(Button("CBSaveChord").isEnabled());
  EXPECT_FALSE(Button("CBSaveSymbol").isEnabled());
  // The chord list button stays enabled with nothing selected.
  EXPECT_TRUE(Button("CBChordList").isEnabled());
  score.ReplaceWithChordNotes(nv::library::CodeChordEntries(nv::library::ChordBuilder{}.Code(), 5), true, 32);
  score.SelectActiveRow();
  window_->UpdateActions();
  // A selected chord row enables only the chord save, not the symbol save.
  EXPECT_TRUE(Button("CBSaveChord").isEnabled());
  EXPECT_FALSE(Button("CBSaveSymbol").isEnabled());
}

}  // namespace
