// Damaged and hostile MIDI files: a file without a usable header is refused
// and leaves the open score as it was; damage further on keeps what was read
// before it and sets the damaged flag; whatever is imported saves and loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/score_stream.h"
#include "formats/smf_reader.h"
#include "midi_fixtures.h"
#include "model/model_dump.h"

namespace {

using namespace midi_fixtures;
using ::testing::ElementsAre;

// A format 0 file with one track chunk around the given body; the division defaults to 480 ticks a
// quarter, and cases pass 0 or a value with the top bit set (an SMPTE division) to reach the
// timing refusal.
Bytes OneTrackFile(const Bytes& body, int division = 480) {
  return Join({HeaderChunk(0, 1, division), TrackChunk(body)});
}

// A meta event of the given type at delta 0 whose data is `length` letters 'x', the length written
// as a variable-length quantity; Text(0x03, 5) gives 00 FF 03 05 and five 'x', while 70000 needs a
// three-byte quantity.
Bytes Text(std::uint8_t type, std::size_t length) {
  Bytes event{0x00, 0xFF, type};
  PutQuantity(event, static_cast<std::uint32_t>(length));
  event.insert(event.end(), length, 'x');
  return event;
}

// A score that has music of its own, to see that a refused file leaves it.
void FillOpenScore(TECMusicScore& score) {
  // One instrument, one row, one measure with a note, and tempo 90 give DumpScore something to
  // compare, so any change a refused import makes shows up.
  TECRow* row = score.AppendInstrument()->AppendRow();
  row->AddMeasure();
  row->InsertPitchedNote(3, 5, 0, 0, 0, 0, 32);
  score.SetTempo(90);
}

using nv::platform::FailureReason;

// A file refused with its reason, or imported with its first damage
// (kNone for a clean file).
struct Outcome {
  bool Refused = false;
  // Only compared when Refused is true; for imported files GivesTheStatedResult checks Damage
  // instead.
  FailureReason Reason = FailureReason::kOwnWords;
  ::MidiDamage Damage = ::MidiDamage::kNone;
};
Outcome Refused(FailureReason reason) { return {true, reason, ::MidiDamage::kNone}; }
// The reason is not looked at for an imported file, so any value serves here.
Outcome Damaged(::MidiDamage damage) { return {false, FailureReason::kOwnWords, damage}; }
// Neither refused nor damaged: the file must import with MidiImportDamage kNone.
const Outcome kClean;

struct DamageCase {
  const char* Name;
  Bytes File;
  Outcome Expected;
  // The expected NoteList, both straight after the import and after a save and load of what was
  // imported.
  std::vector<std::string> Notes;
};

class MidiDamage : public ::testing::TestWithParam<DamageCase> {};

// Each case starts from a score that already holds music, so a refusal can be checked to leave it
// as it was.
TEST_P(MidiDamage, GivesTheStatedResult) {
  const DamageCase& c = GetParam();
  TECMusicScore score;
  FillOpenScore(score);
  const std::string before = DumpScore(score);
  // A refused case must throw SmfHeaderError carrying the stated reason; another exception type is
  // not caught here and fails the test, and returning normally fails through ADD_FAILURE.
  if (c.Expected.Refused) {
    try {
      Import(score, c.File);
      ADD_FAILURE() << "imported";
    } catch (const SmfHeaderError& error) {
      EXPECT_EQ(error.Reason(), c.Expected.Reason);
    }
    // The dump taken before the import must match, so a refusal may not leave part of the file in
    // the score.
    EXPECT_EQ(DumpScore(score), before);
    return;
  }
  // Imported cases may not throw at all: damage is reported only through MidiImportDamage, which
  // holds the first damage met.
  Import(score, c.File);
  EXPECT_EQ(score.MidiImportDamage, c.Expected.Damage);
  EXPECT_EQ(NoteList(score), c.Notes);
  // What was imported saves and loads.
  MemoryStream saved;
  ASSERT_NO_THROW(SaveScoreToStream(score, saved));
  // The stream is rewound so the load reads from the first saved byte.
  saved.SetPosition(0);
  TECMusicScore again;
  ASSERT_NO_THROW(LoadScoreFromStream(again, saved));
  EXPECT_EQ(NoteList(again), c.Notes);
}

// Four deltas of 250,000,000 ticks each, then a note at tick 10^9.
Bytes NoteFarAway() {
  Bytes body = QuarterNoteEvents();
  for (int i = 0; i < 4; ++i) {
    // 250,000,000 is below 2^28, so it fits the four-byte limit of a quantity; four of them add up
    // to 10^9 ticks.
    PutQuantity(body, 250000000);
    body.insert(body.end(), {0xFF, 0x01, 0x01, 'x'});
  }
  // 0x83 0x60 is the quantity 3·128 + 96 = 480, so the D lasts one quarter at division 480.
  body.insert(body.end(), {0x00, 0x90, 62, 100, 0x83, 0x60, 0x80, 62, 0});
  return Join({body, EndOfTrack()});
}

// The single note QuarterNoteEvents gives, as NoteList writes it; cases damaged after that note
// keep exactly this list.
const std::vector<std::string> kFirstNote = {"0/0 0@0 C5 32"};

// The first eight cases are refused: no MThd in front, an empty file, a RIFF wrapper, a header cut
// short, division 0, or the SMPTE division 0xE728 (top bit set). All the others import and state
// their first damage, or kClean for oddities the reader accepts without calling them damage. Each
// instance is named by its Name.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiDamage,
    ::testing::Values(
        DamageCase{"NoHeader", Join({TrackChunk(QuarterNoteEvents()), HeaderChunk(0, 1, 480)}),
                   Refused(FailureReason::kMidiNoHeader), {}},
        DamageCase{"EmptyFile", {}, Refused(FailureReason::kMidiNoHeader), {}},
        DamageCase{"RiffFile", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 4, 'R', 'M', 'I', 'D'},
                   Refused(FailureReason::kMidiNoHeader), {}},
        DamageCase{"HeaderTagCutShort", Bytes{'M', 'T', 'h'}, Refused(FailureReason::kMidiHeaderCut), {}},
        DamageCase{"HeaderTooShort", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 0, 0, 1},
                   Refused(FailureReason::kMidiHeaderCut), {}},
        DamageCase{"HeaderCutShort", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, Refused(FailureReason::kMidiHeaderCut),
                   {}},
        DamageCase{"DivisionZero", OneTrackFile(QuarterNoteEvents(), 0), Refused(FailureReason::kMidiTiming), {}},
        DamageCase{"SmpteDivision", OneTrackFile(QuarterNoteEvents(), 0xE728), Refused(FailureReason::kMidiTiming),
                   {}},
        // The track the chunk holds is cut too: the chunk says why.
        DamageCase{"ChunkLengthPastTheEnd", Join({HeaderChunk(0, 1, 480), TrackChunk(QuarterNoteEvents(), 1000)}),
                   Damaged(::MidiDamage::kChunkPastEnd), kFirstNote},
        DamageCase{"HeaderLengthPastTheEnd",
                   Join({Bytes{'M', 'T', 'h', 'd', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0x01, 0xE0},
                         TrackChunk(QuarterNoteEvents())}),
                   Damaged(::MidiDamage::kChunkPastEnd), {}},
        DamageCase{"HeaderCountsMoreTracksThanTheFileHolds",
                   Join({HeaderChunk(1, 65535, 480), TrackChunk(Join({QuarterNoteEvents(), EndOfTrack()}))}),
                   Damaged(::MidiDamage::kMissingTracks), kFirstNote},
        DamageCase{"ZerosBehindAValidHeader", Join({HeaderChunk(0, 1, 480), Bytes(4096, 0)}),
                   Damaged(::MidiDamage::kNoTracks), {}},
        DamageCase{"NoTrackBehindAHeaderOfNone", HeaderChunk(0, 0, 480), Damaged(::MidiDamage::kNoTracks), {}},
        DamageCase{"ChunkHeaderCutShort", Join({OneTrackFile(QuarterNoteEvents()), Bytes{'M', 'T', 'r'}}),
                   Damaged(::MidiDamage::kChunkPastEnd), kFirstNote},
        DamageCase{"FiveByteQuantity",
                   OneTrackFile(Join({QuarterNoteEvents(), {0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 62, 100}})),
                   Damaged(::MidiDamage::kStrayBytes), kFirstNote},
        DamageCase{"QuantityCutByTheChunkEnd", OneTrackFile(Join({QuarterNoteEvents(), {0x81}})),
                   Damaged(::MidiDamage::kTrackCut), kFirstNote},
        DamageCase{"EventCutByTheChunkEnd", OneTrackFile(Join({QuarterNoteEvents(), {0x00, 0x90, 62}})),
                   Damaged(::MidiDamage::kTrackCut), kFirstNote},
        DamageCase{"RunningStatusWithNoStatus", OneTrackFile(Join({{0x00, 60, 100}, QuarterNoteEvents()})),
                   Damaged(::MidiDamage::kNoStatus), {}},
        DamageCase{"StatusF1InATrack", OneTrackFile(Join({QuarterNoteEvents(), {0x00, 0xF1, 0x00}})),
                   Damaged(::MidiDamage::kStrayBytes), kFirstNote},
        DamageCase{"UndefinedStatusF5", OneTrackFile(Join({QuarterNoteEvents(), {0x00, 0xF5, 0x00}})),
                   Damaged(::MidiDamage::kStrayBytes), kFirstNote},
        DamageCase{"MetaLongerThanItsChunk",
                   OneTrackFile(Join({QuarterNoteEvents(), {0x00, 0xFF, 0x01, 0x20, 'a', 'b'}})),
                   Damaged(::MidiDamage::kEventPastTrack), kFirstNote},
        DamageCase{"SysexLongerThanItsChunk",
                   OneTrackFile(Join({QuarterNoteEvents(), {0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x01}})),
                   Damaged(::MidiDamage::kEventPastTrack), kFirstNote},
        DamageCase{"NoteAtTick1e9", OneTrackFile(NoteFarAway()), Damaged(::MidiDamage::kTooMuch), kFirstNote},
        // Whole files without a note are no damage: the window says they
        // hold no note.
        DamageCase{"TracksWithoutNotes",
                   Join({HeaderChunk(1, 2, 480),
                         TrackChunk(Join({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, Text(0x03, 5), EndOfTrack()})),
                         TrackChunk(Join({{0x00, 0xC0, 5, 0x00, 0xB0, 7, 100}, EndOfTrack()}))}),
                   kClean,
                   {}},
        DamageCase{"OnlyNoteOffs", OneTrackFile(Join({{0x00, 0x90, 60, 0, 0x10, 0x80, 62, 64}, EndOfTrack()})),
                   kClean, {}},
        DamageCase{"TempoZeroIsIgnored",
                   OneTrackFile(Join({{0x00, 0xFF, 0x51, 0x03, 0, 0, 0}, QuarterNoteEvents(), EndOfTrack()})),
                   kClean, kFirstNote},
        DamageCase{"MetasTooShortAreIgnored",
                   OneTrackFile(Join({{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1, 0x00, 0xFF, 0x58, 0x01, 0x03},
                                      QuarterNoteEvents(), EndOfTrack()})),
                   kClean, kFirstNote},
        DamageCase{"DataBytesAreMaskedToSevenBits",
                   OneTrackFile(Bytes{0x00, 0x90, 0xBC, 0xE4, 0x83, 0x60, 0x80, 0xBC, 0x00}), kClean,
                   kFirstNote},
        DamageCase{"RunningStatusCarriesOn",
                   OneTrackFile(Bytes{0x00, 0x90, 60, 100, 0x83, 0x60, 60, 0, 0x00, 62, 100, 0x83, 0x60, 62, 0}),
                   kClean,
                   {"0/0 0@0 C5 32", "0/0 0@32 D5 32"}},
        DamageCase{"OtherChunksArePassedOver",
                   Join({HeaderChunk(0, 1, 480), Bytes{'X', 'F', 'I', 'H', 0, 0, 0, 2, 1, 2},
                         TrackChunk(QuarterNoteEvents())}),
                   kClean, kFirstNote},
        DamageCase{"NoteOffWithoutNoteIsIgnored", OneTrackFile(Join({{0x00, 0x80, 64, 0}, QuarterNoteEvents()})),
                   kClean, kFirstNote}),
    [](const auto& info) { return std::string(info.param.Name); });

// A RIFF start is caught here as EFileDamage with its message; a zero division and 0x8000 |
// 0x6428, whose top bit marks SMPTE timing, both throw SmfHeaderError.
TEST(MidiDamageDetails, RefusalsSayWhy) {
  TECMusicScore score;
  try {
    Import(score, Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
    FAIL();
  } catch (const EFileDamage& error) {
    EXPECT_STREQ(error.what(), "File is damage");
  }
  EXPECT_THROW(Import(score, OneTrackFile(QuarterNoteEvents(), 0)), SmfHeaderError);
  EXPECT_THROW(Import(score, OneTrackFile(QuarterNoteEvents(), 0x8000 | 0x6428)), SmfHeaderError);
}

TEST(MidiDamageDetails, LongTextIsCutSoTheScoreStillSaves) {
  TECMusicScore score;
  // The text meta of 70000 letters comes in front of the note and becomes the score's only
  // description line.
  Import(score, OneTrackFile(Join({Text(0x01, 70000), QuarterNoteEvents(), EndOfTrack()})));
  ASSERT_EQ(score.Description().size(), 1u);
  // 65535 is 2^16 − 1: the line is cut to that many characters, not refused.
  EXPECT_EQ(score.Description()[0].size(), 65535u);
  MemoryStream saved;
  EXPECT_NO_THROW(SaveScoreToStream(score, saved));
}

TEST(MidiDamageDetails, NoteFarAwayStopsAtTheMeasureLimit) {
  TECMusicScore score;
  Import(score, OneTrackFile(NoteFarAway()));
  EXPECT_EQ(score.MidiImportDamage, ::MidiDamage::kTooMuch);
  // Importing stops at the measure limit, so the row never holds more measures than
  // kMaxImportedMeasures.
  EXPECT_LE(score.GetInstrumentAt(0)->GetRow(0)->MeasureCount(), kMaxImportedMeasures);
}

TEST(MidiDamageDetails, LongNoteEndsAtTheMeasureLimit) {
  // A note held for 200,000,000 ticks (100,000 measures) is cut at the last
  // measure the import fills.
  Bytes body{0x00, 0x90, 60, 100};
  // 200,000,000 is below 2^28 and takes four quantity bytes.
  PutQuantity(body, 200000000);
  body.insert(body.end(), {0x80, 60, 0});
  TECMusicScore score;
  Import(score, OneTrackFile(Join({body, EndOfTrack()})));
  EXPECT_EQ(score.MidiImportDamage, ::MidiDamage::kTooMuch);
  const TECRow& row = *score.GetInstrumentAt(0)->GetRow(0);
  EXPECT_EQ(row.MeasureCount(), kMaxImportedMeasures);
  // The held note leaves one note in every measure up to the limit, so the note count equals the
  // measure count.
  EXPECT_EQ(NoteList(score).size(), static_cast<std::size_t>(kMaxImportedMeasures));
  MemoryStream saved;
  EXPECT_NO_THROW(SaveScoreToStream(score, saved));
}

TEST(MidiDamageDetails, TimeSignatureThatWouldPassTheMeasureLimitStopsTheImport) {
  // A note in measure 9000, then 1/16, which would make 144,000 measures of
  // the music before it.
  Bytes body = QuarterNoteEvents();
  // 9000 · 4 · 480 = 17,280,000 ticks is the start of measure 9000 in 4/4 at division 480; the
  // first quarter already used 480 of them, so the delta is 17,279,520.
  PutQuantity(body, 9000 * 4 * 480 - 480);
  // The meta FF 58 04 01 04 is a time signature of 1 over 2^4 = 16; at 120 ticks a measure, the
  // 17,280,000 ticks before it would make 144,000 measures.
  body.insert(body.end(), {0x90, 62, 100, 0x83, 0x60, 0x80, 62, 0, 0x00, 0xFF, 0x58, 0x04, 0x01, 0x04, 0x18, 0x08});
  TECMusicScore score;
  Import(score, OneTrackFile(Join({body, EndOfTrack()})));
  EXPECT_EQ(score.MidiImportDamage, ::MidiDamage::kTooMuch);
  // 128 units is 4/4 with a quarter of 32, so the 1/16 was not applied.
  EXPECT_EQ(score.DefaultMeasureLength(), 128);
  EXPECT_THAT(NoteList(score), ElementsAre("0/0 0@0 C5 32", "0/0 9000@0 D5 32"));
}

TEST(MidiDamageDetails, EndlessTimeSignatureChangesArePassedOverAfterAThousand) {
  // 3/4 and 2/4 by turns, one measure each, then a note.
  Bytes body;
  for (int i = 0; i < 1100; ++i) {
    // Each change comes one measure after the previous one: 3 · 480 ticks after a 3/4, 2 · 480
    // after a 2/4.
    PutQuantity(body, i == 0 ? 0 : (i % 2 ? 3 : 2) * 480);
    body.insert(body.end(), {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(i % 2 ? 2 : 3), 0x02, 0x18, 0x08});
  }
  body = Join({body, QuarterNoteEvents(), EndOfTrack()});
  TECMusicScore score;
  Import(score, OneTrackFile(body));
  EXPECT_EQ(score.MidiImportDamage, ::MidiDamage::kTooMuch);
  // The first sets the score's 3/4; changes 1..1000 give measure k 2/4 for
  // odd k and 3/4 for even k; later ones are passed over, so 3/4 stays.
  TECInstrument& instrument = *score.GetInstrumentAt(0);
  // With a quarter of 32 units, 2/4 is 64 and 3/4 is 96: measure 999 is odd and gets 2/4, measure
  // 1000 is even and gets 3/4.
  EXPECT_EQ(instrument.MeasureLength(999), 64);
  EXPECT_EQ(instrument.MeasureLength(1000), 96);
  // Measure 1001 would have been 2/4 had its change been taken; it stays 96 because changes after
  // the thousandth are passed over.
  EXPECT_EQ(instrument.MeasureLength(1001), 96);
  ASSERT_EQ(NoteList(score).size(), 1u);
}

TEST(MidiDamageDetails, DamagedSecondTrackKeepsTheFirst) {
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  // A note E on channel 2 with its note-off, then the undefined status F5 and no end-of-track
  // event.
  const Bytes second{0x00, 0x91, 64, 100, 0x83, 0x60, 0x81, 64, 0, 0x00, 0xF5};
  Import(score,
         Join({HeaderChunk(1, 2, 480), TrackChunk(Join({QuarterNoteEvents(), EndOfTrack()})), TrackChunk(second)}));
  EXPECT_EQ(score.MidiImportDamage, ::MidiDamage::kStrayBytes);
  // With separate sheets each track becomes its own instrument, so the second track's note, read
  // before the damage, is kept as instrument 1.
  EXPECT_THAT(NoteList(score), ElementsAre("0/0 0@0 C5 32", "1/0 0@0 E5 32"));
}

// Calls Next on the track reader directly, without an import around it.
TEST(MidiDamageDetails, TrackReaderStopsAtTheEndOfTrackEvent) {
  const Bytes body = Join({QuarterNoteEvents(), EndOfTrack(), {0x00, 0x90, 62, 100}});
  SmfTrackReader reader(body);
  SmfEvent event;
  int events = 0;
  while (reader.Next(event)) ++events;
  // Only the events in front of the end-of-track event are counted; the note-on behind it is never
  // read.
  EXPECT_EQ(events, 2);
  EXPECT_EQ(reader.Damage(), ::MidiDamage::kNone);
  // Once the end is reached, further calls keep returning false, and the bytes behind it are not
  // counted as damage.
  EXPECT_FALSE(reader.Next(event));
}

// For both layouts, a file that holds only a program change and a text must replace the open
// score's music without reporting damage.
TEST(MidiDamageDetails, FileWithoutNotesImportsAsAnEmptyScore) {
  for (const bool separate : {false, true}) {
    TECMusicScore score;
    FillOpenScore(score);
    score.MidiSeparateSheets = separate;
    Import(score, OneTrackFile(Join({{0x00, 0xC0, 5, 0x00, 0xFF, 0x03, 0x01, 'T'}, EndOfTrack()})));
    EXPECT_EQ(score.MidiImportDamage, ::MidiDamage::kNone);
    // The instrument FillOpenScore added is gone too: the score is left with no instrument at all.
    EXPECT_EQ(score.InstrumentCount(), 0);
  }
}

}  // namespace
