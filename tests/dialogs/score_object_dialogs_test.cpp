/*
 * Drives the score-object dialogs through their setters, their child widgets found by object name,
 * simulated keys and clicks, and grabbed pixels. It checks the ranges they keep, the settings they
 * read and write back, and how their models follow input. Settings come from in-memory text built
 * by Settings, so each test sees only the keys it gives and reads back what a dialog wrote.
 * Messages a dialog shows are counted by a RecordedMessages object that lives for the test. The
 * preview tests lay out the grace notes with LayOutGracePreview over the preview's full size, then
 * read ink at those coordinates.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/drawing_style_palettes.h"
#include "dialogs/file_option_dialogs.h"
#include "dialogs/grace_notes_dialog.h"
#include "dialogs/logic/grace_preview.h"
#include "dialogs/score_object_dialogs.h"
#include "dialogs/text_input_dialog.h"
#include "platform/ini_file.h"
#include "widgets/char_button.h"
#include "support/recorded_messages.h"
#include "support/window_waits.h"

namespace nv::dialogs {
namespace {

using nv::platform::IniFile;


// Builds settings from the given text under a path that does not exist, empty by default, so a
// test starts with only the keys it lists.
IniFile Settings(const std::string& text = "") { return IniFile::FromText("/nonexistent/ProgramSetting.ini", text); }

// Each count clamps instead of refusing. The rest count starts at 2, raises 1 to the floor of 2
// and lowers 25 to 20. The part number's floor is 1, the part count's ceiling is 20, and the bar
// start's floor is 1.
TEST(CountDialogs, KeepTheirRanges) {
  TFDCPauseCount rest(nullptr);
  EXPECT_EQ(rest.Count(), 2);
  rest.SetCount(1);
  EXPECT_EQ(rest.Count(), 2);
  rest.SetCount(25);
  EXPECT_EQ(rest.Count(), 20);
  TFDCPartNumber part(nullptr);
  part.SetNumber(0);
  part.SetCount(21);
  EXPECT_EQ(part.Number(), 1);
  EXPECT_EQ(part.Count(), 20);
  TFBarNumber bar(nullptr);
  EXPECT_EQ(bar.Start(), 1);
  bar.SetStart(0);
  EXPECT_EQ(bar.Start(), 1);
}

// Letters count from zero, so value 2 shows "C", and typing a lower-case "e" is shown as "E" and
// read back as 4. In the digit kind, a typed non-digit leaves "0", which reads as 0, and the edit
// takes at most two characters.
TEST(RehearsalMarkDialog, LettersAndDigitsAsTyped) {
  TFRehearsalMarkCount letters(RehearsalMarkKind::Letters, nullptr);
  letters.SetValue(2);
  EXPECT_EQ(letters.Text(), QStringLiteral("C"));
  auto* edit = letters.findChild<QComboBox*>("CBValue")->lineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("e"));
  EXPECT_EQ(edit->text(), QStringLiteral("E"));
  EXPECT_EQ(letters.GetValue(), 4);

  TFRehearsalMarkCount digits(RehearsalMarkKind::Digits, nullptr);
  digits.SetValue(12);
  auto* digitEdit = digits.findChild<QComboBox*>("CBValue")->lineEdit();
  digitEdit->selectAll();
  QTest::keyClicks(digitEdit, QStringLiteral("x"));
  EXPECT_EQ(digitEdit->text(), QStringLiteral("0"));
  EXPECT_EQ(digits.GetValue(), 0);
  EXPECT_EQ(digitEdit->maxLength(), 2);
}

// The stored Fret of 40 comes back as 31, so the dialog caps it. A Style of 255 set later reads as
// 147 (128 + 19), and that is the value written.
TEST(BarreDialog, ShowsTheStoredStyleAndWritesItAfterCancel) {
  IniFile settings = Settings("[BarrePropertiesForm]\nStyle=149\nFret=40\n");
  {
    TFBarreProperties dialog(&settings);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RGType1")->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RGAmount5")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("CBBrackets")->isChecked());
    EXPECT_EQ(dialog.GetBarreStyle(), 149);
    EXPECT_EQ(dialog.GetFret(), 31);
    dialog.SetFret(7);
    dialog.SetBarreStyle(255);
    EXPECT_EQ(dialog.GetBarreStyle(), 128 + 19);
    dialog.SetLineStyle(3);
    // The inner block ends the dialog before the settings are read back. The fret and style set
    // here are found written even though the dialog was rejected, while the line style set just
    // above leaves no LineStyle key.
    dialog.reject();
  }
  EXPECT_EQ(settings.ReadString("BarrePropertiesForm", "Fret", ""), "7");
  EXPECT_EQ(settings.ReadString("BarrePropertiesForm", "Style", ""), "147");
  EXPECT_EQ(settings.ReadString("BarrePropertiesForm", "LineStyle", "none"), "none");
}

TEST(BarreDialog, LineStyleButtonShowsANavyLine) {
  TFBarreProperties dialog(nullptr);
  dialog.SetLineStyle(0);
  // At 40 by 24 pixels, the button draws the style-0 line as two navy rows next to each other
  // around row 11, sampled at the middle column 20. Neither end column is navy, so the line stops
  // short of the sides.
  QWidget* button = dialog.Fields().Control(QStringLiteral("CBLineStyle"));
  button->resize(40, 24);
  const QImage face = button->grab().toImage();
  // Two navy rows across the middle, clear of the sides.
  std::vector<int> rows;
  for (int y = 0; y < face.height(); ++y)
    if (face.pixelColor(20, y) == QColor(0, 0, 128)) rows.push_back(y);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], rows[0] + 1);
  EXPECT_NEAR(rows[0], 11, 1);
  EXPECT_NE(face.pixelColor(0, rows[0]), QColor(0, 0, 128));
  EXPECT_NE(face.pixelColor(face.width() - 1, rows[0]), QColor(0, 0, 128));
}

// The line style chosen from the palette the button opens, while the
// dialog runs modally, shows on the button: a dashed line has gaps.
TEST(BarreDialog, ADashChosenFromThePaletteShowsOnTheButton) {
  // The palette opens only while the dialog runs application-modal and active. Without that wait,
  // the click on the line-style button may reach a window that is not yet shown.
  TFBarreProperties dialog(nullptr);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_TRUE(WaitForWindowActive(&dialog));
  QWidget* button = dialog.Fields().Control(QStringLiteral("CBLineStyle"));
  QTest::mouseClick(button, Qt::LeftButton);
  // The palette is found as a visible top-level LineStylePalette. A QPointer is used because
  // choosing a style may free the palette, and the check after the click accepts either a freed or
  // a hidden palette.
  QPointer<LineStylePalette> palette;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<LineStylePalette*>(window); open && open->isVisible()) palette = open;
  ASSERT_FALSE(palette.isNull());
  constexpr int kDash = 1;
  QTest::mouseClick(palette->ButtonOf(kDash), Qt::LeftButton);
  EXPECT_TRUE(palette.isNull() || !palette->isVisible());
  EXPECT_EQ(dialog.Fields().Value(QStringLiteral("CBLineStyle")), FieldValue(kDash));
  const QImage face = button->grab().toImage();
  // The first row holding any navy pixel is taken as the line.
  int navyRow = -1;
  for (int y = 0; y < face.height() && navyRow < 0; ++y)
    for (int x = 0; x < face.width(); ++x)
      if (face.pixelColor(x, y) == QColor(0, 0, 128)) navyRow = y;
  ASSERT_GE(navyRow, 0) << "no line on the button";
  // Along the line, navy runs broken by gaps.
  int runs = 0;
  bool inRun = false;
  // A run is counted each time navy starts after a non-navy pixel. A solid line gives one run, so
  // two or more means the dash left gaps.
  for (int x = 0; x < face.width(); ++x) {
    const bool navy = face.pixelColor(x, navyRow) == QColor(0, 0, 128);
    if (navy && !inRun) ++runs;
    inRun = navy;
  }
  EXPECT_GE(runs, 2);
}

TEST(TempoDialog, RefusesTempiOutside1To512) {
  RecordedMessages answers;
  TFDCTempoInput dialog(nullptr);
  // The defaults are tempo 120 and beat note 32. A beat note of 256 is refused and leaves 32,
  // while 64 is taken.
  EXPECT_EQ(dialog.GetTempo(), 120);
  EXPECT_EQ(dialog.GetBeatNote(), 32);
  dialog.SetBeatNote(256);
  EXPECT_EQ(dialog.GetBeatNote(), 32);
  dialog.SetBeatNote(64);
  EXPECT_EQ(dialog.GetBeatNote(), 64);
  struct Case {
    const char* typed;
    bool accepted;
  };
  for (const Case& c : {Case{"0", false}, {"513", false}, {"", false}, {"1", true}, {"512", true}}) {
    dialog.show();
    // The result is reset to 0 before each case, so an earlier acceptance cannot make a refused
    // entry look accepted.
    dialog.setResult(0);
    dialog.Fields().SetValue(QStringLiteral("ETempo"), std::string(c.typed));
    // Only the change in the message count is compared. A refused tempo (0, 513 or empty) shows
    // exactly one message and keeps the dialog unaccepted, while 1 and 512 are accepted with no
    // message.
    const int before = answers.shown;
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
    EXPECT_EQ(answers.shown - before, c.accepted ? 0 : 1) << c.typed;
  }
}

TEST(ImportMidiDialog, StoredChoicesAndCancelWritesThem) {
  IniFile settings = Settings("[ImportMIDIForm]\nQuantize=12\nImportMIDI=1\n");
  {
    // The stored Quantize of 12 is not a value the dialog offers and reads as 8. Setting 3 is also
    // ignored, while 32 is kept. ImportMIDI=1 checks the first Tracks radio button, which means
    // separate sheets.
    TFImportMIDI dialog(&settings);
    EXPECT_EQ(dialog.GetQuantizeDuration(), 8);
    EXPECT_TRUE(dialog.GetTracksOnSeparateSheets());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RGTracks1")->isChecked());
    dialog.SetQuantizeDuration(3);
    EXPECT_EQ(dialog.GetQuantizeDuration(), 8);
    dialog.SetQuantizeDuration(32);
    dialog.SetTracksOnSeparateSheets(false);
    // Cancelling still writes the choices, so after the scope Quantize is "32" and ImportMIDI is
    // "0".
    dialog.reject();
  }
  EXPECT_EQ(settings.ReadString("ImportMIDIForm", "Quantize", ""), "32");
  EXPECT_EQ(settings.ReadString("ImportMIDIForm", "ImportMIDI", ""), "0");
}

TEST(ExportDialog, PagesReachTheLastAndDragEachOther) {
  IniFile settings = Settings("[ExportSetting]\nQuality=5\nScale=900\n");
  TFExportSetting dialog(&settings);
  // Out-of-range stored values come back bounded: a Quality of 5 reads as 20 and a Scale of 900 as
  // 200.
  EXPECT_EQ(dialog.GetQuality(), 20);
  EXPECT_EQ(dialog.GetScale(), 200);
  // The page count is set first so that page 5 is in range. The to-page goes to 5 before the
  // from-page, so the from-page of 5 is accepted at 5.
  dialog.SetPageCount(5);
  dialog.SetToPage(5);
  dialog.SetFromPage(5);
  EXPECT_EQ(dialog.GetFromPage(), 5);
  dialog.SetFromPage(2);
  dialog.SetToPage(3);
  // The user raises the from-page with its up-down past the to-page.
  auto* from = static_cast<QSpinBox*>(dialog.Fields().Control(QStringLiteral("UDFromPage")));
  // The from-page is at 2 and the to-page at 3. Two steps up take the from-page to 4, and the
  // to-page is dragged to 4 with it. One step down on the to-page takes it to 3 and pulls the
  // from-page back to 3.
  from->stepUp();
  from->stepUp();
  EXPECT_EQ(dialog.GetFromPage(), 4);
  EXPECT_EQ(dialog.GetToPage(), 4);
  auto* to = static_cast<QSpinBox*>(dialog.Fields().Control(QStringLiteral("UDToPage")));
  to->stepDown();
  EXPECT_EQ(dialog.GetToPage(), 3);
  EXPECT_EQ(dialog.GetFromPage(), 3);

  // With only the quality bit in the format options, the quality track bar shows and the
  // pixel-format group hides. The dialog is shown first, because isVisible is false for any widget
  // of a hidden window.
  dialog.SetFormatOptions(TFExportSetting::kQualityBit);
  dialog.show();
  EXPECT_FALSE(dialog.Fields().Control(QStringLiteral("RGPixelFormat"))->isVisible());
  EXPECT_TRUE(dialog.Fields().Control(QStringLiteral("TBQuality"))->isVisible());
}

// Gives a grace-notes value whose main note is the fixed tuple the grace tests start from.
nv::document::GraceNotesValues MainG() {
  nv::document::GraceNotesValues values;
  values.Main = {5, 5, 32, 0};
  return values;
}

TEST(GraceDialog, ButtonsAndKeysEditTheModel) {
  TFDCVorschlagInput dialog(nullptr);
  dialog.SetNote(MainG());
  dialog.SetCount(5);
  dialog.show();
  // End moves to the last of 5 slots, index 4. Cutting the count to 3 pulls the current slot back
  // to the new last slot, 2.
  QTest::keyClick(&dialog, Qt::Key_End);
  EXPECT_EQ(dialog.Model().Current(), 4);
  dialog.SetCount(3);
  EXPECT_EQ(dialog.Model().Current(), 2);
  QTest::keyClick(&dialog, Qt::Key_Home);
  EXPECT_EQ(dialog.Model().Current(), 0);
  // Up lowers, Down raises.
  QTest::keyClick(&dialog, Qt::Key_Up);
  // Each key moves the step by one: Up brings slot 0 to 4, and two Downs then bring it to 6.
  EXPECT_EQ(dialog.Model().SlotAt(0).Step, 4);
  QTest::keyClick(&dialog, Qt::Key_Down);
  QTest::keyClick(&dialog, Qt::Key_Down);
  EXPECT_EQ(dialog.Model().SlotAt(0).Step, 6);

  auto* flat = dialog.findChild<nv::widgets::TECCharButton*>("CBBemol");
  // The flat button toggles: the first click sets the slot's accidental to 'g' and presses the
  // button, and the second click clears it to 0 and releases it.
  QTest::mouseClick(flat, Qt::LeftButton);
  EXPECT_EQ(dialog.Model().SlotAt(0).Accidental, 'g');
  EXPECT_TRUE(flat->Down());
  QTest::mouseClick(flat, Qt::LeftButton);
  EXPECT_EQ(dialog.Model().SlotAt(0).Accidental, 0);
  EXPECT_FALSE(flat->Down());

  dialog.findChild<QRadioButton*>("RGPlace1")->setChecked(true);
  dialog.findChild<QRadioButton*>("RGStyle1")->setChecked(true);
  dialog.findChild<QCheckBox*>("CBSlur")->setChecked(true);
  // The place, style and slur choices together read back as the options word 224.
  EXPECT_EQ(dialog.GetOptions(), 224);
  // A duration of 64 is not kept: the dialog reports 32 and presses CBNote4.
  dialog.SetDuration(64);
  EXPECT_TRUE(dialog.findChild<nv::widgets::TECCharButton*>("CBNote4")->Down());
  EXPECT_EQ(dialog.GetDuration(), 32);
}

TEST(GraceDialog, APressInThePreviewSelectsTheNoteUnderIt) {
  TFDCVorschlagInput dialog(nullptr);
  dialog.SetNote(MainG());
  dialog.SetCount(3);
  // The layout is computed over the preview's full kWidth by kHeight rectangle. A press 2 pixels
  // right of glyph 1's x, at y 40, therefore lands on the second grace note and selects slot 1.
  const GracePreviewLayout layout =
      LayOutGracePreview(dialog.Model(), {0, 0, GracePreviewView::kWidth, GracePreviewView::kHeight});
  QTest::mouseClick(&dialog.Preview(), Qt::LeftButton, {}, QPoint(layout.GlyphX[1] + 2, 40));
  EXPECT_EQ(dialog.Model().Current(), 1);
}

// The first run of black ink in one column of the preview from 6 rows
// above `y`: the staff's grey lines and the marker's colours are not black.
std::pair<int, int> InkRows(const QImage& image, int x, int y) {
  // Scans rows y-6 through y+6 in column x. A pixel with a grey level under 96 counts as ink. The
  // scan keeps the first inked row and extends the last one until the run breaks, and it returns
  // -1 for both when the window holds no ink.
  int first = -1;
  int last = -1;
  for (int row = y - 6; row <= y + 6; ++row) {
    const bool ink = qGray(image.pixel(x, row)) < 96;
    if (ink && first < 0) first = row;
    if (ink) last = row;
    if (!ink && first >= 0) break;
  }
  return {first, last};
}

// In the drawn preview each head, the main note's and the grace notes',
// sits on its own pitch, and a grace head is more than half as high as a
// staff space.
TEST(GraceDialog, HeadsAreDrawnOnTheirPitch) {
  TFDCVorschlagInput dialog(nullptr);
  dialog.SetNote(MainG());
  dialog.SetCount(3);
  dialog.SetDuration(16);
  dialog.SetOptions(grace_option::kAfter | grace_option::kSlur);
  dialog.show();
  // The second note two steps up, the marker on it.
  QTest::keyClick(&dialog, Qt::Key_Right);
  QTest::keyClick(&dialog, Qt::Key_Down);
  QTest::keyClick(&dialog, Qt::Key_Down);
  ASSERT_EQ(dialog.Model().SlotAt(1).Step, 7);
  const GracePreviewLayout layout =
      LayOutGracePreview(dialog.Model(), {0, 0, GracePreviewView::kWidth, GracePreviewView::kHeight});
  const QImage& image = dialog.Preview().Image();
  // The main head is sampled 4 pixels right of its x. Its ink run must be centred within one pixel
  // of MainY.
  const auto [mainTop, mainBottom] = InkRows(image, layout.MainX + 4, layout.MainY);
  EXPECT_NEAR((mainTop + mainBottom) / 2.0, layout.MainY, 1);
  // Grace notes 1 and 2 are checked, sampled 2 pixels right of each glyph's x. Each head's ink run
  // must be centred on its HeadY and be at least 4 rows tall.
  for (std::size_t i = 1; i < 3; ++i) {
    const auto [top, bottom] = InkRows(image, layout.GlyphX[i] + 2, layout.HeadY[i]);
    ASSERT_GE(top, 0) << "grace note " << i;
    EXPECT_NEAR((top + bottom) / 2.0, layout.HeadY[i], 1) << "grace note " << i;
    EXPECT_GE(bottom - top + 1, 4) << "grace note " << i;
  }
}

TEST(TextDialog, EmptyMemoIsRefusedAndStaysOpen) {
  RecordedMessages answers;
  TFDCTextInput dialog(nullptr);
  dialog.show();
  // Accepting with an empty memo shows one "Error" message and leaves the dialog open. Once the
  // memo holds text, the same accept succeeds.
  dialog.accept();
  EXPECT_EQ(answers.shown, 1);
  EXPECT_EQ(answers.lastCaption, "Error");
  EXPECT_EQ(answers.lastText, "Input text, Please!");
  EXPECT_TRUE(dialog.isVisible());
  dialog.Memo().setPlainText(QStringLiteral("Allegro"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(TextDialog, SizesFontsAndColours) {
  TFDCTextInput dialog(nullptr);
  auto* size = dialog.findChild<QSpinBox*>("UDSize");
  auto* sizes = dialog.findChild<QListWidget*>("LBSize");
  // A size that the list holds, such as 14, selects that list row. A size the list lacks, such as
  // 13, is still the font size but clears the selection. The spin box caps 100 at 72.
  size->setValue(14);
  EXPECT_EQ(sizes->currentItem()->text(), QStringLiteral("14"));
  size->setValue(13);
  EXPECT_EQ(dialog.GetValues().FontSize, 13);
  EXPECT_TRUE(sizes->selectedItems().isEmpty());
  size->setValue(100);
  EXPECT_EQ(size->value(), 72);

  auto* music = dialog.findChild<QCheckBox*>("CBMusicSymbols");
  auto* names = dialog.findChild<QListWidget*>("LBName");
  // Checking music symbols switches the font name to "Vorod Iduriza" and shows the PNotes panel.
  // Unchecking it with no name row current falls back to the first listed name and hides the panel
  // again.
  music->setChecked(true);
  EXPECT_EQ(dialog.GetValues().FontName, "Vorod Iduriza");
  EXPECT_FALSE(dialog.findChild<QWidget*>("PNotes")->isHidden());
  names->setCurrentRow(-1);
  music->setChecked(false);
  ASSERT_GT(names->count(), 0);
  EXPECT_EQ(QString::fromStdString(dialog.GetValues().FontName), names->item(0)->text());
  EXPECT_TRUE(dialog.findChild<QWidget*>("PNotes")->isHidden());

  nv::document::TextInputValues white;
  white.Lines = {"a"};
  white.FontColor = 0xFFFFFF;
  // A white font colour (0xFFFFFF) gives the memo a grey-green base so the text stays readable.
  // Any other colour, such as 0x0000FF, gives a white base.
  dialog.SetValues(white);
  EXPECT_EQ(dialog.Memo().palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
  white.FontColor = 0x0000FF;
  dialog.SetValues(white);
  EXPECT_EQ(dialog.Memo().palette().color(QPalette::Base), QColor(Qt::white));
}

TEST(TextDialog, MusicCharactersGoInAtTheCaret) {
  TFDCTextInput dialog(nullptr);
  nv::document::TextInputValues values;
  values.Lines = {"ab"};
  values.FontName = "Vorod Iduriza";
  dialog.SetValues(values);
  QTextCursor caret = dialog.Memo().textCursor();
  // The caret is placed between "a" and "b". The first music character button, CBChar0, then
  // inserts its "$" there instead of at the end.
  caret.setPosition(1);
  dialog.Memo().setTextCursor(caret);
  auto* violin = dialog.findChild<nv::widgets::TECCharButton*>("CBChar0");
  ASSERT_NE(violin, nullptr);
  QTest::mouseClick(violin, Qt::LeftButton);
  EXPECT_EQ(dialog.Memo().toPlainText(), QStringLiteral("a$b"));
}

TEST(TextDialog, AlignToNotesIsWrittenOnEveryClickAndSampleModeIsReadOnly) {
  IniFile settings = Settings("[TextInputForm]\nAlignmentNote=0\n");
  TFDCTextInput dialog(&settings);
  auto* align = dialog.findChild<QCheckBox*>("CBAlignmentNote");
  EXPECT_FALSE(align->isChecked());
  // Each click writes AlignmentNote at once, without waiting for the dialog to close. The second
  // read uses the opposite default, so it proves the value "false" was stored.
  align->click();
  EXPECT_TRUE(settings.ReadBool("TextInputForm", "AlignmentNote", false));
  align->click();
  EXPECT_FALSE(settings.ReadBool("TextInputForm", "AlignmentNote", true));

  // Sample mode makes the memo read-only, fills it with text ending in "Simple", and hides the
  // alignment check box once the dialog is shown.
  dialog.SetSampleMode(true);
  dialog.show();
  EXPECT_TRUE(dialog.Memo().isReadOnly());
  EXPECT_TRUE(dialog.Memo().toPlainText().endsWith(QStringLiteral("Simple")));
  EXPECT_FALSE(align->isVisible());
}

}  // namespace
}  // namespace nv::dialogs
