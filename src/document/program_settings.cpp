/*
 * Maps every ProgramSettings member to a section and key of the settings file through one table,
 * so reading and writing walk the same list in the same order and dispatch on the member's type:
 * bool, int or string. Reading takes each member's current value as the default for a missing key,
 * then reads AccordMax on its own and runs CheckValues, which puts user-edited values back into
 * their sets or ranges. Writing walks the table and then deletes AccordMax, which is never
 * written. Two small helpers derive values: the rehearsal mark's style byte and the autosave
 * interval in milliseconds.
 */
#include "document/program_settings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <variant>

#include "model/measure.h"
#include "platform/ini_file.h"

namespace nv::document {

namespace {

using Member = std::variant<bool ProgramSettings::*, int ProgramSettings::*, std::string ProgramSettings::*>;

// One table row: the section, the key and a pointer to the member it fills; the variant's
// alternative decides which reader and writer the value goes through.
struct Entry {
  const char* section;
  const char* key;
  Member member;
};

// Every key, in the order it is written.
const auto kEntries = std::to_array<Entry>({
    {"MainForm", "Bounds", &ProgramSettings::Bounds},
    {"MainForm", "WindowState", &ProgramSettings::WindowState},
    {"MainForm", "News", &ProgramSettings::News},
    {"MainForm", "GetNews", &ProgramSettings::GetNews},
    {"MainForm", "ToolsHeight", &ProgramSettings::ToolsHeight},
    {"MainForm", "ToolsDefHeight", &ProgramSettings::ToolsDefHeight},
    {"MainForm", "ToolsActive", &ProgramSettings::ToolsActive},
    {"MainForm", "ExDinamics", &ProgramSettings::ExDinamics},
    {"MainForm", "ExAccepts", &ProgramSettings::ExAccepts},
    {"MainForm", "ExFermata", &ProgramSettings::ExFermata},
    {"MainForm", "ExStrings", &ProgramSettings::ExStrings},
    {"MainForm", "ExBends", &ProgramSettings::ExBends},
    {"Tools", "CBResetNotes", &ProgramSettings::CBResetNotes},
    {"Tools", "CBResetSymbols", &ProgramSettings::CBResetSymbols},
    {"Tools", "CBResetTerm", &ProgramSettings::CBResetTerm},
    {"Tools", "Treole", &ProgramSettings::Treole},
    {"Tools", "Tremolo", &ProgramSettings::Tremolo},
    {"Tools", "KTreole", &ProgramSettings::KTreole},
    {"Tools", "KTremolo", &ProgramSettings::KTremolo},
    {"Tools", "Key", &ProgramSettings::Key},
    {"Tools", "Tone", &ProgramSettings::Tone},
    {"Tools", "TextName", &ProgramSettings::TextName},
    {"Tools", "TextSize", &ProgramSettings::TextSize},
    {"Tools", "TextColor", &ProgramSettings::TextColor},
    {"Tools", "FontBold", &ProgramSettings::FontBold},
    {"Tools", "FontItalic", &ProgramSettings::FontItalic},
    {"Tools", "FontUnderlite", &ProgramSettings::FontUnderlite},
    {"Tools", "FontStrikeOut", &ProgramSettings::FontStrikeOut},
    {"Tools", "BrushColor", &ProgramSettings::BrushColor},
    {"Tools", "BrushStyle", &ProgramSettings::BrushStyle},
    {"Tools", "LineColor", &ProgramSettings::LineColor},
    {"Tools", "LineStyle", &ProgramSettings::LineStyle},
    {"Tools", "PointStyle", &ProgramSettings::PointStyle},
    {"Tools", "LineWidth", &ProgramSettings::LineWidth},
    {"Tools", "TextRotate", &ProgramSettings::TextRotate},
    {"Tools", "ScoreSize", &ProgramSettings::ScoreSize},
    {"Tools", "ScoreSizeStyle", &ProgramSettings::ScoreSizeStyle},
    {"Tools", "MeasurePause", &ProgramSettings::MeasurePause},
    {"Tools", "RepeatBar", &ProgramSettings::RepeatBar},
    {"Tools", "RepeatNote", &ProgramSettings::RepeatNote},
    {"Tools", "KeyboardOffset", &ProgramSettings::KeyboardOffset},
    {"Tools", "KeyboardOffsetOctave", &ProgramSettings::KeyboardOffsetOctave},
    {"Tools", "Reverce", &ProgramSettings::Reverce},
    {"Tools", "ChordAbove", &ProgramSettings::ChordAbove},
    {"Tools", "BracketStyle", &ProgramSettings::BracketStyle},
    {"Tools", "ChordDuration", &ProgramSettings::ChordDuration},
    {"Tools", "ChordAddition", &ProgramSettings::ChordAddition},
    {"Tools", "FontTermName", &ProgramSettings::FontTermName},
    {"Tools", "FontTermBold", &ProgramSettings::FontTermBold},
    {"Tools", "FontTermItalic", &ProgramSettings::FontTermItalic},
    {"Tools", "FontTermStrikeOut", &ProgramSettings::FontTermStrikeOut},
    {"Tools", "FontTermUnderlite", &ProgramSettings::FontTermUnderlite},
    {"Tools", "FontTermSize", &ProgramSettings::FontTermSize},
    {"Tools", "FontTermColor", &ProgramSettings::FontTermColor},
    {"Tools", "GuitarDuration", &ProgramSettings::GuitarDuration},
    {"Tools", "GuitarKind", &ProgramSettings::GuitarKind},
    {"Tools", "DrumStyle", &ProgramSettings::DrumStyle},
    {"Tools", "MicroTone", &ProgramSettings::MicroTone},
    {"Tools", "Language", &ProgramSettings::Language},
    {"Tools", "StartModule", &ProgramSettings::StartModule},
    {"Record parameters", "Quantize", &ProgramSettings::Quantize},
    {"Record parameters", "AccentFirst", &ProgramSettings::AccentFirst},
    {"Record parameters", "FirstVelocity", &ProgramSettings::FirstVelocity},
    {"Record parameters", "OtherVelocity", &ProgramSettings::OtherVelocity},
    {"Record parameters", "Duration", &ProgramSettings::Duration},
    {"Editor", "SaveBackUp", &ProgramSettings::SaveBackUp},
    {"Editor", "LimitBackUp", &ProgramSettings::LimitBackUp},
    {"Editor", "CountBackUp", &ProgramSettings::CountBackUp},
    {"Editor", "AutoSave", &ProgramSettings::AutoSave},
    {"Editor", "Optimization", &ProgramSettings::Optimization},
    {"Editor", "IntervalAutosave", &ProgramSettings::IntervalAutosave},
    {"Effects", "PlayKeyboard", &ProgramSettings::PlayKeyboard},
    {"Effects", "PlayGuitar", &ProgramSettings::PlayGuitar},
    {"Effects", "PlayMouse", &ProgramSettings::PlayMouse},
    {"Effects", "PlayMIDI", &ProgramSettings::PlayMIDI},
    {"Effects", "ShowNoteHint", &ProgramSettings::ShowNoteHint},
    {"Effects", "ShowPianoNote", &ProgramSettings::ShowPianoNote},
    {"Effects", "AutoEffect", &ProgramSettings::AutoEffect},
    {"Effects", "AutoVelocity", &ProgramSettings::AutoVelocity},
    {"Effects", "Staccato", &ProgramSettings::Staccato},
    {"Effects", "Fermata", &ProgramSettings::Fermata},
    {"Effects", "Arpeggio", &ProgramSettings::Arpeggio},
    {"Properties", "PitchUp", &ProgramSettings::PitchUp},
    {"Properties", "PitchDown", &ProgramSettings::PitchDown},
    {"Properties", "BarUnionActive", &ProgramSettings::BarUnionActive},
    {"Properties", "BarUnionCount", &ProgramSettings::BarUnionCount},
    {"Properties", "RowPropertiesActive", &ProgramSettings::RowPropertiesActive},
    {"Properties", "FRowDisplayStyle", &ProgramSettings::FRowDisplayStyle},
    {"Properties", "RowDensity", &ProgramSettings::RowDensity},
    {"Properties", "RowMeasureCount", &ProgramSettings::RowMeasureCount},
    {"Properties", "RowHorzAlign", &ProgramSettings::RowHorzAlign},
    {"Properties", "RehearsalMarkNumeration", &ProgramSettings::RehearsalMarkNumeration},
    {"Properties", "RehearsalMarkKind", &ProgramSettings::RehearsalMarkKind},
    {"Properties", "RehearsalMarkBorderKind", &ProgramSettings::RehearsalMarkBorderKind},
    {"Properties", "RehearsalMarkBorderWidth", &ProgramSettings::RehearsalMarkBorderWidth},
    {"Properties", "RehearsalMarkNumber", &ProgramSettings::RehearsalMarkNumber},
    {"Dinamics", "PianoPianissimo", &ProgramSettings::PianoPianissimo},
    {"Dinamics", "Pianissimo", &ProgramSettings::Pianissimo},
    {"Dinamics", "Piano", &ProgramSettings::Piano},
    {"Dinamics", "MezzoPiano", &ProgramSettings::MezzoPiano},
    {"Dinamics", "FortePiano", &ProgramSettings::FortePiano},
    {"Dinamics", "MezzoForte", &ProgramSettings::MezzoForte},
    {"Dinamics", "Forte", &ProgramSettings::Forte},
    {"Dinamics", "Accentus", &ProgramSettings::Accentus},
    {"Dinamics", "Fortissimo", &ProgramSettings::Fortissimo},
    {"Dinamics", "ForteFortissimo", &ProgramSettings::ForteFortissimo},
    {"Dinamics", "SForzato", &ProgramSettings::SForzato},
    {"Dinamics", "ExtraForzato", &ProgramSettings::ExtraForzato},
    {"Dinamics", "Forzando", &ProgramSettings::Forzando},
    {"Dinamics", "SForzando", &ProgramSettings::SForzando},
    {"Dinamics", "Crechendo", &ProgramSettings::Crechendo},
    {"Dinamics", "Diminuendo", &ProgramSettings::Diminuendo},
    {"Accords", "ChordNote", &ProgramSettings::ChordNote},
    {"Accords", "ChordBase", &ProgramSettings::ChordBase},
    {"Accords", "ChordBemol", &ProgramSettings::ChordBemol},
    {"Accords", "ChordDiesis", &ProgramSettings::ChordDiesis},
    {"Accords", "ChordMinor", &ProgramSettings::ChordMinor},
    {"Accords", "ChordMajor", &ProgramSettings::ChordMajor},
    {"Accords", "ChordSus", &ProgramSettings::ChordSus},
    {"Accords", "ChordOmit", &ProgramSettings::ChordOmit},
    {"Accords", "ChordBracket", &ProgramSettings::ChordBracket},
    {"Accords", "ChordAdd", &ProgramSettings::ChordAdd},
    {"Accords", "ChordAddStyle", &ProgramSettings::ChordAddStyle},
    {"Accords", "ChordAdd5", &ProgramSettings::ChordAdd5},
    {"Accords", "ChordAdd7", &ProgramSettings::ChordAdd7},
    {"Accords", "ChordAdd9", &ProgramSettings::ChordAdd9},
    {"Accords", "ChordAdd11", &ProgramSettings::ChordAdd11},
    {"Accords", "ChordAdd13", &ProgramSettings::ChordAdd13},
    {"Devices", "OutputDevice", &ProgramSettings::OutputDevice},
    {"Devices", "InputDevice", &ProgramSettings::InputDevice},});

// AccordMax is not in kEntries, so ReadProgramSettings reads it separately and
// WriteProgramSettings only ever deletes it.
constexpr char kAccords[] = "Accords";
constexpr char kAccordMax[] = "AccordMax";

// Moves an out-of-range value to the nearer bound: MeasurePause 0 becomes 1, and 1200 becomes 999.
void Clamp(int& value, int low, int high) { value = std::clamp(value, low, high); }

// A choice outside low..high takes `fallback`.
void Choose(int& value, int low, int high, int fallback) {
  // Unlike Clamp, an out-of-set value is replaced outright: Key 20, with the set 0..14, becomes
  // the designed Key 0 rather than 14.
  if (value < low || value > high) value = fallback;
}

// Runs after every key is read, so a value from the file and one kept from before are checked
// alike; members that pick from a set go through Choose, magnitudes through Clamp, and members not
// named here are taken as read.
void CheckValues(ProgramSettings& s) {
  // A default-constructed instance supplies the member initializers as fallbacks, whatever `s`
  // held before reading.
  const ProgramSettings designed;
  Choose(s.Key, 0, 14, designed.Key);
  Choose(s.Tone, 0, 17, designed.Tone);
  Choose(s.ScoreSizeStyle, 0, 2, designed.ScoreSizeStyle);
  Choose(s.BracketStyle, 0, 2, designed.BracketStyle);
  Choose(s.GuitarKind, 0, 1, designed.GuitarKind);
  const int micro = s.MicroTone;
  // MicroTone is accepted only in three separate runs, 1 to 4, 33 to 37 and 48; any other value,
  // such as 5 or 40, takes the designed 1.
  if (!((micro >= 1 && micro <= 4) || (micro >= 33 && micro <= 37) || micro == 48)) s.MicroTone = designed.MicroTone;
  // ScoreSize packs the numerator in the high byte and the denominator in the low one, so the
  // designed 1028 is 4 << 8 | 4; a value outside 0..0xFFFF, or whose pair ValidTimeSignature
  // rejects, takes 1028.
  if (s.ScoreSize < 0 || s.ScoreSize > 0xFFFF || !ValidTimeSignature(s.ScoreSize >> 8, s.ScoreSize & 0xFF))
    s.ScoreSize = designed.ScoreSize;
  // Must follow the ScoreSize check: only a settled 257, that is 1 << 8 | 1, turns style 0 into
  // style 1.
  if (s.ScoreSizeStyle == 0 && s.ScoreSize == 257) s.ScoreSizeStyle = 1;
  Clamp(s.MeasurePause, 1, 999);
  Clamp(s.Treole, 2, 10);
  Clamp(s.Tremolo, 1, 4);
  Clamp(s.KTreole, 2, 10);
  Clamp(s.KTremolo, 1, 4);
  Clamp(s.RepeatBar, 0, 1);
  Clamp(s.RepeatNote, 0, 2);
  // Quantize outside 1..128 goes back to the designed 16 rather than to the nearer bound.
  Choose(s.Quantize, 1, 128, designed.Quantize);
  // Up to a quarter (32), the longest click the settings dialog offers.
  Clamp(s.Duration, 1, 32);
  // MIDI velocities are 7-bit, so the recording click velocities are held to 0..127 before they
  // are sent in a note message.
  Clamp(s.FirstVelocity, 0, 127);
  Clamp(s.OtherVelocity, 0, 127);
  // The sixteen [Dinamics] velocities get the same 0..127 range, reached through a pointer to each
  // member.
  for (int* velocity : {&s.PianoPianissimo, &s.Pianissimo, &s.Piano, &s.MezzoPiano, &s.FortePiano, &s.MezzoForte,
                        &s.Forte, &s.Accentus, &s.Fortissimo, &s.ForteFortissimo, &s.SForzato, &s.ExtraForzato,
                        &s.Forzando, &s.SForzando, &s.Crechendo, &s.Diminuendo})
    Clamp(*velocity, 0, 127);
  Clamp(s.Staccato, 1, 8);
  Clamp(s.Fermata, 1, 8);
  Clamp(s.Arpeggio, 1, 8);
  // These three feed RehearsalMarkStyle's bit fields: kind 0..1 becomes 1..2 in bits 6 and 7,
  // border 0..2 fits bits 2 and 3 and width 0..3 bits 0 and 1, so the fields never overlap.
  Choose(s.RehearsalMarkKind, 0, 1, designed.RehearsalMarkKind);
  Choose(s.RehearsalMarkBorderKind, 0, 2, designed.RehearsalMarkBorderKind);
  Clamp(s.RehearsalMarkBorderWidth, 0, 3);
  Clamp(s.TextSize, 1, 200);
  // A zero default tools height takes the designed 96.
  if (s.ToolsDefHeight == 0) s.ToolsDefHeight = designed.ToolsDefHeight;
}

}  // namespace

// With the defaults, kind 0, border 1 and width 1, the byte is (1 << 6) | (1 << 2) | 1 = 64 + 4 +
// 1 = 69; values within the ranges CheckValues keeps always fit one byte.
std::uint8_t ProgramSettings::RehearsalMarkStyle() const {
  return static_cast<std::uint8_t>(((RehearsalMarkKind + 1) << 6) | (RehearsalMarkBorderKind << 2) |
                                   RehearsalMarkBorderWidth);
}

// Each key is read with the member's current value as its default, so a missing key keeps whatever
// the caller's instance held, not necessarily the designed value.
void ReadProgramSettings(const platform::IniFile& file, ProgramSettings& settings) {
  for (const Entry& entry : kEntries) {
    std::visit(
        [&](auto member) {
          // `member` is a pointer to a member of the alternative's type, so `value` is a reference
          // into `settings` and assigning it writes the member itself.
          auto& value = settings.*member;
          using Value = std::remove_reference_t<decltype(value)>;
          // if constexpr picks the reader at compile time for each variant alternative, so each
          // branch only compiles against its own type.
          if constexpr (std::is_same_v<Value, bool>)
            value = file.ReadBool(entry.section, entry.key, value);
          else if constexpr (std::is_same_v<Value, int>)
            value = file.ReadInteger(entry.section, entry.key, value);
          else
            value = file.ReadString(entry.section, entry.key, value);
        },
        entry.member);
  }
  // Read outside the table, with the member's current value as default, before CheckValues runs.
  settings.AccordMax = file.ReadInteger(kAccords, kAccordMax, settings.AccordMax);
  CheckValues(settings);
}

// Goes through the same table as reading, so every key that is read is also written, in table
// order.
void WriteProgramSettings(const ProgramSettings& settings, platform::IniFile& file) {
  for (const Entry& entry : kEntries) {
    std::visit(
        [&](auto member) {
          // remove_cvref_t strips the const of this reference, so the type tests match bool and
          // int just as in ReadProgramSettings.
          const auto& value = settings.*member;
          using Value = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, bool>)
            file.WriteBool(entry.section, entry.key, value);
          else if constexpr (std::is_same_v<Value, int>)
            file.WriteInteger(entry.section, entry.key, value);
          // A font name with a line break (a font may name itself so) keeps
          // what the file holds.
          else if (platform::IniFile::CanHoldValue(value))
            file.WriteString(entry.section, entry.key, value);
        },
        entry.member);
  }
  // Deleted after the loop, so the key does not survive a write whatever the file held.
  file.DeleteKey(kAccords, kAccordMax);
}

// Example: choice 2, the default IntervalAutosave, gives 20 × 60,000 = 1,200,000 ms; a choice of
// -1 or 4 gives 3,200,000.
int AutosaveIntervalMs(int choice) {
  constexpr std::array<int, 4> kMinutes = {5, 10, 20, 30};
  // Both bounds are checked before the cast to size_t, so a negative choice never wraps into a
  // huge index.
  if (choice >= 0 && choice < static_cast<int>(kMinutes.size())) return kMinutes[static_cast<std::size_t>(choice)] * 60'000;
  return 3'200'000;
}

}  // namespace nv::document
