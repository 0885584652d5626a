/*
 * Holds the binary layout all template files share: a header of u8 signature, stream string, u16
 * version and u16 section count; sized records bounded by their kind; element lists; and
 * whole-file reading with a size cap. Readers wrap their stream reads in ReadTemplateBody so a
 * short or damaged file raises the kind's own format error. The name helpers decide which names
 * may become file names inside "Templates".
 */
#include "library/template_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/element_kinds.h"
#include "model/page_object_stream.h"
#include "model/stream_strings.h"
#include "platform/text_case.h"

namespace nv::library {
namespace {

// 64 << 20 is 67,108,864 bytes.
constexpr std::uintmax_t kMaxTemplateFile = std::uintmax_t{64} << 20;
// An element takes at least its size and kind bytes.
constexpr std::uint64_t kMinElement = 2;

}  // namespace

void WriteTemplateHeader(ByteStream& stream, const TemplateKind& kind, std::uint16_t sections) {
  stream.WriteU8(kind.Signature);
  WriteStreamString(stream, kind.Header);
  stream.WriteU16(kind.Version);
  stream.WriteU16(sections);
}

TemplateHeader ReadTemplateHeader(ByteStream& stream, const TemplateKind& kind) {
  TemplateHeader header;
  ReadTemplateBody(kind, [&] {
    if (stream.ReadU8() != kind.Signature) throw EFileDamage();
    // The header text is read and thrown away; only the signature identifies the kind.
    ReadStreamString(stream);
    header.Version = stream.ReadU16();
    // Older versions pass and are returned, so the section readers can handle older layouts.
    if (header.Version > kind.Version) throw ETemplateFormatError(nv::platform::FailureReason::kNewerFile, kVersionTooNew);
    header.Sections = stream.ReadU16();
  });
  return header;
}

SizedRecord ReadBoundedRecord(ByteStream& stream, std::size_t size) {
  SizedRecord record = ReadSizedRecord(stream);
  if (record.Size > size) throw EFileDamage();
  // The record reports the full size asked for: a stored record of 10 bytes read with size 16
  // reports 16.
  record.Size = static_cast<std::uint8_t>(size);
  return record;
}

bool IsTemplateElement(std::uint8_t kind) { return kind >= ek::PageText && kind <= ek::PageChord; }

void WriteTemplateElements(ByteStream& stream, const std::vector<std::unique_ptr<TECPageObject>>& elements) {
  WriteCount(stream, elements.size());
  for (const auto& element : elements) SavePageObject(stream, *element, PageObjectForm::ShortSize);
}

std::vector<std::unique_ptr<TECPageObject>> ReadTemplateElements(ByteStream& stream) {
  const std::uint16_t count = stream.ReadU16();
  // Checks that the bytes left can hold count elements of at least 2 bytes each before reserve
  // allocates: 1000 elements need 2000 bytes.
  stream.CheckAvailable(count, kMinElement);
  std::vector<std::unique_ptr<TECPageObject>> elements;
  elements.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    // The size and kind bytes decide whether the record fits its kind
    // before the shared reader takes it.
    const std::int64_t start = stream.Position();
    const std::uint8_t size = stream.ReadU8();
    // A record of size 0 has no kind byte, so kind 0 is passed to MakePageObject.
    const std::uint8_t kind = size > 0 ? stream.ReadU8() : 0;
    const std::unique_ptr<TECPageObject> probe = MakePageObject(kind);
    // The probe exists only to give its kind's StoredSize; a kind MakePageObject cannot make, or a
    // record larger than that size, refuses the file.
    if (!probe || size > probe->StoredSize()) throw EFileDamage();
    // Rewinds so that LoadPageObject reads the size and kind bytes itself.
    stream.SetPosition(start);
    elements.push_back(LoadPageObject(stream, PageObjectForm::ShortSize));
  }
  return elements;
}

std::vector<std::uint8_t> ReadTemplateFile(const std::string& path) {
  const auto fail = [&](const std::string& reason) {
    throw EFileOpenError(path, reason);
  };
  const auto refuse = [&](nv::platform::FailureReason reason, const std::string& words) {
    throw EFileOpenError(nv::platform::Failure{reason, "Cannot open file \"" + path + "\": " + words, path, {}, {}});
  };
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) fail(error.message());
  // The size is checked before the buffer is allocated.
  if (size > kMaxTemplateFile) refuse(nv::platform::FailureReason::kFileTooLarge, "File is too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(std::system_category().message(errno));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that yields fewer bytes than its reported size is refused as cut, not returned short.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
    refuse(nv::platform::FailureReason::kFileCut, "The file could not be read to its end");
  return bytes;
}

std::string TemplateFileName(std::string_view name, const TemplateKind& kind) {
  const std::string_view extension = kind.Extension;
  if (name.size() >= extension.size() &&
      nv::platform::SameTextIgnoringCase(name.substr(name.size() - extension.size()), extension)) {
    return std::string(name);
  }
  return std::string(name) + std::string(extension);
}

// stem drops only the last extension: "a.b.acc" gives "a.b".
std::string TemplateNameOfPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool IsTemplateName(std::string_view name) {
  // ".." is refused anywhere in the name, so "a..b" fails too; bytes below 0x20 and 0x7F count as
  // control characters.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && std::ranges::none_of(name, [](char c) {
           return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
         });
}

}  // namespace nv::library
