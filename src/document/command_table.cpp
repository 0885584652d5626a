/*
 * Holds every command's id, language-file name, English caption, default shortcut and enable and
 * check rules in one constant array, and hands it out through CommandTable. The rules are plain
 * functions of a CommandState built from a few shared predicates, so evaluating them only reads
 * the flags already gathered there. CaptionTextOf derives a main command's caption text number by
 * counting captioned rows in table order from 201, so the order of those rows fixes their numbers.
 */
#include "document/command_table.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "document/command_states.h"
#include "model/input_state.h"

namespace nv::document {

namespace {

using S = CommandState;

// Ctrl and Shift together, used by Redo's Ctrl+Shift+Z.
constexpr TECShiftState kCtrlShift = ssCtrl | ssShift;

// Enabled even without a document: Exit, the window keys, Settings, Lock, the term, drum and news
// commands.
bool Always(const S&) { return true; }
// Used only by help.mail_to, which stays disabled in every state.
bool Never(const S&) { return false; }
bool Document(const S& s) { return s.HasDocument; }
// A document that is neither playing nor recording; Record takes it as it is, while Play also
// needs the program unlocked.
bool Idle(const S& s) { return s.HasDocument && !s.Playing && !s.Recording; }
// Print, Preview and Print settings wait until a running print has ended.
bool NotPrinting(const S& s) { return s.HasDocument && !s.Printing; }
// A document and what `Flag` says of it or of the window.
template <bool CommandState::*Flag>
bool With(const S& s) {
  // Each instantiation reads one bool member through a member pointer, so With<&S::CanUndo> is
  // true only when HasDocument and CanUndo are both set.
  return s.HasDocument && s.*Flag;
}

// Locking the program takes these away whatever the document allows.
bool Unlocked(const S& s) { return !s.Locked; }
// Save adds Modified to this rule, and Stop adds playing or recording.
bool DocumentUnlocked(const S& s) { return s.HasDocument && !s.Locked; }

// Caption text numbers of the main commands run from here in table order.
constexpr int kFirstCaptionText = 201;

// Row fields run Id, Name, Caption, DefaultShortcut, Enabled, Checked, and a row that omits the
// last ones leaves them null. Rows with a Caption are the main commands, and their relative order
// sets their caption text numbers, so inserting, removing or moving a captioned row renumbers
// every later one. Rows without a caption can move without changing any number. The two object
// rows have no language-file name.
constexpr auto kTable = std::to_array<CommandRow>({
    {"file.new", "ANew", "&New", {'N', ssCtrl}, Unlocked},
    {"file.open", "AOpen", "&Open", {'O', ssCtrl}, Unlocked},
    {"file.close", "AClose", "Close", {}, DocumentUnlocked},
    {"file.close_all", "ACloseAll", "Close all", {}, Document},
    {"file.save", "ASave", "Save", {'S', ssCtrl}, [](const S& s) { return DocumentUnlocked(s) && s.Modified; }},
    {"file.save_as", "ASaveAs", "Save &As...", {}, DocumentUnlocked},
    {"file.export", "AExport", nullptr, {}, DocumentUnlocked},
    {"file.print", "APrint", "Print", {'P', ssCtrl}, NotPrinting},
    {"file.preview", "APreview", "Preview", {}, NotPrinting},
    {"program.exit", "AExit", "E&xit", {}, Always},
    {"edit.undo", "AUndo", "Undo", {'Z', ssCtrl}, With<&S::CanUndo>},
    {"edit.redo", "ARedo", "Redo", {'Z', kCtrlShift}, With<&S::CanRedo>},
    {"edit.cut", "ACut", "Cut", {'X', ssCtrl}, With<&S::CanCopy>},
    {"edit.copy", "ACopy", "Copy", {'C', ssCtrl}, With<&S::CanCopy>},
    {"edit.paste", "APaste", "Paste", {'V', ssCtrl}, With<&S::CanPaste>},
    {"edit.delete", "ADelete", "Delete", {'D', ssCtrl}, Document},
    {"view.zoom_in", "AZoomIn", "Zoom In", {'I', ssCtrl}, DocumentUnlocked},
    {"view.zoom_out", "AZoomOut", "Zoom Out", {'U', ssCtrl}, DocumentUnlocked},
    {"select.row_symbols", "ASelectRow", "Select row symbols", {'A', ssCtrl}, Document},
    {"select.staff_symbols", "ASelectAccords", "Select staff symbols", {}, Document},
    {"select.design_units", "ASelectTexts", "Select design units", {}, Document},
    {"score.go_to_begin", "AGoToBegin", "Go to beginning", {}, Document},
    {"score.go_to_end", "AGoToEnd", "Go to end", {}, Document},
    {"staff.add", "AAddInstrument", "Add music staff", {}, With<&S::CanAddInstrument>},
    {"staff.delete", "ADeleteInstrument", "Delete music staff", {}, With<&S::CanDeleteInstrument>},
    {"staff.properties", "AInstrumentProperties", nullptr, {}, Document},
    {"row.add", "AAddRow", "Add row", {}, With<&S::CanAddRow>},
    {"row.duplicate", "ADuplicateRow", nullptr, {}, With<&S::CanDuplicateRow>},
    {"row.delete", "ADeleteRow", "Delete row", {}, With<&S::CanDeleteRow>},
    {"row.properties", "ARowProperties", nullptr, {}, Document},
    {"pages.increment", "AIncPageCount", "Increment page count", {}, With<&S::CanIncPageCount>},
    {"pages.decrement", "ADecPageCount", "Decrement page count", {}, With<&S::CanDecPageCount>},
    {"bar.add", "AAddMeasure", "Add bar", {}, Document},
    {"bar.delete", "ADeleteMeasure", "Delete bar", {}, Document},
    {"score.properties", "AProperties", "Properties", {}, Document},
    {"score.play", "APlay", "Play", {}, [](const S& s) { return Idle(s) && !s.Locked; }},
    {"score.record", "ARecord", "Record", {}, Idle},
    {"score.stop", "AStop", "Stop", {}, [](const S& s) { return DocumentUnlocked(s) && (s.Playing || s.Recording); }},
    {"object.to_front", nullptr, nullptr, {}, With<&S::CanArrange>},
    {"object.to_back", nullptr, nullptr, {}, With<&S::CanArrange>},
    {"chord.save", "AAccordSave", nullptr, {}, With<&S::SelectionIsChord>},
    {"chord.save_as", "AAccordSaveAs", nullptr, {}, With<&S::SelectionIsChord>},
    {"symbol.save", "ASymbolSave", nullptr, {}, With<&S::SelectionHasPageObject>},
    {"symbol.save_as", "ASymbolSaveAs", nullptr, {}, With<&S::SelectionHasPageObject>},
    {"window.0", "AWindow0", "Window0", {'0', ssAlt}, Always},
    {"window.1", "AWindow1", "Window1", {'1', ssAlt}, Always},
    {"window.2", "AWindow2", "Window2", {'2', ssAlt}, Always},
    {"window.3", "AWindow3", "Window3", {'3', ssAlt}, Always},
    {"window.4", "AWindow4", "Window4", {'4', ssAlt}, Always},
    {"window.5", "AWindow5", "Window5", {'5', ssAlt}, Always},
    {"window.6", "AWindow6", "Window6", {'6', ssAlt}, Always},
    {"window.7", "AWindow7", "Window7", {'7', ssAlt}, Always},
    {"window.8", "AWindow8", "Window8", {'8', ssAlt}, Always},
    {"window.9", "AWindow9", "Window9", {'9', ssAlt}, Always},
    {"tools.settings", "ASettings", "Settings", {}, Always},
    {"tools.lock", "ALock", "Lock program", {}, Always, [](const S& s) { return s.Locked; }},
    // The command has nothing to do.
    {"help.mail_to", "AMailTo", "Mail to..", {}, Never},
    {"terms.list", "ATermEditor", "Expression list", {}, Always},
    {"terms.dynamics", "ATermDynamics", "Dynamics", {}, Always},
    {"terms.tempo", "ATermTempo", "Tempo", {}, Always},
    {"view.actual_size", "AActualSize", "Actual size", {'Q', ssCtrl}, Document},
    {"score.repeats", "AReverce", "Repeats", {}, Document, [](const S& s) { return s.Repeats; }},
    {"file.print_settings", "APrintSettings", "Print settings", {}, NotPrinting},
    // The drum map and the drum styles belong to the program, not a score.
    {"drums.map", "ADrumMap", "Drum map", {}, Always},
    {"drums.default_styles", "MIDrumStyle", "Default drum styles", {}, Always},
    {"help.news", "ANews", "News", {}, Always},
    // Registered by their own layers; the table gives their names.
    {"help.contents", "AContents", nullptr, {}},
    {"language.english", "AEnglish", nullptr, {}},
    {"language.russian", "ARussian", nullptr, {}},
    {"language.deutsch", "ADeutsch", nullptr, {}},
    {"help.references", "AReferences", nullptr, {}},
    {"help.tutorial", "ATutorial", nullptr, {}},
    {"help.about", "AAbout", nullptr, {}},
    {"tools.notes", "ANotesActivation", nullptr, {}},
    {"tools.symbols", "ASymbolsActivate", nullptr, {}},
    {"tools.expanded", "AExpandedActivation", nullptr, {}},
    {"tools.expressions", "ATermsActivation", nullptr, {}},
    {"tools.chords", "AAccordsActivation", nullptr, {}},
    {"tools.design", "ADesignActivation", nullptr, {}},
    {"tools.piano", "AKeyboardActivate", nullptr, {}},
    {"tools.guitar", "AGuitarActivation", nullptr, {}},
    {"tools.modify", "AModifyActivation", nullptr, {}},
    {"tools.navigator", "ANavigatorActivation", nullptr, {}},
    {"view.piano_roll", "APlaybackEditor", nullptr, {}},
    {"view.velocity", "AVoiceNoteEditor", nullptr, {}},
    {"element.edit_notes", "ANoteProperties", nullptr, {}},
    {"element.edit_text", "AEditText", nullptr, {}},
    {"element.edit_comment", "AEditComment", nullptr, {}},
    {"element.edit_tempo", "AEditTempo", nullptr, {}},
    {"element.edit_grace_notes", "AEditGraceNotes", nullptr, {}},
    {"element.edit_image", "AEditImage", nullptr, {}},
    {"element.edit_barre", "AEditBarre", nullptr, {}},
    {"element.edit_chord", "AEditChord", nullptr, {}},
    {"tools.point", "APoint", nullptr, {}},
    {"duration.whole", "AWholeNote", nullptr, {}},
    {"tracks.move_up", "AMoveUp", nullptr, {}},
    {"tracks.move_down", "AMoveDown", nullptr, {}},
    {"staff.mute_all", "AMuteAll", nullptr, {}},
    {"staff.play_all", "APlayAll", nullptr, {}},
    {"row.alignment", "ARowAlignment", nullptr, {}},
    {"bar.union", "ABarUnion", nullptr, {}},
    {"chords.list", "AChordList", nullptr, {}},
    {"symbols.list", "ASymbolList", nullptr, {}},
});

}  // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const CommandRow> CommandTable() { return kTable; }

// Walks the table counting only captioned rows and matches by id text, not by address, so a copy
// of a row finds its number. For example, file.new is the first captioned row and gets 201, and
// file.open gets 202. file.export has no caption and takes no number, so file.print, the eighth
// row, gets 207. An id found only on an uncaptioned row, or not at all, ends in the throw.
int CaptionTextOf(const CommandRow& row) {
  int place = kFirstCaptionText;
  for (const CommandRow& other : kTable) {
    if (other.Caption != nullptr && std::string_view(other.Id) == row.Id) return place;
    if (other.Caption != nullptr) ++place;
  }
  throw std::invalid_argument(std::string("No main command \"") + row.Id + "\"");
}

}  // namespace nv::document
