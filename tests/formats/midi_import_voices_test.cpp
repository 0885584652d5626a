// Two lines on one staff come in from a MIDI file as two voices: the upper
// line voice 0 with stems up, the lower voice 1 with stems down, each note
// whole, a held note in one voice, and block chords stay chords.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "formats/midi_export.h"
#include "formats/midi_voice_lines.h"
#include "midi_fixtures.h"
#include "model/element_kinds.h"
#include "model/tied_notes.h"

namespace {

using namespace midi_fixtures;

// "row measure@tick name octave length voice up|down" per note, in time
// order and the upper voice first.
std::vector<std::string> Voices(const TECMusicScore& score) {
  struct Line {
    int Row, Measure, Tick, Voice;
    std::string Text;
  };
  std::vector<Line> lines;
  const std::vector<std::string> names = NoteList(score);
  std::size_t n = 0;
  const TECInstrument& instrument = *score.GetInstrumentAt(0);
  for (int r = 0; r < instrument.GetRowCount(); ++r)
    for (const auto& measure : instrument.GetRow(r)->Measures())
      for (const auto& note : measure->Notes) {
        // NoteList gives "i/r m@t name length" in the same walk.
        const std::string& name = names[n++];
        lines.push_back({r, measure->Index, note->Start, note->Voice,
                         name.substr(name.find(' ') + 1) + " v" + std::to_string(note->Voice) +
                             ((note->Flags & TECNote::StemDown) ? " down" : " up")});
      }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.Row, a.Measure, a.Tick, a.Voice) < std::tie(b.Row, b.Measure, b.Tick, b.Voice);
  });
  std::vector<std::string> out;
  for (const Line& line : lines) out.push_back(std::to_string(line.Row) + " " + line.Text);
  return out;
}

// The file goes the way File > Open takes a MIDI file: through the score's
// load, which imports by the file name.
void OpenAsMidiFile(TECMusicScore& score, const Bytes& bytes) {
  const auto path = ScratchFolder() / "voices.mid";
  WriteFile(path, bytes);
  score.LoadFromFile(path.string());
}

struct VoicesCase {
  const char* Name;
  std::vector<std::vector<FileNote>> Parts;
  int Fifths;
  std::vector<std::string> Expected;
};

TEST(MidiImportVoices, LinesOfAStaffBecomeVoicesWithTheirStems) {
  const VoicesCase cases[] = {
      {"piano bar: the low C comes first in the file",
       {PianoBar()},
       -1,
       {"0 0@0 F6 16 v0 up", "0 0@0 C6 64 v1 down", "0 0@16 G6 16 v0 up", "0 0@32 A6 16 v0 up",
        "0 0@48 B6 16 v0 up", "0 0@64 C7 48 v0 up", "0 0@64 D6 64 v1 down", "0 0@112 B6 16 v0 up"}},
      {"a note held over the bar line under two eighths",
       {{{72, 0, 960}, {69, 960, 2400}, {76, 1920, 2160}, {74, 2160, 2400}}},
       0,
       {"0 0@0 C6 64 v0 down", "0 0@64 A5 64 v1 up", "0 1@0 E6 16 v0 up", "0 1@0 A5 32 v1 down",
        "0 1@16 D6 16 v0 up"}},
      {"a held chord over inner quarters and a bass in eighths: the chord above, whole, the rest below",
       {{{74, 0, 960}, {72, 0, 960}, {67, 0, 480}, {62, 0, 480}, {69, 480, 960}, {64, 480, 960}, {45, 0, 240},
         {52, 240, 480}, {71, 960, 1920}, {67, 960, 1920}}},
       0,
       {"0 0@0 D6 64 v0 up", "0 0@0 C6 64 v0 up", "0 0@64 B5 64 v0 up", "0 0@64 G5 64 v0 up",
        // Two rhythms sound at once, so two voices: the inner quarter is cut
        // where the bass moves on beside it.
        "0 0@0 G5 16 v1 down", "0 0@0 D5 16 v1 down", "0 0@0 A3 16 v1 down", "0 0@16 G5 16 v1 down",
        "0 0@16 D5 16 v1 down", "0 0@16 E4 16 v1 down", "0 0@32 A5 32 v1 down", "0 0@32 E5 32 v1 down"}},
      {"block chords stay chords of one voice",
       {{{60, 0, 480}, {64, 0, 480}, {67, 0, 480}, {62, 480, 960}, {65, 480, 960}, {69, 480, 960}}},
       0,
       {"0 0@0 C5 32 v0 up", "0 0@0 E5 32 v0 up", "0 0@0 G5 32 v0 up", "0 0@32 D5 32 v0 up", "0 0@32 F5 32 v0 up",
        "0 0@32 A5 32 v0 up"}},
  };
  for (const VoicesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TECMusicScore score;
    OpenAsMidiFile(score, NotesFile(c.Parts, c.Fifths));
    ASSERT_EQ(score.InstrumentCount(), 1);
    std::vector<std::string> expected = c.Expected;
    std::vector<std::string> got = Voices(score);
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
}

TEST(MidiImportVoices, ChoraleVoicesKeepTheirLinesFromBeatToBeat) {
  // Two bars of a four-part chorale in C, soprano and alto on channel 1,
  // tenor and bass on channel 2. Soprano and alto move together on some
  // beats and apart on others; tenor and bass move apart in bar 1 and
  // together through bar 2. No line crosses another.
  const int q = 480;
  const std::vector<FileNote> soprano = {{76, 0, q},     {74, q, 2 * q},         {72, 2 * q, 4 * q},
                                         {74, 4 * q, 5 * q}, {76, 5 * q, 5 * q + 240}, {77, 5 * q + 240, 6 * q},
                                         {79, 6 * q, 8 * q}};
  const std::vector<FileNote> alto = {{72, 0, q},         {71, q, 2 * q},     {69, 2 * q, 3 * q}, {67, 3 * q, 4 * q},
                                      {71, 4 * q, 5 * q}, {72, 5 * q, 6 * q}, {71, 6 * q, 8 * q}};
  const std::vector<FileNote> tenor = {{55, 0, 2 * q},     {52, 2 * q, 3 * q}, {50, 3 * q, 4 * q},
                                       {50, 4 * q, 5 * q}, {48, 5 * q, 6 * q}, {50, 6 * q, 8 * q}};
  const std::vector<FileNote> bass = {{48, 0, q},         {47, q, 2 * q},     {48, 2 * q, 3 * q}, {47, 3 * q, 4 * q},
                                      {43, 4 * q, 5 * q}, {45, 5 * q, 6 * q}, {43, 6 * q, 8 * q}};
  auto both = [](std::vector<FileNote> a, const std::vector<FileNote>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  TECMusicScore score;
  OpenAsMidiFile(score, NotesFile({both(soprano, alto), both(tenor, bass)}));
  ASSERT_EQ(score.InstrumentCount(), 1);
  ASSERT_EQ(score.GetInstrumentAt(0)->GetRowCount(), 2);
  std::vector<std::string> expected = {
      // Soprano and alto.
      "0 0@0 E6 32 v0 up", "0 0@32 D6 32 v0 up", "0 0@64 C6 64 v0 up", "0 1@0 D6 32 v0 up", "0 1@32 E6 16 v0 up",
      "0 1@48 F6 16 v0 up", "0 1@64 G6 64 v0 up",
      "0 0@0 C6 32 v1 down", "0 0@32 B5 32 v1 down", "0 0@64 A5 32 v1 down", "0 0@96 G5 32 v1 down",
      "0 1@0 B5 32 v1 down", "0 1@32 C6 32 v1 down", "0 1@64 B5 64 v1 down",
      // Tenor and bass.
      "1 0@0 G4 64 v0 up", "1 0@64 E4 32 v0 up", "1 0@96 D4 32 v0 up", "1 1@0 D4 32 v0 up", "1 1@32 C4 32 v0 up",
      "1 1@64 D4 64 v0 up",
      "1 0@0 C4 32 v1 down", "1 0@32 B3 32 v1 down", "1 0@64 C4 32 v1 down", "1 0@96 B3 32 v1 down",
      "1 1@0 G3 32 v1 down", "1 1@32 A3 32 v1 down", "1 1@64 G3 64 v1 down"};
  std::vector<std::string> got = Voices(score);
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

// Per row: whether every group of notes of one start and length (tied
// pieces left out) holds one voice, and how many voices the row takes.
struct RowVoices {
  bool ChordsWhole = true;
  std::size_t Voices = 0;
};

std::vector<RowVoices> VoicesPerRow(const TECMusicScore& score) {
  std::vector<RowVoices> out;
  for (int i = 0; i < score.InstrumentCount(); ++i) {
    TECInstrument& instrument = *score.GetInstrumentAt(i);
    for (int r = 0; r < instrument.GetRowCount(); ++r) {
      RowVoices row;
      std::map<std::tuple<int, int, int>, int> chords;  // (measure, start, length) -> voice
      std::set<int> voices;
      for (const auto& measure : instrument.GetRow(r)->Measures())
        for (const auto& note : measure->Notes) {
          voices.insert(note->Voice);
          // A tied piece continues its note; it starts nothing.
          if (TiedFrom(*note, measure->Index > 0 ? instrument.MeasureLength(measure->Index - 1) : 0)) continue;
          const auto [at, added] = chords.try_emplace({measure->Index, note->Start, note->Length}, note->Voice);
          if (!added && at->second != note->Voice) row.ChordsWhole = false;
        }
      row.Voices = voices.size();
      out.push_back(row);
    }
  }
  return out;
}

// "key@start-end" of each note, in order of start and key.
std::vector<std::string> Sorted(std::vector<FileNote> notes) {
  std::sort(notes.begin(), notes.end(), [](const FileNote& a, const FileNote& b) {
    return std::tie(a.Start, a.Key, a.End) < std::tie(b.Start, b.Key, b.End);
  });
  std::vector<std::string> out;
  for (const FileNote& note : notes)
    out.push_back(std::to_string(note.Key) + "@" + std::to_string(note.Start) + "-" + std::to_string(note.End));
  return out;
}

// The notes our MIDI export plays, in ticks of 480 a quarter.
std::vector<std::string> PlayedNotes(TECMusicScore& score) {
  MemoryStream stream;
  ExportMidi(score, stream, false);
  const auto path = ScratchFolder() / "played.mid";
  WriteFile(path, stream.Data());
  const CommandResult result = RunCommand(
      "/usr/bin/python3 -c 'import mido, sys\n"
      "f = mido.MidiFile(sys.argv[1]); now = 0; on = {}\n"
      "for m in mido.merge_tracks(f.tracks):\n"
      "  now += m.time\n"
      "  if m.type == \"note_on\" and m.velocity > 0: on[m.note] = now\n"
      "  elif m.type in (\"note_on\", \"note_off\") and m.note in on:\n"
      "    print(m.note, on.pop(m.note) * 480 // f.ticks_per_beat, now * 480 // f.ticks_per_beat)' " +
      ShellQuoted(path.string()));
  EXPECT_EQ(result.Status, 0) << result.Output;
  std::vector<FileNote> notes;
  std::istringstream in(result.Output);
  for (FileNote note; in >> note.Key >> note.Start >> note.End;) notes.push_back(note);
  return Sorted(notes);
}

TEST(MidiImportVoices, ChordsStayWholeAndAStaffTakesNoMoreVoicesThanRhythmsSoundTogether) {
  const int q = 480;
  // Twice: D5 C5 halves; under them G4 D4, then A4 E4 in quarters; a bass
  // A2 eighth, then E3 to the half; then B4 G4 halves.
  std::vector<FileNote> bars;
  for (const int at : {0, 8 * q}) {
    const std::vector<FileNote> bar = {{74, 0, 2 * q}, {72, 0, 2 * q}, {67, 0, q},         {62, 0, q},
                                       {69, q, 2 * q}, {64, q, 2 * q}, {45, 0, q / 2},     {52, q / 2, 2 * q},
                                       {71, 2 * q, 4 * q}, {67, 2 * q, 4 * q}};
    for (FileNote note : bar) bars.push_back({note.Key, note.Start + at, note.End + at});
  }
  // Right-hand triads in quarters over a left-hand bass in eighths.
  std::vector<FileNote> hands;
  const int triads[][3] = {{72, 76, 79}, {74, 77, 81}, {76, 79, 84}, {74, 77, 81}};
  const int bass[] = {48, 55, 52, 55, 50, 57, 53, 57};
  for (int beat = 0; beat < 4; ++beat)
    for (const int key : triads[beat]) hands.push_back({key, beat * q, (beat + 1) * q});
  for (int eighth = 0; eighth < 8; ++eighth) hands.push_back({bass[eighth], eighth * q / 2, (eighth + 1) * q / 2});
  // A held note, three notes of one start that end apart, then two more
  // starts while they sound: three rhythms, so the three share a voice,
  // cut and tied where the shorter ones end.
  const std::vector<FileNote> rolled = {{72, 0, 8 * q}, {67, q, 3 * q}, {64, q, 4 * q}, {60, q, 5 * q},
                                        {76, 2 * q, 3 * q}, {79, 3 * q, 4 * q}};
  struct Case {
    const char* Name;
    std::vector<std::vector<FileNote>> Tracks;
    std::size_t Voices;
  };
  const Case cases[] = {
      {"chords in three rhythms", {bars}, 3},
      {"chords over a bass line", {hands}, 2},
      {"both hands on one channel from two tracks", {{hands.begin(), hands.begin() + 12}, {hands.begin() + 12, hands.end()}}, 2},
      {"notes of one start that end apart", {rolled}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TECMusicScore score;
    score.MidiSeparateSheets = false;
    OpenAsMidiFile(score, NotesFile(c.Tracks, 0, true));
    const std::vector<RowVoices> rows = VoicesPerRow(score);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].ChordsWhole);
    EXPECT_EQ(rows[0].Voices, c.Voices);
    // Our own MIDI plays every note as the file has it.
    std::vector<FileNote> expected;
    for (const auto& track : c.Tracks) expected.insert(expected.end(), track.begin(), track.end());
    EXPECT_EQ(PlayedNotes(score), Sorted(expected));
  }
}

TEST(MidiImportVoices, APassageDenserThanTheVoicesOfARowIsLeftToThePlacement) {
  // Seventeen notes that start one after another and all sound to the end.
  std::vector<midi_voice_lines::Note> notes;
  for (int i = 0; i < 17; ++i) notes.push_back({i, 100, 60 + i});
  EXPECT_EQ(midi_voice_lines::AssignVoices(notes), std::vector<int>(17, -1));
  notes.pop_back();
  // Sixteen lines fit: the highest, started last, is voice 0.
  const std::vector<int> voices = midi_voice_lines::AssignVoices(notes);
  EXPECT_EQ(voices.front(), 15);
  EXPECT_EQ(voices.back(), 0);
}

}  // namespace
