// Every command of the registry has a place in the real main window where
// the user reaches it, or is hidden on purpose: the visible menu entries, the
// score's and the tracks grid's right-click menus (opened for real), the tool
// bars, the tool pages' buttons with the commands they run, and the keys of
// the actions and of the score's key table.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/music_editor_page.h"
#include "document/design_page.h"
#include "document/modify_page.h"
#include "document/tool_state.h"
#include "document/element_actions.h"
#include "editor/editor_commands.h"
#include "editor/score_popup_menu.h"
#include "editor/tracks_grid.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "widgets/input_mapping.h"
#include "widgets/page_control.h"
#include "widgets/score_control.h"

namespace {

using CommandReach = ProgramModuleTest;

// The commands hidden on purpose, each with why.
const std::map<std::string, std::string> kHidden = {
    {"tools.lock", "the lock has no place in the standard layout"},
    {"help.tutorial", "no tutorial video is installed"},
    {"language.deutsch", "German is chosen in the first-start dialog and the settings"},
    {"file.print_settings", "the print dialog chooses the printer"},
    {"drums.default_styles", "the default drum styles are a hidden item"},
    {"row.duplicate", "duplicating a row is a hidden item"},
    {"pages.increment", "the page count follows the layout"},
    {"pages.decrement", "the page count follows the layout"},
    {"help.news", "the news are switched off"},
};

// The places found, by command id.
using Places = std::map<std::string, std::set<std::string>>;

// Walks the menu depth first, skipping hidden actions and separators. A submenu extends the place
// with " > " and its own text, for example "menu File > Export". A leaf action counts only when it
// has an object name, because that name is the command id used as the key; unnamed actions add
// nothing.
void AddMenu(Places& places, const QMenu& menu, const std::string& where) {
  for (QAction* action : menu.actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    if (action->menu() != nullptr) {
      AddMenu(places, *action->menu(), where + " > " + action->text().toStdString());
    } else if (!action->objectName().isEmpty()) {
      places[action->objectName().toStdString()].insert(where);
    }
  }
}

// Gathers every place from the live window into `places`, then checks each command of the registry
// against it: a command passes if it has at least one place or is listed in `kHidden`.
TEST_F(CommandReach, EveryCommandHasAPlaceOrIsHiddenOnPurpose) {
  nv::app::ProgramServices services = Services();
  services.libraryFolder = (root_ / "library").string();
  nv::app::TFProgramModule window(std::move(services));
  window.resize(1200, 900);
  window.show();
  ASSERT_TRUE(WaitForWindowActive(&window));
  // A new score gives the window an active editor, which the cast below needs.
  window.NewDocument();
  QApplication::processEvents();
  Places places;

  for (QAction* item : window.menuBar()->actions())
    if (item->isVisible() && item->menu() != nullptr) AddMenu(places, *item->menu(), "menu " + item->text().toStdString());

  // A reference `dynamic_cast` throws `std::bad_cast` if the active editor is not a music editor
  // page.
  nv::editor::TFMusicEditor& editor = dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor()).Editor();
  nv::widgets::ScoreControl& score = editor.ScoreView();
  // The score menu under the pointer, and with a note value down (the values and the pointer).
  for (const char* tool : {"CBPointNotes", "CBNote4"}) {
    // The pressed insertion tool changes what the score menu holds, so the menu is read once for
    // each tool.
    window.InsertionTools().Press(tool);
    const QPoint point(300, 100);
    // Both a right click and a context-menu event at the same point reach the score; the assertion
    // then requires the menu to be showing.
    QTest::mouseClick(&score, Qt::RightButton, {}, point);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, score.mapToGlobal(point));
    QApplication::sendEvent(&score, &request);
    ASSERT_TRUE(editor.ScoreMenu().isVisible()) << tool;
    AddMenu(places, editor.ScoreMenu(), std::string("score menu with ") + tool);
    // Closing the menu leaves nothing open when the next tool is pressed or the tracks grid opens
    // its own menu.
    editor.ScoreMenu().close();
  }
  // Each `ElementEditor` value from 0 through `Barre` is counted as reached by double-clicking its
  // element, under the id that `ElementEditorCommand` gives it.
  for (int e = 0; e <= static_cast<int>(nv::document::ElementEditor::Barre); ++e)
    places[nv::editor::ElementEditorCommand(static_cast<nv::document::ElementEditor>(e))].insert(
        "double click on its element");

  editor.TracksGrid().OpenMenu({10, 10});
  // `Menu()` must exist once `OpenMenu` has run, or the test stops here.
  ASSERT_NE(editor.TracksGrid().Menu(), nullptr);
  AddMenu(places, *editor.TracksGrid().Menu(), "tracks grid menu");
  editor.TracksGrid().Menu()->close();

  // Unlike menu entries, tool bar actions count without any visibility check.
  for (const QToolBar* bar : window.findChildren<QToolBar*>())
    for (QAction* action : bar->actions())
      if (!action->objectName().isEmpty()) places[action->objectName().toStdString()].insert("tool bar");
  // A tool button counts through its default action's command id, and the place names the button.
  for (const QToolButton* button : window.findChildren<QToolButton*>())
    if (const QAction* action = button->defaultAction(); action != nullptr && !action->objectName().isEmpty())
      places[action->objectName().toStdString()].insert("tool button " + button->objectName().toStdString());

  // Finds a page button by object name among the tool pages' descendants; null means the page does
  // not show that button.
  const auto pageButton = [&](std::string_view name) {
    return window.Tools().findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  };
  // A design or modify button counts only when it has a command id and its widget is actually
  // present.
  for (const nv::document::DesignButton& button : nv::document::DesignButtons())
    if (!button.CommandId.empty() && pageButton(button.Name) != nullptr)
      places[std::string(button.CommandId)].insert("design page " + std::string(button.Name));
  for (const nv::document::ModifyButton& button : nv::document::ModifyButtons())
    if (!button.CommandId.empty() && pageButton(button.Name) != nullptr)
      places[std::string(button.CommandId)].insert("modify page " + std::string(button.Name));

  // The pages that play and write notes (the piano's keys, the guitar's
  // neck), and the library pages with their builder and strips.
  const auto has = [&](const char* name) {
    // A page is present if any tool widget has that object name or inherits that class name, so
    // the qualified names below match by class.
    for (const QWidget* widget : window.Tools().findChildren<QWidget*>())
      if (widget->objectName() == QLatin1String(name) || widget->inherits(name)) return true;
    return false;
  };
  const std::pair<const char*, std::vector<std::string>> pages[] = {
      {"MKKeyboard", {"piano.key"}},
      {"GGuitar", {"guitar.chord"}},
      {"nv::editor::ChordBuilderBar", {"chords.insert-built", "chords.remove"}},
      {"nv::editor::LibraryStrip", {"chords.insert-template", "symbols.choose", "terms.choose", "terms.font"}},
  };
  for (const auto& [name, ids] : pages)
    if (has(name))
      for (const std::string& id : ids) places[id].insert(std::string("tool page ") + name);

  // Every command with a default key is reachable by that key, and the place shows the key
  // sequence's text.
  for (const nv::document::Command& command : window.Commands().Commands())
    if (command.DefaultShortcut.Key != 0)
      places[command.Id].insert(
          "key " +
          nv::widgets::KeySequenceOf(command.DefaultShortcut.Key, command.DefaultShortcut.Modifiers).toString().toStdString());

  std::vector<std::string> unplaced;
  for (const nv::document::Command& command : window.Commands().Commands()) {
    const auto found = places.find(command.Id);
    const bool placed = found != places.end();
    // Prints one report line per command: its places, the reason it is hidden, or "NO PLACE".
    std::cout << command.Id << ": ";
    if (placed)
      for (const std::string& place : found->second) std::cout << "[" << place << "] ";
    else if (kHidden.contains(command.Id))
      std::cout << "hidden, " << kHidden.at(command.Id);
    else
      std::cout << "NO PLACE";
    std::cout << "\n";
    // A command listed in `kHidden` that is also placed prints its places and does not fail.
    if (!placed && !kHidden.contains(command.Id)) unplaced.push_back(command.Id);
  }
  // The failure message lists the ids of all unplaced commands.
  EXPECT_TRUE(unplaced.empty()) << testing::PrintToString(unplaced);
}

}  // namespace
