/*
 * Reads, applies, stores and undoes the settings of a staff or a row. SettingsOf and ApplySettings
 * pick the Read or Apply overload by the object's dynamic type, and both overloads go through
 * ReadShared and ApplyShared for the name and MIDI fields. WriteStaveSettings and
 * ReadStaveSettings keep one field order, which is the stored form of an undo entry.
 * EditStaveSettings wraps a caller's change in an undo step: it takes the settings before, runs
 * the change, and writes the old settings as an entry only when they differ.
 */
#include "model/stave_settings.h"

#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/stream_strings.h"
#include "model/undo_entries.h"

namespace {

// Works for both TECInstrument and TECRow, since each offers these getters; the kind-specific
// fields stay at their defaults here.
template <typename Stave>
StaveSettings ReadShared(const Stave& stave) {
  StaveSettings settings;
  settings.Name = stave.Name();
  settings.Program = stave.MidiInstrument();
  settings.Channel = stave.Channel();
  settings.Volume = stave.Volume();
  settings.Pan = stave.Pan();
  settings.Mute = stave.Mute();
  return settings;
}

template <typename Stave>
void ApplyShared(Stave& stave, const StaveSettings& settings) {
  // A staff's program setter clears its name, so the name comes after it.
  stave.SetMidiInstrument(settings.Program);
  stave.SetName(settings.Name);
  stave.SetChannel(settings.Channel);
  stave.SetVolume(settings.Volume);
  stave.SetPan(settings.Pan);
  stave.SetMute(settings.Mute);
}

StaveSettings Read(const TECInstrument& staff) {
  StaveSettings settings = ReadShared(staff);
  settings.Accolade = staff.Accolade();
  settings.AsMusicScore = staff.AsMusicScore();
  return settings;
}

StaveSettings Read(const TECRow& row) {
  StaveSettings settings = ReadShared(row);
  settings.VoiceMode = row.VoiceMode();
  settings.FiveLine = row.FiveLineStaff();
  return settings;
}

void Apply(TECInstrument& staff, const StaveSettings& settings) {
  ApplyShared(staff, settings);
  staff.SetAsMusicScore(settings.AsMusicScore);
  staff.SetAccolade(settings.Accolade);
}

// Here the row's own fields are set before the shared ones, while the staff's Apply sets its own
// fields after them.
void Apply(TECRow& row, const StaveSettings& settings) {
  row.SetVoiceMode(settings.VoiceMode);
  row.SetFiveLineStaff(settings.FiveLine);
  ApplyShared(row, settings);
}

}  // namespace

StaveSettings SettingsOf(const TECModelObject& stave) {
  if (const auto* staff = dynamic_cast<const TECInstrument*>(&stave)) return Read(*staff);
  if (const auto* row = dynamic_cast<const TECRow*>(&stave)) return Read(*row);
  return {};
}

// Does nothing for an object that is neither kind.
void ApplySettings(TECModelObject& stave, const StaveSettings& settings) {
  if (auto* staff = dynamic_cast<TECInstrument*>(&stave)) Apply(*staff, settings);
  if (auto* row = dynamic_cast<TECRow*>(&stave)) Apply(*row, settings);
}

// The field order must match ReadStaveSettings exactly; each bool takes one byte, 0 or 1.
void WriteStaveSettings(ByteStream& stream, const StaveSettings& settings) {
  WriteStreamString(stream, settings.Name);
  stream.WriteI32(settings.Program);
  stream.WriteI32(settings.Channel);
  stream.WriteI32(settings.Volume);
  stream.WriteI32(settings.Pan);
  stream.WriteU8(settings.Mute ? 1 : 0);
  stream.WriteI32(settings.Accolade);
  stream.WriteU8(settings.AsMusicScore ? 1 : 0);
  stream.WriteI32(settings.VoiceMode);
  stream.WriteU8(settings.FiveLine ? 1 : 0);
}

// Any nonzero byte reads as true.
StaveSettings ReadStaveSettings(ByteStream& stream) {
  StaveSettings settings;
  settings.Name = ReadStreamString(stream);
  settings.Program = stream.ReadI32();
  settings.Channel = stream.ReadI32();
  settings.Volume = stream.ReadI32();
  settings.Pan = stream.ReadI32();
  settings.Mute = stream.ReadU8() != 0;
  settings.Accolade = stream.ReadI32();
  settings.AsMusicScore = stream.ReadU8() != 0;
  settings.VoiceMode = stream.ReadI32();
  settings.FiveLine = stream.ReadU8() != 0;
  return settings;
}

void EditStaveSettings(TECMusicScore& score, TECModelObject& stave, const std::function<void()>& change) {
  int staff = -1;
  auto* row = dynamic_cast<TECRow*>(&stave);
  if (auto* instrument = dynamic_cast<TECInstrument*>(&stave)) staff = score.IndexOfInstrument(instrument);
  // A row with a negative index counts as outside the score, even when its owner is in it.
  if (row != nullptr) staff = row->GetIndex() < 0 ? -1 : score.IndexOfInstrument(row->Owner());
  // An object outside the score names no place a step could come back to.
  if (staff < 0) {
    change();
    return;
  }
  // Begun before the change, as every edit begins its step.
  TECUndoStep* step = score.BeginUndoStep(undo_kind::StaveSettings);
  const StaveSettings before = SettingsOf(stave);
  // A raised voice count stems apart the voices that sound together: their
  // measures are saved as they stand, and kept only when the count rose.
  const UndoStepEnd bare = step != nullptr ? EndOf(*step) : UndoStepEnd{};
  if (step != nullptr && row != nullptr)
    for (TECMeasure* measure : row->MeasuresWithVoicesTogether()) score.SaveUndoMeasure(step, measure, measure->Index);
  change();
  const StaveSettings after = SettingsOf(stave);
  // Cut before the settings entry is written, so the cut never removes that entry.
  if (step != nullptr && after.VoiceMode <= before.VoiceMode) CutUndoStep(*step, bare);
  if (step != nullptr && after != before) {
    const auto index = static_cast<std::uint32_t>(staff);
    // Stores the settings from before, which undo restores.
    const auto write = [&](ByteStream& s) { WriteStaveSettings(s, before); };
    if (row != nullptr)
      WriteUndoEntry(*step, {index, undo_entry::RowSettings, static_cast<std::uint32_t>(row->GetIndex())}, write);
    else
      WriteUndoEntry(*step, {index, undo_entry::StaffSettings}, write);
  }
  // When the settings came out unchanged and the saved measures were cut, nothing is left in the
  // step to keep.
  score.DropEmptyUndoStep(step);
}
