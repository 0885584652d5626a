// The score control's keys: cursor moves, page turns, the edit commands on
// the selection, the clipboard and undo. A key the table takes is used up
// (set to 0), even where its command does nothing; the others go on to
// OnKeyDown.
#include <algorithm>
#include <array>

#include "editing/key_commands.h"

namespace nv::editing {

namespace {

// Previewed pages are only looked at: the arrows scroll by 10 pixels and
// Home and End go to the ends of both bars.
bool PreviewKey(TECMusicScore& score, std::uint16_t key) {
  using Bar = TECScrollBarKind;
  // Only the six navigation keys return true here. Any other key falls back to its table command,
  // so on previewed pages Ctrl+C still copies and PageDown still turns the page.
  switch (key) {
    case vk::Left:
    case vk::Right:
      // Each press shifts the bar position by a fixed 10 pixels, for example from 200 to 190 for
      // Left.
      score.ScrollTo(Bar::sbHorizontal, score.HorzScrollBar.Position + (key == vk::Left ? -10 : 10));
      return true;
    case vk::Up:
    case vk::Down:
      score.ScrollTo(Bar::sbVertical, score.VertScrollBar.Position + (key == vk::Up ? -10 : 10));
      return true;
    case vk::Home:
    case vk::End:
      // Home sends both bars to 0 and End sends each to its own Max. Modifiers are never looked
      // at, so Ctrl+Home also lands here.
      score.ScrollTo(Bar::sbHorizontal, key == vk::Home ? 0 : score.HorzScrollBar.Max);
      score.ScrollTo(Bar::sbVertical, key == vk::Home ? 0 : score.VertScrollBar.Max);
      return true;
    default: return false;
  }
}

// The velocity keys act only in velocity mode 1. In any other mode the key is still used up by
// KeyDown, so OnKeyDown never receives the pad plus or minus key.
void ChangeVelocity(TECMusicScore& score, int delta) {
  if (score.VelocityMode() == 1) score.ChangeSelectionVelocity(delta);
}

// A row with kNone matches whatever modifiers are held, because (shift & 0) == 0. It therefore
// catches every combination the rows above it for the same key leave over.
constexpr TECShiftState kNone = 0;
constexpr TECShiftState kCtrlShift = ssCtrl | ssShift;
constexpr TECShiftState kAltShift = ssAlt | ssShift;
constexpr TECShiftState kCtrlAlt = ssCtrl | ssAlt;

using S = TECMusicScore;
// Order within a key matters, since the first row whose modifiers are all held wins. For
// Ctrl+Shift+Z, redo has to come before undo, or undo's plain Ctrl would match first. For
// Alt+Shift+Left, both Ctrl rows fail and "Shorten Extension" runs.
constexpr auto kTable = std::to_array<KeyCommand>({
    {"edit.delete_before", "Delete Before Cursor", vk::Backspace, kNone, [](S& s) { s.DeleteAtCursor(true); }},
    {"edit.delete", "Delete", vk::Delete, kNone, [](S& s) { s.DeleteAtCursor(false); }},
    {"page.first", "First Page", vk::PageUp, ssCtrl, [](S& s) { s.SetActivePage(0); }},
    {"page.previous", "Previous Page", vk::PageUp, kNone, [](S& s) { s.SetActivePage(s.GetActivePage() - 1); }},
    {"page.last", "Last Page", vk::PageDown, ssCtrl, [](S& s) { s.SetActivePage(s.PageCount() - 1); }},
    {"page.next", "Next Page", vk::PageDown, kNone, [](S& s) { s.SetActivePage(s.GetActivePage() + 1); }},
    {"cursor.page_start", "Start of Page", vk::Home, ssCtrl, [](S& s) { s.NavigateCursor(-4, false); }},
    {"cursor.system_start", "Start of System", vk::Home, kNone, [](S& s) { s.NavigateCursor(-3, false); }},
    {"cursor.page_end", "End of Page", vk::End, ssCtrl, [](S& s) { s.NavigateCursor(4, false); }},
    {"cursor.system_end", "End of System", vk::End, kNone, [](S& s) { s.NavigateCursor(3, false); }},
    {"selection.nudge_left", "Nudge Left", vk::Left, kCtrlShift, [](S& s) { s.NudgeSelection(-1); }},
    {"selection.move_left", "Move to Event Before", vk::Left, ssCtrl, [](S& s) { s.MoveSelectionHorz(-1); }},
    {"selection.shorten_spanner", "Shorten Extension", vk::Left, kAltShift, [](S& s) { s.ExtendSpanners(-1); }},
    {"selection.shorter", "Shorter", vk::Left, ssAlt, [](S& s) { s.ResizeSelection(-1); }},
    {"cursor.select_previous", "Select to Event Before", vk::Left, ssShift,
     [](S& s) { s.NavigateCursor(-1, true); }},
    {"cursor.previous", "Event Before", vk::Left, kNone, [](S& s) { s.NavigateCursor(-1, false); }},
    {"selection.nudge_right", "Nudge Right", vk::Right, kCtrlShift, [](S& s) { s.NudgeSelection(1); }},
    {"selection.move_right", "Move to Event After", vk::Right, ssCtrl, [](S& s) { s.MoveSelectionHorz(1); }},
    {"selection.lengthen_spanner", "Lengthen Extension", vk::Right, kAltShift, [](S& s) { s.ExtendSpanners(1); }},
    {"selection.longer", "Longer", vk::Right, ssAlt, [](S& s) { s.ResizeSelection(1); }},
    {"cursor.select_next", "Select to Event After", vk::Right, ssShift, [](S& s) { s.NavigateCursor(1, true); }},
    {"cursor.next", "Event After", vk::Right, kNone, [](S& s) { s.NavigateCursor(1, false); }},
    {"cursor.pitch_up", "Cursor Pitch Up", vk::Up, kCtrlAlt, [](S& s) { s.SetCursorPitch(s.CursorPitch() + 1); }},
    {"row.move_up", "Move Row Up", vk::Up, kCtrlShift, [](S& s) { s.MoveActiveRow(-1); }},
    {"selection.step_up", "Step Up", vk::Up, ssCtrl, [](S& s) { s.MoveSelectionVert(1); }},
    {"selection.reshape_back", "Reshape Back", vk::Up, ssAlt, [](S& s) { s.ReshapeSelection(-1); }},
    {"selection.stem_up", "Stem Up", vk::Up, ssShift, [](S& s) { s.SetStemDirection(-1); }},
    {"cursor.row_up", "Row Above", vk::Up, kNone, [](S& s) { s.NavigateCursor(-2, false); }},
    {"cursor.pitch_down", "Cursor Pitch Down", vk::Down, kCtrlAlt, [](S& s) { s.SetCursorPitch(s.CursorPitch() - 1); }},
    {"row.move_down", "Move Row Down", vk::Down, kCtrlShift, [](S& s) { s.MoveActiveRow(1); }},
    {"selection.step_down", "Step Down", vk::Down, ssCtrl, [](S& s) { s.MoveSelectionVert(-1); }},
    {"selection.reshape_on", "Reshape On", vk::Down, ssAlt, [](S& s) { s.ReshapeSelection(1); }},
    {"selection.stem_down", "Stem Down", vk::Down, ssShift, [](S& s) { s.SetStemDirection(1); }},
    {"cursor.row_down", "Row Below", vk::Down, kNone, [](S& s) { s.NavigateCursor(2, false); }},
    {"edit.copy", "Copy", 'C', ssCtrl, [](S& s) { s.CopyToClipboard(); }},
    {"edit.paste", "Paste", 'V', ssCtrl, [](S& s) { s.PasteFromClipboard(); }},
    {"edit.cut", "Cut", 'X', ssCtrl, [](S& s) { s.CutToClipboard(); }},
    {"edit.redo", "Redo", 'Z', kCtrlShift, [](S& s) { s.Redo(1); }},
    {"edit.undo", "Undo", 'Z', ssCtrl, [](S& s) { s.Undo(1); }},
    {"selection.velocity_up", "Velocity Up", vk::PadPlus, kNone, [](S& s) { ChangeVelocity(s, 1); }},
    {"selection.velocity_down", "Velocity Down", vk::PadMinus, kNone, [](S& s) { ChangeVelocity(s, -1); }},
});

}  // namespace

std::span<const KeyCommand> ScoreKeyCommands() { return kTable; }

void RunKeyCommand(TECMusicScore& score, const KeyCommand& command) {
  // The preview test looks only at the key. On previewed pages, every arrow, Home or End row
  // scrolls instead, whatever its modifiers.
  if (score.GetStyle() == TScoreStyle::ssPreviewPages && PreviewKey(score, command.Key)) return;
  command.Run(score);
}

// The key is taken by value, so the caller's copy is never changed. KeyDown zeroes its local copy
// when the table uses the key, or when a listener sets it to 0.
bool CallKeyDown(TECMusicScore& score, std::uint16_t key, TECShiftState shift) {
  score.KeyDown(key, shift);
  return key == 0;
}

}  // namespace nv::editing

void TECMusicScore::KeyDown(std::uint16_t& key, TECShiftState shift) {
  using nv::editing::KeyCommand;
  const auto table = nv::editing::ScoreKeyCommands();
  const auto ofKey = [&](const KeyCommand& command) { return command.Key == key; };
  // Whether the key belongs to the table is decided before the modifiers are checked. A table key
  // is used up even when no row's modifiers are held: a plain C runs nothing, yet it is zeroed and
  // never reaches OnKeyDown.
  if (std::any_of(table.begin(), table.end(), ofKey)) {
    const auto match = std::find_if(table.begin(), table.end(), [&](const KeyCommand& command) {
      // All of a row's modifiers must be held, and extra ones are ignored. With Ctrl+Alt+Left,
      // "Nudge Left" fails because Shift is missing, and "Move to Event Before" matches on Ctrl.
      return ofKey(command) && (shift & command.Modifiers) == command.Modifiers;
    });
    if (match != table.end()) nv::editing::RunKeyCommand(*this, *match);
    key = 0;
    return;
  }
  // Only keys absent from the table reach OnKeyDown. The listener reports a key as used by setting
  // it to 0.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
