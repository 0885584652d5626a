/*
 * Test doubles for the document tool interfaces. RecordingSink records what the tool state tells
 * the score. RecordingEdits logs each editing call as text and answers queries from fields the
 * test sets. ScriptedDialogs answer with preset values, and RecordingHost counts its notices.
 * Tests wire these into a real ToolState and ClickInserter, then compare the recorded strings and
 * counters with what they expect. Fail and Raise make the next edit or dialog throw, so a test can
 * check how callers cope with a failing step.
 */
#pragma once

#include <array>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/click_insert.h"
#include "document/element_dialogs.h"
#include "document/score_edits.h"
#include "document/tool_sink.h"

namespace tool_fakes {

// Keeps what the tool state last told the score, and every call in order.
struct RecordingSink : nv::document::ToolSink {
  // Tool and Ghost keep only the latest value, while Calls keeps the order in which the tool state
  // spoke.
  std::string Tool;
  bool Ghost = false;
  bool Insert = false;
  int Duration = 0;
  std::vector<std::string> KeyboardCursors;
  std::vector<std::string> Calls;

  // The name is both kept and logged, so a test can check the current tool and the sequence that
  // led to it.
  void SetCurrentTool(const std::string& name) override {
    Tool = name;
    Calls.push_back("tool " + name);
  }
  // The screen cursor is only logged and never kept in a field.
  void SetToolCursor(const std::string& name) override { Calls.push_back("screen " + name); }
  // Keyboard cursors go into their own list rather than Calls, so they never interleave with tool
  // and ghost entries.
  void SetKeyboardCursor(const std::string& name) override { KeyboardCursors.push_back(name); }
  // Any ghost-cursor change also clears Insert, so an insert flag only stays set if
  // SetScoreInsertFlag comes after the last ghost change.
  void SetScoreNoteCursor(bool on) override {
    Ghost = on;
    Insert = false;
    Calls.push_back(on ? "ghost on" : "ghost off");
  }
  // The duration is kept but not logged in Calls.
  void SetNoteDuration(int value) override { Duration = value; }
  void SetScoreInsertFlag(bool on) override {
    Insert = on;
    Calls.push_back(on ? "insert on" : "insert off");
  }
};

// Every editing call as text, with the queries' answers set by the test.
struct RecordingEdits : nv::document::ScoreEdits {
  // Answers for the query overrides below; a test changes them before typing to steer what the
  // inserter reads.
  int ClefOffset = 0;
  std::array<int, 8> KeyAccidentals{};  // by step 1..7
  int Measure = 0;
  int PitchLine = 35;
  int Length = 128;
  std::vector<std::string> Calls;
  // Raised by the next edit when set.
  bool Fail = false;

  // Throws before recording when Fail is set, so a failed edit leaves no entry in Calls. Otherwise
  // it writes the name and its arguments, using a comma fold in which separator is empty for the
  // first argument and ", " after it. For example, Log("AddTempoMark", 32, 96) gives
  // "AddTempoMark(32, 96)", and an empty pack gives "EraseElement()". Bools print as 1 or 0
  // because the stream has no boolalpha.
  template <typename... Args>
  void Log(const char* name, Args... args) {
    if (Fail) throw std::runtime_error("the edit failed");
    std::ostringstream out;
    out << name << '(';
    [[maybe_unused]] const char* separator = "";
    ((out << separator << args, separator = ", "), ...);
    out << ')';
    Calls.push_back(out.str());
  }
  // Entries are joined with commas and no spaces, each through std::to_string; entries 0 and 2
  // give "[0,2]".
  static std::string Bytes(const nv::document::NoteModifiers& m) {
    std::string text = "[";
    for (std::size_t i = 0; i < m.size(); ++i) text += (i ? "," : "") + std::to_string(m[i]);
    return text + "]";
  }

  int ClefOffsetAtCursor() const override { return ClefOffset; }
  // Uses at(), so a step outside 0..7 throws std::out_of_range instead of reading past the array.
  int KeyAccidentalForStep(int step) const override { return KeyAccidentals.at(static_cast<std::size_t>(step)); }
  int CursorMeasure() const override { return Measure; }
  int CursorPitchLine() const override { return PitchLine; }
  int MeasureLength() const override { return Length; }
  // Always answers default-constructed values, whatever note is asked about.
  nv::document::GraceNotesValues GraceNotesOf(TECNote*) const override { return {}; }

  void InsertNote(int step, int octave, int duration, const nv::document::NoteModifiers& m, int head, int drum,
                  int bracket, int flag) override {
    Log("InsertNote", step, octave, duration, Bytes(m), head, drum, bracket, flag);
  }
  // Keys are listed the same way as Bytes: keys {60,64} with duration 32 log
  // "ReplaceWithChordNotes([60,64], 32)".
  void ReplaceWithChordNotes(const std::vector<int>& keys, int duration) override {
    std::string list = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) list += (i ? "," : "") + std::to_string(keys[i]);
    Log("ReplaceWithChordNotes", list + "]", duration);
  }
  void InsertNoteAtCursorPitch(int duration) override { Log("InsertNoteAtCursorPitch", duration); }
  void InsertRest(int duration, const nv::document::NoteModifiers& m) override {
    Log("InsertRest", duration, Bytes(m));
  }
  void InsertRepeatSign(int kind, int count) override { Log("InsertRepeatSign", kind, count); }
  void AddMeasureSymbol(int code, int sub, int step, int octave, int value) override {
    Log("AddMeasureSymbol", code, sub, step, octave, value);
  }
  void AddInstrumentSymbol(int code, int a, int b) override { Log("AddInstrumentSymbol", code, a, b); }
  void SetClefAtCursor(int clef) override { Log("SetClefAtCursor", clef); }
  void SetKeySignatureAtCursor(int key) override { Log("SetKeySignatureAtCursor", key); }
  void SetTimeSignature(int n, int d, int style, bool whole) override { Log("SetTimeSignature", n, d, style, whole); }
  void AddTempoMark(int beat, int tempo) override { Log("AddTempoMark", beat, tempo); }
  // The element pointer is not logged, only the call itself.
  void EraseElement(TECElement*) override { Log("EraseElement"); }
  void AddNoteEffect(TECElement*, int kind, int bracket, int value) override {
    Log("AddNoteEffect", kind, bracket, value);
  }
  // Only whether both pointers are the same is logged, since addresses differ between runs. The
  // pair is kept in Linked, and only after Log returns, so a failing link is not added.
  void LinkNotes(TECNote* a, TECNote* b, int direction) override {
    Log("LinkNotes", a == b ? "same" : "two", direction);
    Linked.push_back({a, b});
  }
  void SetGraceNotes(TECNote*, const nv::document::GraceNotesValues& v) override {
    Log("SetGraceNotes", v.Options, v.Count, v.Duration);
  }
  void AddBarre(int style, int step, int octave, int length, int fret) override {
    Log("AddBarre", style, step, octave, length, fret);
  }
  // Only the number of drawn objects is logged, not the objects.
  void AddMeasureDrawing(const std::vector<const TECPageObject*>& objects, int step, int octave) override {
    Log("AddMeasureDrawing", objects.size(), step, octave);
  }
  // Logs the first line only, or an empty field when there are none, and answers with TextsAdded.
  bool AddTextItems(const std::vector<std::string>& lines, const std::string& font, int size, int style,
                    std::int32_t colour, bool align, int step, int octave) override {
    Log("AddTextItems", lines.empty() ? "" : lines.front(), font, size, style, colour, align, step, octave);
    return TextsAdded;
  }
  // What AddTextItems answers.
  bool TextsAdded = true;
  // Pairs passed to LinkNotes, in call order.
  std::vector<std::pair<TECNote*, TECNote*>> Linked;
};

// Dialogs that answer OK (or not) with set values, and count their openings.
struct ScriptedDialogs : nv::document::ElementDialogs {
  // What every dialog returns; on false, the Answer-based dialogs leave the caller's values
  // untouched.
  bool Ok = true;
  // Every dialog raises when set.
  bool Raise = false;
  // Counts every dialog call, including one that then raises, because Open counts before it
  // throws.
  int Opened = 0;
  int PauseAnswer = 3;
  nv::document::TempoValues Tempo{32, 96};
  int BarNumberAnswer = 5;
  int RehearsalAnswer = 7;
  nv::document::BarreValues Barre{0x12, 3};
  nv::document::PartNumberValues Part{2, 4};
  std::vector<std::string> TextLines{"dolce"};
  // What the user leaves in the "Align to notes" box; unset: as offered.
  std::optional<bool> TextAlignToNotes;
  // The Last fields keep what the caller offered before the dialog wrote its answer.
  nv::document::TextInputValues LastText;
  nv::document::ImageValues Image{0, {}, 40, 30, true, false};
  nv::document::ImageValues LastImage;
  std::vector<TECChordPiece> ChordPieces{{{}, "Dm7"}};
  nv::document::ChordValues LastChord;
  int NoteInstrument = 4;
  nv::document::NotePropertiesValues LastNote;

  // Writes count even when Ok is false, unlike the dialogs that go through Answer.
  bool PauseCount(int& count) override {
    Open();
    count = PauseAnswer;
    return Ok;
  }
  bool TempoInput(nv::document::TempoValues& values) override { return Answer(values, Tempo); }
  // Only Count is changed, to 2, and this happens even on cancel; the other fields stay as passed.
  bool GraceNotes(nv::document::GraceNotesValues& values) override {
    Open();
    values.Count = 2;
    return Ok;
  }
  bool BarNumber(int& position) override { return Answer(position, BarNumberAnswer); }
  bool PartNumber(nv::document::PartNumberValues& values) override { return Answer(values, Part); }
  bool RehearsalMarkCount(int& number, int) override { return Answer(number, RehearsalAnswer); }
  bool BarreProperties(nv::document::BarreValues& values) override { return Answer(values, Barre); }
  // Open runs first, so a raising dialog records no LastText. The lines are written whatever Ok
  // says, and AlignToNotes changes only when TextAlignToNotes holds a value.
  bool TextInput(nv::document::TextInputValues& values) override {
    Open();
    LastText = values;
    values.Lines = TextLines;
    if (TextAlignToNotes) values.AlignToNotes = *TextAlignToNotes;
    return Ok;
  }
  bool ImageInput(nv::document::ImageValues& values) override {
    // LastImage is copied before Answer runs, so the offered values are recorded even when the
    // dialog raises.
    LastImage = values;
    return Answer(values, Image);
  }
  bool ChordEditor(nv::document::ChordValues& values) override {
    LastChord = values;
    return Answer(values, nv::document::ChordValues{ChordPieces});
  }
  bool NoteProperties(nv::document::NotePropertiesValues& values) override {
    LastNote = values;
    return Answer(values, nv::document::NotePropertiesValues{NoteInstrument});
  }

 private:
  // Counts the opening first, then throws when Raise is set.
  void Open() {
    ++Opened;
    if (Raise) throw std::runtime_error("the dialog failed");
  }
  // The preset answer replaces the caller's values only when Ok is true.
  template <typename T>
  bool Answer(T& values, const T& answer) {
    Open();
    if (Ok) values = answer;
    return Ok;
  }
};

// Previews keeps each (key, length, mode) in call order. The other fields count notices, except
// DrumKind, which is what ApplyDrumStyles returns.
struct RecordingHost : nv::document::ClickHost {
  std::vector<std::array<int, 3>> Previews;
  int Focused = 0;
  int Errors = 0;
  int NoNoteToAlignTo = 0;
  int DrumKind = 4;

  void PreviewNote(int key, int length, int mode) override { Previews.push_back({key, length, mode}); }
  int ApplyDrumStyles() override { return DrumKind; }
  void FocusScore() override { ++Focused; }
  void ShowErrorMessage() override { ++Errors; }
  void ShowNoNoteToAlignTo() override { ++NoNoteToAlignTo; }
};

}  // namespace tool_fakes
