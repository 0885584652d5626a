/*
 * Reads a MusicXML stream's tags, then always refuses it with a stream error; compressed input is
 * refused without reading.
 */
#include "formats/musicxml_import.h"

#include "formats/xml_tag_reader.h"

namespace {

[[noreturn]] void RefuseMusicXml() {
  throw EStreamError(
      nv::platform::Failure{nv::platform::FailureReason::kMusicXmlUnread, kMusicXmlNotSupported, {}, {}, {}});
}

}  // namespace

void ImportMusicXml(ByteStream& stream) {
  ReadXmlTags(stream);
  RefuseMusicXml();
}

void ImportCompressedMusicXml() { RefuseMusicXml(); }
