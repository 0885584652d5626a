/*
 * Writes and reads page objects in a byte stream, and sizes what that writing takes. Each object
 * goes out as a size field, whose width the form chooses, then its fixed prefix, then a tail for
 * texts (font name and lines) and pictures (an 8-byte header and the data). LoadPageObject reads
 * in the same order, builds the object from the prefix's first byte, its kind, and raises
 * EFileDamage when the size or kind cannot be used. StoredPageObjectsSize must count exactly what
 * SavePageObjects writes, so a change to the tail format must be made in the writer, the reader
 * and the sizer together.
 */
#include "model/page_object_stream.h"

#include <array>

#include "model/element_kinds.h"
#include "model/stream_blocks.h"
#include "model/stream_strings.h"
#include "model/text_encoding.h"
#include "platform/font_faces.h"

namespace {

// Value of a picture header's first u16 that marks data as following; any other value reads as no
// picture.
constexpr std::uint16_t kPicturePresent = 1;
// Each stored object takes at least its size and kind bytes.
constexpr std::uint64_t kMinStoredObject = 2;

// The header is always 8 bytes (present flag, type, u32 length); a picture that is absent or that
// HoldsPicture rejects is written as an all-zero header with no data.
void SavePicture(ByteStream& stream, const TECPagePicture& picture) {
  if (!picture.Picture || !HoldsPicture(*picture.Picture)) {
    stream.WriteU16(0);
    stream.WriteU16(0);
    stream.WriteU32(0);
    return;
  }
  stream.WriteU16(kPicturePresent);
  stream.WriteU16(picture.Picture->Type);
  stream.WriteU32(static_cast<std::uint32_t>(picture.Picture->Data.size()));
  stream.WriteBuffer(picture.Picture->Data.data(), picture.Picture->Data.size());
}

// The three header fields are always read, in the order SavePicture writes them, even when the
// picture turns out to be absent.
void LoadPicture(ByteStream& stream, TECPagePicture& picture) {
  const std::uint16_t present = stream.ReadU16();
  const std::uint16_t type = stream.ReadU16();
  const std::uint32_t length = stream.ReadU32();
  // Example: present 1, type 300, length 12 fails the 256..260 type range, so 12 bytes are skipped
  // and no Picture is set.
  if (present == kPicturePresent && HoldsPicture(type, length)) {
    picture.Picture = TECPicture{type, stream.ReadBytes(length)};
  } else {
    // The data is passed over whatever its type, so that the next object
    // is read from its own start.
    stream.Skip(length);
  }
}

}  // namespace

// The size field comes before the prefix and is u8 for ShortSize, u16 for LongSize and i32 for
// ClipboardSize; the prefix is first stored into a 64-byte scratch buffer.
void SavePageObject(ByteStream& stream, const TECPageObject& object, PageObjectForm form) {
  const std::size_t size = object.StoredSize();
  std::array<std::uint8_t, 64> bytes{};
  object.Store(std::span<std::uint8_t>(bytes.data(), size));
  switch (form) {
    case PageObjectForm::ShortSize: stream.WriteU8(static_cast<std::uint8_t>(size)); break;
    case PageObjectForm::LongSize: stream.WriteU16(static_cast<std::uint16_t>(size)); break;
    case PageObjectForm::ClipboardSize: stream.WriteI32(static_cast<std::int32_t>(size)); break;
  }
  stream.WriteBuffer(bytes.data(), size);
  // Only texts and pictures have a tail after the prefix; every other kind ends with its prefix.
  if (object.Kind == ek::PageText) {
    const auto& text = static_cast<const TECPageText&>(object);
    WriteStreamString(stream, text.FontName);
    WriteStreamStrings(stream, text.Lines);
  } else if (object.Kind == ek::PagePicture) {
    SavePicture(stream, static_cast<const TECPagePicture&>(object));
  }
}

std::unique_ptr<TECPageObject> LoadPageObject(ByteStream& stream, PageObjectForm form) {
  std::int64_t size = 0;
  switch (form) {
    case PageObjectForm::ShortSize: size = stream.ReadU8(); break;
    case PageObjectForm::LongSize: size = stream.ReadU16(); break;
    case PageObjectForm::ClipboardSize: size = stream.ReadI32(); break;
  }
  // Only the clipboard form's i32 can be negative, and a negative size cannot be a length.
  if (size < 0) throw EFileDamage();
  const std::vector<std::uint8_t> bytes = stream.ReadBytes(static_cast<std::size_t>(size));
  // An empty prefix has no kind byte to build an object from.
  if (bytes.empty()) throw EFileDamage();
  std::unique_ptr<TECPageObject> object = MakePageObject(bytes[0]);
  if (!object) throw EFileDamage();
  object->Load(bytes);
  if (object->Kind == ek::PageText) {
    auto& text = static_cast<TECPageText&>(*object);
    // The font name is read first because it decides how the lines below are decoded.
    text.FontName = ReadStoredText(stream);
    // A text in the music face holds glyph codes, not words: its bytes stay
    // whatever the interface language.
    if (nv::platform::isMusicFace(text.FontName)) {
      ReadStreamStrings(stream, text.Lines);
    } else {
      text.Lines = ReadStoredTextList(stream);
    }
  } else if (object->Kind == ek::PagePicture) {
    LoadPicture(stream, static_cast<TECPagePicture&>(*object));
  }
  return object;
}

void SavePageObjects(ByteStream& stream, const std::vector<std::unique_ptr<TECPageObject>>& objects,
                     PageObjectForm form) {
  WriteCount(stream, objects.size());
  for (const auto& object : objects) SavePageObject(stream, *object, form);
}

// Example: one LongSize picture with a 20-byte prefix and 100 data bytes gives 2 (count) + 2 (size
// field) + 20 + 8 (header) + 100 = 132.
std::size_t StoredPageObjectsSize(const std::vector<std::unique_ptr<TECPageObject>>& objects, PageObjectForm form) {
  std::size_t sizeField = 1;
  if (form == PageObjectForm::LongSize) sizeField = 2;
  if (form == PageObjectForm::ClipboardSize) sizeField = 4;
  std::size_t size = 2;
  for (const auto& object : objects) {
    size += sizeField + object->StoredSize();
    if (object->Kind == ek::PageText) {
      const auto& text = static_cast<const TECPageText&>(*object);
      size += StoredStringSize(text.FontName) + StoredStringsSize(text.Lines);
    } else if (object->Kind == ek::PagePicture) {
      const auto& picture = static_cast<const TECPagePicture&>(*object);
      // A picture that is not kept adds only its header, as SavePicture writes no data for it.
      size += 8 + (picture.Picture && HoldsPicture(*picture.Picture) ? picture.Picture->Data.size() : 0);
    }
  }
  return size;
}

std::vector<std::unique_ptr<TECPageObject>> LoadPageObjects(ByteStream& stream, PageObjectForm form) {
  const std::uint16_t count = stream.ReadU16();
  // Checks the stream against count times the 2-byte minimum before reserving room, so that a
  // damaged count is refused before anything is allocated for it.
  stream.CheckAvailable(count, kMinStoredObject);
  std::vector<std::unique_ptr<TECPageObject>> objects;
  objects.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) objects.push_back(LoadPageObject(stream, form));
  return objects;
}
