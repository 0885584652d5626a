/*
 * Lists the score context menu's entries in order, each visible or not by the score's selection
 * and the tool pages' state. It also tells which value button a duration item presses and whether
 * that item is checked. The kind numbers passed to SelectionHasKind are used as they stand.
 */
#include "editor/score_menu.h"

#include "model/music_score.h"

namespace nv::editor {

namespace {

using Page = ToolPagesState::Page;

// The document window's text "Duration".
constexpr int kDurationText = 45;

ScoreMenuItem Command(const char* id, bool visible = true) { return {ScoreMenuItem::kCommand, id, 0, visible}; }
ScoreMenuItem Separator(bool visible) { return {ScoreMenuItem::kSeparator, "", 0, visible}; }

}  // namespace

std::vector<ScoreMenuItem> ScoreMenuItems(const TECMusicScore& score, const ToolPagesState& tools) {
  namespace m = score_menu;
  auto has = [&score](int kind, int kind2) { return score.SelectionHasKind(kind, kind2); };
  const bool text = has(61, 61), image = has(62, 62), comment = has(240, 240), tempo = has(99, 99);
  const bool barre = has(228, 228);
  const bool saveChord = score.SelectionIsChord();
  const bool saveSymbol = has(61, 65);
  // Point is shown only on the notes or symbols page and only while that page's point button is
  // up.
  const bool point =
      (tools.page == Page::Notes && !tools.pointNotesDown) || (tools.page == Page::Symbols && !tools.pointSymbolsDown);
  // The duration submenu needs the notes page and a note or rest value down.
  const bool duration = tools.page == Page::Notes && (tools.noteValue >= 0 || tools.restValue >= 0);

  std::vector<ScoreMenuItem> items = {
      Command(m::kEditNotes, has(21, 27)),
      Command(m::kEditText, text),
      Command(m::kEditComment, comment),
      Command(m::kEditTempo, tempo),
      Command(m::kEditGraceNotes, has(120, 120)),
      Command(m::kEditImage, image),
      Command(m::kEditBarre, barre),
      Command(m::kEditChord, has(51, 51)),
      Separator(text || image || comment || tempo || barre),
      Command(m::kSaveChord, saveChord),
      Command(m::kSaveSymbol, saveSymbol),
      Separator(saveChord || saveSymbol),
      Command(m::kPoint, point),
      {ScoreMenuItem::kSubmenu, "", kDurationText, duration},
  };
  // The duration commands are always visible themselves; the submenu's visibility hides them.
  for (const char* id : m::kDurations) items.push_back(Command(id));
  // The end marker carries the submenu's visibility.
  items.push_back({ScoreMenuItem::kEndSubmenu, "", 0, duration});
  items.push_back(Separator(point && duration));
  for (const char* id : {m::kCut, m::kCopy, m::kPaste, m::kDelete, m::kAddRow, m::kDuplicateRow, m::kDeleteRow,
                         m::kRowProperties, m::kRowAlignment, m::kBarUnion})
    items.push_back(Command(id));
  // Both page-count items are always hidden.
  for (const char* id : {m::kIncPageCount, m::kDecPageCount}) items.push_back(Command(id, false));
  return items;
}

// Rest is chosen when no note value is down. noteValue -1 and item 4 give {true, 4}.
ValueButton DurationItemButton(int item, const ToolPagesState& tools) { return {tools.noteValue < 0, item}; }

bool DurationItemChecked(int item, const ToolPagesState& tools) {
  return tools.noteValue == item || tools.restValue == item;
}

}  // namespace nv::editor
