// MIDI file import from files written by csvmidi: grid, spelling, staves,
// texts, tempo and time signatures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/drum_map.h"
#include "midi_fixtures.h"
#include "model/model_dump.h"

namespace {

using namespace midi_fixtures;
using ::testing::ElementsAre;

// The rows of one track: "tick, event, ..." lines get the track number, and
// the end-of-track row comes at the last tick.
std::string TrackRows(int number, const std::string& events) {
  // Each line of `events` begins with its tick, so prefixing the track number turns "480,
  // Note_off_c, 0, 60, 0" given to track 2 into "2, 480, Note_off_c, 0, 60, 0"; the Start_track
  // row always sits at tick 0.
  const std::string prefix = std::to_string(number) + ", ";
  std::string rows = prefix + "0, Start_track\n";
  // With no events, `last` stays 0, so an empty conductor track gets both its Start_track and
  // End_track at tick 0.
  int last = 0;
  std::size_t start = 0;
  while (start < events.size()) {
    // find returns npos when the text lacks a final newline; clamping to size still reads that
    // last line, and `start` then passes the size and ends the loop.
    const std::size_t end = std::min(events.find('\n', start), events.size());
    const std::string line = events.substr(start, end - start);
    if (!line.empty()) {
      rows += prefix + line + "\n";
      // std::stoi stops at the first comma, so it takes just the tick; the maximum is kept so
      // End_track lands at the largest tick seen, e.g. 1920 for the karaoke words below.
      last = std::max(last, std::stoi(line));
    }
    start = end + 1;
  }
  // Placing End_track at that tick makes the track last exactly as long as its latest event.
  return rows + prefix + std::to_string(last) + ", End_track\n";
}

// A type-1 file: a conductor track, then one track per entry.
std::string Csv(const std::vector<std::string>& tracks, int division = 480, const std::string& conductor = "") {
  // The header counts the conductor track as well, so two entries give "Header, 1, 3, 480".
  std::string csv = "0, 0, Header, 1, " + std::to_string(tracks.size() + 1) + ", " + std::to_string(division) + "\n";
  // The conductor is always track 1, even when it is empty; entry t becomes track t + 2.
  csv += TrackRows(1, conductor);
  for (std::size_t t = 0; t < tracks.size(); ++t) csv += TrackRows(static_cast<int>(t) + 2, tracks[t]);
  return csv + "0, 0, End_of_file\n";
}

// Builds the file with csvmidi, imports it, and requires that no damage is reported, so every
// caller of this helper also checks for a clean import.
std::vector<std::string> ImportCsv(TECMusicScore& score, const std::string& csv) {
  Import(score, FromCsv(csv));
  EXPECT_EQ(score.MidiImportDamage, MidiDamage::kNone);
  return NoteList(score);
}

// Grid goes to MidiImportGrid, OffTick is where the note-off of a key-60 note starting at 0 falls,
// and Expected is its NoteList line.
struct LengthCase {
  const char* Name;
  int Grid;
  int OffTick;
  const char* Expected;
};

class MidiImportLength : public ::testing::TestWithParam<LengthCase> {};

// At division 480 a quarter is 32 in NoteList lengths, 15 ticks a unit: 500 ticks are about 33
// units and come to 32 on grid 8, 30 ticks are 2 units and grow to one grid step of 8, and on grid
// 32 an eighth of 16 rounds up to 32.
TEST_P(MidiImportLength, NoteLengthIsBroughtToTheGrid) {
  const LengthCase& c = GetParam();
  TECMusicScore score;
  // The grid has to be set before the import, since the import reads it from the score.
  score.MidiImportGrid = c.Grid;
  const auto notes =
      ImportCsv(score, Csv({"0, Note_on_c, 0, 60, 100\n" + std::to_string(c.OffTick) + ", Note_off_c, 0, 60, 0\n"}));
  EXPECT_THAT(notes, ElementsAre(c.Expected));
}

// The name generator uses each case's Name, so a failure shows as
// Cases/MidiImportLength.NoteLengthIsBroughtToTheGrid/HalfNote and so on.
INSTANTIATE_TEST_SUITE_P(Cases, MidiImportLength,
                         ::testing::Values(LengthCase{"QuarterAtDivision480", 8, 480, "0/0 0@0 C5 32"},
                                           LengthCase{"Ticks500OnGrid8", 8, 500, "0/0 0@0 C5 32"},
                                           LengthCase{"ShortNoteTakesOneGridStep", 8, 30, "0/0 0@0 C5 8"},
                                           LengthCase{"QuarterGridRoundsAnEighthUp", 32, 240, "0/0 0@0 C5 32"},
                                           LengthCase{"HalfNote", 8, 960, "0/0 0@0 C5 64"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Key 59 lands on the bass staff, while 60 and 61 land on the treble staff, which gives 61 a
// sharp.
TEST(MidiImport, KeysAreSpelledWithSharpsAndGoToTrebleOrBassStaff) {
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  const auto notes = ImportCsv(score, Csv({"0, Note_on_c, 0, 59, 90\n"
                                           "480, Note_off_c, 0, 59, 0\n"
                                           "480, Note_on_c, 0, 60, 90\n"
                                           "960, Note_off_c, 0, 60, 0\n"
                                           "960, Note_on_c, 0, 61, 90\n"
                                           "1440, Note_off_c, 0, 61, 0\n"}));
  // The bass row was made first; treble goes above it at the track's end.
  EXPECT_THAT(notes, ElementsAre("0/0 0@32 C5 32", "0/0 0@64 C#5 32", "0/1 0@0 B4 32"));
  const TECInstrument& instrument = *score.GetInstrumentAt(0);
  // Row 0, the one holding the treble notes, reads clef 1; row 1, holding B4, reads clef 2.
  EXPECT_EQ(instrument.GetRow(0)->GetClef(0), 1);
  EXPECT_EQ(instrument.GetRow(1)->GetClef(0), 2);
}

// On one sheet a row takes the clef its notes lie in: treble when the
// median of their keys is middle C or above, bass below, however far a few
// notes stray; the stems follow the clef the row ends with.
struct ClefCase {
  const char* Name;
  std::vector<int> Keys;  // quarters from the start
  int Clef;
};

class MidiImportClef : public ::testing::TestWithParam<ClefCase> {};

TEST_P(MidiImportClef, ARowTakesTheClefOfItsMedianKey) {
  const ClefCase& c = GetParam();
  // Every key is a quarter note following the one before: key i runs from tick i * 480 to (i + 1)
  // * 480.
  std::vector<FileNote> melody;
  for (std::size_t i = 0; i < c.Keys.size(); ++i)
    melody.push_back({c.Keys[i], static_cast<int>(i) * 480, static_cast<int>(i + 1) * 480});
  TECMusicScore score;
  Import(score, NotesFile({melody}));
  const TECRow& row = *score.GetInstrumentAt(0)->GetRow(0);
  EXPECT_EQ(row.GetClef(0), c.Clef);
  // The notes keep their keys; a note above the clef's middle line stems
  // down, one below it up.
  const int middle = c.Clef == 1 ? 71 : 50;
  std::size_t i = 0;
  for (const auto& measure : row.Measures())
    for (const auto& note : measure->Notes) {
      // This stops the test if the row holds more notes than keys were given, e.g. if a quarter
      // had been split.
      ASSERT_LT(i, c.Keys.size());
      const int key = c.Keys[i++];
      // A note on the middle line may stem either way, so it is not checked.
      if (key == middle) continue;
      EXPECT_EQ((note->Flags & TECNote::StemDown) != 0, key > middle) << "key " << key;
    }
  EXPECT_EQ(i, c.Keys.size());
}

// Sorted, {59, 60, 60, 64, 40} gives 40 59 60 60 64 with median 60, so treble; {59, 60, 48, 72}
// gives 48 59 60 72, whose middle falls between 59 and 60, below middle C, so bass.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiImportClef,
    ::testing::Values(
        // G4 to E5 with a single B3 in bar 3.
        ClefCase{"AHighMelodyWithOneLowNoteIsTreble", {67, 69, 71, 72, 74, 76, 74, 72, 59, 67, 69, 71}, 1},
        ClefCase{"ALowLineWithOneHighNoteIsBass", {48, 52, 55, 48, 50, 53, 84, 47, 43}, 2},
        ClefCase{"AMedianOnMiddleCIsTreble", {59, 60, 60, 64, 40}, 1},
        ClefCase{"AnEvenCountBetweenBAndMiddleCIsBass", {59, 60, 48, 72}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MidiImport, ADrumRowKeepsThePercussionClefBesideARowOfItsMedian) {
  TECMusicScore score;
  // Ten parts put the last one on channel 10, the percussion channel; parts 2 to 9 are empty
  // tracks that add no row, so only two rows are expected. The first part, 72 47 76, has median 72
  // and takes the treble clef.
  Import(score, NotesFile({{{72, 0, 480}, {47, 480, 960}, {76, 960, 1440}}, {}, {}, {}, {}, {}, {}, {}, {},
                           {{35, 0, 480}, {36, 480, 960}, {38, 960, 1440}}}));
  const TECInstrument& instrument = *score.GetInstrumentAt(0);
  ASSERT_EQ(instrument.GetRowCount(), 2);
  EXPECT_EQ(instrument.GetRow(0)->GetClef(0), 1);
  EXPECT_EQ(instrument.GetRow(1)->Channel(), 10);
  EXPECT_EQ(instrument.GetRow(1)->GetClef(0), 14);
}

TEST(MidiImport, SecondNoteOnOfASoundingKeyEndsTheFirst) {
  TECMusicScore score;
  // The second note-on at tick 240 ends the first note, so each comes to 240 ticks, 16 units.
  const auto notes = ImportCsv(score, Csv({"0, Note_on_c, 0, 64, 90\n"
                                           "240, Note_on_c, 0, 64, 90\n"
                                           "480, Note_off_c, 0, 64, 0\n"}));
  EXPECT_THAT(notes, ElementsAre("0/0 0@0 E5 16", "0/0 0@16 E5 16"));
}

// A key played again where the file puts the note-on before the note-off
// of the note it ends: each note keeps its length, written as off then on
// or as on then off, with a note-off or a note-on of velocity 0.
TEST(MidiImport, AKeyPlayedAgainKeepsTheLengthOfEachNote) {
  // In all three orderings the events at tick 480 both end the first note and start the second, so
  // each keeps 480 ticks, 32 units.
  for (const std::string& between :
       {std::string("480, Note_off_c, 0, 60, 0\n480, Note_on_c, 0, 60, 90\n"),
        std::string("480, Note_on_c, 0, 60, 90\n480, Note_off_c, 0, 60, 0\n"),
        std::string("480, Note_on_c, 0, 60, 90\n480, Note_on_c, 0, 60, 0\n")}) {
    SCOPED_TRACE(between);
    TECMusicScore score;
    const auto notes =
        ImportCsv(score, Csv({"0, Note_on_c, 0, 60, 90\n" + between + "960, Note_off_c, 0, 60, 0\n"}));
    EXPECT_THAT(notes, ElementsAre("0/0 0@0 C5 32", "0/0 0@32 C5 32"));
  }
}

TEST(MidiImport, NoteOnWithVelocityZeroEndsTheNoteAndVelocityIsKept) {
  TECMusicScore score;
  // The note-on of velocity 0 at tick 960 ends the note (64 units), and the velocity of 77 from
  // the opening note-on stays on the note.
  const auto notes = ImportCsv(score, Csv({"0, Note_on_c, 0, 67, 77\n"
                                           "960, Note_on_c, 0, 67, 0\n"}));
  EXPECT_THAT(notes, ElementsAre("0/0 0@0 G5 64"));
  EXPECT_EQ(score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)->Notes[0]->Velocity, 77);
}

TEST(MidiImport, ChannelsOneAndTenOnSeparateSheetsMakeTwoInstruments) {
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  // csvmidi channels count from 0, so 0 and 9 here are channels 1 and 10; channel 10 gives
  // MidiInstrument 128 and the percussion clef 14.
  const auto notes = ImportCsv(score, Csv({"0, Note_on_c, 0, 72, 90\n480, Note_off_c, 0, 72, 0\n",
                                           "0, Note_on_c, 9, 38, 90\n480, Note_off_c, 9, 38, 0\n"}));
  ASSERT_EQ(score.InstrumentCount(), 2);
  EXPECT_EQ(score.GetInstrumentAt(0)->Channel(), 1);
  EXPECT_EQ(score.GetInstrumentAt(0)->MidiInstrument(), 0);
  EXPECT_EQ(score.GetInstrumentAt(1)->Channel(), 10);
  EXPECT_EQ(score.GetInstrumentAt(1)->MidiInstrument(), 128);
  EXPECT_EQ(score.GetInstrumentAt(1)->GetRow(0)->GetClef(0), 14);
  EXPECT_EQ(notes.size(), 2u);
}

TEST(MidiImport, DrumMapEntryGivesTheWrittenPlaceAndHead) {
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  // Snare (38) written on staff position 23 + 4 * 7 + 2 = E4, with head 0.
  score.DrumHeads().push_back(std::make_unique<TECDrumHead>());
  SetDrumMapEntry(score, 38, "Snare", true, 23 + 4 * 7 + 2, 0);
  // Without the entry, key 38 would be spelled by its pitch; with it, the note stands at the
  // entry's staff position.
  const auto notes = ImportCsv(score, Csv({"0, Note_on_c, 9, 38, 90\n480, Note_off_c, 9, 38, 0\n"}));
  EXPECT_THAT(notes, ElementsAre("0/0 0@0 E4 32"));
  const TECNote& note = *score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)->Notes[0];
  EXPECT_EQ(note.Extra[2], 1);
  EXPECT_EQ(note.Options & 16, 16);
}

TEST(MidiImport, ProgramVolumeAndPanReachTheInstrument) {
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  // Channel 2 in the rows is channel 3; controllers 7 and 10 are the standard MIDI volume and pan,
  // and the track's Title_t names the instrument.
  ImportCsv(score, Csv({"0, Program_c, 2, 41\n0, Control_c, 2, 7, 100\n0, Control_c, 2, 10, 20\n"
                        "0, Title_t, \"Viola part\"\n"
                        "0, Note_on_c, 2, 60, 90\n480, Note_off_c, 2, 60, 0\n"}));
  ASSERT_EQ(score.InstrumentCount(), 1);
  const TECInstrument& instrument = *score.GetInstrumentAt(0);
  EXPECT_EQ(instrument.Channel(), 3);
  EXPECT_EQ(instrument.MidiInstrument(), 41);
  EXPECT_EQ(instrument.Volume(), 100);
  EXPECT_EQ(instrument.Pan(), 20);
  EXPECT_EQ(instrument.Name(), "Viola part");
}

TEST(MidiImport, TextAtTheStartOfTwoTracksIsAddedOnce) {
  TECMusicScore score;
  ImportCsv(score, Csv({"0, Text_t, \"Arranged for two\"\n0, Note_on_c, 0, 60, 90\n480, Note_off_c, 0, 60, 0\n",
                        "0, Text_t, \"ARRANGED for two\"\n0, Note_on_c, 1, 64, 90\n480, Note_off_c, 1, 64, 0\n"},
                       480, "0, Copyright_t, \"(c) Somebody\"\n"));
  EXPECT_THAT(score.Description(), ElementsAre("Arranged for two"));
  EXPECT_EQ(score.Rights, "(c) Somebody");
}

TEST(MidiImport, LaterTextsAndLyricsBecomeTextItems) {
  TECMusicScore score;
  // Both texts come after the note: the lyric at 480 lands at 32 and the marker at 960 at 64;
  // style bit 1 marks a lyric.
  ImportCsv(score, Csv({"0, Note_on_c, 0, 60, 90\n480, Note_off_c, 0, 60, 0\n"
                        "480, Lyric_t, \"la\"\n960, Marker_t, \"Verse\"\n"}));
  const TECRow& row = *score.GetInstrumentAt(0)->GetRow(0);
  std::vector<std::string> texts;
  for (const auto& measure : row.Measures())
    for (const auto& item : measure->Items)
      if (item->Kind == ek::TextBox) {
        const auto& box = static_cast<const TECTextBox&>(*item);
        texts.push_back(std::to_string(measure->Index) + "@" + std::to_string(box.Position) + " " + box.Lines[0] +
                        (box.Style[4] & 1 ? " lyric" : ""));
      }
  EXPECT_THAT(texts, ElementsAre("0@32 la lyric", "0@64 Verse"));
}

// The texts of a row opened from MIDI: "measure@tick text", " lyric" for a
// text centred under its note, " placed" for one the layout places clear
// of the notes.
std::vector<std::string> TextItems(const TECRow& row) {
  std::vector<std::string> texts;
  for (const auto& measure : row.Measures())
    for (const auto& item : measure->Items)
      if (item->Kind == ek::TextBox) {
        // Style[4] carries the flags: kCentredFlag reports " lyric" and kPlacedClearFlag reports "
        // placed".
        const auto& box = static_cast<const TECTextBox&>(*item);
        texts.push_back(std::to_string(measure->Index) + "@" + std::to_string(box.Position) + " " + box.Lines[0] +
                        (box.Style[4] & TECTextBox::kCentredFlag ? " lyric" : "") +
                        (box.Style[4] & TECTextBox::kPlacedClearFlag ? " placed" : ""));
      }
  return texts;
}

// A karaoke file sings its words as text events after its header: they
// become lyrics under their notes, without the marks that open a line of
// the song, a verse or a word; its title and information lines describe
// the piece. A file without the header keeps its texts as texts.
TEST(MidiImport, KaraokeWordsBecomeLyrics) {
  // Each word comes one tick after its note-on and still lands on that note's position; "/" and
  // "\\" in the text are the marks that open a line or a verse.
  const std::string words =
      "0, Note_on_c, 0, 60, 90\n1, Text_t, \"/Oh\"\n480, Note_off_c, 0, 60, 0\n"
      "480, Note_on_c, 0, 62, 90\n481, Text_t, \" Dan\"\n960, Note_off_c, 0, 62, 0\n"
      "960, Note_on_c, 0, 64, 90\n961, Text_t, \"ny \"\n1440, Note_off_c, 0, 64, 0\n"
      "1440, Note_on_c, 0, 65, 90\n1441, Text_t, \"\\\\Boy\"\n1920, Note_off_c, 0, 65, 0\n";
  TECMusicScore karaoke;
  // The "@T" and "@I" lines end up, without their prefixes, as the description "Danny Boy" and
  // "Traditional".
  ImportCsv(karaoke, Csv({words}, 480,
                         "1, Text_t, \"@KMIDI KARAOKE FILE\"\n1, Text_t, \"@LENGL\"\n1, Text_t, \"@TDanny Boy\"\n"
                         "1, Text_t, \"@ITraditional\"\n"));
  EXPECT_THAT(TextItems(*karaoke.GetInstrumentAt(0)->GetRow(0)),
              ElementsAre("0@0 Oh lyric placed", "0@32 Dan lyric placed", "0@64 ny lyric placed",
                          "0@96 Boy lyric placed"));
  EXPECT_THAT(karaoke.Description(), ElementsAre("Danny Boy", "Traditional"));

  TECMusicScore plain;
  // Without the header, the first text, one tick in, goes to the description, and the rest stay
  // texts with their spaces and backslash unchanged.
  ImportCsv(plain, Csv({words}));
  EXPECT_THAT(TextItems(*plain.GetInstrumentAt(0)->GetRow(0)),
              ElementsAre("0@32  Dan placed", "0@64 ny  placed", "0@96 \\Boy placed"));
  EXPECT_THAT(plain.Description(), ElementsAre("/Oh"));
}

// On one sheet a track's name names its row, drawn left of the staff; it
// leaves no text over the first notes.
TEST(MidiImport, TrackNamesNameTheRowsOnOneSheet) {
  TECMusicScore score;
  // With no MidiSeparateSheets, both tracks become rows of one instrument, named by their Title_t
  // texts.
  ImportCsv(score, Csv({"0, Title_t, \"Flute\"\n0, Note_on_c, 0, 72, 90\n480, Note_off_c, 0, 72, 0\n",
                        "0, Title_t, \"Piano\"\n0, Note_on_c, 1, 48, 90\n480, Note_off_c, 1, 48, 0\n"}));
  ASSERT_EQ(score.InstrumentCount(), 1);
  const TECInstrument& instrument = *score.GetInstrumentAt(0);
  ASSERT_EQ(instrument.GetRowCount(), 2);
  EXPECT_EQ(instrument.GetRow(0)->Name(), "Flute");
  EXPECT_EQ(instrument.GetRow(1)->Name(), "Piano");
  for (int r = 0; r < 2; ++r)
    for (const auto& measure : instrument.GetRow(r)->Measures()) EXPECT_TRUE(measure->Items.empty()) << r;
}

TEST(MidiImport, BothSheetLayouts) {
  // One file is imported twice, so only the MidiSeparateSheets setting differs between the two
  // scores.
  const std::string csv = Csv(
      {"0, Note_on_c, 0, 72, 90\n480, Note_off_c, 0, 72, 0\n", "0, Note_on_c, 1, 48, 90\n480, Note_off_c, 1, 48, 0\n"});
  TECMusicScore oneSheet;
  const auto rows = ImportCsv(oneSheet, csv);
  // On one sheet the tracks are rows 0 and 1 of instrument 0; separately they are row 0 of
  // instruments 0 and 1.
  EXPECT_THAT(rows, ElementsAre("0/0 0@0 C6 32", "0/1 0@0 C4 32"));
  ASSERT_EQ(oneSheet.InstrumentCount(), 1);
  EXPECT_EQ(oneSheet.GetInstrumentAt(0)->GetRow(0)->Channel(), 1);
  EXPECT_EQ(oneSheet.GetInstrumentAt(0)->GetRow(1)->Channel(), 2);
  // Key 48 alone gives the second row the bass clef.
  EXPECT_EQ(oneSheet.GetInstrumentAt(0)->GetRow(1)->GetClef(0), 2);

  TECMusicScore separate;
  separate.MidiSeparateSheets = true;
  const auto instruments = ImportCsv(separate, csv);
  EXPECT_THAT(instruments, ElementsAre("0/0 0@0 C6 32", "1/0 0@0 C4 32"));
  EXPECT_EQ(separate.GetInstrumentAt(1)->Channel(), 2);
}

TEST(MidiImport, TempoAndTimeSignatureFromTheConductorTrack) {
  TECMusicScore score;
  // In 3/4 one measure is 1440 ticks, so the note at 1440 opens measure 1. A tempo of 600000
  // microseconds a quarter is 60000000 / 600000 = 100 a minute, and 500000 is 120.
  ImportCsv(score, Csv({"1440, Note_on_c, 0, 60, 90\n1920, Note_off_c, 0, 60, 0\n"}, 480,
                       "0, Time_signature, 3, 2, 24, 8\n0, Tempo, 600000\n1440, Tempo, 500000\n"));
  EXPECT_EQ(score.GetNumerator(), 3);
  EXPECT_EQ(score.GetDenominator(), 4);
  EXPECT_EQ(score.GetTempo(), 100);
  EXPECT_THAT(NoteList(score), ElementsAre("0/0 1@0 C5 32"));
  std::vector<std::string> marks;
  const TECSymbolsRow& symbols = score.GetInstrumentAt(0)->SymbolsRow();
  for (int m = 0; m < symbols.Count(); ++m)
    for (const auto& item : symbols.At(m)->Items)
      if (item->Kind == ek::TempoMark) marks.push_back(std::to_string(m) + ":" + std::to_string(item->Tempo()));
  // The second tempo falls at tick 1440, the start of measure 1, where its mark goes.
  EXPECT_THAT(marks, ElementsAre("0:100", "1:120"));
}

TEST(MidiImport, TimeSignatureChangeLaterInTheFile) {
  TECMusicScore score;
  // 4/4 for one measure, then 2/4: the note at 4 quarters + 2 quarters opens
  // the third measure.
  ImportCsv(score, Csv({"2880, Note_on_c, 0, 60, 90\n3360, Note_off_c, 0, 60, 0\n"}, 480,
                       "0, Time_signature, 4, 2, 24, 8\n1920, Time_signature, 2, 2, 24, 8\n"));
  EXPECT_THAT(NoteList(score), ElementsAre("0/0 2@0 C5 32"));
  EXPECT_EQ(score.GetInstrumentAt(0)->MeasureLength(1), 64);
}

TEST(MidiImport, FileWithoutTempoGivesTheDefaultTempo) {
  TECMusicScore score;
  // The tempo is set to 77 beforehand so that 120 can only come from the import.
  score.SetTempo(77);
  ImportCsv(score, Csv({"0, Note_on_c, 0, 60, 90\n480, Note_off_c, 0, 60, 0\n"}));
  EXPECT_EQ(score.GetTempo(), 120);
}

TEST(MidiImport, ReplacesTheOpenScoreAndClearsItsUndo) {
  TECMusicScore score;
  // The two instruments added here must be gone after the import, which leaves only the file's one
  // instrument.
  score.AppendInstrument()->AppendRow();
  score.AppendInstrument()->AppendRow();
  ImportCsv(score, Csv({"0, Note_on_c, 0, 60, 90\n480, Note_off_c, 0, 60, 0\n"}));
  EXPECT_EQ(score.InstrumentCount(), 1);
  EXPECT_FALSE(score.CanUndo());
  EXPECT_EQ(score.CursorMeasure(), 0);
  EXPECT_EQ(score.CursorTick(), 0);
}

TEST(MidiImport, LoadFromFileSendsMidiExtensionsToTheImport) {
  const Bytes file = FromCsv(Csv({"0, Note_on_c, 0, 60, 90\n480, Note_off_c, 0, 60, 0\n"}));
  // The extensions match without regard to letter case: ".mid", ".MIDI" and ".Kar" all go to the
  // MIDI import.
  for (const char* name : {"song.mid", "SONG.MIDI", "karaoke.Kar"}) {
    SCOPED_TRACE(name);
    const auto path = ScratchFolder() / name;
    WriteFile(path, file);
    TECMusicScore score;
    score.LoadFromFile(path.string());
    EXPECT_THAT(NoteList(score), ElementsAre("0/0 0@0 C5 32"));
  }
  EXPECT_FALSE(IsMidiFileName("song.sfd"));
  // A name that is just "mid", with no dot, is not taken as a MIDI file.
  EXPECT_FALSE(IsMidiFileName("mid"));
}

}  // namespace
