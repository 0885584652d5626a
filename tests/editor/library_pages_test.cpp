/*
 * Tests the Qt side of the library. LibraryPages puts the chord, symbol and term strips on three
 * plain widgets, adds the chord builder bar and the drop-down palettes, and acts through the same
 * CommandRegistry that AddLibraryCommands fills. The fixture installs ScriptedPrompt so message
 * boxes answer from a queue. Tests add chords or symbols to the store and then call Build, which
 * registers the commands, creates the pages and shows them so the buttons get their sizes. Other
 * tests open the template editors and list dialogs directly on a store and check which files they
 * keep, write or delete, and Shot and SaveShot keep images of what was drawn.
 */
#include "editor/library_pages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "dialogs/chord_choosers.h"
#include "dialogs/library_palette.h"
#include "document/command_registry.h"
#include "document/document_fixture.h"
#include "document/program_settings.h"
#include "document/tool_state.h"
#include "editor/chord_builder_bar.h"
#include "editor/library_strip.h"
#include "editor/screenshot.h"
#include "editor/template_editors.h"
#include "editor/template_lists.h"
#include "library/chord_builder.h"
#include "editor/library_commands.h"
#include "library/library_fixture.h"
#include "library/library_store.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/page_objects.h"
#include "model/row.h"
#include "widgets/char_button.h"
#include "widgets/message_block.h"

namespace nv::editor {
namespace {

namespace fs = std::filesystem;
using nv::dialogs::LibraryStripKind;

// Answers the message box from a script, recording what it was asked.
struct ScriptedPrompt : nv::platform::MessagePrompt {
  // Records the caption and text, then pops the next scripted answer. Once the queue is empty
  // every question gets kOk, and the last two arguments are ignored.
  int ShowMessageBlock(std::string_view caption, std::string_view text, int, int) override {
    Asked.push_back(std::string(caption) + ": " + std::string(text));
    if (Answers.empty()) return nv::platform::message_result::kOk;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::deque<int> Answers;
  std::vector<std::string> Asked;
};

class LibraryPagesTest : public library_fixture::LibraryFolder {
 protected:
  void SetUp() override {
    LibraryFolder::SetUp();
    // The prompt is installed before the store or any page exists, so every message box during a
    // test goes to the script.
    nv::widgets::InstallMessagePrompt(&prompt);
    store = std::make_unique<nv::library::LibraryStore>(Folder(), ui_);
  }
  void TearDown() override {
    // The pages are destroyed while the prompt is still installed and the library folder still
    // exists.
    pages.reset();
    nv::widgets::InstallMessagePrompt(nullptr);
    LibraryFolder::TearDown();
  }

  // `count` chords "c0" ... in two groups, written into the folder.
  void AddChords(int count) {
    // Adding from the last index down leaves c0 at the front of the store's list, which is where
    // the strip and palette tests expect it.
    for (int i = count - 1; i >= 0; --i) {
      auto chord = std::make_unique<nv::library::TECAccordDescription>();
      chord->Name = "c" + std::to_string(i);
      // The lower half is "Major" and the rest "Minor"; with 40 chords that is c0–c19 and c20–c39.
      chord->Group = i < count / 2 ? "Major" : "Minor";
      chord->Description = "chord " + std::to_string(i);
      chord->Pieces = {nv::library::MakeChordPiece(chord->Name, 0, 0)};
      chord->SaveTemplate(Folder());
      store->AddChordToPalette(std::move(chord));
    }
  }
  // Builds a symbol in group "Shapes" from one ellipse with pen width 2. The symbol's Width and
  // Height match the ellipse, and its description equals its name, so the tooltip shows the name.
  void AddSymbol(const std::string& name, int width, int height) {
    auto symbol = std::make_unique<nv::library::TECSymbolDescription>();
    symbol->Name = name;
    symbol->Description = name;
    symbol->Group = "Shapes";
    auto shape = std::make_unique<TECPageShape>(ek::PageEllipse);
    shape->Width = static_cast<std::int16_t>(width);
    shape->Height = static_cast<std::int16_t>(height);
    shape->PenWidth = 2;
    symbol->AddElement(std::move(shape));
    symbol->Width = width;
    symbol->Height = height;
    symbol->SaveTemplate(Folder());
    store->AddSymbolToPalette(std::move(symbol));
  }
  // The commands are registered before LibraryPages is made, because the pages run them by id. The
  // screen-width lambda, captured by value, decides how many strip columns fit.
  void Build(int screenWidth = 1024) {
    nv::editor::AddLibraryCommands(registry, {*store, builder, tools, [this] { return active; }});
    pages = std::make_unique<LibraryPages>(
        LibraryPages::Context{*store, builder, registry, tools, nullptr, [screenWidth] { return screenWidth; }},
        nullptr);
    // Each page gets the screen width and a height of 66 before the strips are hosted on it.
    for (QWidget* page : {&chordsPage, &expandedPage, &termsPage}) page->resize(screenWidth, 66);
    pages->HostOn(&chordsPage, &expandedPage, &termsPage);
    // The buttons learn their size when shown.
    for (QWidget* page : {&chordsPage, &expandedPage, &termsPage}) page->show();
    score().GoToMeasure(1);
  }
  TECMusicScore& score() { return document->Score(); }
  const TECChordSymbol* SymbolAtCursor() {
    for (const auto& item : score().CurrentInstrument()->GetRow(0)->GetMeasure(1)->Items)
      if (item->Kind == ek::ChordSymbol) return static_cast<const TECChordSymbol*>(item.get());
    return nullptr;
  }

  ScriptedPrompt prompt;
  std::unique_ptr<nv::library::LibraryStore> store;
  document::ProgramSettings settings;
  document::ToolState tools{settings};
  nv::library::ChordBuilder builder;
  document::CommandRegistry registry;
  std::unique_ptr<document::ScoreDocument> document = document_fixture::LoadedDocument();
  document::ScoreDocument* active = document.get();
  QWidget chordsPage, expandedPage, termsPage;
  std::unique_ptr<LibraryPages> pages;
};

TEST_F(LibraryPagesTest, TheChordStripStopsLeftOfTheScreenEdgeLessOneHundredTwenty) {
  AddChords(40);
  Build(800);
  const auto& buttons = pages->Strip(LibraryStripKind::Chords).Buttons();
  // The builder takes 300 and "All chords" 16: columns from 320, 58 apart,
  // while they start left of 680: 7 columns of 3.
  ASSERT_EQ(buttons.size(), 21u);
  // The last of the 21 buttons is in the seventh column at 320 + 6 × 58 = 668; an eighth column at
  // 726 would start past 680.
  EXPECT_EQ(buttons.front()->x(), 320);
  EXPECT_EQ(buttons.back()->x(), 320 + 6 * 58);
  // A button's face is "X" followed by the chord name, and its tooltip is the chord's description.
  EXPECT_EQ(buttons.front()->text(), "Xc0");
  EXPECT_EQ(buttons.front()->toolTip(), "chord 0");
  Shot(chordsPage, "chords_page_800");
}

// Picking c25 in the drop-down moves it to the front of the store's list and the strip, and also
// inserts it, so the symbol reads root F and then c25.
TEST_F(LibraryPagesTest, ADropDownChoiceMovesTheChordToTheFrontAndInsertsIt) {
  AddChords(40);
  Build();
  builder.Buttons.RootStep = 3;  // F
  nv::dialogs::LibraryPalette* palette = pages->OpenDropDown(LibraryStripKind::Chords);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->Layout().Width, 500);
  EXPECT_EQ(palette->Layout().Columns, 8);
  ASSERT_EQ(palette->Headings().size(), 2u);
  EXPECT_EQ(palette->Headings()[0]->text(), "Major");
  SaveShot(palette->grab().toImage(), "chords_drop_down");
  // ButtonOf takes the chord's index in the store's list; here that is c25.
  QTest::mouseClick(palette->ButtonOf(25), Qt::LeftButton);
  EXPECT_EQ(store->Chords().front()->Name, "c25");
  EXPECT_EQ(pages->Strip(LibraryStripKind::Chords).Buttons().front()->text(), "Xc25");
  const TECChordSymbol* symbol = SymbolAtCursor();
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(symbol->Pieces.size(), 2u);
  EXPECT_EQ(symbol->Pieces[0].Text, "F");
  EXPECT_EQ(symbol->Pieces[1].Text, "c25");
}

// Closing keeps the drop-down; the next opening shows the library as it is
// then on the same buttons, all up, and frees what the library lost.
TEST_F(LibraryPagesTest, TheDropDownOpensAgainOnItsOwnButtonsWithTheLibraryAsItIsNow) {
  AddChords(40);
  Build();
  QPointer<nv::dialogs::LibraryPalette> palette = pages->OpenDropDown(LibraryStripKind::Chords);
  ASSERT_NE(palette, nullptr);
  // The buttons made at the first opening are kept, so later openings can be checked to reuse
  // these same widgets.
  const std::vector<nv::widgets::TECCharButton*> made = palette->Buttons();
  ASSERT_EQ(made.size(), 40u);
  // c20 heads the "Minor" group, list index 20.
  const QRect firstMinor = palette->ButtonOf(20)->geometry();
  QTest::mouseClick(palette->ButtonOf(25), Qt::LeftButton);
  // The QPointer would be null if the click had deleted the palette; it must only be hidden.
  ASSERT_FALSE(palette.isNull());
  EXPECT_FALSE(palette->isVisible());

  // c25 is now first in the list and first of "Minor"; c0 follows it.
  EXPECT_EQ(pages->OpenDropDown(LibraryStripKind::Chords), palette.data());
  EXPECT_TRUE(palette->isVisible());
  EXPECT_EQ(palette->Buttons(), made);
  EXPECT_EQ(palette->ButtonOf(0)->text(), "Xc25");
  EXPECT_EQ(palette->ButtonOf(0)->toolTip(), "chord 25");
  EXPECT_EQ(palette->ButtonOf(0)->geometry(), firstMinor);
  EXPECT_EQ(palette->ButtonOf(1)->text(), "Xc0");
  // Every button is up after reopening, including c25, which was just clicked.
  for (const auto* button : palette->Buttons()) EXPECT_FALSE(button->Down()) << button->text().toStdString();
  palette->close();

  // Without "Minor": 20 chords, 5 columns, one heading, and the palette narrower.
  for (int i = 20; i < 40; ++i) store->RemoveChordByName("c" + std::to_string(i));
  // Rebuild makes the pages take up the store's change before the palette opens again.
  pages->Rebuild(LibraryStripKind::Chords);
  EXPECT_EQ(pages->OpenDropDown(LibraryStripKind::Chords), palette.data());
  ASSERT_EQ(palette->Buttons().size(), 20u);
  // The 20 remaining buttons are the first 20 made, so no new buttons were created.
  EXPECT_TRUE(std::equal(palette->Buttons().begin(), palette->Buttons().end(), made.begin()));
  EXPECT_EQ(palette->ButtonOf(0)->text(), "Xc0");
  EXPECT_EQ(palette->Client()->findChildren<nv::widgets::TECCharButton*>().size(), 20u + 2u);  // and "+", "-"
  ASSERT_EQ(palette->Headings().size(), 1u);
  EXPECT_EQ(palette->Headings()[0]->text(), "Major");
  EXPECT_EQ(palette->Client()->findChildren<QLabel*>().size(), 1u);
  EXPECT_EQ(palette->Layout().Width, 326);
  EXPECT_EQ(palette->Client()->size(), QSize(palette->Layout().Width, palette->Layout().Height));
  const auto* add = palette->Client()->findChild<QWidget*>("BBAdd");
  ASSERT_NE(add, nullptr);
  // QRect::bottom() is top + height - 1, so this puts BBAdd's last row 3 pixels above the client's
  // bottom edge.
  EXPECT_EQ(add->geometry().bottom(), palette->Layout().Height - 3 - 1);
  palette->close();
}

TEST_F(LibraryPagesTest, ASymbolClickArmsTheUserSymbolAndReleasesPoint) {
  // "flat" is added later and comes first, so button 1 is "wide".
  AddSymbol("wide", 46, 23);
  AddSymbol("flat", 0, 0);  // drawn at scale 1, never divided by its size
  Build();
  const auto& buttons = pages->Strip(LibraryStripKind::Symbols).Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  ASSERT_TRUE(tools.IsDown("CBPointExpanded"));
  // Clicking "wide" arms it as the user-symbol tool and releases the point tool. Only the clicked
  // button stays down.
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_FALSE(tools.IsDown("CBPointExpanded"));
  ASSERT_EQ(tools.LibrarySymbol().size(), 1u);
  EXPECT_EQ(tools.LibrarySymbol()[0], store->Symbols()[1]->Elements()[0].get());
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_FALSE(buttons[0]->Down());
  // The wide ellipse is drawn inside its button: dark pixels there.
  const QImage face = Shot(*buttons[1], "symbol_button");
  int dark = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x) dark += qGray(face.pixel(x, y)) < 100;
  EXPECT_GT(dark, 10);
  Shot(expandedPage, "expanded_page");
}

TEST_F(LibraryPagesTest, TheBuilderFollowsItsButtonsAndTheChordAtTheCursor) {
  Build();
  ChordBuilderBar& bar = pages->Builder();
  // A builder button click both changes the ChordBuilder and inserts the result at the cursor.
  QTest::mouseClick(bar.Button("CBChordDiesis"), Qt::LeftButton);
  EXPECT_TRUE(builder.Buttons.RootSharp);
  // The click inserted C# as a chord symbol.
  ASSERT_NE(SymbolAtCursor(), nullptr);
  EXPECT_EQ(SymbolAtCursor()->Code, builder.Code());
  nv::library::ChordBuilder plainC;
  // ShowCode loads a plain C's code into the builder, and ShowState redraws the bar from it, which
  // lifts the sharp button.
  builder.ShowCode(plainC.Code());
  bar.ShowState();
  EXPECT_FALSE(bar.Button("CBChordDiesis")->Down());

  // The duration shows in notes mode and cycles on a click.
  QTest::mouseClick(bar.Button("CBChordAddition"), Qt::LeftButton);
  EXPECT_TRUE(builder.NotesMode);
  EXPECT_TRUE(bar.Button("CBChordDuration")->isVisibleTo(&bar));
  // CBChordAdd is disabled in notes mode.
  EXPECT_FALSE(bar.Button("CBChordAdd")->isEnabled());
  builder.Duration = 128;
  bar.ShowState();
  QTest::mouseClick(bar.Button("CBChordDuration"), Qt::LeftButton, {}, QPoint(4, 9));
  // One click from 128 wraps round to 2.
  EXPECT_EQ(builder.Duration, 2);
  for (const int duration : {2, 8, 32, 128}) {
    builder.Duration = duration;
    bar.ShowState();
    Shot(*bar.Button("CBChordDuration"), "chord_duration_" + std::to_string(duration));
  }
  Shot(bar, "chord_builder");
  // Emitting ButtonClick opens the duration chooser, which OpenChooser then returns.
  Q_EMIT bar.Button("CBChordDuration")->ButtonClick();
  ASSERT_NE(bar.OpenChooser(), nullptr);
  SaveShot(bar.OpenChooser()->grab().toImage(), "duration_palette");
  bar.OpenChooser()->close();
}

TEST_F(LibraryPagesTest, ThePlacementButtonPutsTheNextChordSymbolsAboveOrBelow) {
  Build();
  ChordBuilderBar& bar = pages->Builder();
  nv::widgets::TECCharButton& placement = *bar.Button("CBChordAbove");
  ASSERT_FALSE(builder.Above);
  // The "below" face is kept so it can be compared. It differs once the placement is above, and it
  // is identical again after toggling back.
  const QImage below = Shot(placement, "chord_placement_below");
  QTest::mouseClick(&placement, Qt::LeftButton);
  EXPECT_TRUE(builder.Above);
  EXPECT_NE(Shot(placement, "chord_placement_above"), below) << "the face follows";
  // The symbol's Voice records the placement: 64 above, 0 below.
  QTest::mouseClick(bar.Button("CBChordDiesis"), Qt::LeftButton);
  ASSERT_NE(SymbolAtCursor(), nullptr);
  EXPECT_EQ(SymbolAtCursor()->Voice, 64) << "above the staff";
  QTest::mouseClick(&placement, Qt::LeftButton);
  EXPECT_FALSE(builder.Above);
  EXPECT_EQ(placement.grab().toImage(), below);
  QTest::mouseClick(bar.Button("CBChordDiesis"), Qt::LeftButton);
  ASSERT_NE(SymbolAtCursor(), nullptr);
  EXPECT_EQ(SymbolAtCursor()->Voice, 0) << "below the staff";
}

TEST_F(LibraryPagesTest, WithoutADocumentTheBuilderChangesButInsertsNothing) {
  active = nullptr;
  // Build must come after `active` is cleared so the commands registered in it see no document.
  Build();
  QTest::mouseClick(pages->Builder().Button("CBChordMinor"), Qt::LeftButton);
  EXPECT_TRUE(builder.Buttons.Minor);
  EXPECT_EQ(score().UndoCount(), 0);
}

TEST_F(LibraryPagesTest, ChoosersPressTheCurrentValueOrNone) {
  Build();
  ChordBuilderBar& bar = pages->Builder();
  // With SusStyle 1 the sus chooser opens with no current value.
  builder.Buttons.SusStyle = 1;  // "sus2", as a code may set it
  Q_EMIT bar.Button("CBChordSus")->ButtonClick();
  ASSERT_NE(bar.OpenChooser(), nullptr);
  EXPECT_FALSE(bar.OpenChooser()->Current().has_value());
  bar.OpenChooser()->close();

  // A minor style chosen while minor is up: no minor component.
  Q_EMIT bar.Button("CBChordMinor")->ButtonClick();
  QTest::mouseClick(bar.OpenChooser()->ButtonOf(2), Qt::LeftButton);
  EXPECT_EQ(builder.Buttons.MinorStyle, 2);
  EXPECT_FALSE(bar.Button("CBChordMinor")->Down());
  ASSERT_NE(SymbolAtCursor(), nullptr);
  // Only code bytes from index 3 on are checked: their high four bits must not equal the Minor
  // kind.
  for (std::size_t i = 3; i < SymbolAtCursor()->Code.size(); ++i)
    EXPECT_NE(SymbolAtCursor()->Code[i] >> 4, nv::library::chord_kind::Minor);

  // The ninth's style tab recaptions at once.
  Q_EMIT bar.Button("CBChordAdd9")->ButtonClick();
  auto* add = qobject_cast<nv::dialogs::ChordAddChooser*>(bar.OpenChooser());
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add->findChild<nv::widgets::TECCharButton*>("CBStyle2"), Qt::LeftButton);
  // Style 2 recaptions the chooser's button 1 to "#9" at once, and picking that button puts the
  // same text on the bar's button.
  EXPECT_EQ(builder.Buttons.AlterationStyle, 2);
  EXPECT_EQ(add->ButtonOf(1)->text(), "#9");
  QTest::mouseClick(add->ButtonOf(1), Qt::LeftButton);
  EXPECT_EQ(bar.Button("CBChordAdd9")->text(), "#9");
}

TEST(DurationPalette, ReportsTwoWhenNoButtonIsDown) {
  auto* palette = new nv::dialogs::DurationPalette;
  int reported = 0;
  palette->SetOnDuration([&](int value) { reported = value; });
  // SetCurrent(32) presses the 32 button before the click.
  palette->SetCurrent(32);
  // A click on the button down lifts it: none is down.
  QTest::mouseClick(palette->ButtonOf(32), Qt::LeftButton);
  EXPECT_EQ(reported, 2);
  auto* again = new nv::dialogs::DurationPalette;
  again->SetOnDuration([&](int value) { reported = value; });
  // A fresh palette with nothing current reports the button clicked.
  QTest::mouseClick(again->ButtonOf(64), Qt::LeftButton);
  EXPECT_EQ(reported, 64);
}

TEST_F(LibraryPagesTest, AnExistingFileAnsweredNoKeepsTheEditorOpenWithItsFields) {
  AddChords(1);
  nv::library::TECAccordDescription fresh;
  TFAccordProperties editor(*store, fresh, nullptr);
  editor.Description().setText("new one");
  editor.FileName().setText("c0");
  // No answers the question about overwriting the existing c0 file.
  prompt.Answers = {nv::platform::message_result::kNo};
  editor.show();
  editor.accept();
  // The dialog was never accepted, so result() stays 0 (QDialog::Rejected), the dialog stays shown
  // and the typed fields are kept.
  EXPECT_EQ(editor.result(), 0);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.Description().text(), "new one");
  EXPECT_EQ(editor.FileName().text(), "c0");
  ASSERT_EQ(prompt.Asked.size(), 1u);
  SaveShot(editor.grab().toImage(), "chord_editor");
  // A file name that leaves the folder is refused: the name cannot be used.
  editor.FileName().setText("../../evil");
  editor.accept();
  EXPECT_TRUE(editor.isVisible());
  ASSERT_EQ(prompt.Asked.size(), 2u);
  EXPECT_EQ(prompt.Asked[1],
            "Chord: The name ../../evil cannot be used for a file: a file name holds no slash, backslash or \"..\".");
}

TEST_F(LibraryPagesTest, TheListNamesADamagedTemplateOnceAndKeepsTheSelection) {
  AddChords(4);  // c0 .. c3
  // c2.acc is overwritten with text that is not a template, so loading the library again from the
  // folder skips it.
  library_fixture::WriteText(Templates() / "c2.acc", "no template");
  nv::library::LibraryStore reloaded(Folder(), ui_);
  reloaded.LoadChordLibrary();
  // The log is cleared after loading, so the single entry checked next comes from the list dialog
  // alone.
  ui_.Log.clear();
  TFChordList list(reloaded, nullptr);
  EXPECT_EQ(list.List().topLevelItemCount(), 3);
  ASSERT_EQ(ui_.Log.size(), 1u);
  EXPECT_NE(ui_.Log[0].find("c2"), std::string::npos);

  // The last row selected; removing it leaves the new last one selected.
  list.List().setCurrentItem(list.List().topLevelItem(2));
  list.List().topLevelItem(2)->setSelected(true);
  // Yes removes the entry and No keeps its file, which is why c3.acc still exists afterwards.
  prompt.Answers = {nv::platform::message_result::kYes, nv::platform::message_result::kNo};
  list.Remove();
  EXPECT_EQ(list.List().topLevelItemCount(), 2);
  EXPECT_TRUE(list.List().topLevelItem(1)->isSelected());
  EXPECT_TRUE(list.Changed());
  EXPECT_TRUE(fs::exists(Templates() / "c3.acc"));
  // The list file no longer names it.
  nv::library::LibraryStore restarted(Folder(), ui_);
  restarted.LoadChordLibrary();
  for (const auto& chord : restarted.Chords()) EXPECT_NE(chord->Name, "c3");
}

// A library copied from someone else whose lists name files outside
// "Templates": the list dialogs show only the library's own entry, and Edit
// and OK on every row, then select all, Remove and Yes to deleting the
// files, change and delete nothing but that entry's file.
TEST_F(LibraryPagesTest, TheListDialogsTouchNoFileOutsideTheLibrary) {
  library_fixture::WriteReachingLibrary(root_, folder_);
  // The files next to the library folder are listed before the dialogs run and compared at the
  // end.
  const auto beside = library_fixture::FilesBeside(root_, folder_);
  store->LoadChordLibrary();
  store->LoadSymbolLibrary();
  store->LoadAllTemplates();
  Build();
  TFChordList chords(*store, nullptr);
  TFSymbolList symbols(*store, pages->ItemPainter(), nullptr);
  for (TemplateListDialog* list : std::initializer_list<TemplateListDialog*>{&chords, &symbols}) {
    SCOPED_TRACE(list->windowTitle().toStdString());
    ASSERT_EQ(list->List().topLevelItemCount(), 1);
    EXPECT_EQ(list->List().topLevelItem(0)->text(1), "inside");
    list->List().setCurrentItem(list->List().topLevelItem(0));
    bool edited = false;
    // A zero-delay timer fires once Edit's modal editor is running its own event loop, and
    // accepting the editor lets Edit return.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      edited = true;
      editor->accept();
    });
    list->Edit();
    EXPECT_TRUE(edited);
    EXPECT_TRUE(list->Changed());

    list->List().selectAll();
    // Yes to removing the entry, then Yes to deleting its file.
    prompt.Answers = {nv::platform::message_result::kYes, nv::platform::message_result::kYes};
    list->Remove();
    EXPECT_EQ(list->List().topLevelItemCount(), 0);
  }
  EXPECT_FALSE(fs::exists(Templates() / "inside.acc"));
  EXPECT_FALSE(fs::exists(Templates() / "inside.smb"));
  EXPECT_EQ(library_fixture::FilesBeside(root_, folder_), beside);
}

// A symbol removed in the symbol list opened from the drop-down's "-" is
// freed while the list is still open: the strip and the drop-down, shown
// behind it, draw what is left when they are drawn again.
TEST_F(LibraryPagesTest, ASymbolRemovedInTheListIsNoLongerDrawnBehindIt) {
  AddSymbol("wide", 46, 23);
  AddSymbol("flat", 0, 0);  // first in the list
  Build();
  const auto dark = [](const QImage& face) {
    int count = 0;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) count += qGray(face.pixel(x, y)) < 100;
    return count;
  };
  QPointer<nv::dialogs::LibraryPalette> palette = pages->OpenDropDown(LibraryStripKind::Symbols);
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->Buttons().size(), 2u);
  bool removed = false;
  // Clicking "BBList" opens the symbol list modally, and this callback runs inside that list's
  // event loop.
  QTimer::singleShot(0, [&] {
    auto* list = qobject_cast<TFSymbolList*>(QApplication::activeModalWidget());
    ASSERT_NE(list, nullptr);
    list->List().setCurrentItem(list->List().topLevelItem(0));
    // Yes removes the "flat" entry and No keeps its file.
    prompt.Answers = {nv::platform::message_result::kYes, nv::platform::message_result::kNo};
    list->Remove();
    ASSERT_EQ(store->Symbols().size(), 1u);
    removed = true;
    // Drawn again while the list is open, e.g. uncovered by moving it.
    const auto& strip = pages->Strip(LibraryStripKind::Symbols).Buttons();
    EXPECT_EQ(strip.size(), 1u);
    for (auto* button : strip) EXPECT_GT(dark(button->grab().toImage()), 10);
    ASSERT_FALSE(palette.isNull());
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->Buttons().size(), 1u);
    for (auto* button : palette->Buttons()) {
      EXPECT_EQ(button->toolTip(), "wide");
      EXPECT_GT(dark(button->grab().toImage()), 10);
    }
    list->accept();
  });
  palette->findChild<QAbstractButton*>("BBList")->click();
  EXPECT_TRUE(removed);
  // Pending events are handled after the list closes, before the palette is checked once more.
  QApplication::processEvents();
  ASSERT_FALSE(palette.isNull());
  EXPECT_EQ(palette->Buttons().size(), 1u);
}

// Removing one template asks about it and about its file by the template's
// name, though the symbol list shows its group in the first column.
TEST_F(LibraryPagesTest, RemovingOneSymbolAsksByItsName) {
  AddSymbol("TitleText", 40, 10);
  Build();
  TFSymbolList list(*store, pages->ItemPainter(), nullptr);
  ASSERT_EQ(list.List().topLevelItemCount(), 1);
  // The symbol list shows the group in column 0, while the questions must use the name.
  EXPECT_EQ(list.List().topLevelItem(0)->text(0), "Shapes");
  list.List().setCurrentItem(list.List().topLevelItem(0));
  list.List().topLevelItem(0)->setSelected(true);
  prompt.Answers = {nv::platform::message_result::kYes, nv::platform::message_result::kNo};
  list.Remove();
  // Two questions are asked: first about the entry, then about its file.
  ASSERT_EQ(prompt.Asked.size(), 2u);
  EXPECT_NE(prompt.Asked[1].find("TitleText"), std::string::npos) << prompt.Asked[1];
  EXPECT_EQ(prompt.Asked[1].find("Shapes"), std::string::npos) << prompt.Asked[1];
  EXPECT_EQ(list.List().topLevelItemCount(), 0);
}

}  // namespace
}  // namespace nv::editor
