// The keys of the main window as the user types them over a score: note
// entry without the mouse, Ctrl chords, Delete, and the tabs by Alt+digit.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/music_editor_page.h"
#include "document/tool_state.h"
#include "model/measure.h"
#include "model/row.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/page_control.h"
#include "widgets/score_control.h"

namespace {

using MainWindowKeys = ProgramModuleTest;

using Chord = std::pair<Qt::Key, Qt::KeyboardModifiers>;

// One row: the keys typed in turn (to the focused control, as the user types
// them), then the notes and the eighth rests of the active row, and the
// palette buttons drawn down and up. Empty lists of buttons: nothing the
// palette shows changes.
struct KeyRow {
  const char* what;
  std::vector<Chord> keys;
  int notes;
  int eighthRests;
  std::vector<const char*> down;
  std::vector<const char*> up;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

std::vector<Chord> Ctrl(std::initializer_list<Qt::Key> letters) {
  std::vector<Chord> keys;
  for (Qt::Key letter : letters) keys.emplace_back(letter, kCtrl);
  return keys;
}

const TECRow& ActiveRow(nv::app::TFProgramModule& window) {
  return *window.ActiveEditor()->Document().Score().CurrentInstrument()->GetActiveRow();
}

int NotesOfRow(nv::app::TFProgramModule& window) {
  const TECRow& row = ActiveRow(window);
  int count = 0;
  for (int m = 0; m < row.MeasureCount(); ++m) count += static_cast<int>(row.GetMeasure(m)->Notes.size());
  return count;
}

// The eighth rests typed after the quarter, at tick 32 of the first bar
// (the bar's free time shows rests of its own).
int EighthRestsOfRow(nv::app::TFProgramModule& window) {
  const TECRow& row = ActiveRow(window);
  if (row.MeasureCount() == 0) return 0;
  return static_cast<int>(std::ranges::count_if(
      row.GetMeasure(0)->Rests, [](const auto& rest) { return rest->Length == 16 && rest->Start == 32; }));
}

// The down state of every char button of the tool pages, as drawn, by name.
std::map<std::string, bool> DrawnButtons(nv::app::TFProgramModule& window) {
  std::map<std::string, bool> drawn;
  for (const auto* button : window.Tools().findChildren<nv::widgets::TECCharButton*>())
    drawn[button->objectName().toStdString()] = button->Down();
  return drawn;
}

TEST_F(MainWindowKeys, EachKeyDoesWhatThePaletteThenShows) {
  nv::app::TFProgramModule window(Services());
  window.resize(1200, 900);
  window.show();
  ASSERT_TRUE(WaitForWindowActive(&window));
  window.NewDocument();
  auto& view = dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor()).Editor().ScoreView();
  view.setFocus();
  QApplication::processEvents();
  const auto button = [&](const char* name) -> nv::widgets::TECCharButton& {
    auto* found = window.Tools().findChild<nv::widgets::TECCharButton*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  };

  const std::vector<Chord> sixteenths = [] {
    std::vector<Chord> keys;
    for (int i = 0; i < 7; ++i) keys.insert(keys.end(), {{Qt::Key_Return, kNone}, {Qt::Key_5, kNone}});
    return keys;
  }();
  const KeyRow rows[] = {
      {"Enter+3 puts a quarter in", {{Qt::Key_Return, kNone}, {Qt::Key_3, kNone}}, 1, 0, {"CBPointNotes"}, {"CBNote4"}},
      {"Space+4 an eighth rest", {{Qt::Key_Space, kNone}, {Qt::Key_4, kNone}}, 1, 1, {"CBPointNotes"}, {"CBPause8"}},
      {"Enter with 8, 9 or 0 nothing",
       {{Qt::Key_Return, kNone}, {Qt::Key_8, kNone}, {Qt::Key_Return, kNone}, {Qt::Key_9, kNone},
        {Qt::Key_Return, kNone}, {Qt::Key_0, kNone}},
       1, 1, {}, {}},
      {"Ctrl with the notes page's letters nothing",
       Ctrl({Qt::Key_B, Qt::Key_E, Qt::Key_J, Qt::Key_L, Qt::Key_M, Qt::Key_R, Qt::Key_T, Qt::Key_W}), 1, 1, {}, {}},
      {"Ctrl with the symbols page's letters nothing",
       {{Qt::Key_S, Qt::AltModifier}, {Qt::Key_F, kCtrl}, {Qt::Key_G, kCtrl}, {Qt::Key_H, kCtrl},
        {Qt::Key_M, kCtrl}, {Qt::Key_R, kCtrl}, {Qt::Key_N, Qt::AltModifier}},
       1, 1, {}, {}},
      {"seven sixteenths more", sixteenths, 8, 1, {"CBPointNotes"}, {"CBNote16"}},
      {"Ctrl+D at the start deletes the first", {{Qt::Key_Home, kCtrl}, {Qt::Key_D, kCtrl}}, 7, -1, {}, {"CBDiesis"}},
      {"Delete deletes the next", {{Qt::Key_Delete, kNone}}, 6, -1, {}, {"CBDiesis"}},
  };
  for (const KeyRow& row : rows) {
    const auto before = DrawnButtons(window);
    for (const auto& [key, modifiers] : row.keys) QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    QApplication::processEvents();
    EXPECT_EQ(NotesOfRow(window), row.notes) << row.what;
    if (row.eighthRests >= 0) {
      EXPECT_EQ(EighthRestsOfRow(window), row.eighthRests) << row.what;
    }
    for (const char* name : row.down) EXPECT_TRUE(button(name).Down()) << row.what << ": " << name;
    for (const char* name : row.up) EXPECT_FALSE(button(name).Down()) << row.what << ": " << name;
    if (row.down.empty()) {
      EXPECT_EQ(DrawnButtons(window), before) << row.what;
    }
  }

  // The Edit menu names the chord that deletes.
  const QAction& remove = *window.findChild<QAction*>("edit.delete");
  EXPECT_EQ(remove.shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_D));
}

TEST_F(MainWindowKeys, AltZeroShowsTheFirstTabAndTheQuickReferenceSaysSo) {
  nv::app::TFProgramModule window(Services());
  window.show();
  ASSERT_TRUE(WaitForWindowActive(&window));
  window.NewDocument();
  window.NewDocument();
  QTest::keyClick(&window, Qt::Key_0, Qt::AltModifier);
  EXPECT_EQ(window.Files().IndexOf(window.Files().ActivePage()), 0);
  QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(window.Files().IndexOf(window.Files().ActivePage()), 1);

  const std::string first = "<kbd>Alt+0</kbd>";
  const std::string last = "<kbd>Alt+9</kbd></td>";
  for (const char* language : {"English", "Russian", "Deutsch"}) {
    const std::string page =
        ReadText(fs::path(NOTAVISTRA_ASSETS_DIR) / "Help" / language / "References" / "References.htm");
    const auto line = page.find(first);
    ASSERT_NE(line, std::string::npos) << language;
    const std::string row = page.substr(line, page.find("</tr>", line) - line);
    EXPECT_NE(row.find(last), std::string::npos) << language << ": " << row;
    EXPECT_NE(row.find("1 .. 10"), std::string::npos) << language << ": " << row;
  }
}

// The note entry by keys that the first test types stands in the quick
// reference of each language: Enter or Space, then the digit of the value.
TEST_F(MainWindowKeys, TheQuickReferenceListsNotesAndRestsTypedAfterEnterOrSpace) {
  for (const char* language : {"English", "Russian", "Deutsch"}) {
    const std::string page =
        ReadText(fs::path(NOTAVISTRA_ASSETS_DIR) / "Help" / language / "References" / "References.htm");
    for (const char* prefix : {"Enter", "Space"}) {
      const std::string keys = std::string("<tr><td><kbd>") + prefix + "</kbd>, <kbd>1</kbd> .. <kbd>7</kbd></td>";
      EXPECT_NE(page.find(keys), std::string::npos) << language << ": " << prefix;
    }
  }
}

}  // namespace
