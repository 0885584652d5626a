/*
 * Writes and reads the pieces an undo step is built from. WriteUndoEntry frames each entry with a
 * leading end offset, so a reader can jump to the next entry. EndOf and CutUndoStep take and
 * restore the stream size, entry count and attribute-order count together. The row, move and
 * instrument headers are written and read field by field in matching order, so a change to one
 * side must be made on the other too. MarkOf and SameMark tell note attributes apart by kind and,
 * for links, by their partner's path.
 */
#include "model/undo_entries.h"

#include <algorithm>

#include "model/instrument.h"
#include "model/instrument_stream.h"
#include "model/measure_stream.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/stream_strings.h"

void WriteUndoEntry(TECUndoStep& step, std::initializer_list<std::uint32_t> path,
                    const std::function<void(ByteStream&)>& payload) {
  MemoryStream& stream = step.Stream;
  const std::int64_t start = stream.Size();
  try {
    stream.Seek(0, SeekOrigin::soEnd);
    // A placeholder that is overwritten with the end position once the payload's length is known.
    stream.WriteU32(static_cast<std::uint32_t>(start));
    for (std::uint32_t index : path) stream.WriteU32(index);
    if (payload) payload(stream);
    const std::int64_t end = stream.Position();
    stream.SetPosition(start);
    // For example, an entry starting at 40 with a two-index path and 10 payload bytes ends at 62,
    // and 62 is stored at 40.
    stream.WriteU32(static_cast<std::uint32_t>(end));
    stream.Seek(0, SeekOrigin::soEnd);
    // Counted only after the patch, so a failed write leaves EntryCount as it was.
    ++step.EntryCount;
  } catch (const EStreamError&) {
    // Truncating to the old size drops the partial entry.
    stream.SetSize(start);
    stream.SetPosition(start);
  }
}

UndoStepEnd EndOf(const TECUndoStep& step) {
  return {step.Stream.Size(), step.EntryCount, step.AttributeOrders.size()};
}

void CutUndoStep(TECUndoStep& step, const UndoStepEnd& end) {
  step.Stream.SetSize(end.Size);
  step.Stream.SetPosition(end.Size);
  step.EntryCount = end.Entries;
  step.AttributeOrders.resize(end.AttributeOrders);
}

void WriteUndoRowHeader(ByteStream& stream, const TECRow& row) {
  stream.WriteU32(static_cast<std::uint32_t>(row.VoiceMode()));
  stream.WriteU8(row.FiveLineStaff() ? 1 : 0);
  WriteStreamString(stream, row.Name());
  stream.WriteI32(row.MidiInstrument());
  stream.WriteI32(row.Channel());
  stream.WriteI32(row.Volume());
  stream.WriteI32(row.Pan());
  stream.WriteU8(row.Mute() ? 1 : 0);
  stream.WriteU8(row.United() ? 1 : 0);
}

std::vector<TECMeasure*> MeasuresHoldingLinksOn(const TECRow& row) {
  std::vector<TECMeasure*> holders;
  for (const auto& measure : row.Measures())
    for (const auto& note : measure->Notes)
      for (TECNote* later : note->LinkedNotes()) {
        TECMeasure* holder = later->Owner;
        // Skips notes without an owning measure and measures of the same row, and lists each
        // holder once.
        if (holder && holder->Owner != &row && std::find(holders.begin(), holders.end(), holder) == holders.end())
          holders.push_back(holder);
      }
  return holders;
}

UndoRowHeader ReadUndoRowHeader(ByteStream& stream) {
  UndoRowHeader header;
  // Fields are read in exactly the order WriteUndoRowHeader writes them.
  header.VoiceMode = static_cast<std::int32_t>(stream.ReadU32());
  header.FiveLine = stream.ReadU8();
  header.Name = ReadStreamString(stream);
  header.Program = stream.ReadI32();
  header.Channel = stream.ReadI32();
  header.Volume = stream.ReadI32();
  header.Pan = stream.ReadI32();
  header.Mute = stream.ReadU8();
  header.United = stream.ReadU8();
  return header;
}

void ApplyUndoRowHeader(TECRow& row, const UndoRowHeader& header) {
  row.SetVoiceMode(header.VoiceMode);
  row.SetFiveLineStaff(header.FiveLine != 0);
  row.SetName(header.Name);
  row.SetMidiInstrument(header.Program);
  row.SetChannel(header.Channel);
  row.SetVolume(header.Volume);
  row.SetPan(header.Pan);
  row.SetMute(header.Mute != 0);
  row.SetUnited(header.United != 0);
}

void WriteUndoMove(TECUndoStep& step, int staff, int from, int to) {
  ByteStream& stream = step.Stream;
  // A negative staff writes nothing here, so ReadUndoMove must be given the matching ofRow or From
  // and To shift.
  if (staff >= 0) stream.WriteU32(static_cast<std::uint32_t>(staff));
  stream.WriteU32(static_cast<std::uint32_t>(from));
  stream.WriteU32(static_cast<std::uint32_t>(to));
}

UndoMove ReadUndoMove(ByteStream& stream, bool ofRow) {
  UndoMove move;
  if (ofRow) move.Staff = static_cast<int>(stream.ReadU32());
  move.From = static_cast<int>(stream.ReadU32());
  move.To = static_cast<int>(stream.ReadU32());
  return move;
}

void WriteUndoInstrumentHeader(ByteStream& stream, const TECInstrument& instrument) {
  stream.WriteU32(static_cast<std::uint32_t>(instrument.GetIndex()));
  SaveInstrumentToStream(stream, instrument, true);
}

int ReadUndoInstrumentIndex(ByteStream& stream) { return static_cast<int>(stream.ReadU32()); }

void ReadUndoInstrumentHeader(ByteStream& stream, TECInstrument& instrument) {
  ScoreStreamContext context;
  context.UndoMode = true;
  // With no owning score, the context keeps its own default measure length.
  if (const TECMusicScore* score = instrument.Score()) context.DefaultMeasureLength = score->DefaultMeasureLength();
  LoadInstrumentFromStream(stream, instrument, context);
}

TECUndoAttributeMark MarkOf(const TECNoteAttribute& attribute) {
  TECUndoAttributeMark mark{attribute.Kind, std::nullopt};
  if (!ek::IsLink(attribute.Kind)) return mark;
  TECNotePath path;
  // A link whose partner has no path gets a mark without a partner, and such a mark matches only
  // another without one.
  if (PathOf(static_cast<const TECLinkAttribute&>(attribute).Partner, path)) mark.Partner = path;
  return mark;
}

bool SameMark(const TECUndoAttributeMark& a, const TECUndoAttributeMark& b) {
  if (a.Kind != b.Kind || a.Partner.has_value() != b.Partner.has_value()) return false;
  // Marks without partners are equal once their kinds are equal.
  return !a.Partner ||
         (a.Partner->Row == b.Partner->Row && a.Partner->Measure == b.Partner->Measure && a.Partner->Note == b.Partner->Note);
}
