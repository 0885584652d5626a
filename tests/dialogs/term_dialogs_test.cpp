/*
 * Tests the term-list and term-settings dialogs against a library store loaded from a Terms.ini of
 * four terms. Modal dialogs are driven from a zero-delay timer that finds the dialog as the active
 * modal widget once ExecuteTermList or ExecuteTermSettings has started its loop. The list dialog's
 * grid keeps captions in row 0 and one term per later row, with column 0 the name and column 1 the
 * kind. Its OK checks the names before the file and the store change. The settings dialog changes
 * the store's terms at once but leaves the file until the store saves. A last test checks the kind
 * editor's width in three languages.
 */
#include "dialogs/term_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "library/library_fixture.h"
#include "dialogs/term_settings_page.h"
#include "library/library_store.h"
#include "platform/ini_file.h"
#include "platform/message_prompt.h"
#include "widgets/image_track.h"
#include "widgets/language.h"
#include "widgets/message_block.h"
#include "widgets/string_grid.h"

namespace nv::dialogs {
namespace {

namespace fs = std::filesystem;
using library_fixture::ReadBytes;
using library_fixture::WriteText;
using nv::library::LibraryStore;
using nv::library::TECTermDescription;

// Records each message text and answers OK, so a refused OK shows up as exactly one recorded text
// and no prompt ever blocks the test.
struct Messages : nv::platform::MessagePrompt {
  int ShowMessageBlock(std::string_view, std::string_view text, int, int) override {
    texts.emplace_back(text);
    return nv::platform::message_result::kOk;
  }
  std::vector<std::string> texts;
};

class TermDialogs : public library_fixture::LibraryFolder {
 protected:
  void SetUp() override {
    LibraryFolder::SetUp();
    // Installed before the store loads, so any message raised while loading or by the dialogs
    // lands in messages_; TearDown removes it again before the folder goes.
    nv::widgets::InstallMessagePrompt(&messages_);
    // Each term is name, kind, First, Second as TECTermDescription compares them: "p,1,0,54" is a
    // dynamic with no change and Second 54, while "cresc.,1,1,20" is a dynamic whose First of 1 is
    // what checks its change box.
    WriteText(folder_ / "Terms.ini",
              "[Terms]\nTermMax=4\nTerm0=dolce,0,0,0\nTerm1=p,1,0,54\nTerm2=cresc.,1,1,20\nTerm3=Allegro,2,0,32\n");
    store_ = std::make_unique<LibraryStore>(Folder(), ui_);
    store_->LoadTermLibrary();
  }
  void TearDown() override {
    nv::widgets::InstallMessagePrompt(nullptr);
    LibraryFolder::TearDown();
  }
  fs::path TermsFile() const { return folder_ / "Terms.ini"; }
  // Reads the file back apart from the store, so a test can tell what OK or SaveTermLibrary wrote
  // from what the store only holds in memory.
  std::vector<TECTermDescription> OnDisk() const {
    return nv::library::ReadTerms(nv::platform::IniFile(TermsFile().string()));
  }
  // Finds the button by object name, such as "BOk"; the name has to be one the dialog gives a
  // button, since the result is dereferenced as it is.
  static QPushButton& Button(QDialog& dialog, const char* name) {
    return *dialog.findChild<QPushButton*>(QString::fromLatin1(name));
  }

  Messages messages_;
  std::unique_ptr<LibraryStore> store_;
};

// Row 2 is "p" because row 0 is captions; removing it leaves 4 rows (captions plus three terms).
// After OK the file and the store hold the other three in their order with their numbers, and
// "CRESC." still finds "cresc.", so lookup by name ignores case.
TEST_F(TermDialogs, RemovingARowAndOkWritesExactlyTheRemainingTermsWithTheirValues) {
  bool ran = false;
  // Fires only once ExecuteTermList's modal loop is running, which is why the dialog is looked up
  // as the active modal widget; ran proves the lambda was reached.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFTermList*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Grid().SetCurrentCell(0, 2);  // "p": row 0 holds the captions
    dialog->RemoveButton().click();
    EXPECT_EQ(dialog->Grid().RowCount(), 4);
    Button(*dialog, "BOk").click();
    ran = true;
  });
  EXPECT_TRUE(ExecuteTermList(*store_, nullptr, nullptr));
  EXPECT_TRUE(ran);
  const std::vector<TECTermDescription> expected{{"dolce", 0, 0, 0}, {"cresc.", 1, 1, 20}, {"Allegro", 2, 0, 32}};
  EXPECT_EQ(OnDisk(), expected);
  EXPECT_EQ(store_->Terms(), expected);
  EXPECT_EQ(store_->FindTermByName("p"), nullptr);
  EXPECT_EQ(store_->FindTermByName("CRESC.")->Second, 20);
}

// Each case puts a name and kind into a term's row (row + 1 skips the captions): "a,b" holds the
// comma the file splits fields on, "P" matches "p" with case ignored, and "cresc." in row 3
// repeats row 2. Each OK must leave the dialog shown and unaccepted, with one message quoting the
// name.
TEST_F(TermDialogs, OkRefusesACommaOrATwiceUsedNameAndCancelChangesNothing) {
  const auto before = ReadBytes(TermsFile());
  struct Case {
    int row;
    const char* name;
    const char* kind;
    const char* named;
  };
  for (const Case& c : {Case{0, "a,b", "Inscription", "\"a,b\""}, Case{2, "P", "Dinamic", "\"P\""},
                        Case{3, "cresc.", "tempo", "\"cresc.\""}}) {
    messages_.texts.clear();
    // A fresh dialog per case from the store's unchanged terms, so one case's edits never reach
    // the next.
    TFTermList dialog(store_->Terms(), nullptr);
    dialog.Grid().SetCell(0, c.row + 1, QString::fromUtf8(c.name));
    dialog.Grid().SetCell(1, c.row + 1, QString::fromUtf8(c.kind));
    dialog.show();
    // accept() runs the same check OK does, without needing a modal loop.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << c.name;
    EXPECT_TRUE(dialog.isVisible()) << c.name;
    ASSERT_EQ(messages_.texts.size(), 1u) << c.name;
    EXPECT_NE(messages_.texts[0].find(c.named), std::string::npos) << messages_.texts[0];
    dialog.reject();
  }
  // Then the modal path: an edit followed by Cancel makes ExecuteTermList return false and leaves
  // the file byte for byte and the store's first name as they were.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFTermList*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Grid().SetCell(0, 1, QStringLiteral("changed"));
    Button(*dialog, "BCancel").click();
  });
  EXPECT_FALSE(ExecuteTermList(*store_, nullptr, nullptr));
  EXPECT_EQ(ReadBytes(TermsFile()), before);
  EXPECT_EQ(store_->Terms()[0].Name, "dolce");
}

// With one term, Add appends an unnamed Inscription at row 2 and makes it current; Remove deletes
// that row. Remove on the only term row left empties it back to an unnamed Inscription (its Tempo
// kind is reset) instead of leaving only the captions.
TEST_F(TermDialogs, AddAppendsAnEmptyInscriptionAndTheLastRowIsEmptiedNotRemoved) {
  TFTermList dialog({{"solo", 0, 0, 0}}, nullptr);
  EXPECT_EQ(dialog.Grid().Cell(0, 0), QStringLiteral("Text"));
  dialog.AddButton().click();
  ASSERT_EQ(dialog.Grid().RowCount(), 3);
  EXPECT_EQ(dialog.Grid().Cell(0, 2), QString());
  EXPECT_EQ(dialog.Grid().Cell(1, 2), QStringLiteral("Inscription"));
  EXPECT_EQ(dialog.Grid().CurrentRow(), 2);
  dialog.RemoveButton().click();
  dialog.Grid().SetCurrentCell(0, 1);
  dialog.Grid().SetCell(1, 1, QStringLiteral("Tempo"));
  dialog.RemoveButton().click();
  ASSERT_EQ(dialog.Grid().RowCount(), 2);
  EXPECT_EQ(dialog.Grid().Cell(0, 1), QString());
  EXPECT_EQ(dialog.Grid().Cell(1, 1), QStringLiteral("Inscription"));
  // An empty row makes no term.
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.Terms().empty());
}

// Only "p" and "cresc." are dynamics. Moving p's track to 100 writes Second 100 into the store's
// term 1 at once and into the tooltip; checking its change box sets First to 1 and pulls Second
// from 100 down to 63, the top of -63..63.
TEST_F(TermDialogs, DynamicSettingsApplyEachChangeAtOnce) {
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFTermSettings*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    TermSettingsPage& page = dialog->Page();
    // Only the dynamic terms, in list order.
    ASSERT_EQ(page.RowCount(), 2u);
    EXPECT_EQ(page.NameLabel(0).text(), QStringLiteral("p"));
    EXPECT_EQ(page.NameLabel(1).text(), QStringLiteral("cresc."));
    EXPECT_FALSE(page.ChangeBox(0)->isChecked());
    EXPECT_TRUE(page.ChangeBox(1)->isChecked());
    EXPECT_EQ(page.Track(1).Min(), -63);
    EXPECT_EQ(page.Track(0).Position(), 54);
    page.Track(0).SetPosition(100);
    EXPECT_EQ(store_->Terms()[1].Second, 100);
    EXPECT_EQ(page.Track(0).toolTip(), QStringLiteral("100"));
    // Turned into a change, the position keeps inside -63..63.
    page.ChangeBox(0)->setChecked(true);
    EXPECT_EQ(store_->Terms()[1].First, 1);
    EXPECT_EQ(store_->Terms()[1].Second, 63);
    EXPECT_EQ(page.Track(0).Min(), -63);
    EXPECT_EQ(page.Track(0).Position(), 63);
    dialog->reject();
  });
  // Returns after the reject; the changes made meanwhile stay in the store.
  ExecuteTermSettings(*store_, nv::library::term_kind::Dynamic, nullptr, nullptr);
  // The file waits for the library's next write.
  EXPECT_EQ(OnDisk()[1], (TECTermDescription{"p", 1, 0, 54}));
  ASSERT_TRUE(store_->SaveTermLibrary());
  EXPECT_EQ(OnDisk()[1], (TECTermDescription{"p", 1, 1, 63}));
}

// Tempo settings list only Allegro, give it no change box (a null pointer) and a track from -100
// to 100 at its stored 32, under the title "Tempo".
TEST_F(TermDialogs, TempoSettingsHaveNoChangeBoxAndARangeOfAHundredEachWay) {
  TFTermSettings dialog(nv::library::term_kind::Tempo, store_->Terms(), nullptr);
  ASSERT_EQ(dialog.Page().RowCount(), 1u);
  EXPECT_EQ(dialog.Page().ChangeBox(0), nullptr);
  EXPECT_EQ(dialog.Page().Track(0).Min(), -100);
  EXPECT_EQ(dialog.Page().Track(0).Max(), 100);
  EXPECT_EQ(dialog.Page().Track(0).Position(), 32);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tempo"));
}

// The kind column's editor shows each kind whole beside its drop button, in
// every language ("Beschriftung" is the longest).
TEST(TermListKinds, TheKindEditorShowsEveryKindWhole) {
  QObject owner;
  // Owned by owner, so the language object goes when the test ends.
  auto* language = new nv::widgets::TECLanguage(&owner);
  language->SetFileLocation(NOTAVISTRA_ASSETS_DIR, "notavistra");
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    // Applied before the dialog is built, so its kind captions come in that language.
    language->ApplyLanguage(QString::fromLatin1(code));
    TFTermList dialog({{"solo", 0, 0, 0}, {"p", 1, 0, 0}, {"Allegro", 2, 0, 0}}, nullptr);
    dialog.show();
    nv::widgets::TECStringGrid& grid = dialog.Grid();
    for (int row = 1; row < grid.RowCount(); ++row) {
      // Making a kind cell current opens its editor; processEvents lets it become visible before
      // it is measured.
      grid.SetCurrentCell(1, row);
      QApplication::processEvents();
      const auto& editor = grid.Editor();
      ASSERT_TRUE(editor.isVisible()) << code;
      // The room is the editor's content width less its drop button, and the text must fit in it
      // with 4 pixels to spare.
      const QRect room = editor.contentsRect().adjusted(0, 0, -editor.ButtonWidth(), 0);
      EXPECT_LE(editor.fontMetrics().horizontalAdvance(editor.text()), room.width() - 4)
          << code << " " << editor.text().toStdString();
    }
  }
}

}  // namespace
}  // namespace nv::dialogs
