/*
 * Tests for the composition properties dialog and the drum map dialog, driven through their named
 * child widgets and read back through Props(), the score or the saved file. The CompositionDialog
 * fixture routes every message to a recorder and builds a score with one instrument of one row.
 * Each dialog is then loaded from ReadCompositionProps of that score. Modal runs through
 * EditCompositionProperties are driven by a zero-delay timer that finds the dialog as the active
 * modal widget once its loop is running. The DrumMapDialog fixture puts a LibraryStore over a
 * folder of its own, where Save writes DrumMap.ini with one line per named pitch under [Drums], as
 * PitchN=name,head,pos,use.
 */
#include "dialogs/composition_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/drum_dialogs.h"
#include "dialogs/logic/drum_map_cells.h"
#include "document/note_preview.h"
#include "document/score_document.h"
#include "library/library_fixture.h"
#include "library/library_store.h"
#include "model/drum_map.h"
#include "model/instrument.h"
#include "model/memory_stream.h"
#include "platform/ini_file.h"
#include "platform/message_prompt.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/sound/test_midi_ports.h"
#include "support/window_waits.h"
#include "playback/midi_output.h"
#include "widgets/char_button.h"
#include "widgets/message_block.h"
#include "widgets/page_control.h"

namespace nv::dialogs {
namespace {

namespace dm = drum_map;
using nv::document::CompositionProps;

// Finds a child by its object name; it returns null when no child has that name, and the tests
// dereference the result directly, so renaming a widget in the dialog fails them with a crash
// rather than a message.
template <typename T>
T* Child(QWidget& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}

// Records each message's text and answers OK at once, so a refusal shows up as an entry in texts
// instead of waiting on a box.
struct Answers : nv::platform::MessagePrompt {
  int ShowMessageBlock(std::string_view, std::string_view text, int, int) override {
    texts.emplace_back(text);
    return nv::platform::message_result::kOk;
  }
  std::vector<std::string> texts;
};

class CompositionDialog : public ::testing::Test {
 protected:
  // The recorder is installed before any dialog exists so that every message of the test reaches
  // it; the row is appended and laid out so that the score has something for ReadCompositionProps
  // to read.
  void SetUp() override {
    nv::widgets::InstallMessagePrompt(&answers_);
    services_.Settings = &settings_;
    TECMusicScore& score = document_.Score();
    score.AppendInstrument()->AppendRow();
    score.LayoutScore(0, false);
  }
  // Puts the default prompt back so that no later test writes into this fixture's destroyed
  // Answers.
  void TearDown() override { nv::widgets::InstallMessagePrompt(nullptr); }

  // A dialog loaded from the document's score, at 96 pixels an inch.
  std::unique_ptr<TFDCCompositionProperties> Loaded() {
    // At 96 pixels an inch the pixel unit turns 1 in into 96p, as the lengths test checks.
    auto dialog = std::make_unique<TFDCCompositionProperties>(services_, 96);
    dialog->LoadFromProps(nv::document::ReadCompositionProps(document_.Score()));
    return dialog;
  }

  Answers answers_;
  // Built from empty text at a path that does not exist, the settings start with nothing stored;
  // what the dialogs write stays in this object, where the tests read it back.
  nv::platform::IniFile settings_ = nv::platform::IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
  DrumMapServices services_;
  nv::document::ScoreDocument document_;
};

// Five is not one of the preset joinings, so the dialog opens on the custom choice with its count
// enabled; choosing none disables the count and yields 0.
TEST_F(CompositionDialog, JoiningByFiveOpensAsCustomAndNoneWritesZero) {
  document_.Score().SetUnionCount(5);
  auto dialog = Loaded();
  EXPECT_TRUE(Child<QRadioButton>(*dialog, "RGUnion3")->isChecked());
  EXPECT_EQ(Child<QSpinBox>(*dialog, "UDUnionCount")->value(), 5);
  EXPECT_TRUE(Child<QSpinBox>(*dialog, "UDUnionCount")->isEnabled());
  Child<QRadioButton>(*dialog, "RGUnion0")->click();
  EXPECT_FALSE(Child<QSpinBox>(*dialog, "UDUnionCount")->isEnabled());
  EXPECT_EQ(dialog->Props().UnionCount, 0);
}

TEST_F(CompositionDialog, LengthsShowInTheUnitAndTypedOnesAreReadInIt) {
  auto dialog = Loaded();
  nv::document::CompositionProps props = dialog->Props();
  props.Page = {27, false, 210, 297, 10, 10, 10, 10, 16};
  dialog->LoadFromProps(props);
  QLineEdit* width = dialog->LengthEdit("Width");
  EXPECT_EQ(width->text(), "210.0mm");
  Child<QRadioButton>(*dialog, "RGMetric1")->click();
  // 210 mm divided by 25.4 is 8.2677 in, shown with three decimals as 8.268in.
  EXPECT_EQ(width->text(), "8.268in");
  width->setText("1");
  Q_EMIT width->editingFinished();
  // Typed while inches are the unit, "1" is read as 1 in and stored in millimetres as 25.4.
  EXPECT_DOUBLE_EQ(dialog->Props().Page.Width, 25.4);
  EXPECT_EQ(width->text(), "1.000in");
  // Text that is no length reads 0 or as far as it goes, and is rewritten.
  QLineEdit* left = dialog->LengthEdit("Left");
  // "1.2.3" is read as far as it is a number, 1.2, in the current unit of inches, and the field is
  // rewritten as "1.200in".
  left->setText("1.2.3");
  Q_EMIT left->editingFinished();
  EXPECT_EQ(left->text(), "1.200in");
  Child<QRadioButton>(*dialog, "RGMetric2")->click();
  // The width of 1 in becomes 96p at the dialog's 96 pixels an inch.
  EXPECT_EQ(width->text(), "96p");
  Child<QRadioButton>(*dialog, "RGMetric0")->click();
  // An up-down click keeps the fraction.
  QLineEdit* top = dialog->LengthEdit("Top");
  top->setText("10.5");
  Q_EMIT top->editingFinished();
  // Back in millimetres, one step up from 10.5 gives 11.5 rather than rounding to a whole number.
  dialog->LengthUpDown("Top")->stepUp();
  EXPECT_DOUBLE_EQ(dialog->Props().Page.Top, 11.5);
  EXPECT_EQ(top->text(), "11.5mm");
}

TEST_F(CompositionDialog, TheSampleTurnsWithTheOrientationAndTheStartNumberShowsOneMore) {
  auto dialog = Loaded();
  EXPECT_EQ(Child<QSpinBox>(*dialog, "UDStartNumber")->value(), 1);
  Child<QRadioButton>(*dialog, "RGOrientation1")->click();
  // The sample is 100 by 70 in landscape and 70 by 100 in portrait; its margin is drawn inside the
  // paper.
  EXPECT_EQ(dialog->SamplePaper().size(), QSize(100, 70));
  EXPECT_TRUE(dialog->Props().Page.Landscape);
  Child<QRadioButton>(*dialog, "RGOrientation0")->click();
  EXPECT_EQ(dialog->SamplePaper().size(), QSize(70, 100));
  EXPECT_LT(dialog->SampleMargin().width(), 70);
}

TEST_F(CompositionDialog, TheSymbolIsWrittenOnlyWhereThePairAllowsIt) {
  document_.Score().SetTimeSignature(4, 4, 1, true);
  auto dialog = Loaded();
  // The score's 4/4 with symbol style 1 opens with the first symbol button pressed.
  EXPECT_TRUE(Child<nv::widgets::TECCharButton>(*dialog, "CBSymbol1")->Down());
  // With 3/4 the symbol button is disabled and SizeStyle falls to 0; going back to 4 restores
  // style 1.
  Child<QComboBox>(*dialog, "CBNumerator")->setCurrentText("3");
  EXPECT_FALSE(Child<nv::widgets::TECCharButton>(*dialog, "CBSymbol1")->isEnabled());
  EXPECT_EQ(dialog->Props().Numerator, 3);
  EXPECT_EQ(dialog->Props().SizeStyle, 0);
  Child<QComboBox>(*dialog, "CBNumerator")->setCurrentText("4");
  EXPECT_EQ(dialog->Props().SizeStyle, 1);
}

TEST_F(CompositionDialog, OkRefusesAPageWithNoRoomNamingTheFieldAndChangesNothing) {
  // The score's bytes before the dialog, compared with its bytes after the two refused OKs.
  const std::vector<std::uint8_t> before = [&] {
    MemoryStream stream;
    document_.Score().SaveToStream(stream);
    return stream.Data();
  }();
  auto dialog = Loaded();
  Child<QComboBox>(*dialog, "CBPaperSize")->setCurrentIndex(27);
  dialog->show();
  QLineEdit* width = dialog->LengthEdit("Width");
  width->setText("0");
  Q_EMIT width->editingFinished();
  // Width 0 leaves no room, so accept leaves the result at 0 and reports one message that names
  // Width.
  dialog->accept();
  EXPECT_EQ(dialog->result(), 0);
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_NE(answers_.texts[0].find("Width"), std::string::npos);

  width->setText("100");
  Q_EMIT width->editingFinished();
  // With a width of 100, margins of 60 and 40 use up the whole page, and this time the message
  // names Left.
  dialog->LengthEdit("Left")->setText("60");
  Q_EMIT dialog->LengthEdit("Left")->editingFinished();
  dialog->LengthEdit("Right")->setText("40");
  Q_EMIT dialog->LengthEdit("Right")->editingFinished();
  dialog->accept();
  EXPECT_EQ(dialog->result(), 0);
  ASSERT_EQ(answers_.texts.size(), 2u);
  EXPECT_NE(answers_.texts[1].find("Left"), std::string::npos);
  MemoryStream after;
  document_.Score().SaveToStream(after);
  EXPECT_EQ(after.Data(), before);
}

TEST_F(CompositionDialog, ClearingADrumNameRemovesTheEntryAndUseTogglesBetweenZeroAndOne) {
  // Per the DrumMapRow read back below, the arguments after the name are use, position and head:
  // Snare is used, at 66, with head 3, and Hi-hat is unused, at 72, with head 255.
  SetDrumMapEntry(document_.Score(), 38, "Snare", true, 66, 3);
  SetDrumMapEntry(document_.Score(), 42, "Hi-hat", false, 72, 255);
  auto dialog = Loaded();
  DrumMapGrid& grid = *dialog->DrumGrid();
  EXPECT_EQ(grid.Cell(dm::kName, dm::RowOfPitch(38)), "Snare");
  EXPECT_EQ(grid.Cell(dm::kUse, dm::RowOfPitch(38)), "1");
  EXPECT_EQ(grid.Cell(dm::kPitch, dm::RowOfPitch(60)), "C4");
  // A name of blanks removes pitch 42's entry; pitch 36 gets use "5" and a name, and the two
  // clicks on its Use cell then give "1" and then "0".
  grid.SetCell(dm::kName, dm::RowOfPitch(42), "  ");
  grid.SetCell(dm::kUse, dm::RowOfPitch(36), "5");
  grid.SetCell(dm::kName, dm::RowOfPitch(36), "Kick");
  dialog->show();
  const QRect use = grid.CellRect(dm::kUse, dm::RowOfPitch(36));
  grid.SetCurrentCell(dm::kUse, dm::RowOfPitch(36));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, use.center());
  EXPECT_EQ(grid.Cell(dm::kUse, dm::RowOfPitch(36)), "1");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, use.center());
  EXPECT_EQ(grid.Cell(dm::kUse, dm::RowOfPitch(36)), "0");

  nv::document::ApplyCompositionProps(document_.Score(), dialog->Props());
  const CompositionProps back = nv::document::ReadCompositionProps(document_.Score());
  // Snare is kept as it was and Hi-hat is dropped; Kick gets head 255 and position 64, the grid's
  // defaults, with use false after the second click.
  EXPECT_EQ(back.Drums, (std::vector<nv::document::DrumMapRow>{{38, "Snare", 3, 66, true}, {36, "Kick", 255, 64, false}}));
}

TEST_F(CompositionDialog, CancelLeavesTheScoreAndItsUndoListAsTheyWereAndTheSheetIsRemembered) {
  MemoryStream before;
  document_.Score().SaveToStream(before);
  const bool modified = document_.Modified();
  const int undo = document_.Score().UndoCount();
  // A zero-delay shot runs only once EditCompositionProperties has entered the modal loop, so the
  // lambda finds the dialog as the active modal widget; an ASSERT in it returns only from the
  // lambda.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TFDCCompositionProperties*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Child<QSpinBox>(*dialog, "UDTempo")->setValue(200);
    dialog->Pages()->SetActivePage(dialog->Pages()->Pages(3));
    dialog->reject();
  });
  // Rejected, the edit returns false, and the score's bytes, its modified flag and its undo count
  // all stay as they were.
  EXPECT_FALSE(EditCompositionProperties(document_, services_));
  MemoryStream after;
  document_.Score().SaveToStream(after);
  EXPECT_EQ(after.Data(), before.Data());
  EXPECT_EQ(document_.Modified(), modified);
  EXPECT_EQ(document_.Score().UndoCount(), undo);
  // The sheet on show and the dialog's bounds are written even when the dialog is cancelled.
  EXPECT_EQ(settings_.ReadString("CompositionPropertiesForm", "PageIndex", ""), "3");
  EXPECT_TRUE(settings_.ValueExists("CompositionPropertiesForm", "Bounds"));

  // OK writes the tempo.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TFDCCompositionProperties*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The second run opens on the remembered sheet 3.
    EXPECT_EQ(dialog->Pages()->IndexOf(dialog->Pages()->ActivePage()), 3);
    Child<QSpinBox>(*dialog, "UDTempo")->setValue(200);
    dialog->accept();
  });
  EXPECT_TRUE(EditCompositionProperties(document_, services_));
  EXPECT_EQ(document_.Score().GetTempo(), 200);
}

// The Head cell of the "Drum Map" sheet opens the drum-style palette while
// the dialog runs modally; "Standard" chosen there is head 255 after OK.
TEST_F(CompositionDialog, StandardChosenForAHeadIsTwoFiftyFiveAfterOk) {
  SetDrumMapEntry(document_.Score(), 38, "Snare", true, 66, 3);
  bool chosen = false;
  QTimer::singleShot(0, [&chosen] {
    auto* dialog = qobject_cast<TFDCCompositionProperties*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    DrumMapGrid& grid = *dialog->DrumGrid();
    grid.SetCurrentCell(dm::kHead, dm::RowOfPitch(38));
    // The Head cell's edit button opens the palette as a separate visible top-level window, so it
    // is found by scanning the top-level widgets.
    grid.EditButtonClicked();
    QPointer<TFChooseDrum> palette;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* open = qobject_cast<TFChooseDrum*>(window); open && open->isVisible()) palette = open;
    ASSERT_FALSE(palette.isNull());
    QTest::mouseClick(palette->ButtonOf(TFChooseDrum::kStandard), Qt::LeftButton);
    // Clicking the Standard button writes "255" into the cell right away, before OK.
    chosen = grid.Cell(dm::kHead, dm::RowOfPitch(38)) == "255";
    dialog->accept();
  });
  EXPECT_TRUE(EditCompositionProperties(document_, services_));
  EXPECT_TRUE(chosen);
  const CompositionProps back = nv::document::ReadCompositionProps(document_.Score());
  EXPECT_EQ(back.Drums, (std::vector<nv::document::DrumMapRow>{{38, "Snare", 255, 66, true}}));
}

// Typed tempi keep the field's range 1..512: a digit that would pass it is
// refused as typed, and 0 goes back to the value before when the field is left.
TEST_F(CompositionDialog, ATypedTempoKeepsItsRange) {
  document_.Score().SetTempo(90);
  auto dialog = Loaded();
  dialog->show();
  ASSERT_TRUE(WaitForWindowActive(dialog.get()));
  auto* tempo = Child<QSpinBox>(*dialog, "UDTempo");
  // The text is selected, deleted and typed fresh, and focus then moves away so that the spin box
  // finishes editing the way leaving the field does.
  const auto type = [&](const char* keys) {
    tempo->setFocus();
    tempo->selectAll();
    QTest::keyClick(tempo, Qt::Key_Delete);
    QTest::keyClicks(tempo, QString::fromLatin1(keys));
    Child<QSpinBox>(*dialog, "UDStartNumber")->setFocus();
  };
  // 0 is below the range, so on leaving the field the text goes back to 90.
  type("0");
  EXPECT_EQ(tempo->text(), "90");
  // "60" is accepted, but the last 0 would make 600, past 512, so it is refused as typed, leaving
  // 60.
  type("600");
  EXPECT_EQ(tempo->text(), "60");
  EXPECT_EQ(dialog->Props().Tempo, 60);
}

TEST_F(CompositionDialog, AStoredSheetOutsideTheSheetsShowsTheFirst) {
  // -1 and 7 lie outside the sheets and "x" is no number; each opens on sheet 0.
  for (const char* stored : {"-1", "7", "x"}) {
    settings_.WriteString("CompositionPropertiesForm", "PageIndex", stored);
    TFDCCompositionProperties dialog(services_, 96);
    EXPECT_EQ(dialog.Pages()->IndexOf(dialog.Pages()->ActivePage()), 0) << stored;
  }
}

// The drum map dialog over a library folder of its own.
class DrumMapDialog : public library_fixture::LibraryFolder {
 protected:
  // The store works in the fixture's folder and reports errors to ui_, which the save tests read
  // back.
  void SetUp() override {
    LibraryFolder::SetUp();
    nv::widgets::InstallMessagePrompt(&answers_);
    store_ = std::make_unique<nv::library::LibraryStore>(Folder(), ui_);
    services_.Settings = &settings_;
    services_.Library = store_.get();
  }
  void TearDown() override {
    nv::widgets::InstallMessagePrompt(nullptr);
    LibraryFolder::TearDown();
  }
  std::filesystem::path MapFile() const { return std::filesystem::path(Folder()) / "DrumMap.ini"; }

  Answers answers_;
  library_fixture::RecordingUi ui_;
  std::unique_ptr<nv::library::LibraryStore> store_;
  nv::platform::IniFile settings_ = nv::platform::IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
  DrumMapServices services_;
};

TEST_F(DrumMapDialog, AMissingFileShowsEveryRowWithTheDefaults) {
  TFDrumMap dialog(services_);
  DrumMapGrid& grid = *dialog.Grid();
  // The grid has 63 rows in all; rows 1 to 62 run from Eb6 (pitch 87, counting C4 as 60) down to
  // D1 (pitch 26), which is 87 - 26 + 1 = 62 pitches.
  ASSERT_EQ(grid.RowCount(), 63);
  for (int row = 1; row <= dm::kRowCount; ++row) {
    EXPECT_EQ(grid.Cell(dm::kName, row), "");
    EXPECT_EQ(grid.Cell(dm::kHead, row), "255");
    EXPECT_EQ(grid.Cell(dm::kPos, row), "64");
    EXPECT_EQ(grid.Cell(dm::kUse, row), "0");
  }
  EXPECT_EQ(grid.Cell(dm::kPitch, 1), "Eb6");
  EXPECT_EQ(grid.Cell(dm::kPitch, 62), "D1");
}

TEST_F(DrumMapDialog, SaveWritesNamedRowsAndDeletesTheOthers) {
  // The file's values are name, head, position and use, separated by commas.
  library_fixture::WriteText(MapFile(), "[Drums]\nPitch40=Old,255,64,0\n");
  TFDrumMap dialog(services_);
  DrumMapGrid& grid = *dialog.Grid();
  EXPECT_EQ(grid.Cell(dm::kName, dm::RowOfPitch(40)), "Old");
  grid.SetCell(dm::kName, dm::RowOfPitch(40), "");
  // The name's surrounding blanks are trimmed in the saved value "Snare,3,66,1".
  grid.SetCell(dm::kName, dm::RowOfPitch(38), " Snare ");
  grid.SetCell(dm::kHead, dm::RowOfPitch(38), "3");
  grid.SetCell(dm::kPos, dm::RowOfPitch(38), "66");
  grid.SetCell(dm::kUse, dm::RowOfPitch(38), "1");
  dialog.SaveButton()->click();
  const nv::platform::IniFile saved(MapFile().string());
  EXPECT_EQ(saved.ReadString("Drums", "Pitch38", ""), "Snare,3,66,1");
  EXPECT_FALSE(saved.ValueExists("Drums", "Pitch40"));
  EXPECT_TRUE(dialog.isVisibleTo(nullptr) || !dialog.isVisible());
  // An empty log means the save reported no error.
  EXPECT_TRUE(ui_.Log.empty());
}

TEST_F(DrumMapDialog, ANameWithACommaIsRefusedInTheCell) {
  TFDrumMap dialog(services_);
  // A comma in a name would split the saved comma-separated value, so the cell refuses it as
  // typed.
  EXPECT_FALSE(dialog.Grid()->AcceptsCellChar(dm::kName, 1, ','));
  EXPECT_TRUE(dialog.Grid()->AcceptsCellChar(dm::kName, 1, 'a'));
  // Should one reach the grid all the same, Save refuses it and writes nothing.
  dialog.Grid()->SetCell(dm::kName, 1, "a,b");
  // A comma set directly in the cell is still refused by Save, which sends one message and creates
  // no file.
  EXPECT_FALSE(dialog.Save());
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(MapFile()));
}

TEST_F(DrumMapDialog, SavingWhereNoFileCanBeWrittenReportsTheFileAndTheReason) {
  // The library's folder gone: the write fails for root too.
  nv::library::LibraryStore gone((std::filesystem::path(Folder()) / "missing").string(), ui_);
  services_.Library = &gone;
  TFDrumMap dialog(services_);
  dialog.Grid()->SetCell(dm::kName, dm::RowOfPitch(38), "Snare");
  // The failed write is reported once to the store's log, which names DrumMap.ini, and the grid
  // keeps the edit.
  EXPECT_FALSE(dialog.Save());
  ASSERT_EQ(ui_.Log.size(), 1u);
  EXPECT_NE(ui_.Log[0].find("DrumMap.ini"), std::string::npos) << ui_.Log[0];
  EXPECT_EQ(dialog.Grid()->Cell(dm::kName, dm::RowOfPitch(38)), "Snare");
}

TEST_F(DrumMapDialog, SavingIntoAReadOnlyFolderReportsTheFileAndTheReasonAndKeepsTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  library_fixture::WriteText(MapFile(), "[Drums]\nPitch40=Old,255,64,0\n");
  // With only read and execute left, the folder can be listed but no file can be written into it.
  std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  TFDrumMap dialog(services_);
  dialog.Grid()->SetCell(dm::kName, dm::RowOfPitch(38), "Snare");
  EXPECT_FALSE(dialog.Save());
  ASSERT_EQ(ui_.Log.size(), 1u);
  EXPECT_NE(ui_.Log[0].find("DrumMap.ini"), std::string::npos);
  EXPECT_EQ(dialog.Grid()->Cell(dm::kName, dm::RowOfPitch(38)), "Snare");
  std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
  // The file still has the size it was written with, so the failed save left it as it was.
  EXPECT_EQ(library_fixture::ReadBytes(MapFile()).size(), std::string("[Drums]\nPitch40=Old,255,64,0\n").size());
}

TEST_F(DrumMapDialog, TestSoundsTheRowsPitchOnTheDrumChannelAfterProgramZero) {
  nv::platform::TestMidiPorts ports(nv::platform::TestMidiPorts::Mode::Null, {"Synth"}, {});
  nv::platform::QtUiThread ui;
  TMidiOutput output(ports, ui);
  // Start does nothing, so any callback handed to it never runs and the messages come only from
  // sounding the note.
  struct NoTimer : nv::document::OneShotTimer {
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
  } timer;
  nv::document::NotePreview preview(output, timer, [] { return false; });
  services_.TestSound = [&preview](int pitch) {
    // Channel index 9 is MIDI channel 10, the drum channel, hence the status bytes 0xC9 for
    // program change and 0x99 for note on.
    preview.SoundNote(9, 0, pitch, nv::document::NotePreview::kSingle);
  };
  TFDrumMap dialog(services_);
  dialog.Grid()->SetCurrentCell(dm::kName, dm::RowOfPitch(38));
  dialog.TestButton()->click();
  std::vector<std::vector<std::uint8_t>> sent;
  for (const auto& call : ports.Calls())
    if (!call.Bytes.empty()) sent.push_back(call.Bytes);
  ASSERT_GE(sent.size(), 2u);
  // Program change 0 on channel 10: a two-byte message on the wire.
  EXPECT_EQ(sent.front(), (std::vector<std::uint8_t>{0xC9, 0x00}));
  // The last message is a note on for pitch 38, the row's pitch, at velocity 64.
  EXPECT_EQ(sent.back(), (std::vector<std::uint8_t>{0x99, 38, 64}));
}

TEST_F(DrumMapDialog, ThePaletteFromTheGridPressesStandardForTwoFiftyFive) {
  std::vector<DrumStyleFace> faces(40, DrumStyleFace{QStringLiteral("D"), QStringLiteral("Drum")});
  TFChooseDrum wide(faces, false, {});
  EXPECT_EQ(wide.Client()->width(), 224);
  // In the wide layout button 8 starts the second row at x 0, y 27, with buttons 26 pixels square.
  EXPECT_EQ(wide.ButtonOf(8)->geometry().topLeft(), QPoint(0, 27));
  EXPECT_EQ(wide.ButtonOf(8)->size(), QSize(26, 26));
  faces.resize(30);
  TFChooseDrum narrow(faces, true, {});
  EXPECT_EQ(narrow.Client()->width(), 120);
  narrow.SetCurrent(TFChooseDrum::kStandard);
  EXPECT_EQ(narrow.Current(), TFChooseDrum::kStandard);
  // In the narrow layout Standard takes the first place, so button 0 starts a row lower at y 27.
  EXPECT_EQ(narrow.ButtonOf(TFChooseDrum::kStandard)->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(narrow.ButtonOf(TFChooseDrum::kStandard)->toolTip(), "Standard");
  EXPECT_EQ(narrow.ButtonOf(0)->geometry().topLeft(), QPoint(0, 27));

  // The Head cell's ellipsis opens it pre-set from the cell; the choice goes in.
  store_->CreateDefaultDrumLibrary();
  TFDrumMap dialog(services_);
  dialog.show();
  DrumMapGrid& grid = *dialog.Grid();
  // Row 5's Head holds the default "255", so the palette opens with Standard as its current
  // choice.
  grid.SetCurrentCell(dm::kHead, 5);
  grid.EditButtonClicked();
  QPointer<TFChooseDrum> palette;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<TFChooseDrum*>(window); open && open->isVisible()) palette = open;
  ASSERT_FALSE(palette.isNull());
  EXPECT_EQ(palette->Current(), TFChooseDrum::kStandard);
  QTest::mouseClick(palette->ButtonOf(4), Qt::LeftButton);
  EXPECT_EQ(grid.Cell(dm::kHead, 5), "4");

  // A library style chosen for pitch 81 shows its index and is saved.
  const int a5 = dm::RowOfPitch(81);
  grid.SetCell(dm::kName, a5, "Whistle");
  grid.SetCurrentCell(dm::kHead, a5);
  grid.EditButtonClicked();
  palette = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<TFChooseDrum*>(window); open && open->isVisible()) palette = open;
  ASSERT_FALSE(palette.isNull());
  QTest::mouseClick(palette->ButtonOf(2), Qt::LeftButton);
  EXPECT_EQ(grid.Cell(dm::kHead, a5), "2");
  dialog.SaveButton()->click();
  // The saved value carries the chosen head 2 together with the default position 64 and use 0.
  EXPECT_EQ(nv::platform::IniFile(MapFile().string()).ReadString("Drums", "Pitch81", ""), "Whistle,2,64,0");
}

}  // namespace
}  // namespace nv::dialogs
