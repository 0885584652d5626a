/*
 * Tests the fixed-size stored records of score elements. Each record writes its fields into a byte
 * buffer with Store and reads them back with Load. The tests pin the byte layout, the size of each
 * record kind, how short and long inputs are read, and that Clone or CopyStoredFields reproduce
 * the stored bytes. They also check links between notes: LinkNotes places the link attribute on
 * the later note. Deleting notes, measures or rows, or removing the attribute, must leave neither
 * side pointing at freed data.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "model/measure.h"
#include "model/model_dump.h"
#include "score_builder.h"

using namespace score_builder;

namespace {

// Fills the buffer with 0xEE before Store, so a byte the record leaves unwritten shows up in a
// comparison instead of passing as zero.
template <typename Record>
std::vector<std::uint8_t> StoredBytes(const Record& record, std::size_t size) {
  std::vector<std::uint8_t> bytes(size, 0xEE);
  record.Store(bytes);
  return bytes;
}

TEST(ElementRecords, NoteStoresItsPrefixFieldByFieldLittleEndian) {
  TECNote note(24);
  note.Octave = 5;
  note.Value = 0x0120;
  note.Position = 0x0230;
  note.ChordMark = 3;
  note.Flags = 0x83;
  note.Velocity = 90;
  note.SoundingLength = 0x0405;
  note.StartOffset = 0x82;
  note.Length = 0x0180;
  note.Start = 0x0240;
  note.Voice = 2;
  note.Options = 0x08;
  note.Extra = {1, 2, 3, 4, 5};
  // Trace: kind 24, octave 5, Value 0x0120 as 20 01, Position 30 02, chord mark 3, flags 0x83,
  // velocity 90, sounding length 05 04, start offset 0x82, Length 80 01, Start 40 02, voice 2,
  // options 8, then the five extra bytes, 23 in all.
  const std::vector<std::uint8_t> expected = {24,   5,    0x20, 0x01, 0x30, 0x02, 3, 0x83, 90, 0x05, 0x04, 0x82,
                                              0x80, 0x01, 0x40, 0x02, 2,    0x08, 1, 2,    3,  4,    5};
  EXPECT_EQ(StoredBytes(note, TECNote::StoredSize), expected);

  TECNote read;
  // Loading these bytes and storing them again must give the same bytes, so Load and Store agree
  // on every field.
  read.Load(expected);
  EXPECT_EQ(StoredBytes(read, TECNote::StoredSize), expected);
}

TEST(ElementRecords, NoteReadWithZeroFieldsTakesItsValueAndPosition) {
  // kind, octave, value 32, position 16, then zero velocity, length, start.
  std::vector<std::uint8_t> stored(TECNote::StoredSize, 0);
  stored[0] = 21;
  stored[1] = 5;
  stored[2] = 32;
  stored[4] = 16;
  TECNote note;
  note.Load(stored);
  // Length 0 falls back to Value (32) and Start 0 to Position (16).
  EXPECT_EQ(note.Length, 32);
  EXPECT_EQ(note.Start, 16);
  // A stored velocity of 0 is a silent note the user made.
  EXPECT_EQ(note.Velocity, 0);

  // A prefix that ends before the velocity byte stores none: the default.
  TECNote shorter;
  // Eight bytes end at the flags byte and velocity is byte 8, so Load keeps the default of 64.
  shorter.Load(std::span(stored).first(8));
  EXPECT_EQ(shorter.Velocity, 64);
}

TEST(ElementRecords, NoteReadKeepsAZeroValueAndAZeroPosition) {
  // A "Repeat notes" sign of variant 0 (value 0, 64 ticks long), written at
  // position 0 but standing at tick 10: only a zero length and a zero start
  // take a default.
  std::vector<std::uint8_t> stored(TECNote::StoredSize, 0);
  stored[0] = ek::RepeatNotes;
  // By the layout above, byte 12 is the low byte of Length and byte 14 the low byte of Start.
  stored[12] = 64;
  stored[14] = 10;
  TECNote note;
  note.Load(stored);
  // Value and Position stay 0 because only Length and Start fall back to them, not the reverse.
  EXPECT_EQ(note.Value, 0);
  EXPECT_EQ(note.Length, 64);
  EXPECT_EQ(note.Position, 0);
  EXPECT_EQ(note.Start, 10);
}

TEST(ElementRecords, ShortAndLongStoredPrefixesReadWhatFits) {
  TECRest rest;
  // Three bytes fill only the kind and Value; Length stays 0 because its bytes are absent.
  rest.Load(std::vector<std::uint8_t>{30, 64, 0});
  EXPECT_EQ(rest.Value, 64);
  EXPECT_EQ(rest.Length, 0);
  std::vector<std::uint8_t> longer(40, 0);
  longer[0] = 30;
  longer[12] = 3;
  // A 40-byte buffer, longer than the 13 bytes a rest stores, is still read, and byte 12 lands in
  // Voice.
  rest.Load(longer);
  EXPECT_EQ(rest.Voice, 3);
}

TEST(ElementRecords, StoredSizesOfEveryRecord) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t expected;
  };
  TECGraceGroup grace;
  TECNoteAttribute dot(ek::Dot);
  TECMeasureItem dynamics(105);
  TECChordSymbol chord;
  TECTuplet tuplet;
  TECTextBox text;
  TECBend bend;
  TECObjectGroup group;
  const Case cases[] = {
      {"note", TECNote::StoredSize, 23},        {"rest", TECRest::StoredSize, 13},
      {"clef", TECClef::StoredSize, 4},         {"key", TECKeySignature::StoredSize, 4},
      {"time", TECTimeSignature::StoredSize, 8}, {"attribute", dot.StoredSize(), 8},
      {"grace group", grace.StoredSize(), 4},   {"grace note", TECGraceNote::StoredSize, 9},
      {"play note", TECPlayNote::StoredSize, 13}, {"item", dynamics.StoredSize(), 10},
      {"chord symbol", chord.StoredSize(), 13}, {"tuplet", tuplet.StoredSize(), 11},
      {"text box", text.StoredSize(), 15},      {"bend", bend.StoredSize(), 19},
      {"object group", group.StoredSize(), 11},
  };
  for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.what;
  for (std::uint8_t kind : {61, 62, 63, 64, 65, 66, 67, 68}) {
    // Page object sizes by kind: 61 is 20, 62 is 12, 63 is 24, 64 and 65 are 32, and 66 to 68 are
    // 40.
    const std::size_t expected = kind == 61 ? 20 : kind == 62 ? 12 : kind == 63 ? 24 : kind <= 65 ? 32 : 40;
    EXPECT_EQ(MakePageObject(kind)->StoredSize(), expected) << int(kind);
  }
}

TEST(ElementRecords, PageObjectsRoundTripThroughTheirStoredForm) {
  for (std::uint8_t kind = ek::PageText; kind <= ek::PageChord; ++kind) {
    auto object = MakePageObject(kind);
    // Nonzero Flags and Page mean a field dropped on the round trip would change the dump.
    object->Flags = TECPageObject::OnEveryPage;
    object->Page = 3;
    std::vector<std::uint8_t> bytes(object->StoredSize());
    object->Store(bytes);
    auto read = MakePageObject(kind);
    read->Load(bytes);
    EXPECT_EQ(DumpElement(*read), DumpElement(*object)) << int(kind);
  }
}

// Bytes 1, 2, 3... behind the kind: every stored field gets its own value.
std::vector<std::uint8_t> DistinctBytes(std::uint8_t kind, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  bytes[0] = kind;
  // Index i gets byte i, so each stored field differs from its neighbours for every size used
  // here, all below 256.
  for (std::size_t i = 1; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// Notes and time signatures are copied with CopyStoredFields, the others with Clone; because every
// field starts distinct, a dropped or swapped field changes the stored bytes.
TEST(ElementRecords, CopiesStoreWhatTheOriginalStores) {
  auto same = [](const auto& original, const auto& copy, std::size_t size, const char* what) {
    EXPECT_EQ(StoredBytes(copy, size), StoredBytes(original, size)) << what;
  };
  TECNote note;
  note.Load(DistinctBytes(ek::NoteB, TECNote::StoredSize));
  TECNote noteCopy;
  noteCopy.CopyStoredFields(note);
  same(note, noteCopy, TECNote::StoredSize, "note");

  TECRest rest;
  rest.Load(DistinctBytes(ek::Rest, TECRest::StoredSize));
  same(rest, *rest.Clone(nullptr), TECRest::StoredSize, "rest");

  TECTimeSignature time;
  time.Load(DistinctBytes(ek::TimeSignature, TECTimeSignature::StoredSize));
  TECTimeSignature timeCopy;
  timeCopy.CopyStoredFields(time);
  same(time, timeCopy, TECTimeSignature::StoredSize, "time");

  TECGraceNote grace;
  grace.Load(DistinctBytes(ek::GraceNote, TECGraceNote::StoredSize));
  same(grace, *grace.Clone(nullptr), TECGraceNote::StoredSize, "grace note");

  for (std::uint8_t code : {ek::Sharp, ek::GraceNotes, ek::LinkAbove}) {
    auto attribute = MakeNoteAttribute(code, nullptr);
    attribute->Load(DistinctBytes(code, attribute->StoredSize()));
    same(*attribute, *attribute->Clone(nullptr), attribute->StoredSize(), "attribute");
  }
  const std::uint8_t itemKinds[] = {ek::Dynamics + 5, ek::ChordSymbol, ek::Tuplet,
                                    ek::TextBox,      ek::Bend,        ek::ObjectGroup};
  for (std::uint8_t kind : itemKinds) {
    auto item = MakeMeasureItem(kind, nullptr);
    item->Load(DistinctBytes(kind, item->StoredSize()));
    same(*item, *item->Clone(nullptr), item->StoredSize(), "item");
  }
  for (std::uint8_t kind = ek::PageText; kind <= ek::PageChord; ++kind) {
    auto object = MakePageObject(kind);
    object->Load(DistinctBytes(kind, object->StoredSize()));
    same(*object, *object->Clone(), object->StoredSize(), "page object");
  }
}

TEST(ElementRecords, SharedKindNumbersAreToldApartByRecordType) {
  // Key code 30 and a rest, clef... : the same first byte, different types.
  TECKeySignature key(30);
  TECRest rest;
  TECPlayNote play;
  TECKeySignature flats(42);
  EXPECT_EQ(key.Kind, rest.Kind);
  EXPECT_EQ(flats.Kind, play.Kind);
  EXPECT_EQ(DumpElement(key), "key 30");
  EXPECT_EQ(DumpElement(flats), "key 42");
  // Type separates records that share a kind byte.
  EXPECT_NE(key.Type(), rest.Type());
  EXPECT_NE(flats.Type(), play.Type());
}

TEST(ElementRecords, DottedLengths) {
  // One dot adds half the base and a second dot a further quarter: 8 becomes 12, then 14.
  EXPECT_EQ(DottedLength(8, 1), 12);
  EXPECT_EQ(DottedLength(8, 2), 14);
  EXPECT_EQ(DottedLength(32, 0), 32);
}

// One row of two measures with a note in each, so links cross a measure line.
class NoteLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    score = MakeScore(1, 2);
    row = score->GetInstrumentAt(0)->GetRow(0);
    first = AddNote(*row->GetMeasure(0), 3, 5, 32, 96);
    second = AddNote(*row->GetMeasure(1), 3, 5, 32, 0);
  }
  std::unique_ptr<TECMusicScore> score;
  TECRow* row = nullptr;
  TECNote* first = nullptr;
  TECNote* second = nullptr;
};

TEST_F(NoteLinks, LinkIsStoredOnTheLaterNote) {
  // Given later-first, the measure index still decides.
  TECLinkAttribute* link = LinkNotes(second, first, ek::LinkAbove);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Owner, second);
  EXPECT_EQ(link->Partner, first);
  // A new link gets thickness 4.
  EXPECT_EQ(link->Thickness, 4);
  EXPECT_EQ(second->LinkFrom(first), link);
  // The earlier note finds its partners through LinkedNotes, since the attribute lives on the
  // later note.
  EXPECT_EQ(first->LinkedNotes(), std::vector<TECNote*>{second});

  TECNote* a = AddNote(*row->GetMeasure(1), 1, 5, 16, 48);
  TECNote* b = AddNote(*row->GetMeasure(1), 2, 5, 16, 16);
  LinkNotes(a, b, ek::LinkBelow);
  EXPECT_NE(a->LinkFrom(b), nullptr) << "same measure: the larger start holds the link";
}

TEST_F(NoteLinks, FreeingTheEarlierNoteRemovesTheTie) {
  LinkNotes(first, second, ek::LinkAbove);
  // Deleting the earlier note must strip the attribute from the later note, whose Partner would
  // otherwise point at the freed note.
  row->DeleteNote(first);
  EXPECT_TRUE(second->Attributes.empty());
}

TEST_F(NoteLinks, FreeingTheLaterNoteRemovesThePointer) {
  LinkNotes(first, second, ek::LinkAbove);
  // Two links join the same pair, so deleting the holder must clear both back-references on the
  // earlier note.
  LinkNotes(first, second, ek::LinkBelow);
  row->DeleteNote(second);
  EXPECT_TRUE(first->LinkedNotes().empty());
}

TEST_F(NoteLinks, FreeingWholeMeasuresAndRowsLeavesNothingDangling) {
  LinkNotes(first, second, ek::LinkAbove);
  // After the delete, the former second measure is at index 0 and its note has lost the link.
  row->DeleteMeasure(0);
  EXPECT_TRUE(row->GetMeasure(0)->Notes[0]->Attributes.empty());
  TECNote* third = AddNote(*row->GetMeasure(0), 5, 5, 32, 64);
  LinkNotes(row->GetMeasure(0)->Notes[0].get(), third, ek::LinkAbove);
  // The row delete with a live link has no assertion; it must only run without touching freed
  // notes.
  score->GetInstrumentAt(0)->AddRow(false);
  score->GetInstrumentAt(0)->DeleteRow(0);
}

TEST_F(NoteLinks, RemovingTheLinkAttributeUnlinksBothSides) {
  TECLinkAttribute* link = LinkNotes(first, second, ek::LinkAbove);
  // Removing the attribute from its holder also clears the back-reference on the partner.
  second->RemoveAttribute(link);
  EXPECT_TRUE(first->LinkedNotes().empty());
  EXPECT_TRUE(second->Attributes.empty());
}

}  // namespace
