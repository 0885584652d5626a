// MIDI file export, read back with midicsv and loaded with mido: tracks,
// note timing, ties, time signatures, long pauses, programs, pedal, texts,
// failures, and the way back through the import.
#include "formats/midi_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "playback/play_session.h"
#include "midi_fixtures.h"
#include "model/atomic_file_writer.h"
#include "model/score_builder.h"
#include "playback/play_fixtures.h"

namespace {

using namespace midi_fixtures;
using play_fixtures::AddItem;
using play_fixtures::AddText;
using play_fixtures::MeasureOf;
using score_builder::AddNote;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exports into memory and returns the bytes; withTexts is passed on to ExportMidi, and
// TextItemsGoToTheirChannelWhenAsked shows that text items are only written when it is true.
Bytes Export(TECMusicScore& score, bool withTexts = false) {
  MemoryStream stream;
  ExportMidi(score, stream, withTexts);
  return stream.Data();
}

// The midicsv rows of one event kind, e.g. "Note_on_c".
std::vector<std::string> Rows(const Bytes& file, const std::string& kind) {
  std::vector<std::string> rows;
  // ToCsv gives one midicsv row per line; a trailing carriage return is cut so the last field
  // compares exactly.
  std::istringstream in(ToCsv(file));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The event kind is the third field.
    const std::size_t first = line.find(", ");
    // In "2, 384, Note_on_c, 0, 60, 90" the first ", " follows the track and the second follows
    // the tick; a line with fewer than two such separators has no kind and is skipped.
    const std::size_t second = first == std::string::npos ? first : line.find(", ", first + 2);
    if (second == std::string::npos) continue;
    const std::size_t end = line.find(',', second + 2);
    // When no comma follows, the kind runs to the end of the line, as in "1, 0, Start_track".
    if (line.substr(second + 2, end == std::string::npos ? end : end - second - 2) == kind) rows.push_back(line);
  }
  return rows;
}

// Whether mido, as Debian installs it, reads the file without complaint.
bool MidoLoads(const Bytes& file) {
  const auto path = ScratchFolder() / "mido.mid";
  WriteFile(path, file);
  // A nonzero exit adds a failure showing mido's own output, and false is returned so the caller's
  // check fails as well.
  const CommandResult result =
      RunCommand("/usr/bin/python3 -c 'import mido, sys; mido.MidiFile(sys.argv[1])' " + ShellQuoted(path.string()));
  EXPECT_EQ(result.Status, 0) << result.Output;
  return result.Status == 0;
}

TEST(MidiExport, OneRowOnChannelOneGivesTwoTracksAtDivision384) {
  auto score = score_builder::MakeScore(1, 1);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  const Bytes file = Export(*score);
  // Format 1 with two tracks: the conductor track and one for the row. 384 ticks a quarter is 12
  // ticks per unit of the score, where a quarter is 32 units.
  EXPECT_THAT(Rows(file, "Header"), ElementsAre("0, 0, Header, 1, 2, 384"));
  EXPECT_TRUE(MidoLoads(file));
}

TEST(MidiExport, QuarterNoteSoundsFor384Ticks) {
  auto score = score_builder::MakeScore(1, 1);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 32)->Velocity = 90;
  const Bytes file = Export(*score);
  // The note starts at 32 units, which is 32 · 12 = 384 ticks, and its 32 units end it at 768; the
  // note-off is written with velocity 64.
  EXPECT_THAT(Rows(file, "Note_on_c"), ElementsAre("2, 384, Note_on_c, 0, 60, 90"));
  EXPECT_THAT(Rows(file, "Note_off_c"), ElementsAre("2, 768, Note_off_c, 0, 60, 64"));
  // The first note of the channel brings its program.
  EXPECT_THAT(Rows(file, "Program_c"), ElementsAre("2, 384, Program_c, 0, 0"));
}

TEST(MidiExport, TwoTiedQuartersGiveOneNote) {
  auto score = score_builder::MakeScore(1, 2);
  TECNote* a = AddNote(MeasureOf(*score, 0, 0, 0), 3, 5, 32, 96);
  TECNote* b = AddNote(MeasureOf(*score, 0, 0, 1), 3, 5, 32, 0);
  LinkNotes(a, b, 151);
  const Bytes file = Export(*score);
  // a starts at unit 96, tick 1152; measure 1 starts at 128 · 12 = 1536, so the tied b ends at
  // 1536 + 384 = 1920, giving a single note-on/note-off pair.
  EXPECT_THAT(Rows(file, "Note_on_c"), ElementsAre("2, 1152, Note_on_c, 0, 64, 64"));
  EXPECT_THAT(Rows(file, "Note_off_c"), ElementsAre("2, 1920, Note_off_c, 0, 64, 64"));
}

TEST(MidiExport, PickupGivesItsTimeSignatureAtTheStart) {
  auto score = score_builder::MakeScore(1, 2);
  score->SetAufTakt(2, 4);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  AddNote(MeasureOf(*score, 0, 0, 1), 1, 5, 32, 0);
  const Bytes file = Export(*score);
  // The full measures after it are 4/4 again.
  EXPECT_THAT(Rows(file, "Time_signature"),
              ElementsAre("1, 0, Time_signature, 2, 2, 96, 8", "1, 768, Time_signature, 4, 2, 96, 8"));
  // 1,000,000 microseconds per quarter is 60 quarters a minute, since the score's tempo was never
  // set.
  EXPECT_THAT(Rows(file, "Tempo"), ElementsAre("1, 0, Tempo, 1000000"));
}

TEST(MidiExport, NoteAfter1400SilentMeasuresLandsAtItsTick) {
  auto score = score_builder::MakeScore(1, 1401);
  AddNote(MeasureOf(*score, 0, 0, 1400), 1, 5, 32, 0);
  const Bytes file = Export(*score);
  // 1400 measures of 4/4 at 1536 ticks each end at tick 2,150,400.
  EXPECT_THAT(Rows(file, "Note_on_c"), ElementsAre("2, 2150400, Note_on_c, 0, 60, 64"));
  EXPECT_TRUE(MidoLoads(file));
}

TEST(MidiExport, EmptyScoreWritesHeaderAndConductorTrack) {
  TECMusicScore score;
  score.Composer = "Somebody";
  const Bytes file = Export(score);
  // With no instrument, only the conductor track is written, and it still carries the composer.
  EXPECT_THAT(Rows(file, "Header"), ElementsAre("0, 0, Header, 1, 1, 384"));
  EXPECT_THAT(Rows(file, "Text_t"), ElementsAre("1, 0, Text_t, \"Somebody\""));
  EXPECT_TRUE(MidoLoads(file));
}

TEST(MidiExport, ConductorTrackCarriesTheScoreTexts) {
  auto score = score_builder::MakeScore(1, 1);
  score->Rights = "(c) 2026";
  score->SetDescription({"First line", "Second line"});
  score->SetTempo(100);
  const Bytes file = Export(*score);
  EXPECT_THAT(Rows(file, "Copyright_t"), ElementsAre("1, 0, Copyright_t, \"(c) 2026\""));
  EXPECT_THAT(Rows(file, "Text_t"), ElementsAre("1, 0, Text_t, \"First line\"", "1, 0, Text_t, \"Second line\""));
  // 60,000,000 microseconds / 100 beats = 600,000 per quarter.
  EXPECT_THAT(Rows(file, "Tempo"), ElementsAre("1, 0, Tempo, 600000"));
}

TEST(MidiExport, TimeSignatureChangesAndDenominatorsWithoutExponent) {
  auto score = score_builder::MakeScore(1, 3);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  row.SetTimeSignature(1, 3, 4, 0);
  // 5/12 has no power-of-two denominator: no event, but its 53 ticks stay.
  row.SetTimeSignature(2, 5, 12, 0);
  score->GetInstrumentAt(0)->UpdateMeasureTimes();
  AddNote(MeasureOf(*score, 0, 0, 2), 1, 5, 32, 0);
  const Bytes file = Export(*score);
  EXPECT_THAT(Rows(file, "Time_signature"),
              ElementsAre("1, 0, Time_signature, 4, 2, 96, 8", "1, 1536, Time_signature, 3, 2, 96, 8"));
  // Measure 0 is 4/4 (1536 ticks) and measure 1 is 3/4 (1152 ticks), so measure 2 starts at 2688,
  // where the note sounds.
  EXPECT_THAT(Rows(file, "Note_on_c"), ElementsAre("2, 2688, Note_on_c, 0, 60, 64"));
}

TEST(MidiExport, FirstMeasureWithItsOwnTimeSignatureGivesItAtTheStart) {
  auto score = score_builder::MakeScore(1, 2);
  score->GetInstrumentAt(0)->GetRow(0)->SetTimeSignature(0, 3, 4, 0);
  score->GetInstrumentAt(0)->UpdateMeasureTimes();
  AddNote(MeasureOf(*score, 0, 0, 1), 1, 5, 32, 0);
  const Bytes file = Export(*score);
  // No 4/4 is written before it: the 3/4 of measure 0 is the only time signature, and measure 1
  // starts at 96 · 12 = 1152.
  EXPECT_THAT(Rows(file, "Time_signature"), ElementsAre("1, 0, Time_signature, 3, 2, 96, 8"));
  EXPECT_THAT(Rows(file, "Note_on_c"), ElementsAre("2, 1152, Note_on_c, 0, 60, 64"));
}

TEST(MidiExport, PercussionAndUnsetProgramsWriteNoProgramChange) {
  auto score = score_builder::MakeScore(2, 1);
  score->GetInstrumentAt(0)->SetMidiInstrument(-1);
  score->GetInstrumentAt(1)->SetChannel(10);
  score->GetInstrumentAt(1)->SetMidiInstrument(128);
  score->GetInstrumentAt(1)->SetVolume(99);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  AddNote(MeasureOf(*score, 1, 0, 0), 2, 3, 32, 0);
  const Bytes file = Export(*score);
  // Program -1 (unset) and the percussion instrument on channel 10 both write no program change.
  EXPECT_THAT(Rows(file, "Program_c"), IsEmpty());
  // Channel 10 appears as 9 because channels are written counting from 0; only the volume of 99 is
  // written for it.
  EXPECT_THAT(Rows(file, "Control_c"), ElementsAre("3, 0, Control_c, 9, 7, 99"));
  EXPECT_TRUE(MidoLoads(file));
}

TEST(MidiExport, PedalIsController64AndVolumeAndPanFollowTheProgram) {
  auto score = score_builder::MakeScore(1, 1);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  row.SetMidiInstrument(5);
  row.SetChannel(3);
  row.SetVolume(80);
  row.SetPan(30);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 64, 0);
  AddItem(MeasureOf(*score, 0, 0, 0), kPedalDown, 0);
  AddItem(MeasureOf(*score, 0, 0, 0), kPedalUp, 64);
  const Bytes file = Export(*score);
  // The row's own settings are used: channel 3 is written as 2, with program 5.
  EXPECT_THAT(Rows(file, "Program_c"), ElementsAre("2, 0, Program_c, 2, 5"));
  // The pedal down at unit 0 comes before the volume (7) and pan (10) controllers, and the pedal
  // up at 64 units lands on tick 768.
  EXPECT_THAT(Rows(file, "Control_c"), ElementsAre("2, 0, Control_c, 2, 64, 127", "2, 0, Control_c, 2, 7, 80",
                                                   "2, 0, Control_c, 2, 10, 30", "2, 768, Control_c, 2, 64, 0"));
}

TEST(MidiExport, TextItemsGoToTheirChannelWhenAsked) {
  auto score = score_builder::MakeScore(1, 1);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  AddText(MeasureOf(*score, 0, 0, 0), 32, "Verse");
  // Style[4] set to 1 makes this text come out as a lyric instead of a text event.
  AddText(MeasureOf(*score, 0, 0, 0), 64, "la")->Style[4] = 1;
  EXPECT_THAT(Rows(Export(*score), "Text_t"), IsEmpty());
  const Bytes file = Export(*score, true);
  // Units 32 and 64 become ticks 384 and 768 on the note's track.
  EXPECT_THAT(Rows(file, "Text_t"), ElementsAre("2, 384, Text_t, \"Verse\""));
  EXPECT_THAT(Rows(file, "Lyric_t"), ElementsAre("2, 768, Lyric_t, \"la\""));
}

// While playback runs nothing is written: no new file, an old one kept.
TEST(MidiExport, WritesNothingWhileTheScorePlays) {
  auto score = score_builder::MakeScore(1, 1);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  score->Playing = true;
  const auto kept = ScratchFolder() / "kept.mid";
  const auto fresh = ScratchFolder() / "fresh.mid";
  WriteFile(kept, Bytes{1, 2, 3});
  // While Playing is set, ExportMidiFile throws MidiExportError both when a file already exists
  // and when it does not.
  EXPECT_THROW(ExportMidiFile(*score, kept.string(), true), MidiExportError);
  EXPECT_THROW(ExportMidiFile(*score, fresh.string(), false), MidiExportError);
  EXPECT_EQ(ReadFile(kept), (Bytes{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(fresh));
  score->Playing = false;
  // Once playback is over the same call writes the file, with the note at tick 0.
  ExportMidiFile(*score, fresh.string(), false);
  EXPECT_THAT(Rows(ReadFile(fresh), "Note_on_c"), ElementsAre("2, 0, Note_on_c, 0, 60, 64"));
}

TEST(MidiExport, MeasuresOfDifferentLengthAtOnePositionRaiseAndWriteNoFile) {
  auto score = score_builder::MakeScore(2, 1);
  // Measure 0 is 4/4 for one instrument and 3/4 for the other, so the same position has two
  // lengths.
  score->GetInstrumentAt(1)->GetRow(0)->SetTimeSignature(0, 3, 4, 0);
  score->GetInstrumentAt(1)->UpdateMeasureTimes();
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  const auto path = ScratchFolder() / "refused.mid";
  WriteFile(path, Bytes{1, 2, 3});
  EXPECT_THROW(ExportMidiFile(*score, path.string(), false), MidiExportError);
  // The refused export leaves the earlier bytes of the file as they were.
  EXPECT_EQ(ReadFile(path), (Bytes{1, 2, 3}));
}

TEST(MidiExport, FileOnDiskIsTheExport) {
  auto score = score_builder::MakeScore(1, 1);
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  const auto path = ScratchFolder() / "written.mid";
  ExportMidiFile(*score, path.string(), false);
  // The file on disk holds exactly the bytes of the export to memory.
  EXPECT_EQ(ReadFile(path), Export(*score));
}

// Notes of every row as "row measure@tick pitch length", whatever instrument
// or row layout they came back in, sorted.
std::vector<std::string> Music(const TECMusicScore& score) {
  std::vector<std::string> notes = NoteList(score);
  // The first field, naming where the note sits, is dropped and the rest sorted, so the two
  // layouts of the import compare equal to the original.
  for (std::string& note : notes) note = note.substr(note.find(' ') + 1);
  std::sort(notes.begin(), notes.end());
  return notes;
}

TEST(MidiExport, TwoRowsComeBackThroughTheImport) {
  auto score = score_builder::MakeScore(1, 2);
  TECInstrument& instrument = *score->GetInstrumentAt(0);
  TECRow& lower = *instrument.AppendRow();
  // The second row has its own program and channel, so it gets its own track in the export.
  lower.SetMidiInstrument(32);
  lower.SetChannel(2);
  lower.AddMeasure();
  lower.AddMeasure();
  AddNote(MeasureOf(*score, 0, 0, 0), 1, 5, 64, 0);
  AddNote(MeasureOf(*score, 0, 0, 0), 5, 5, 32, 64);
  AddNote(MeasureOf(*score, 0, 0, 0), 7, 5, 32, 96);
  AddNote(MeasureOf(*score, 0, 0, 1), 3, 6, 128, 0);
  AddNote(MeasureOf(*score, 0, 1, 0), 1, 3, 128, 0);
  AddNote(MeasureOf(*score, 0, 1, 1), 5, 3, 32, 0);
  AddNote(MeasureOf(*score, 0, 1, 1), 4, 3, 16, 32);
  const Bytes file = Export(*score);
  EXPECT_TRUE(MidoLoads(file));

  for (const bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "separate sheets" : "one sheet");
    TECMusicScore back;
    back.MidiSeparateSheets = separate;
    Import(back, file);
    // The round trip must be clean in both layouts, not just carry the same notes.
    EXPECT_EQ(back.MidiImportDamage, MidiDamage::kNone);
    EXPECT_EQ(Music(back), Music(*score));
  }
}

// A piece of 24 bars as a user writes it: 3/4 with a quarter pickup, then
// bars of two quarters and two eighths on rising pitches, the last eighth
// ending the piece.
std::unique_ptr<TECMusicScore> WaltzWithPickup() {
  // A quarter-note pickup in 3/4 followed by 23 bars whose notes at 0, 32, 64 and 80 last 32, 32,
  // 16 and 16 units, filling the 96 units of each bar.
  auto score = score_builder::MakeScore(1, 1);
  score->SetTimeSignature(3, 4, 0, true);
  score->SetAufTakt(1, 4);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  AddNote(*row.GetMeasure(0), 5, 4, 32, 0);
  for (int m = 1; m < 24; ++m) {
    TECMeasure& measure = *row.AddMeasure();
    int step = 0;
    for (const auto& [start, value] : {std::pair{0, 32}, {32, 32}, {64, 16}, {80, 16}})
      AddNote(measure, 1 + (m + step++) % 7, 5, value, start);
  }
  return score;
}

int BarCount(const TECMusicScore& score) {
  // The longest instrument decides the count; a score with no instruments counts 0.
  int bars = 0;
  for (int i = 0; i < score.InstrumentCount(); ++i) bars = std::max(bars, score.GetInstrumentAt(i)->MaxMeasureCount());
  return bars;
}

// On a grid coarser than its notes the import rounds the last eighth of the
// piece onto the end of the music, and before that, on any grid, the end
// of a last note past it: neither may open a bar after the piece.
TEST(MidiExport, ABarredPieceComesBackWithItsBarsOnEveryGrid) {
  const auto score = WaltzWithPickup();
  ASSERT_EQ(BarCount(*score), 24);
  const Bytes file = Export(*score);
  for (const int grid : {2, 4, 8, 16, 32}) {
    for (const bool separate : {false, true}) {
      SCOPED_TRACE("grid " + std::to_string(grid) + (separate ? ", separate sheets" : ", one sheet"));
      TECMusicScore back;
      back.MidiImportGrid = grid;
      back.MidiSeparateSheets = separate;
      Import(back, file);
      // Every grid and layout must bring back the 24 bars, with the pickup of 32 units and a last
      // bar of 96.
      EXPECT_EQ(BarCount(back), 24);
      EXPECT_EQ(back.GetInstrumentAt(0)->MeasureLength(0), 32);
      EXPECT_EQ(back.GetInstrumentAt(0)->MeasureLength(23), 96);
      // On grids of 16 or finer every start and length of the piece already lies on the grid, so
      // the music comes back unchanged.
      if (grid <= 16) {
        EXPECT_EQ(Music(back), Music(*score));
        continue;
      }
      // On quarters the eighths of each bar round to the third beat and the
      // next bar line, so the last bar begins with bar 22's G; its own
      // E F G A keep their last eighth on the third beat.
      EXPECT_EQ(NoteList(back).size(), NoteList(*score).size());
      std::vector<std::string> last;
      for (const std::string& note : NoteList(back))
        if (note.find(" 23@") != std::string::npos) last.push_back(note.substr(note.find(' ') + 1));
      EXPECT_THAT(last, ElementsAre("23@0 E5 32", "23@0 G5 32", "23@32 F5 32", "23@64 G5 32", "23@64 A5 32"));
    }
  }
}

// Dotted quarters in 6/8 on a grid of quarters: each second one starts on
// the second beat and lasts a half, tied over the bar line; the one that
// ends the piece ends with the bar.
TEST(MidiExport, ALastNoteRoundedLongerStaysInTheLastBar) {
  auto score = score_builder::MakeScore(1, 1);
  score->SetTimeSignature(6, 8, 0, true);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  row.AddMeasure();
  // Dotted quarters last 48 units; a 6/8 bar is 96.
  AddNote(*row.GetMeasure(0), 1, 5, 48, 0);
  AddNote(*row.GetMeasure(0), 2, 5, 48, 48);
  AddNote(*row.GetMeasure(1), 3, 5, 48, 0);
  AddNote(*row.GetMeasure(1), 4, 5, 48, 48);
  TECMusicScore back;
  back.MidiImportGrid = 32;
  Import(back, Export(*score));
  EXPECT_EQ(BarCount(back), 2);
  // On a grid of 32 the first note rounds to 64 units, and the second moves from 48 to 64 and is
  // split by the bar line into 32 + 32; the last note starts at 64 and ends with the bar at 32
  // units, so no third bar is opened.
  EXPECT_THAT(NoteList(back), ElementsAre("0/0 0@0 C5 64", "0/0 0@64 D5 32", "0/0 1@0 D5 32", "0/0 1@0 E5 64", "0/0 1@64 F5 32"));
}

TEST(MidiExport, ImportedDrumTrackExportsAgain) {
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  // The drum notes are on channel 9, counting from 0; at division 480, tick 480 is one quarter.
  Import(score, FromCsv("0, 0, Header, 1, 2, 480\n"
                        "1, 0, Start_track\n1, 0, End_track\n"
                        "2, 0, Start_track\n"
                        "2, 0, Note_on_c, 9, 36, 100\n2, 240, Note_off_c, 9, 36, 0\n"
                        "2, 480, Note_on_c, 9, 38, 100\n2, 720, Note_off_c, 9, 38, 0\n"
                        "2, 720, End_track\n0, 0, End_of_file\n"));
  ASSERT_EQ(score.InstrumentCount(), 1);
  const Bytes file = Export(score);
  EXPECT_TRUE(MidoLoads(file));
  // A quarter at division 480 comes out as 384 ticks at this export's division, with the channel
  // and velocities kept.
  EXPECT_THAT(Rows(file, "Note_on_c"), ElementsAre("2, 0, Note_on_c, 9, 36, 100", "2, 384, Note_on_c, 9, 38, 100"));
  // The imported percussion instrument writes no program change.
  EXPECT_THAT(Rows(file, "Program_c"), IsEmpty());
}

}  // namespace
