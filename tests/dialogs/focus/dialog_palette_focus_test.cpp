// The palettes that dialogs open, on a real display under a window manager
// while their dialog runs modally: each stands above its dialog with the
// focus and takes the click, Escape closes only the palette, and closing
// the dialog leaves none behind. Clicks and keys are real X events.

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "dialogs/color_palette.h"
#include "dialogs/composition_dialog.h"
#include "dialogs/drawing_style_palettes.h"
#include "dialogs/drum_dialogs.h"
#include "dialogs/drum_map_grid.h"
#include "dialogs/logic/drum_map_cells.h"
#include "dialogs/new_staff_dialog.h"
#include "dialogs/notation_palettes.h"
#include "dialogs/score_object_dialogs.h"
#include "dialogs/text_input_dialog.h"
#include "document/score_document.h"
#include "document/score_properties.h"
#include "model/drum_map.h"
#include "model/instrument.h"
#include "platform/ini_file.h"
#include "support/window_stacking.h"
#include "support/window_waits.h"
#include "support/x_input.h"
#include "widgets/char_button.h"
#include "widgets/page_control.h"

namespace {

using namespace nv::dialogs;
namespace dm = nv::dialogs::drum_map;

// Checks the palettes that modal dialogs open, driving them with real screen input. Click sends a
// real pointer click to the global screen position of a widget's centre through ClickAt. Each test
// first shows its dialog with ShowModal, then presses an opener with Press. OpenPalette polls the
// top-level windows until a visible palette of the wanted type appears, and ExpectInFront compares
// its place in the window manager's stacking list with the dialog's. Gone then waits until the
// chosen or dismissed palette is deleted or hidden.
void Click(QWidget* widget) { ClickAt(widget->mapToGlobal(widget->rect().center())); }

// Opens a dialog's chooser by its button. The choices are clicked on the
// screen; the openers are pressed directly, as the New dialog's embedded
// score view can leave Qt's idea of the dialog's place behind the window
// manager's for a while.
void Press(QWidget& dialog, const char* button) {
  auto* opener = dialog.findChild<QAbstractButton*>(QString::fromLatin1(button));
  // A fatal assertion here returns only from this helper, so the caller goes on and fails at its
  // own null check of the palette.
  ASSERT_NE(opener, nullptr) << button;
  opener->click();
}

// The palette is above its dialog in the window manager's order and active.
void ExpectInFront(QWidget* palette, QWidget* dialog) {
  // The stacking list is read only once the palette is active, so a palette that is still being
  // mapped is not compared.
  ASSERT_TRUE(WaitForWindowActive(palette));
  const std::vector<WId> order = WindowStacking();
  // The position is the window's index in the list; a window missing from it gets the list's size.
  // A later index is read as higher in the stack.
  const auto at = [&](QWidget* w) { return std::find(order.begin(), order.end(), w->winId()) - order.begin(); };
  // Requires the dialog itself to be in the list, so the comparison below has a real position on
  // the dialog's side.
  ASSERT_LT(at(dialog), static_cast<std::ptrdiff_t>(order.size()));
  EXPECT_GT(at(palette), at(dialog));
}

// The shown palette of a kind, if any.
template <typename Palette>
QPointer<Palette> ShownPalette() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<Palette*>(window); open && open->isVisible()) return open;
  return nullptr;
}

template <typename Palette>
QPointer<Palette> OpenPalette() {
  QPointer<Palette> palette;
  // If the palette never shows, the pointer stays null and the caller's isNull assertion reports
  // it.
  WaitForWindowSystem([&] {
    palette = ShownPalette<Palette>();
    return !palette.isNull();
  });
  return palette;
}

template <typename Palette>
bool Gone(const QPointer<Palette>& palette) {
  // A QPointer turns null when its palette is deleted, so a deleted palette and a hidden one both
  // count as gone.
  return WaitForWindowSystem([&] { return palette.isNull() || !palette->isVisible(); });
}

// The dialog runs modally as under exec(): every other window is blocked.
void ShowModal(QWidget& dialog) {
  // The dialog is modal without a nested exec() loop, so the test keeps running while other
  // windows stay blocked.
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_TRUE(WaitForWindowActive(&dialog));
}

class DialogPalettes : public ::testing::Test {
 protected:
  // The services keep only a pointer to the in-memory settings, which are built from empty text
  // and live as long as the fixture.
  DialogPalettes() { services.Settings = &settings; }
  nv::platform::IniFile settings = nv::platform::IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
  PropertyDialogServices services;
};

TEST_F(DialogPalettes, NewDialogsClefAndKeyPalettesStandInFrontAndTakeTheClick) {
  TFDCNewInstrument dialog(services);
  ShowModal(dialog);
  Press(dialog, "CBKey");
  QPointer<ClefPalette> clefs = OpenPalette<ClefPalette>();
  ASSERT_FALSE(clefs.isNull());
  ExpectInFront(clefs, &dialog);
  Click(clefs->ButtonOf(1));
  EXPECT_TRUE(Gone(clefs));
  EXPECT_EQ(dialog.Setup().Rows[0].Clef, 2);

  Press(dialog, "CBTone");
  QPointer<KeySignaturePalette> keys = OpenPalette<KeySignaturePalette>();
  ASSERT_FALSE(keys.isNull());
  ExpectInFront(keys, &dialog);
  Click(keys->ButtonOf(1));
  EXPECT_TRUE(Gone(keys));
  EXPECT_EQ(dialog.Setup().Rows[0].Tone, 31);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogPalettes, EscapeClosesOnlyThePaletteAndTheTypedTitleStays) {
  TFDCNewInstrument dialog(services);
  ShowModal(dialog);
  auto* title = dialog.findChild<QPlainTextEdit*>("MTitle");
  title->setPlainText("Sonata");
  Press(dialog, "CBKey");
  QPointer<ClefPalette> clefs = OpenPalette<ClefPalette>();
  ASSERT_FALSE(clefs.isNull());
  ASSERT_TRUE(WaitForWindowActive(clefs));
  // The palette is active, so the real Escape key goes to the palette and not to the dialog.
  Xdotool({"key", "Escape"});
  EXPECT_TRUE(Gone(clefs));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(title->toPlainText(), "Sonata");
}

TEST_F(DialogPalettes, OkAndCancelLeaveNoPaletteOpen) {
  // Runs once with accept and once with reject; either way the open key palette must go.
  for (bool ok : {true, false}) {
    TFDCNewInstrument dialog(services);
    ShowModal(dialog);
    Press(dialog, "CBTone");
    QPointer<KeySignaturePalette> keys = OpenPalette<KeySignaturePalette>();
    ASSERT_FALSE(keys.isNull());
    ok ? dialog.accept() : dialog.reject();
    EXPECT_TRUE(Gone(keys)) << ok;
  }
}

TEST(DialogPalette, TextDialogsColourPaletteRunsModallyInFrontAndColoursTheText) {
  TFDCTextInput dialog(nullptr);
  ShowModal(dialog);
  // The palette runs its own modal loop: it is handled from inside it.
  bool handled = false;
  // The queued call runs only when an event loop turns, which is inside the palette's modal loop
  // that Press starts. handled is set before any assertion, so a failed assertion that leaves the
  // lambda still shows that the lambda ran.
  QTimer::singleShot(0, [&] {
    QPointer<ColorPalette> colors = OpenPalette<ColorPalette>();
    handled = true;
    ASSERT_FALSE(colors.isNull());
    EXPECT_TRUE(colors->isModal());
    ExpectInFront(colors, &dialog);
    Click(colors->findChild<QWidget*>("CBRed"));
    // A palette the click missed would hold the test in its loop.
    if (!Gone(colors)) {
      ADD_FAILURE() << "the click on red left the palette open";
      // Closing the palette ends its modal loop, so Press returns and the test can report the
      // failure.
      colors->close();
    }
  });
  Press(dialog, "CBColor");
  EXPECT_TRUE(handled);
  // After the palette's loop has ended, no colour palette may still be shown.
  EXPECT_TRUE(ShownPalette<ColorPalette>().isNull());
  EXPECT_EQ(dialog.GetValues().FontColor, 0x0000FF);  // red, as a colour value
}

TEST(DialogPalette, DrumHeadPaletteStandsUnderItsCellAndFollowsTheDialog) {
  nv::platform::IniFile settings = nv::platform::IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
  DrumMapServices services;
  services.Settings = &settings;
  TFDrumMap dialog(services);
  dialog.move(100, 80);
  ShowModal(dialog);
  DrumMapGrid& grid = *dialog.Grid();
  const int row = dm::RowOfPitch(81);
  std::optional<QPoint> first;
  // The second pass moves the dialog 50 pixels right and down. The palette must follow it and not
  // reopen at the first place.
  for (int shift : {0, 50}) {
    dialog.move(100 + shift, 80 + shift);
    // The wait gives the window manager time to place the moved dialog before the grid's geometry
    // is read.
    QTest::qWait(200);
    grid.SetCurrentCell(dm::kHead, row);
    grid.EditButtonClicked();
    QPointer<TFChooseDrum> heads = OpenPalette<TFChooseDrum>();
    ASSERT_FALSE(heads.isNull());
    ExpectInFront(heads, &dialog);
    const QRect cell = grid.CellRect(dm::kHead, row);
    // QRect right() and bottom() are inclusive, so one is added to get the cell's outer corner.
    // The palette's corner comes from frameGeometry, which includes its frame.
    const QPoint cellCorner = grid.viewport()->mapToGlobal(QPoint(cell.right() + 1, cell.bottom() + 1));
    const QPoint paletteCorner(heads->frameGeometry().right() + 1, heads->frameGeometry().top());
    EXPECT_LE((paletteCorner - cellCorner).manhattanLength(), 2) << shift;
    if (!first) first = paletteCorner;
    else EXPECT_EQ(paletteCorner - *first, QPoint(50, 50));
    // Choosing a head closes the palette, so each pass opens a new one.
    Click(heads->ButtonOf(TFChooseDrum::kStandard));
    EXPECT_TRUE(Gone(heads));
  }
}

TEST_F(DialogPalettes, BarreLineStylePaletteStandsInFrontAndTakesTheClick) {
  TFBarreProperties dialog(&settings);
  ShowModal(dialog);
  Press(dialog, "CBLineStyle");
  QPointer<LineStylePalette> styles = OpenPalette<LineStylePalette>();
  ASSERT_FALSE(styles.isNull());
  ExpectInFront(styles, &dialog);
  constexpr int kDash = 1;
  Click(styles->ButtonOf(kDash));
  EXPECT_TRUE(Gone(styles));
  // The chosen style must be stored as the value of the field named after its opener.
  EXPECT_EQ(dialog.Fields().Value(QStringLiteral("CBLineStyle")), FieldValue(kDash));
}

TEST(DialogPalette, CompositionDrumMapHeadPaletteStandsInFrontAndTakesTheClick) {
  nv::platform::IniFile settings = nv::platform::IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
  DrumMapServices services;
  services.Settings = &settings;
  TFDCCompositionProperties dialog(services, 96);
  nv::document::ScoreDocument document;
  document.Score().AppendInstrument()->AppendRow();
  SetDrumMapEntry(document.Score(), 38, "Snare", true, 66, 3);
  dialog.LoadFromProps(nv::document::ReadCompositionProps(document.Score()));
  ShowModal(dialog);
  constexpr int kDrumMapSheet = 3;
  // The drum grid sits on this notebook page, so the page is activated before its cell is edited.
  dialog.Pages()->SetActivePage(dialog.Pages()->Pages(kDrumMapSheet));
  DrumMapGrid& grid = *dialog.DrumGrid();
  const int row = dm::RowOfPitch(38);
  grid.SetCurrentCell(dm::kHead, row);
  grid.EditButtonClicked();
  QPointer<TFChooseDrum> heads = OpenPalette<TFChooseDrum>();
  ASSERT_FALSE(heads.isNull());
  ExpectInFront(heads, &dialog);
  Click(heads->ButtonOf(TFChooseDrum::kStandard));
  EXPECT_TRUE(Gone(heads));
  // The choice must be written back into the head cell of the pitch's row as text.
  EXPECT_EQ(grid.Cell(dm::kHead, row), "255");
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
