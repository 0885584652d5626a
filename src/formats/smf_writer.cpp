/*
 * Builds Standard MIDI file bytes. SmfTrackWriter appends one track's events, each after a delta
 * time counted from the last tick it wrote. WriteSmfFile then writes a format-1 header and one
 * "MTrk" chunk per track. The track writer never writes the end-of-track event: WriteSmfFile
 * appends it to every chunk and counts it in that chunk's length.
 */
#include "formats/smf_writer.h"

#include <string>

namespace {

// Writes the low `bytes` bytes of value, most significant first: value 6 with 4 bytes gives 00 00
// 00 06.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

constexpr std::uint8_t kEndOfTrack[] = {0x00, 0xFF, 0x2F, 0x00};

}  // namespace

// Collects 7-bit groups lowest first and writes them highest first, with bit 7 set on all but the
// last: 200 gives groups 0x48 and 0x01, and so the bytes 0x81 0x48. At most four groups are
// written, the limit the reader keeps.
void SmfTrackWriter::Quantity(std::uint32_t value) {
  std::uint8_t groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0 && count < 4);
  while (count > 1) bytes_.push_back(static_cast<std::uint8_t>(0x80 | groups[--count]));
  bytes_.push_back(groups[0]);
}

// A tick before last_ gives delta 0, and last_ moves by the delta rather than to tick: with last_
// 480, tick 400 writes 0 and keeps last_ at 480.
void SmfTrackWriter::Delta(std::int64_t tick) {
  const std::int64_t delta = tick > last_ ? tick - last_ : 0;
  if (delta > kMaxSmfDelta) throw EWriteError(nv::platform::FailureReason::kMidiPauseTooLong, "MIDI file: a pause is too long for one delta time");
  Quantity(static_cast<std::uint32_t>(delta));
  last_ += delta;
}

void SmfTrackWriter::ChannelEvent(std::int64_t tick, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
  Delta(tick);
  bytes_.push_back(status);
  bytes_.push_back(data1 & 0x7F);
  const int kind = status & 0xF0;
  // No running status is used; program change (0xC0) and channel pressure (0xD0) take one data
  // byte, every other kind two.
  if (kind != 0xC0 && kind != 0xD0) bytes_.push_back(data2 & 0x7F);
}

void SmfTrackWriter::MetaEvent(std::int64_t tick, std::uint8_t type, std::span<const std::uint8_t> data) {
  Delta(tick);
  bytes_.push_back(0xFF);
  bytes_.push_back(type);
  Quantity(static_cast<std::uint32_t>(data.size()));
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void SmfTrackWriter::TextEvent(std::int64_t tick, std::uint8_t type, const std::string& text) {
  MetaEvent(tick, type, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WriteSmfFile(ByteStream& stream, const std::vector<const SmfTrackWriter*>& tracks, int division) {
  std::vector<std::uint8_t> header{'M', 'T', 'h', 'd'};
  PutBigEndian(header, 6, 4);
  PutBigEndian(header, 1, 2);
  PutBigEndian(header, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBigEndian(header, static_cast<std::uint32_t>(division), 2);
  stream.WriteBuffer(header.data(), header.size());
  for (const SmfTrackWriter* track : tracks) {
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    PutBigEndian(chunk, static_cast<std::uint32_t>(track->Bytes().size() + sizeof kEndOfTrack), 4);
    stream.WriteBuffer(chunk.data(), chunk.size());
    stream.WriteBuffer(track->Bytes().data(), track->Bytes().size());
    stream.WriteBuffer(kEndOfTrack, sizeof kEndOfTrack);
  }
}
