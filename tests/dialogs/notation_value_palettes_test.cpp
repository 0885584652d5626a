// The palettes that hold several values or pages: transposition,
// microtones, row alignment, joining and rehearsal marks.
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/arrangement_palettes.h"
#include "dialogs/form_fields.h"
#include "dialogs/microtone_palette.h"
#include "dialogs/rehearsal_mark_palette.h"
#include "dialogs/height_transpose.h"
#include "platform/ini_file.h"
#include "widgets/char_button.h"

namespace nv::dialogs {
namespace {

using nv::platform::IniFile;
using nv::widgets::TECCharButton;

// Palettes that close themselves are freed through deferred deletion. Posting the DeferredDelete
// events now runs those deletions, so a QPointer can be checked for null right afterwards.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Returns null if no child has that name and type. Callers dereference the result directly, so a
// wrong name crashes the test rather than failing it.
template <typename T>
T* Child(QObject& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}

TEST(TFHeightTranspose, ADirectionBoundsTheUpDownAndEachChangeReports) {
  TFHeightTranspose palette;
  std::vector<int> reported;
  // Every step change the palette reports is collected here. The setters just below must add
  // nothing.
  palette.SetOnSelect([&](TFHeightTranspose&, int steps) { reported.push_back(steps); });
  palette.SetPitch(3);
  palette.SetDirection(true);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(palette.Pitch(), 3);
  // Five steps down from 3 stop at 1, the lowest upward step. Only the two real changes, to 2 and
  // then to 1, are reported.
  for (int i = 0; i < 5; ++i) palette.UpDown()->stepDown();
  EXPECT_EQ(palette.Pitch(), 1);
  // Negating upwards-only steps cannot give a downward one.
  palette.SignButton()->click();
  // Flipping the sign would give -1, which is outside the upward range, so the pitch stays 1 and
  // nothing more is reported.
  EXPECT_EQ(palette.Pitch(), 1);
  EXPECT_EQ(reported, (std::vector<int>{2, 1}));

  TFHeightTranspose down;
  down.SetPitch(-4);
  down.SetDirection(false);
  // A downward direction bounds the up-down to -127 through -1.
  EXPECT_EQ(down.UpDown()->minimum(), -127);
  EXPECT_EQ(down.UpDown()->maximum(), -1);
  TFHeightTranspose both;
  both.SetPitch(12);
  // With no direction set, the sign button flips 12 to -12.
  both.SignButton()->click();
  EXPECT_EQ(both.Pitch(), -12);
}

TEST(MicrotonePalette, ShowsThePageOfTheCodeWithItsButtonDown) {
  MicrotonePalette palette;
  const struct {
    int code;
    int page;
    const char* hint;
  } cases[] = {{48, 1, "+3/8"}, {3, 0, "- 3/4"}, {33, 1, "-1/8"}, {1, 0, "- 1/4"}};
  for (const auto& c : cases) {
    // SetMicrotone switches to the tab page holding the code: 48 and 33 are on page 1, while 3 and
    // 1 are on page 0.
    palette.SetMicrotone(c.code);
    EXPECT_EQ(palette.Pages()->currentIndex(), c.page) << c.code;
    EXPECT_EQ(palette.Microtone(), c.code);
    EXPECT_EQ(palette.ButtonOf(c.code)->toolTip(), c.hint);
    int down = 0;
    // Exactly one button across both pages is down after each set, so each set also raises the
    // previous code's button.
    for (TECCharButton* button : palette.findChildren<TECCharButton*>()) down += button->Down() ? 1 : 0;
    EXPECT_EQ(down, 1) << c.code;
  }
  // The getter reads the page shown only.
  palette.SetMicrotone(48);
  palette.Pages()->setCurrentIndex(0);
  // With page 0 shown by hand while 48 sits on page 1, the getter gives 0.
  EXPECT_EQ(palette.Microtone(), 0);
  palette.SetMicrotone(38);
  EXPECT_EQ(palette.Microtone(), 0);
  // The eighth tones show the glyphs the score draws for them.
  EXPECT_EQ(palette.ButtonOf(34)->Char(), 0xE3);
  EXPECT_EQ(palette.ButtonOf(48)->Char(), 0xE5);
}

TEST(MicrotonePalette, AClickReportsAndCloses) {
  // Held through QPointer because a click closes the palette and schedules its deletion.
  QPointer<MicrotonePalette> palette = new MicrotonePalette;
  std::vector<int> chosen;
  palette->SetOnSelect([&](MicrotonePalette&, int code) { chosen.push_back(code); });
  palette->SetMicrotone(35);
  palette->Open();
  // The click on 48 replaces the current 35, reports 48 once, and closes the palette.
  QTest::mouseClick(palette->ButtonOf(48), Qt::LeftButton);
  EXPECT_EQ(chosen, std::vector<int>{48});
  FlushDeletes();
  EXPECT_TRUE(palette.isNull());
}

TEST(TFRowAligment, UntickingActiveDisablesTheRestAndReportsOnce) {
  TFRowAligment palette(nullptr);
  int reports = 0;
  // Counts reports; none of the five setters below may trigger one.
  palette.SetOnSelect([&](DialogPalette&) { ++reports; });
  palette.SetActive(true);
  palette.SetAlignKind(0);
  palette.SetNoteDensity(true);
  palette.SetMeasureCount(4);
  palette.SetHorzAlign(true);
  EXPECT_EQ(reports, 0);
  // With align kind 0, the density box is enabled and the measure count is not. The positional
  // kind reverses this, as the next test shows.
  EXPECT_TRUE(Child<QCheckBox>(palette, "CBNoteDensity")->isEnabled());
  EXPECT_FALSE(Child<QSpinBox>(palette, "UDMeasureCount")->isEnabled());

  // A user click on Active reports once and disables every control in the group, while their
  // values stay as they were.
  Child<QCheckBox>(palette, "CBActive")->click();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(palette.GetActive());
  for (const char* name : {"GBNoteInterval", "CBHorzAlign", "CBNoteDensity", "UDMeasureCount", "SBEvenly",
                           "SBEvenlyLabel"})
    EXPECT_FALSE(Child<QWidget>(palette, name)->isEnabled()) << name;
  EXPECT_TRUE(palette.GetHorzAlign());
  EXPECT_EQ(palette.GetMeasureCount(), 4);
}

TEST(TFRowAligment, PositionalEnablesTheMeasureCount) {
  TFRowAligment palette(nullptr);
  int reports = 0;
  palette.SetOnSelect([&](DialogPalette&) { ++reports; });
  // Shown so that the simulated mouse click reaches the button.
  palette.show();
  QTest::mouseClick(Child<TECCharButton>(palette, "SBPositional"), Qt::LeftButton);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(palette.GetAlignKind(), 2);
  EXPECT_TRUE(Child<QSpinBox>(palette, "UDMeasureCount")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(palette, "CBNoteDensity")->isEnabled());
  // The kind stays chosen: a second click does not leave all up.
  QTest::mouseClick(Child<TECCharButton>(palette, "SBPositional"), Qt::LeftButton);
  EXPECT_EQ(palette.GetAlignKind(), 2);
  // The measure count has a floor of 1, so 0 reads back as 1.
  palette.SetMeasureCount(0);
  EXPECT_EQ(palette.GetMeasureCount(), 1);
}

TEST(DialogPalettes, TheModesHaveTheirHeightsAndButtons) {
  TFRowAligment rows(nullptr);
  JoinNotesPalette join(nullptr);
  EXPECT_EQ(rows.height(), 172);
  EXPECT_EQ(join.height(), 180);
  EXPECT_TRUE(rows.OkButton()->isHidden());
  rows.SetDialogMode(true);
  join.SetDialogMode(true);
  // Dialog mode adds 42 pixels to both palettes (172 to 214, 180 to 222) for the row holding OK
  // and Cancel, which are hidden in palette mode.
  EXPECT_EQ(rows.height(), 214);
  EXPECT_EQ(join.height(), 222);
  EXPECT_FALSE(rows.OkButton()->isHidden());
  EXPECT_FALSE(rows.CancelButton()->isHidden());
  // The dialogs' own buttons, with their glyphs.
  EXPECT_EQ(rows.OkButton()->text(), "&Ok");
  EXPECT_FALSE(rows.OkButton()->icon().isNull());
  EXPECT_EQ(join.CancelButton()->text(), "Ca&ncel");
  rows.SetDialogMode(false);
  EXPECT_EQ(rows.height(), 172);
}

TEST(JoinNotesPalette, ACountOfItsOwnPressesTheCustomButton) {
  JoinNotesPalette palette(nullptr);
  int reports = 0;
  palette.SetOnSelect([&](DialogPalette&) { ++reports; });
  const struct {
    int count;
    const char* button;
    int given;
  } cases[] = {{5, "SBCustom", 5}, {-1, "SBByTimeSignature", -1}, {0, "SBNone", 0}, {1, "SBFullBar", 1},
               {-7, "SBCustom", 2}};
  // A count matching no preset presses Custom. -7 presses Custom yet reads back as 2.
  for (const auto& c : cases) {
    palette.SetUnionCount(c.count);
    for (const char* name : {"SBNone", "SBFullBar", "SBByTimeSignature", "SBCustom"})
      EXPECT_EQ(Child<TECCharButton>(palette, name)->Down(), std::string(name) == c.button) << c.count << name;
    EXPECT_EQ(palette.GetUnionCount(), c.given) << c.count;
  }
  palette.show();
  // Once shown, setting 5 fills and enables the custom count without reporting.
  palette.SetUnionCount(5);
  EXPECT_EQ(Child<QSpinBox>(palette, "UDCount")->value(), 5);
  EXPECT_TRUE(Child<QSpinBox>(palette, "UDCount")->isEnabled());
  EXPECT_EQ(reports, 0);
  // A user click on Full bar reports once, reads back 1, and disables the custom count.
  QTest::mouseClick(Child<TECCharButton>(palette, "SBFullBar"), Qt::LeftButton);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(palette.GetUnionCount(), 1);
  EXPECT_FALSE(Child<QSpinBox>(palette, "UDCount")->isEnabled());
  palette.SetActive(false);
  // SetActive(false) disables the whole GBJoinNotes group.
  EXPECT_FALSE(Child<QWidget>(palette, "GBJoinNotes")->isEnabled());
}

TEST(DialogPalettes, DialogModeRunsModallyAndKeepsItsPlace) {
  // The settings are built from text, and the BarUnionForm bounds place the dialog at 50,60 when
  // it opens.
  IniFile settings = IniFile::FromText("/nonexistent/ProgramSetting.ini", "[BarUnionForm]\nBounds=50,60,400,400\n");
  // One run ends with OK and one with Cancel; both must leave the palette alive and its value
  // unchanged.
  for (bool viaOk : {true, false}) {
    auto* palette = new JoinNotesPalette(&settings);
    QPointer<JoinNotesPalette> alive(palette);
    palette->SetUnionCount(3);
    // Queued with the palette as context before Exec blocks, so the lambda runs inside Exec's own
    // loop.
    QTimer::singleShot(0, palette, [&] {
      EXPECT_TRUE(palette->isVisible());
      EXPECT_EQ(palette->pos(), QPoint(50, 60));
      // A dialog stays when it loses the focus.
      palette->clearFocus();
      // Pending events are handled first, so any reaction to losing focus has happened before the
      // button is pressed.
      QApplication::processEvents();
      (viaOk ? palette->OkButton() : palette->CancelButton())->click();
    });
    // Exec returns 1 for OK and 0 for Cancel.
    EXPECT_EQ(palette->Exec(), viaOk ? 1 : 0);
    FlushDeletes();
    ASSERT_FALSE(alive.isNull());  // the opener frees it
    EXPECT_EQ(palette->GetUnionCount(), 3);
    // Deleting the palette writes its position back, so the stored bounds must then start with
    // 70,80.
    palette->move(70, 80);
    delete palette;
    const std::string bounds = settings.ReadString("BarUnionForm", "Bounds", "");
    EXPECT_EQ(bounds.rfind("70,80,", 0), 0U) << bounds;
    // Restores the bounds so the next run again expects the dialog to open at 50,60.
    settings.WriteString("BarUnionForm", "Bounds", "50,60,400,400");
  }
  // Escape ends the dialog as Cancel does.
  JoinNotesPalette escaped(nullptr);
  // Queued with the palette as context before Exec blocks, so Escape arrives while the dialog is
  // running.
  QTimer::singleShot(0, &escaped, [&] { QTest::keyClick(&escaped, Qt::Key_Escape); });
  EXPECT_EQ(escaped.Exec(), 0);
}

TEST(RehearsalMarkPalette, GroupsReportAndTheBorderIsOnePixel) {
  IniFile settings = IniFile::FromText("/nonexistent/ProgramSetting.ini", "[RehearsalMarkForm]\nBounds=30,40,1,1\n");
  {
    RehearsalMarkPalette palette(&settings);
    // Construction reads the RehearsalMarkForm bounds and moves the palette to 30,40.
    EXPECT_EQ(palette.pos(), QPoint(30, 40));
    int reports = 0;
    palette.SetOnSelect([&](RehearsalMarkPalette&) { ++reports; });
    palette.SetNumeration(1);
    palette.SetKind(1);
    palette.SetBorder(2);
    palette.SetBorderWidth(4);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(palette.GetNumeration(), 1);
    EXPECT_EQ(palette.GetKind(), 1);
    EXPECT_EQ(palette.GetBorder(), 2);
    // A width of 4 was asked for but reads back as 1, so the border is held at one pixel.
    EXPECT_EQ(palette.GetBorderWidth(), 1);
    // A user click on a border radio button reports once, unlike the setters above it.
    Child<QRadioButton>(palette, "RGBorder1")->click();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(palette.GetBorder(), 1);
    palette.move(35, 45);
  }
  // Leaving the scope destroyed the palette, which stored its last position, 35,45, in the bounds.
  EXPECT_EQ(settings.ReadString("RehearsalMarkForm", "Bounds", "").rfind("35,45,", 0), 0U);
}

}  // namespace
}  // namespace nv::dialogs
