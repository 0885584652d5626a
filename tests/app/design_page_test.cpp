/*
 * Tests for the Design page and the program window using it. A fixture wires a DesignPage to a
 * command registry, tool state and settings. RecordedEdits takes the place of the open document's
 * page objects, and ScriptedLooks answers palette openings, so the widget tests can read each
 * stored value and each applied edit. The ProgramModuleTest cases drive the whole window by mouse
 * and keys: drawing with the chosen colours, undoing a colour change, restoring values at the next
 * start, keeping letters in the font name box, limiting the text and picture tools to the Design
 * page, and placing an empty picture frame.
 */
#include "app/design_page.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/color_palette.h"
#include "document/command_registry.h"
#include "document/design_page.h"
#include "document/program_settings.h"
#include "document/tool_state.h"
#include "editor/music_editor.h"
#include "model/instrument.h"
#include "model/page_objects.h"
#include "model/row.h"
#include "modal_answer.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/score_control.h"

namespace nv::app {
namespace {

using nv::editing::Look;

// Each edit is kept as a string so a test compares the whole sequence in order; a look change
// becomes "<look as int>=<value>".
struct RecordedEdits final : nv::document::PageObjectEdits {
  std::vector<std::string> calls;
  void ChangeLook(Look look, int value) override {
    calls.push_back(std::to_string(static_cast<int>(look)) + "=" + std::to_string(value));
  }
  void ChangeFontName(const std::string& name) override { calls.push_back("font " + name); }
  void Reorder(bool front) override { calls.push_back(front ? "front" : "back"); }
};

// Builds exactly the string RecordedEdits::ChangeLook records, so expected vectors compare equal
// to the recorded ones.
std::string Call(Look look, int value) { return std::to_string(static_cast<int>(look)) + "=" + std::to_string(value); }

// Each palette opening is noted and answered with the next scripted value.
struct ScriptedLooks final : LookOpener {
  std::vector<std::pair<LookPalette, int>> opened;
  std::optional<int> next;
  std::optional<std::string> nextName;
  // The palette and the current value are noted first; std::exchange clears next, so a scripted
  // value answers only one opening, and with none set no choice is made and nothing is applied.
  void OpenLook(LookPalette palette, QWidget&, int current, std::function<void(int)> chosen) override {
    opened.emplace_back(palette, current);
    if (next) chosen(*std::exchange(next, std::nullopt));
  }
  void OpenFontName(QWidget&, const std::string&, std::function<void(const std::string&)> chosen) override {
    if (nextName) chosen(*std::exchange(nextName, std::nullopt));
  }
};

// Members are initialised in declaration order: tools needs settings, and page needs registry,
// tools and opener, so all of them stand above it.
struct PageFixture {
  nv::document::ProgramSettings settings;
  nv::document::ToolState tools{settings};
  nv::document::CommandRegistry registry;
  RecordedEdits edits;
  bool open = true;
  ScriptedLooks opener;
  DesignPage page{registry, tools, opener};
  PageFixture() {
    // The edits provider returns nullptr while open is false, which is how the no-document test
    // makes every applying command reach nothing.
    nv::document::AddDesignCommands(
        registry, [this]() -> nv::document::PageObjectEdits* { return open ? &edits : nullptr; }, settings);
    tools.SetActivePage(nv::document::ToolPage::Design);
  }
  // Dereferences without a null check; the first test checks each name through page.Button itself
  // before relying on this.
  nv::widgets::TECCharButton& Button(const char* name) { return *page.Button(name); }
};

TEST(DesignPageWidget, EveryButtonOfTheTableIsThereWithItsHint) {
  PageFixture f;
  for (const nv::document::DesignButton& entry : nv::document::DesignButtons()) {
    nv::widgets::TECCharButton* button = f.page.Button(entry.Name);
    ASSERT_NE(button, nullptr) << entry.Name;
    // Entries without a hint only need their button to exist; the two fixed tooltips below also
    // check the key shown in angle brackets.
    if (!entry.Hint.empty()) {
      EXPECT_EQ(button->toolTip().toStdString(), entry.Hint);
    }
  }
  EXPECT_EQ(f.Button("CBRectangle").toolTip(), "Rectangle <R>");
  EXPECT_EQ(f.Button("CBResetDesign").toolTip(), "Reset add mode <W>");
}

TEST(DesignPageWidget, ThePointerReleasesTheToolThatWasDown) {
  PageFixture f;
  f.Button("CBLine").click();
  EXPECT_TRUE(f.tools.IsDown("CBLine"));
  EXPECT_TRUE(f.Button("CBLine").Down());
  EXPECT_FALSE(f.Button("CBPointDesign").Down());
  // Choosing another drawing tool releases CBLine, and the pointer button then releases CBFillPie
  // in both the tool state and the button's look.
  f.Button("CBFillPie").click();
  EXPECT_FALSE(f.Button("CBLine").Down());
  f.Button("CBPointDesign").click();
  EXPECT_TRUE(f.Button("CBPointDesign").Down());
  EXPECT_FALSE(f.tools.IsDown("CBFillPie"));
  EXPECT_FALSE(f.Button("CBFillPie").Down());
}

// The colour palette serves three buttons, each keeping its own value; a
// choice is stored and applied at once, the main part applies it again.
TEST(DesignPageWidget, APaletteChoiceIsStoredShownAndApplied) {
  PageFixture f;
  f.opener.next = 0x0000FF;
  // The ButtonClick signal opens the palette through the opener, which answers with the scripted
  // value at once.
  Q_EMIT f.Button("CBLineColor").ButtonClick();
  f.opener.next = 0x00FF00;
  Q_EMIT f.Button("CBBrushColor").ButtonClick();
  EXPECT_EQ(f.settings.LineColor, 0x0000FF);
  EXPECT_EQ(f.settings.BrushColor, 0x00FF00);
  // The text colour was never chosen, so it stays 0, showing each of the three buttons keeps its
  // own value.
  EXPECT_EQ(f.settings.TextColor, 0);
  EXPECT_EQ(f.edits.calls, (std::vector<std::string>{Call(Look::LineColor, 0x0000FF), Call(Look::BrushColor, 0x00FF00)}));
  Q_EMIT f.Button("CBTextColor").ButtonClick();
  // next is empty here, so the Color palette opens with current 0 and nothing is chosen or
  // recorded.
  EXPECT_EQ(f.opener.opened.back(), std::make_pair(LookPalette::Color, 0));

  f.edits.calls.clear();
  // A plain click opens no palette; it applies the stored line colour again, as the first expected
  // call below shows.
  f.Button("CBLineColor").click();
  // Style bits 1 and 2 give 3, which sets both bold and italic and is applied as FontStyle 3.
  f.opener.next = 1 | 2;
  Q_EMIT f.Button("CBTextStyle").ButtonClick();
  EXPECT_TRUE(f.settings.FontBold && f.settings.FontItalic);
  f.opener.next = 5;
  Q_EMIT f.Button("CBLineWidth").ButtonClick();
  EXPECT_EQ(f.edits.calls, (std::vector<std::string>{Call(Look::LineColor, 0x0000FF), Call(Look::FontStyle, 3),
                                                     Call(Look::LineWidth, 5)}));
  f.Button("CBAlignRight").click();
  f.Button("CBCurrentPage").click();
  f.Button("CBSnToBack").click();
  // Only the last three calls are checked: right alignment applies as 2, current page as 1, and
  // send to back records "back" through Reorder(false).
  EXPECT_EQ(std::vector<std::string>(f.edits.calls.end() - 3, f.edits.calls.end()),
            (std::vector<std::string>{Call(Look::TextAlign, 2), Call(Look::OnePage, 1), "back"}));
}

TEST(DesignPageWidget, WithoutADocumentAChoiceChangesOnlyTheButtonAndTheStoredValue) {
  PageFixture f;
  f.open = false;
  f.opener.next = 0x123456;
  Q_EMIT f.Button("CBLineColor").ButtonClick();
  EXPECT_EQ(f.settings.LineColor, 0x123456);
  // With no document, every button except the drawing tools is clicked, and none of them reaches
  // the edits.
  for (const nv::document::DesignButton& entry : nv::document::DesignButtons())
    if (entry.Part != nv::document::DesignPart::Tool) f.page.Button(entry.Name)->click();
  EXPECT_TRUE(f.edits.calls.empty());
}

TEST(DesignPageWidget, SizesAndNamesThatCannotBeUsedLeaveThePreviousValue) {
  PageFixture f;
  QLineEdit& size = f.page.FontSizeBox();
  EXPECT_EQ(size.text(), "8");
  // Text, zero and an oversized number are each refused: the box shows 8 again and nothing is
  // applied.
  for (const char* typed : {"abc", "0", "5000"}) {
    size.setText(typed);
    Q_EMIT size.returnPressed();
    EXPECT_EQ(f.settings.TextSize, 8) << typed;
    EXPECT_EQ(size.text(), "8") << typed;
  }
  EXPECT_TRUE(f.edits.calls.empty());
  size.setText("14");
  Q_EMIT size.returnPressed();
  EXPECT_EQ(f.settings.TextSize, 14);
  // The up-down steps from the size and applies each step.
  f.page.FontSizeUpDown().stepBy(1);
  EXPECT_EQ(f.settings.TextSize, 15);
  EXPECT_EQ(size.text(), "15");

  QLineEdit& name = f.page.FontNameBox();
  // A name of blanks only is refused, and the box shows the stored Arial again.
  name.setText("  ");
  Q_EMIT name.returnPressed();
  EXPECT_EQ(f.settings.TextName, "Arial");
  EXPECT_EQ(name.text(), "Arial");
  name.setText("Courier New");
  Q_EMIT name.returnPressed();
  EXPECT_EQ(f.settings.TextName, "Courier New");
  EXPECT_EQ(name.font().family(), "Courier New");
  EXPECT_EQ(f.edits.calls, (std::vector<std::string>{Call(Look::FontSize, 14), Call(Look::FontSize, 15),
                                                     "font Courier New"}));
}

// Returns the first object of the current instrument's texts row, or null when it is empty; the
// tests using it place a single page object.
TECPageObject* LastDrawn(TECMusicScore& score) {
  auto& objects = score.CurrentInstrument()->TextsRow().Objects;
  return objects.empty() ? nullptr : objects.front().get();
}

// Picks the colour of index `index` in the colour palette the button opens.
void PickColor(DesignPage& page, const char* button, int index) {
  // The palette is found as a visible top-level ColorPalette; the last one found in the loop is
  // clicked at the index given.
  Q_EMIT page.Button(button)->ButtonClick();
  nv::dialogs::ColorPalette* palette = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<nv::dialogs::ColorPalette*>(top); found != nullptr && found->isVisible()) palette = found;
  ASSERT_NE(palette, nullptr);
  palette->ButtonOf(index)->click();
}

TEST_F(ProgramModuleTest, TheDesignPageDrawsWithItsColoursAndALineColourOnTheSelectionIsUndoable) {
  const fs::path file = root_ / "design.sfd";
  WriteScore(file);
  {
    nv::app::TFProgramModule window(Services());
    window.resize(900, 600);
    window.show();
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    // The tools.design command puts the Design page in front, so its buttons act on the open
    // score.
    ASSERT_TRUE(window.Commands().Run("tools.design"));
    auto* page = window.findChild<DesignPage*>();
    ASSERT_NE(page, nullptr);
    PickColor(*page, "CBLineColor", 5);   // red
    PickColor(*page, "CBBrushColor", 6);  // lime
    EXPECT_EQ(window.Settings().LineColor, 0x0000FF);
    EXPECT_EQ(window.Settings().BrushColor, 0x00FF00);

    // A filled rectangle dragged on the page.
    page->Button("CBFillRectangle")->click();
    TECMusicScore& score = window.ActiveEditor()->Document().Score();
    auto* editor = qobject_cast<nv::editor::TFMusicEditor*>(&window.ActiveEditor()->Widget());
    ASSERT_NE(editor, nullptr);
    nv::widgets::ScoreControl& view = editor->ScoreView();
    // Dragging from (200, 200) to (260, 250) with the filled rectangle tool draws one rectangle.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&view, QPoint(260, 250));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(260, 250));
    TECPageObject* drawn = LastDrawn(score);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->Kind, ek::PageRectangle);
    const auto& box = static_cast<const TECPageShape&>(*drawn);
    EXPECT_EQ(box.PenColor, 0x0000FF);
    EXPECT_EQ(box.BrushColor, 0x00FF00);
    EXPECT_EQ(box.BrushStyle, 0);

    // Selected, it takes a new line colour at once, and Ctrl+Z gives it back.
    score.ClearSelection();
    // With the rectangle selected, the colour choice applies to it at once as one undo step.
    ASSERT_TRUE(score.SelectElement(drawn, 0));
    PickColor(*page, "CBLineColor", 12);  // blue
    EXPECT_EQ(static_cast<const TECPageShape&>(*LastDrawn(score)).PenColor, 0xFF0000);
    // The view takes the focus so Ctrl+Z reaches the editor's undo.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(static_cast<const TECPageShape&>(*LastDrawn(score)).PenColor, 0x0000FF);
    EXPECT_EQ(window.Settings().LineColor, 0xFF0000) << "undo takes back the score's change, not the tool's value";

    // The size is entered before closing so the restart below can show 20 in the box.
    page->FontSizeBox().setText("20");
    Q_EMIT page->FontSizeBox().returnPressed();
    score.ClearSelection();
    // The window must close for its settings to be stored; the block ends its life before Stored
    // reads them.
    EXPECT_TRUE(window.close());
  }
  // The values come back at the next start, on the buttons too.
  EXPECT_EQ(Stored("Tools", "LineColor"), std::to_string(0xFF0000));
  nv::app::TFProgramModule again(Services());
  EXPECT_EQ(again.Settings().LineColor, 0xFF0000);
  EXPECT_EQ(again.Settings().BrushColor, 0x00FF00);
  auto* page = again.findChild<DesignPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->FontSizeBox().text(), "20");
}

TEST_F(ProgramModuleTest, WhileTheFontNameBoxHasTheFocusItsLettersChooseNoTool) {
  nv::app::TFProgramModule window(Services());
  window.show();
  ASSERT_TRUE(WaitForWindowExposed(&window));
  ASSERT_TRUE(window.Commands().Run("tools.design"));
  auto* page = window.findChild<DesignPage*>();
  ASSERT_NE(page, nullptr);
  auto& name = page->FontNameBox();
  name.setFocus();
  // Events are processed so the focus change takes effect before it is asserted.
  QApplication::processEvents();
  ASSERT_TRUE(name.hasFocus());
  QTest::keyClick(&name, Qt::Key_L);
  EXPECT_FALSE(page->Button("CBLine")->Down());
  // With the box focused, the L key types a letter instead of pressing the line tool.
  EXPECT_TRUE(name.text().endsWith("l"));
  // Leaving the box (its name taken), the letters choose tools again.
  page->Button("CBLine")->setFocus();
  QApplication::processEvents();
  QTest::keyClick(page->Button("CBLine"), Qt::Key_L);
  EXPECT_TRUE(page->Button("CBLine")->Down());
}

// Sums the notes of every measure in the current instrument's active row.
int NoteCount(TECMusicScore& score) {
  int count = 0;
  const TECRow& row = *score.CurrentInstrument()->GetActiveRow();
  for (int m = 0; m < row.MeasureCount(); ++m) count += static_cast<int>(row.GetMeasure(m)->Notes.size());
  return count;
}

// T or I left down on the Design page asks nothing from another page; there
// the click does what that page's tool does, and back on the Design page
// the same click asks once.
TEST_F(ProgramModuleTest, TheDesignPagesTextAndPictureToolsAskOnlyFromTheDesignPage) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenWritten(window, "pages.sfd");
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  const auto click = [&] {
    ClickFirstStaff(window, score);
    QApplication::processEvents();
  };
  for (const char* tool : {"CBText", "CBImage"}) {
    ASSERT_TRUE(Activated(window));
    // Alt+D shows the Design page, where the tool is pressed; Alt+N, Alt+S and Alt+M then show
    // other pages with that tool still down there.
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    PressButton(window, tool);
    // Every dialog that opens is rejected and counted, so a count of 0 means no dialog was asked
    // for.
    ModalAnswer cancel([](QDialog& dialog) { dialog.reject(); }, ModalAnswer::Times::Every);
    for (const Qt::Key page : {Qt::Key_N, Qt::Key_S, Qt::Key_M}) {
      QTest::keyClick(&window, page, Qt::AltModifier);
      ASSERT_NE(window.InsertionTools().ActivePage(), nv::document::ToolPage::Design);
      click();
      EXPECT_EQ(cancel.Count(), 0) << tool << " from Alt+" << QKeySequence(page).toString().toStdString();
    }
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    auto* quarter = window.findChild<nv::widgets::TECCharButton*>(QStringLiteral("CBNote4"));
    ASSERT_NE(quarter, nullptr);
    // The quarter is pressed only when it is not already down, so it is down before the click
    // either way.
    if (!quarter->Down()) PressButton(window, "CBNote4");
    const int notes = NoteCount(score);
    click();
    EXPECT_EQ(NoteCount(score), notes + 1) << tool;
    EXPECT_EQ(cancel.Count(), 0) << tool << " with the quarter";
    view.setFocus();
    // Undoing the added note gives the next round the same starting count.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(NoteCount(score), notes);
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    click();
    // Back on the Design page, the same click opens exactly one dialog.
    EXPECT_EQ(cancel.Count(), 1) << tool << " on the Design page";
  }
}

// OK with no picture loaded places an empty frame of 32 x 32, holding no
// picture, at the click in one step, and the reset rule gives the pointer back.
TEST_F(ProgramModuleTest, ThePictureToolsOkWithNoPicturePlacesAnEmptyFrameInOneStep) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenWritten(window, "frame.sfd");
  // A zoom factor of 10000 makes a document pixel one stored unit, so the frame's place compares
  // directly with the clicked pixel.
  ASSERT_EQ(score.ZoomFactor(), 10000) << "document pixels are stored units at 100 %";
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
  auto* page = window.findChild<DesignPage*>();
  ASSERT_NE(page, nullptr);
  // The reset rule is on, so after one placement the pointer becomes the chosen tool again.
  ASSERT_TRUE(page->Button("CBResetDesign")->Down());
  PressButton(window, "CBImage");
  const int steps = score.UndoCount();
  // OK is clicked without loading a picture.
  ModalAnswer ok([](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("BOk"))->click(); });
  const QPoint at = ClickFirstStaff(window, score);
  ASSERT_TRUE(ok.Answered());

  TECPageObject* placed = LastDrawn(score);
  ASSERT_NE(placed, nullptr);
  ASSERT_EQ(placed->Kind, ek::PagePicture);
  const auto& frame = static_cast<const TECPagePicture&>(*placed);
  EXPECT_EQ(frame.Width, 32);
  EXPECT_EQ(frame.Height, 32);
  EXPECT_FALSE(frame.Picture.has_value()) << "an empty frame holds no picture";
  // Page objects keep their place 1000 units right of and below the page's corner.
  EXPECT_EQ(frame.X - 1000, at.x() - score.RulerSize() + score.HorzScrollBar.Position);
  EXPECT_EQ(frame.Y - 1000, at.y() - score.RulerSize() + score.VertScrollBar.Position);
  EXPECT_EQ(score.UndoCount(), steps + 1);
  EXPECT_TRUE(page->Button("CBPointDesign")->Down());
  EXPECT_FALSE(page->Button("CBImage")->Down());
  view.repaint();  // an empty frame draws without a picture

  view.setFocus();
  // One Ctrl+Z removes the frame and brings the undo count back to where it was.
  QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(LastDrawn(score), nullptr);
  EXPECT_EQ(score.UndoCount(), steps);
}

}  // namespace
}  // namespace nv::app
