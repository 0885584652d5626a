// The dialogs a click into the score opens, used as a user does while each
// runs modally: cancelled, answered with typed numbers, and the tempo typed
// into its masked editor or worked out on its calculator.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/color_palette.h"
#include "document/click_insert.h"
#include "document/program_settings.h"
#include "document/score_edits.h"
#include "document/tool_state.h"
#include "editor/editor_dialogs.h"
#include "model/element_kinds.h"
#include "model/measure_items.h"
#include "model/music_score.h"
#include "model/symbols_row.h"
#include "pane_fixture.h"
#include "support/recorded_messages.h"
#include "support/saved_score.h"
#include "widgets/popup_calculator.h"
#include "widgets/typed_editor.h"

namespace nv::editor {
namespace {

struct Host : nv::document::ClickHost {
  void PreviewNote(int, int, int) override {}
  int ApplyDrumStyles() override { return 0; }
  void FocusScore() override {}
  void ShowErrorMessage() override { ADD_FAILURE() << "an edit failed"; }
  void ShowNoNoteToAlignTo() override { ADD_FAILURE() << "a comment found no note"; }
};

nv::dialogs::PropertyDialogServices ServicesOn(QWidget* parent) {
  nv::dialogs::PropertyDialogServices services;
  services.Parent = parent;
  return services;
}

// A document of two measures and the click-to-insert of a document window
// with its real dialogs, one tool down.
struct ClickedDialog {
  ClickedDialog(nv::document::ToolPage page, const char* button, int notesPerMeasure = 2)
      : document(pane_fixture::Document(2, notesPerMeasure)) {
    settings.RehearsalMarkNumeration = 1;
    tools.SetActivePage(page);
    tools.Press(button);
  }
  // A click into the score (on the first note when `onNote`) with `answer`
  // run on the dialog it opens; the dialog's form name.
  std::string Click(bool onNote, std::function<void(QDialog&)> answer) {
    std::string shown;
    QTimer::singleShot(0, [&shown, answer] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown = dialog->objectName().toStdString();
      answer(*dialog);
    });
    if (onNote)
      inserter.NoteClick(document->Score().CurrentInstrument()->GetActiveRow()->GetMeasure(0)->Notes.front().get(), 2);
    else
      inserter.ScoreClick(2);
    return shown;
  }
  // The staff's symbol item of `kind`, null when there is none.
  const TECSymbolItem* Symbol(std::uint8_t kind) const {
    for (const auto& entry : document->Score().CurrentInstrument()->SymbolsRow().Entries)
      if (entry != nullptr)
        for (const auto& item : entry->Items)
          if (item->Kind == kind) return item.get();
    return nullptr;
  }
  // Byte `at` of the staff's symbol item of `kind`, -1 without one.
  int SymbolByte(std::uint8_t kind, std::size_t at) const {
    const TECSymbolItem* item = Symbol(kind);
    return item != nullptr ? item->Byte(at) : -1;
  }

  std::unique_ptr<nv::document::ScoreDocument> document;
  nv::document::ProgramSettings settings;
  nv::document::ToolState tools{settings};
  nv::document::ScoreEditCalls edits{document->Score()};
  QWidget parent;
  EditorDialogs dialogs{ServicesOn(&parent)};
  Host host;
  nv::document::ClickInserter inserter{tools, edits, dialogs, host};
};

void Ok(QDialog& dialog) { dialog.findChild<QPushButton*>("BOk")->click(); }

// Every dialog a click into the score opens, cancelled, leaves the score,
// its modified flag and its undo list as they were.
TEST(EditorDialogs, CancelLeavesTheScoreUntouched) {
  struct Case {
    nv::document::ToolPage page;
    const char* button;
    bool onNote;
    const char* dialog;
  };
  const Case cases[] = {
      {nv::document::ToolPage::Notes, "CBMeasurePause", false, "FDCPauseCount"},
      {nv::document::ToolPage::Notes, "CBTempo", false, "FDCTempoInput"},
      {nv::document::ToolPage::Notes, "CBVorschlag", true, "FDCVorschlagInput"},
      {nv::document::ToolPage::Symbols, "CBBarNumber", false, "FBarNumber"},
      {nv::document::ToolPage::Symbols, "CBBarre", false, "FBarreProperties"},
      {nv::document::ToolPage::Symbols, "CBPartComposition", false, "FDCPartNumber"},
      {nv::document::ToolPage::Symbols, "CBShare", false, "FRehearsalMarkCount"},
      {nv::document::ToolPage::Design, "CBComment", false, "FDCTextInput"},
  };
  for (const Case& c : cases) {
    ClickedDialog clicked(c.page, c.button);
    TECMusicScore& score = clicked.document->Score();
    const SavedScore before(score);
    const bool modified = clicked.document->Modified();
    const int undo = score.UndoCount();
    EXPECT_EQ(clicked.Click(c.onNote, [](QDialog& dialog) { dialog.reject(); }), c.dialog) << c.button;
    EXPECT_TRUE(SavedScore(score) == before) << c.button;
    EXPECT_EQ(clicked.document->Modified(), modified) << c.button;
    EXPECT_EQ(score.UndoCount(), undo) << c.button;
  }
}

// A number typed over a field's value, then OK: the mark the click
// inserts carries it.
TEST(EditorDialogs, TypedNumbersReachTheMarkInTheScore) {
  const struct {
    nv::document::ToolPage page;
    const char* button;
    const char* field;
    const char* typed;
    std::function<int(const ClickedDialog&)> stored;
    int expected;
  } cases[] = {
      {nv::document::ToolPage::Notes, "CBMeasurePause", "UDCount", "12",
       [](const ClickedDialog& c) { return c.SymbolByte(ek::SymbolMultiRest, 1); }, 12},
      {nv::document::ToolPage::Symbols, "CBPartComposition", "UDNumber", "3",
       [](const ClickedDialog& c) { return c.SymbolByte(ek::SymbolVolta, 1); }, 3},
      // The mark keeps the start number less one.
      {nv::document::ToolPage::Symbols, "CBBarNumber", "UDNumber", "250",
       [](const ClickedDialog& c) { return c.SymbolByte(ek::SymbolBarNumber, 1) + 1; }, 250},
      {nv::document::ToolPage::Symbols, "CBBarre", "UDFret", "12",
       [](const ClickedDialog& c) {
         const TECRow& row = *c.document->Score().CurrentInstrument()->GetActiveRow();
         for (int m = 0; m < row.MeasureCount(); ++m)
           for (const auto& item : row.GetMeasure(m)->Items)
             if (item->Kind == ek::Barre) return static_cast<int>(item->Params[3]);
         return -1;
       },
       12},
  };
  for (const auto& c : cases) {
    // Empty measures: a multi-bar rest goes only where no note is.
    ClickedDialog clicked(c.page, c.button, 0);
    const int undo = clicked.document->Score().UndoCount();
    clicked.Click(false, [&c](QDialog& dialog) {
      auto* spin = dialog.findChild<QSpinBox*>(QString::fromLatin1(c.field));
      ASSERT_NE(spin, nullptr) << c.field;
      spin->setFocus();
      spin->selectAll();
      QTest::keyClick(spin, Qt::Key_Delete);
      QTest::keyClicks(spin, QString::fromLatin1(c.typed));
      Ok(dialog);
    });
    EXPECT_EQ(c.stored(clicked), c.expected) << c.button;
    EXPECT_EQ(clicked.document->Score().UndoCount(), undo + 1) << c.button;
  }
}

// The rehearsal mark's letter or number typed into its dialog is the mark's
// custom number (byte 4), from which the mark counts.
TEST(EditorDialogs, ATypedRehearsalLetterOrNumberIsTheMarksNumber) {
  const struct {
    int kind;  // 0 letters, 1 digits
    const char* typed;
    int number;
  } cases[] = {{0, "c", 2}, {0, "z", 25}, {1, "12", 12}};
  for (const auto& c : cases) {
    ClickedDialog clicked(nv::document::ToolPage::Symbols, "CBShare", 0);
    clicked.settings.RehearsalMarkKind = c.kind;
    clicked.Click(false, [&c](QDialog& dialog) {
      QLineEdit* edit = dialog.findChild<QComboBox*>("CBValue")->lineEdit();
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromLatin1(c.typed));
      Ok(dialog);
    });
    EXPECT_EQ(clicked.SymbolByte(ek::SymbolRehearsal, 4), c.number) << c.typed;
    EXPECT_EQ(clicked.settings.RehearsalMarkNumber, c.number) << c.typed;
  }
}

// The tempo field is the masked integer editor with the calculator: letters
// are refused as typed, a sum that is no number is refused at OK with the
// dialog's own message, and the calculator's result is the tempo inserted.
TEST(EditorDialogs, TheTempoIsTypedOrWorkedOutOnTheCalculator) {
  ClickedDialog clicked(nv::document::ToolPage::Notes, "CBTempo");
  RecordedMessages messages;
  std::vector<std::string> refusals;
  clicked.Click(false, [&](QDialog& dialog) {
    auto* tempo = dialog.findChild<nv::widgets::TECEditor*>("ETempo");
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->EditType(), nv::widgets::etInteger);
    EXPECT_EQ(tempo->ButtonWidth(), 20);
    EXPECT_TRUE(tempo->ShowsButton());
    const auto type = [&](const char* keys) {
      tempo->setFocus();
      tempo->selectAll();
      QTest::keyClick(tempo, Qt::Key_Delete);
      QTest::keyClicks(tempo, QString::fromLatin1(keys));
    };
    type("12x");
    EXPECT_EQ(tempo->text(), "12");
    for (const char* refused : {"1-2", "0"}) {
      type(refused);
      Ok(dialog);
      EXPECT_TRUE(dialog.isVisible()) << refused;
      refusals.push_back(messages.lastText);
    }
    type("120");
    QTest::keyClick(tempo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(tempo->ListVisible());
    EXPECT_NE(dynamic_cast<nv::widgets::TECPopupCalculator*>(tempo->ActiveDropDown()), nullptr);
    QTest::keyClicks(tempo, "*2=");
    EXPECT_FALSE(tempo->ListVisible());
    EXPECT_EQ(tempo->text(), "240");
    Ok(dialog);
  });
  const std::string message = "The tempo must be a number from 1 to 512.";
  EXPECT_EQ(refusals, (std::vector<std::string>{message, message}));
  const TECSymbolItem* mark = clicked.Symbol(ek::TempoMark);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Tempo(), 240);
  EXPECT_EQ(mark->Byte(3), 32) << "a quarter note";
}

// The text dialog's colour palette runs modally over the dialog: the colour
// clicked there is the text's in the score after OK, and no palette is left.
TEST(EditorDialogs, TheColourChosenForATextIsItsColourInTheScore) {
  ClickedDialog clicked(nv::document::ToolPage::Design, "CBComment");
  bool clickedRed = false;
  clicked.Click(false, [&clickedRed](QDialog& dialog) {
    dialog.findChild<QPlainTextEdit*>("MText")->setPlainText("Allegro");
    // The palette's own loop runs while the button's click is handled.
    QTimer::singleShot(0, [&clickedRed] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* colours = qobject_cast<nv::dialogs::ColorPalette*>(window); colours && colours->isVisible()) {
          QTest::mouseClick(colours->findChild<QWidget*>("CBRed"), Qt::LeftButton);
          clickedRed = true;
        }
    });
    QTest::mouseClick(dialog.findChild<QWidget*>("CBColor"), Qt::LeftButton);
    Ok(dialog);
  });
  EXPECT_TRUE(clickedRed);
  const TECTextBox* text = nullptr;
  const TECRow& row = *clicked.document->Score().CurrentInstrument()->GetActiveRow();
  for (int m = 0; m < row.MeasureCount(); ++m)
    for (const auto& item : row.GetMeasure(m)->Items)
      if (const auto* box = dynamic_cast<const TECTextBox*>(item.get())) text = box;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Lines, (std::vector<std::string>{"Allegro"}));
  EXPECT_EQ(text->Value32, 0x0000FF);  // red, as a colour value
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<nv::dialogs::ColorPalette*>(window) && window->isVisible());
}

}  // namespace
}  // namespace nv::editor
