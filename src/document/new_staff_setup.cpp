/*
 * Reads and writes the new-staff setup in an INI section, and turns it into a staff's rows, clefs,
 * keys, program and name. It builds either a fresh score or an extra staff from it. Reading
 * replaces each value that is out of range with its NewStaffSetup default. ApplyNewStaff is shared
 * by BuildNewStaffScore, which works entirely under an undo lock, and AppendNewStaff, which
 * records one undo step for the new staff.
 */
#include "document/new_staff_setup.h"

#include <algorithm>
#include <string>

#include "document/score_properties.h"
#include "editing/edit_transaction.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/undo_step.h"
#include "platform/ini_file.h"

namespace nv::document {
namespace {

constexpr const char* kSection = kNewStaffSection;

// Bounds are inclusive: InRange(200, 0, 127, 5) gives 5, and InRange(127, 0, 127, 5) gives 127.
int InRange(int value, int min, int max, int fallback) { return value >= min && value <= max ? value : fallback; }

// Only 2, 4, 8 and 16 are kept; 3 or 32 give the fallback.
int UpbeatSizeOr(int value, int fallback) {
  return value == 2 || value == 4 || value == 8 || value == 16 ? value : fallback;
}

// Per-row key name: RowKey("Clef", 2) gives "Clef2".
std::string RowKey(const char* name, int row) { return name + std::to_string(row); }

}  // namespace

// Accepts 0, 31 to 37 and 41 to 47; every other value counts as no tone code.
bool IsStaffToneCode(int code) { return code == 0 || (code >= 31 && code <= 37) || (code >= 41 && code <= 47); }

NewStaffSetup ReadNewStaffSetup(const nv::platform::IniFile& settings) {
  const NewStaffSetup defaults;
  NewStaffSetup setup;
  auto read = [&settings](const char* key, int fallback) { return settings.ReadInteger(kSection, key, fallback); };
  setup.Timbre = InRange(read("Timbre", defaults.Timbre), 0, 127, defaults.Timbre);
  setup.Partiture = settings.ReadBool(kSection, "Partiture", defaults.Partiture);
  setup.Tempo = InRange(read("Tempo", defaults.Tempo), 1, 512, defaults.Tempo);
  // Both fall back to 1 when their key is absent.
  setup.Numerator = read("Numerator", 1);
  setup.Denominator = read("Denomerator", 1);
  setup.SizeStyle = InRange(read("SizeStyle", defaults.SizeStyle), 0, 2, defaults.SizeStyle);
  setup.AufTaktNotes = InRange(read("AufTaktNotes", defaults.AufTaktNotes), 0, 12, defaults.AufTaktNotes);
  setup.AufTaktSize = UpbeatSizeOr(read("AufTaktSize", defaults.AufTaktSize), defaults.AufTaktSize);
  // The row count is limited to 1..kMaxRows, and the rows are sized before their keys are read,
  // each with a fallback of 0.
  const int rows = InRange(read("RowCount", 1), 1, NewStaffSetup::kMaxRows, 1);
  setup.Rows.assign(static_cast<std::size_t>(rows), NewStaffRow{});
  for (int i = 0; i < rows; ++i) {
    NewStaffRow& row = setup.Rows[static_cast<std::size_t>(i)];
    row.Voices = InRange(settings.ReadInteger(kSection, RowKey("Voices", i), 0), 0, 2, 0);
    row.Clef = InRange(settings.ReadInteger(kSection, RowKey("Clef", i), 0), 0, 15, 0);
    const int tone = settings.ReadInteger(kSection, RowKey("Tone", i), 0);
    // A stored tone that is no tone code is read as 0.
    row.Tone = IsStaffToneCode(tone) ? tone : 0;
  }
  return setup;
}

void WriteNewStaffSetup(nv::platform::IniFile& settings, const NewStaffSetup& setup) {
  settings.WriteInteger(kSection, "Timbre", setup.Timbre);
  settings.WriteBool(kSection, "Partiture", setup.Partiture);
  settings.WriteInteger(kSection, "Numerator", setup.Numerator);
  settings.WriteInteger(kSection, "Denomerator", setup.Denominator);
  settings.WriteInteger(kSection, "Tempo", setup.Tempo);
  settings.WriteInteger(kSection, "SizeStyle", setup.SizeStyle);
  settings.WriteInteger(kSection, "AufTaktNotes", setup.AufTaktNotes);
  settings.WriteInteger(kSection, "AufTaktSize", setup.AufTaktSize);
  // RowCount is the actual row count, matching the per-row keys written below, so reading back
  // gives the same rows as long as they are within kMaxRows.
  settings.WriteInteger(kSection, "RowCount", static_cast<int>(setup.Rows.size()));
  for (std::size_t i = 0; i < setup.Rows.size(); ++i) {
    const int row = static_cast<int>(i);
    settings.WriteInteger(kSection, RowKey("Voices", row), setup.Rows[i].Voices);
    settings.WriteInteger(kSection, RowKey("Clef", row), setup.Rows[i].Clef);
    settings.WriteInteger(kSection, RowKey("Tone", row), setup.Rows[i].Tone);
  }
}

void ApplyNewStaff(const NewStaffSetup& setup, TECInstrument& staff) {
  // Rows are added or removed at the end until the staff holds between 1 and kMaxRows rows.
  const int wanted = std::clamp(static_cast<int>(setup.Rows.size()), 1, NewStaffSetup::kMaxRows);
  while (staff.GetRowCount() < wanted) staff.AddRow(true);
  while (staff.GetRowCount() > wanted) staff.DeleteRow(staff.GetRowCount() - 1);
  for (int i = 0; i < wanted; ++i) {
    const NewStaffRow& wantedRow = setup.Rows[static_cast<std::size_t>(i)];
    TECRow& row = *staff.GetRow(i);
    row.SetVoiceMode(wantedRow.Voices);
    row.SetClef(0, wantedRow.Clef);
    // No key is code 30 to the row. Set even when it is no key, it gives the
    // row its first measure, so that the empty score shows its bars at once
    // as it does with a clef or key chosen.
    row.SetKeySignature(0, IsStaffToneCode(wantedRow.Tone) ? wantedRow.Tone : 0);
  }
  // The active row is clamped into the rows that exist: ActiveRow 5 with 2 rows gives 1.
  staff.SetActiveRow(std::clamp(setup.ActiveRow, 0, wanted - 1));
  // The program first: setting it clears the name.
  staff.SetMidiInstrument(setup.Timbre);
  staff.SetName(setup.Name);
  staff.SetAsMusicScore(setup.Partiture);
}

void BuildNewStaffScore(const NewStaffSetup& setup, TECMusicScore& score) {
  // The undo lock keeps building the first staff out of the undo history.
  const ScopedUndoLock quiet(score);
  // A score with no instrument or no row gets one before anything is set on it.
  if (score.InstrumentCount() == 0) score.AppendInstrument();
  TECInstrument& staff = *score.GetInstrumentAt(0);
  if (staff.GetRowCount() == 0) staff.AppendRow();
  score.SetTimeSignature(setup.Numerator, setup.Denominator, static_cast<std::uint8_t>(setup.SizeStyle), true);
  score.SetAufTakt(setup.AufTaktNotes, setup.AufTaktSize);
  score.SetTempo(setup.Tempo);
  ApplyNewStaff(setup, staff);
  score.SetActiveInstrument(0);
  // Layout runs last, once the meter, upbeat, tempo and staff are all set.
  score.LayoutScore(0, false);
}

// The undo lock is switched on and left on; the preview gets a fixed custom page.
void PrepareNewStaffPreview(TECMusicScore& score) {
  score.SetLockUndo(true);
  ApplyPage(score, CompositionPage{static_cast<int>(TECPaperSize::Custom), false, 46, 80, 5, 0, 5, 10, 8});
}

TECInstrument* AppendNewStaff(const NewStaffSetup& setup, TECMusicScore& score) {
  // When edits are not allowed, nothing changes and the result is null.
  if (!nv::editing::EditsAllowed(score)) return nullptr;
  TECInstrument* staff = score.AppendInstrument();
  {
    // The staff is built under the lock, so its separate changes do not each become undo steps.
    const ScopedUndoLock quiet(score);
    staff->AppendRow();
    ApplyNewStaff(setup, *staff);
  }
  // The step holds the staff as built, so that redo brings it back whole.
  if (TECUndoStep* step = score.BeginUndoStep(undo_kind::AddInstrument)) score.SaveUndoInstrument(step, staff);
  // The appended staff is the last one, and it becomes the active staff.
  score.SetActiveInstrument(score.InstrumentCount() - 1);
  score.LayoutScore(0, false);
  // Listeners hear of the added staff before the document is marked as changed.
  score.FireStaveChanged(&score, TECStaveOperation::soAdded, staff);
  score.DoChanged();
  return staff;
}

}  // namespace nv::document
