// The main window speaks the interface language: every text it shows, with
// a score made through File > New and every page, pane and menu of it
// opened, is the language file's, and a switch of language live gives the
// texts a window made afresh in that language shows.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <set>

#include "document/command_table.h"
#include "app/music_editor_page.h"
#include "app/notation_palette_page.h"
#include "dialogs/about_windows.h"
#include "dialogs/drum_dialogs.h"
#include "dialogs/drum_map_grid.h"
#include "dialogs/logic/drum_map_cells.h"
#include "dialogs/page_windows.h"
#include "dialogs/start_dialog.h"
#include "document/symbol_strip_layout.h"
#include "editor/accord_editor_dialog.h"
#include "editor/music_editor.h"
#include "editor/score_popup_menu.h"
#include "editor/template_lists.h"
#include "editor/tracks_grid.h"
#include "formats/general_midi_names.h"
#include "platform/asset_paths.h"
#include "program_module_fixture.h"
#include "support/shown_texts.h"
#include "widgets/command_actions.h"
#include "widgets/language_property.h"
#include "widgets/page_control.h"

namespace {

using shown_texts::Shown;

// The program's language files, as the program finds them.
void UseProgramLanguageFiles() { nv::widgets::TECLanguage::Current()->SetFileLocation(np::assetsDir(), "notavistra"); }

// Runs `answer` on the modal dialog that `open` shows, then closes it: with
// its OK when `accept`, else as its Cancel does.
void AnswerModal(const std::function<void()>& open, const std::function<void(QDialog&)>& answer, bool accept) {
  QTimer poll;
  bool answered = false;
  const QWidget* before = QApplication::activeModalWidget();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == before || answered) return;
    answered = true;
    answer(*dialog);
    if (accept)
      dialog->accept();
    else
      dialog->reject();
  });
  poll.start(5);
  open();
  EXPECT_TRUE(answered);
}

class MainWindowLanguage : public ProgramModuleTest {
 protected:
  // A shown main window in `code` with the program's own dialogs and the
  // shipped libraries; `dialogTexts` hears the texts of the new-composition
  // dialog that File > New shows.
  std::unique_ptr<nv::app::TFProgramModule> Start(const char* code, std::vector<Shown>* dialogTexts = nullptr) {
    nv::app::ProgramServices services = Services();
    services.dialogs = nullptr;
    services.libraryFolder = (root_ / "library").string();
    // "Last news" as the program shows it: the news page of the language.
    services.news = [this](QWidget* parent) {
      return nv::dialogs::ShowLastNews(np::assetsDir(), nv::widgets::TECLanguage::Current()->Language(),
                                       &settings_->Ini(), [](const QUrl&) {}, parent) != nullptr;
    };
    auto window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
    UseProgramLanguageFiles();
    window->SetInterfaceLanguage(QString::fromLatin1(code));
    window->resize(1200, 900);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    AnswerModal([&] { window->Actions().Action("file.new").trigger(); },
                [&](QDialog& dialog) {
                  if (dialogTexts) *dialogTexts = shown_texts::ShownTexts(dialog);
                },
                true);
    EXPECT_EQ(window->Documents().size(), 1u);
    QApplication::processEvents();
    return window;
  }


  static void Append(std::vector<Shown>& to, const std::vector<Shown>& texts) { to.insert(to.end(), texts.begin(), texts.end()); }

  // Everything the main window shows with each tool page open (the symbols
  // page's groups folded and unfolded), the panes and the right-click menus
  // of the active document.
  static std::vector<Shown> Everything(nv::app::TFProgramModule& window) {
    std::vector<Shown> shown;
    // The score menus are built first, so that every look at the window
    // reads them in the language in force.
    for (nv::app::DocumentPage* page : window.Documents()) {
      nv::editor::TFMusicEditor& each = dynamic_cast<nv::app::MusicEditorPage&>(*page).Editor();
      each.ScoreMenu().Build(each.Document().Score(), {});
    }
    nv::widgets::TECPageControl& tools = window.Tools();
    for (int i = 0; i < tools.PageCount(); ++i) {
      tools.SetActivePage(tools.Pages(i));
      QApplication::processEvents();
      Append(shown, shown_texts::ShownTexts(window));
    }
    auto* symbols = tools.Pages(1)->findChild<nv::app::NotationPalettePage*>();
    tools.SetActivePage(tools.Pages(1));
    for (int g = 0; g < nv::document::kSymbolGroupCount; ++g) {
      symbols->ToggleGroup(static_cast<nv::document::SymbolGroup>(g));
      Append(shown, shown_texts::ShownTexts(window));
      symbols->ToggleGroup(static_cast<nv::document::SymbolGroup>(g));
      Append(shown, shown_texts::ShownTexts(window));
    }
    nv::editor::TFMusicEditor& editor = Editor(window);
    editor.TracksGrid().OpenMenu({10, 10});
    shown.push_back({"PVTracks.rowCaption", editor.TracksGrid().RowCaption()});
    for (const char* pane : {"view.piano_roll", "view.velocity"}) {
      window.Actions().Action(pane).trigger();
      QApplication::processEvents();
      Append(shown, shown_texts::ShownTexts(window));
      window.Actions().Action(pane).trigger();
    }
    if (editor.TracksGrid().Menu()) editor.TracksGrid().Menu()->close();
    // Each control's text once, however many pages showed it; the library
    // pages' entries (chords, symbols, expressions) are names of the library.
    std::vector<Shown> once;
    QSet<QString> seen;
    for (const Shown& s : shown)
      if (const QString key = s.where + QLatin1Char('=') + s.text;
          !seen.contains(key) && !s.where.contains(QStringLiteral("LibraryStrip.CBLibrary"))) {
        seen.insert(key);
        once.push_back(s);
      }
    return once;
  }

  // The names any language shows as they are: the General MIDI programs,
  // the fonts, the devices, the library's entries and the score's file.
  static QSet<QString> Names() {
    QSet<QString> names = {QString::fromLatin1(nv::app::TFProgramModule::kCaption), "Synth", "Second", "Keys"};
    // The chord symbols' suffixes, written so in every language.
    names += {"maj", "sus", "add", "omit3"};
    names += shown_texts::KeyNames();
    for (int program = 0; program < 128; ++program) {
      const QString name = QString::fromUtf8(GeneralMidiName(program).data(), int(GeneralMidiName(program).size()));
      names << name << QStringLiteral("%1. %2").arg(program).arg(name);
    }
    for (const QString& family : QFontDatabase::families()) names.insert(family);
    return names;
  }

  QSet<QString> EnglishTexts() {
    nv::widgets::TECLanguage::Current()->ApplyLanguage(QStringLiteral("ENU"));
    return shown_texts::FileTexts(nv::widgets::TECLanguage::Current()->Image());
  }
};

TEST_F(MainWindowLanguage, EveryTextTheMainWindowShowsIsTheLanguages) {
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    std::vector<Shown> dialog;
    const auto window = Start(code, &dialog);
    std::vector<Shown> shown = Everything(*window);
    for (Shown& s : dialog) s.where = "File > New: " + s.where;
    Append(shown, dialog);
    const QSet<QString> texts = shown_texts::FileTexts(nv::widgets::TECLanguage::Current()->Image());
    const QSet<QString> english = EnglishTexts();
    const auto foreign = shown_texts::Foreign(shown, QString::fromLatin1(code), texts, english, Names());
    EXPECT_TRUE(foreign.empty()) << code << shown_texts::Describe(foreign);
  }
}

// With two documents and the reference window open, a switch of language
// leaves every text as a window made afresh in the new language shows it,
// and the tracks grid keeps its chosen row.
TEST_F(MainWindowLanguage, ASwitchOfLanguageShowsWhatAWindowMadeInItShows) {
  const auto withTwoDocuments = [this](const char* code) {
    auto window = Start(code);
    window->NewDocument();
    window->ToggleReferences();
    return window;
  };
  const auto snapshot = [](nv::app::TFProgramModule& window) {
    std::vector<Shown> shown = Everything(window);
    Append(shown, shown_texts::ShownTexts(*window.ReferenceWindow()));
    QStringList texts;
    for (const Shown& s : shown) texts << s.where + " = " + s.text;
    texts.sort();
    return texts;
  };
  const char* order[] = {"RUS", "DEU", "ENU"};
  std::map<std::string, QStringList> fresh;
  for (const char* code : order) fresh[code] = snapshot(*withTwoDocuments(code));

  const auto window = withTwoDocuments("ENU");
  snapshot(*window);
  nv::editor::TECTracksGrid& grid = Editor(*window).TracksGrid();
  for (const char* code : order) {
    // The user goes up to the staff's own row with the keys (the
    // snapshot's right click chose a row of its own).
    grid.setFocus();
    for (int row = grid.Tree().CurrentRow(); row > 1; --row) QTest::keyClick(&grid, Qt::Key_Up);
    const int chosen = 1;
    ASSERT_EQ(grid.Tree().CurrentRow(), chosen);
    window->SetInterfaceLanguage(QString::fromLatin1(code));
    EXPECT_EQ(grid.Tree().CurrentRow(), chosen) << code;
    const QStringList texts = snapshot(*window);
    for (const QString& text : texts)
      if (!fresh[code].contains(text)) ADD_FAILURE() << code << " shows " << text.toStdString();
    for (const QString& text : fresh[code])
      if (!texts.contains(text)) ADD_FAILURE() << code << " lacks " << text.toStdString();
  }
}

// The windows the main window opens, beyond those the dialogs' own tests
// make: the first start, the about and reference windows, the chord and
// symbol lists with their editors, the tutorial, the news, the settings of
// the dynamic and tempo expressions, and the drum map with its head palette.
TEST_F(MainWindowLanguage, EveryTextOfTheWindowsItOpensIsTheLanguages) {
  WriteText(SettingsPath(), "[MainForm]\nGetNews=1\n");
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    const auto window = Start(code);
    std::vector<Shown> shown;
    const auto add = [&shown](const char* name, QWidget& w) {
      for (Shown s : shown_texts::ShownTexts(w)) {
        // The template editors list the library's own groups, the
        // expressions' settings the library's expressions.
        if (s.where.endsWith(QStringLiteral("CBGroup.items")) ||
            s.where.contains(QStringLiteral("SBTerms.qt_scrollarea_viewport.QLabel")))
          continue;
        s.where = QString::fromLatin1(name) + ": " + s.where;
        shown.push_back(s);
      }
    };
    const std::unique_ptr<nv::dialogs::TFStartModule> start = window->MakeStartDialog();
    start->show();
    add("first start", *start);
    add("about", *window->ShowAbout());
    window->ToggleReferences();
    add("reference", *window->ReferenceWindow());
    for (const char* list : {"chords.list", "symbols.list"})
      AnswerModal([&] { window->Actions().Action(list).trigger(); },
                  [&](QDialog& dialog) {
                    add(list, dialog);
                    // The template editor of the first entry.
                    auto& templates = dynamic_cast<nv::editor::TemplateListDialog&>(dialog);
                    ASSERT_GT(templates.List().topLevelItemCount(), 0) << list;
                    templates.List().topLevelItem(0)->setSelected(true);
                    AnswerModal([&] { templates.Edit(); }, [&](QDialog& editor) { add(list, editor); }, false);
                  },
                  false);
    {
      // The chord editor of a chord symbol in the score.
      nv::editor::TFAccordEditor chord(nullptr, window.get());
      chord.show();
      add("chord editor", chord);
    }
    AnswerModal([&] { window->Actions().Action("help.tutorial").trigger(); },
                [&](QDialog& dialog) { add("tutorial", dialog); }, false);
    ASSERT_TRUE(window->Actions().Action("help.news").isVisible()) << code;
    window->Actions().Action("help.news").trigger();
    auto* news = window->findChild<nv::dialogs::TFNewsModule*>();
    ASSERT_NE(news, nullptr) << code;
    add("news", *news);
    news->close();
    for (const char* terms : {"terms.dynamics", "terms.tempo"})
      AnswerModal([&] { window->Actions().Action(terms).trigger(); }, [&](QDialog& dialog) { add(terms, dialog); },
                  false);
    AnswerModal([&] { window->Actions().Action("drums.map").trigger(); },
                [&](QDialog& dialog) {
                  add("drum map", dialog);
                  // The head palette, from the ellipsis of the first drum's head.
                  auto* grid = dialog.findChild<nv::dialogs::DrumMapGrid*>();
                  ASSERT_NE(grid, nullptr);
                  grid->SetCurrentCell(nv::dialogs::drum_map::kHead, 1);
                  grid->EditButtonClicked();
                  auto* heads = dialog.findChild<nv::dialogs::TFChooseDrum*>();
                  ASSERT_NE(heads, nullptr);
                  add("drum map: heads", *heads);
                  heads->close();
                },
                false);
    const QSet<QString> texts = shown_texts::FileTexts(nv::widgets::TECLanguage::Current()->Image());
    const QSet<QString> english = EnglishTexts();
    const auto foreign = shown_texts::Foreign(shown, QString::fromLatin1(code), texts, english, Names());
    EXPECT_TRUE(foreign.empty()) << code << shown_texts::Describe(foreign);
  }
}

// Every entry of the main window's and the document window's records
// reaches a control of its kind, a command's caption a command by the name
// the window translates it by; every command of those names has its caption
// in every file; and every window the program made has its record there.
TEST_F(MainWindowLanguage, EveryEntryOfTheWindowsRecordsReachesItsControl) {
  const auto window = Start("ENU");
  window->ToggleReferences();
  std::map<std::string, std::string> commands;
  for (const nv::document::CommandRow& row : nv::document::CommandTable())
    if (row.Name != nullptr) commands[std::string(row.Name) + ".text"] = row.Id;
  nv::widgets::TECLanguage& language = *nv::widgets::TECLanguage::Current();
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    window->SetInterfaceLanguage(QString::fromLatin1(code));
    ASSERT_EQ(language.LastLoad(), nv::widgets::TECLanguage::LoadResult::Loaded) << code;
    for (const auto& [form, owner] : {std::pair<const char*, QObject*>{"FProgramModule", window.get()},
                                      std::pair<const char*, QObject*>{"FMusicEditor", &Editor(*window)}}) {
      const auto record = language.FindForm(form);
      ASSERT_TRUE(record) << code << " " << form;
      std::set<std::string> paths;
      for (const auto& entry : language.Image().Entries(*record).entries) {
        paths.insert(entry.path);
        const auto command = commands.find(entry.path);
        if (std::string(form) == "FProgramModule" && command != commands.end()) {
          EXPECT_EQ(entry.kind, 1) << code << " " << entry.path;
          EXPECT_NE(window->Commands().Find(command->second), nullptr) << code << " " << entry.path;
        } else {
          EXPECT_TRUE(nv::widgets::ApplyLanguageEntry(owner, entry)) << code << " " << form << "." << entry.path;
        }
      }
      if (std::string(form) == "FProgramModule") {
        for (const auto& [path, id] : commands) EXPECT_TRUE(paths.contains(path)) << code << " " << id << " " << path;
      }
    }
    std::set<std::string> forms;
    for (QWidget* top : QApplication::topLevelWidgets())
      for (const auto* component : top->findChildren<nv::widgets::TECFormLanguage*>()) forms.insert(component->FormKey());
    for (const std::string& form : forms) EXPECT_TRUE(language.FindForm(form)) << code << " has no record " << form;
  }
}

}  // namespace
