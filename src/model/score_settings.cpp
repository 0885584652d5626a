/*
 * Captures the score-wide settings into a plain struct, writes and reads that struct on a byte
 * stream, applies it back through the score's setters, and wraps a settings change in one undo
 * step. The page is kept as the bytes of its own stream, so it is compared, stored and restored as
 * an opaque block. WriteScoreSettings and ReadScoreSettings walk the fields in the same fixed
 * order, and each must change with the other. EditScoreSettings snapshots the settings, runs the
 * change, and records the earlier snapshot only when the two snapshots differ.
 */
#include "model/score_settings.h"

#include "model/memory_stream.h"
#include "model/music_score.h"
#include "model/score_page.h"
#include "model/stream_strings.h"
#include "model/undo_entries.h"

namespace {

// Compares all six fields of a drum map entry, the name included.
bool SameEntry(const TECDrumMapEntry& a, const TECDrumMapEntry& b) {
  return a.Pitch == b.Pitch && a.Head == b.Head && a.Position == b.Position && a.Reserved == b.Reserved &&
         a.Use == b.Use && a.Name == b.Name;
}

// Length-prefixed: a u32 count, then one byte each; an empty vector writes only a zero count.
void WriteBytes(ByteStream& stream, const std::vector<std::uint8_t>& bytes) {
  stream.WriteU32(static_cast<std::uint32_t>(bytes.size()));
  for (std::uint8_t byte : bytes) stream.WriteU8(byte);
}

std::vector<std::uint8_t> ReadBytes(ByteStream& stream) {
  // The vector is sized from the stored count first, then each byte is read into place.
  std::vector<std::uint8_t> bytes(stream.ReadU32());
  for (std::uint8_t& byte : bytes) byte = stream.ReadU8();
  return bytes;
}

}  // namespace

// Page is compared as raw stream bytes, so two pages that save identically count as equal. The
// four-iterator std::equal also makes drum maps of different lengths unequal.
bool ScoreSettings::operator==(const ScoreSettings& other) const {
  return Metrix == other.Metrix && Page == other.Page && UnionCount == other.UnionCount &&
         VertAlign == other.VertAlign && HorzAlign == other.HorzAlign && PrintEmpty == other.PrintEmpty &&
         PrintLines == other.PrintLines && PrintNumber == other.PrintNumber && Density == other.Density &&
         Tempo == other.Tempo && NoteInterval == other.NoteInterval && MeasureCount == other.MeasureCount &&
         Composer == other.Composer && Rights == other.Rights && Description == other.Description &&
         Scale == other.Scale && StartBarNumber == other.StartBarNumber && NumberStyle == other.NumberStyle &&
         std::equal(DrumMap.begin(), DrumMap.end(), other.DrumMap.begin(), other.DrumMap.end(), SameEntry);
}

// The score is taken non-const because DrumMap() is only offered as a changeable reference.
ScoreSettings ScoreSettingsOf(TECMusicScore& score) {
  ScoreSettings settings;
  settings.Metrix = static_cast<std::uint8_t>(score.GetMetrix());
  MemoryStream page;
  // The page is captured by saving it into a memory stream and keeping that stream's bytes.
  score.Page().SaveToStream(page);
  settings.Page = page.Data();
  settings.UnionCount = score.GetUnionCount();
  settings.VertAlign = score.GetVertAlign();
  settings.HorzAlign = score.GetHorzAlign();
  settings.PrintEmpty = score.GetPrintEmpty();
  settings.PrintLines = score.GetPrintLines();
  settings.PrintNumber = score.GetPrintNumber();
  settings.Density = score.GetDensity();
  settings.Tempo = score.GetTempo();
  settings.NoteInterval = score.NoteInterval();
  settings.MeasureCount = score.MeasureCount();
  settings.Composer = score.Composer;
  settings.Rights = score.Rights;
  settings.Description = score.Description();
  settings.Scale = score.GetScale();
  settings.StartBarNumber = score.GetStartBarNumber();
  settings.NumberStyle = static_cast<std::uint8_t>(score.GetNumberStyle());
  settings.DrumMap = score.DrumMap();
  return settings;
}

void ApplyScoreSettings(TECMusicScore& score, const ScoreSettings& settings) {
  score.SetMetrix(static_cast<TECMetrix>(settings.Metrix));
  // The page reloads from a stream over a copy of the stored bytes, the same form ScoreSettingsOf
  // took.
  MemoryStream page(settings.Page);
  score.Page().LoadFromStream(page);
  score.SetUnionCount(settings.UnionCount);
  score.SetVertAlign(settings.VertAlign);
  score.SetHorzAlign(settings.HorzAlign);
  score.SetPrintEmpty(settings.PrintEmpty);
  score.SetPrintLines(settings.PrintLines);
  score.SetPrintNumber(settings.PrintNumber);
  score.SetDensity(settings.Density);
  score.SetTempo(settings.Tempo);
  score.SetNoteInterval(settings.NoteInterval);
  score.SetMeasureCount(settings.MeasureCount);
  score.Composer = settings.Composer;
  score.Rights = settings.Rights;
  score.SetDescription(settings.Description);
  score.SetScale(settings.Scale);
  score.SetStartBarNumber(settings.StartBarNumber);
  score.SetNumberStyle(static_cast<TECNumberStyle>(settings.NumberStyle));
  score.DrumMap() = settings.DrumMap;
  // Laid out only once every setter has run, so the layout sees the final page, scale, spacing and
  // alignment together.
  score.LayoutScore(0, false);
  score.InvalidateScore();
  score.DoChanged();
}

void WriteScoreSettings(ByteStream& stream, const ScoreSettings& settings) {
  stream.WriteU8(settings.Metrix);
  WriteBytes(stream, settings.Page);
  stream.WriteI32(settings.UnionCount);
  // Six flags, one byte each (1 or 0), in the order ReadScoreSettings expects.
  for (bool flag : {settings.VertAlign, settings.HorzAlign, settings.PrintEmpty, settings.PrintLines,
                    settings.PrintNumber, settings.Density})
    stream.WriteU8(flag ? 1 : 0);
  stream.WriteI32(settings.Tempo);
  stream.WriteU8(settings.NoteInterval);
  stream.WriteI32(settings.MeasureCount);
  WriteStreamString(stream, settings.Composer);
  WriteStreamString(stream, settings.Rights);
  // Description goes as a line count followed by each line.
  stream.WriteU32(static_cast<std::uint32_t>(settings.Description.size()));
  for (const std::string& line : settings.Description) WriteStreamString(stream, line);
  stream.WriteI32(settings.Scale);
  stream.WriteI32(settings.StartBarNumber);
  stream.WriteU8(settings.NumberStyle);
  stream.WriteU32(static_cast<std::uint32_t>(settings.DrumMap.size()));
  for (const TECDrumMapEntry& entry : settings.DrumMap) {
    // Each drum entry is five bytes followed by its name.
    for (std::uint8_t byte : {entry.Pitch, entry.Head, entry.Position, entry.Reserved, entry.Use}) stream.WriteU8(byte);
    WriteStreamString(stream, entry.Name);
  }
}

ScoreSettings ReadScoreSettings(ByteStream& stream) {
  ScoreSettings settings;
  settings.Metrix = stream.ReadU8();
  settings.Page = ReadBytes(stream);
  settings.UnionCount = stream.ReadI32();
  for (bool* flag : {&settings.VertAlign, &settings.HorzAlign, &settings.PrintEmpty, &settings.PrintLines,
                     &settings.PrintNumber, &settings.Density})
    *flag = stream.ReadU8() != 0;
  settings.Tempo = stream.ReadI32();
  settings.NoteInterval = stream.ReadU8();
  settings.MeasureCount = stream.ReadI32();
  settings.Composer = ReadStreamString(stream);
  settings.Rights = ReadStreamString(stream);
  // Sized from the stored count, then each line is read in order.
  settings.Description.resize(stream.ReadU32());
  for (std::string& line : settings.Description) line = ReadStreamString(stream);
  settings.Scale = stream.ReadI32();
  settings.StartBarNumber = stream.ReadI32();
  settings.NumberStyle = stream.ReadU8();
  settings.DrumMap.resize(stream.ReadU32());
  for (TECDrumMapEntry& entry : settings.DrumMap) {
    for (std::uint8_t* byte : {&entry.Pitch, &entry.Head, &entry.Position, &entry.Reserved, &entry.Use})
      *byte = stream.ReadU8();
    entry.Name = ReadStreamString(stream);
  }
  return settings;
}

// The step is begun before the snapshot and the change, so the selection is released first. When
// undo is locked, the step is null, and the change still runs but nothing is recorded.
void EditScoreSettings(TECMusicScore& score, const std::function<void()>& change) {
  // Begun before the change, as every edit begins its step.
  TECUndoStep* step = score.BeginUndoStep(undo_kind::ScoreSettings);
  const ScoreSettings before = ScoreSettingsOf(score);
  change();
  // The entry has an empty path and holds the settings from before the change. For example, a
  // tempo change from 60 to 90 stores 60. When the change leaves every setting equal, no entry is
  // written.
  if (step != nullptr && !(ScoreSettingsOf(score) == before))
    WriteUndoEntry(*step, {}, [&](ByteStream& s) { WriteScoreSettings(s, before); });
  // With no entry written, the step is still the newest and empty, so it is removed.
  score.DropEmptyUndoStep(step);
}
