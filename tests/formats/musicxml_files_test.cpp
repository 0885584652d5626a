// Exported files checked by outside tools: xmllint against the MusicXML DTD
// and schema, and a python3-lxml script (musicxml_check.py) for durations
// and for values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "midi_fixtures.h"
#include "musicxml_fixtures.h"
#include "musicxml_schema.h"
#include "run_command.h"

namespace {

using namespace musicxml_fixtures;
namespace fs = std::filesystem;

struct ExportedFile {
  std::string Name;
  // Measures (from 1) whose length differs from the time signature's.
  std::string Lengths;
};

// The shared-channel score starts with a quarter pickup (32 ticks), and its
// third measure holds a half note from tick 96, which makes it 160 ticks
// long; its triplet makes three divisions of a tick.
const std::vector<ExportedFile> kFiles = {{"one_part.xml", ""},          {"two_staff.xml", ""},
                                          {"shared_channel.xml", " 1=96 3=480"}, {"pickup_melody.xml", " 1=32"},
                                          {"repeats.xml", ""},           {"drums.xml", ""},
                                          {"drums_beside_melody.xml", ""}, {"bracketed_rows.xml", ""},
                                          {"bracketed_named_rows.xml", ""}};

class MusicXmlFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("musicxml-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Write("one_part.xml", *MakeOnePartScore());
    Write("two_staff.xml", *MakeTwoStaffScore());
    Write("shared_channel.xml", *MakeSharedChannelScore());
    Write("pickup_melody.xml", *MakePickupMelodyScore());
    Write("repeats.xml", *MakeRepeatScore());
    Write("drums.xml", *MakeDrumScore());
    Write("drums_beside_melody.xml", *MakeDrumsBesideMelodyScore());
    Write("bracketed_rows.xml", *MakeTwoRowScore(1, {"", ""}));
    Write("bracketed_named_rows.xml", *MakeTwoRowScore(1, {"Violin I", "Violin II"}));
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const TECMusicScore& score) {
    std::ofstream(folder_ / name, std::ios::binary) << Export(score);
  }
  std::string File(const std::string& name) const { return ShellQuoted((folder_ / name).string()); }
  // The system's interpreter, for which the python3-lxml package installs
  // lxml (a python3 found first on PATH may lack it).
  static std::string Checker() {
    return "/usr/bin/python3 " + ShellQuoted((fs::path(NOTAVISTRA_TESTS_DIR) / "formats" / "musicxml_check.py").string());
  }

  // The file is valid against the DTD and the schema.
  void ExpectValid(const std::string& name) const { EXPECT_EQ(musicxml_schema::Complaints(folder_ / name), ""); }

  fs::path folder_;
};

TEST_F(MusicXmlFiles, ValidAgainstTheDtdAndTheSchema) {
  if (!musicxml_schema::Present())
    GTEST_SKIP() << "The MusicXML schema folder " << musicxml_schema::Folder()
                 << " is absent: exported files are not validated";
  for (const ExportedFile& file : kFiles) {
    SCOPED_TRACE(file.Name);
    ExpectValid(file.Name);
  }
}

TEST_F(MusicXmlFiles, EveryVoiceFillsEveryMeasure) {
  for (const ExportedFile& file : kFiles) {
    SCOPED_TRACE(file.Name);
    const CommandResult result = RunCommand(Checker() + " durations " + File(file.Name) + file.Lengths);
    EXPECT_EQ(result.Status, 0) << result.Output;
  }
}

TEST_F(MusicXmlFiles, TwoStaffPartHoldsTheValuesWorkedOutByHand) {
  const CommandResult result = RunCommand(Checker() + " two-staff " + File("two_staff.xml"));
  EXPECT_EQ(result.Status, 0) << result.Output;
}

// A note of a MIDI file: key, start and end in ticks of 480 a quarter.
struct FileNote {
  int Key, On, Off;
};

// Track 2's rows for csvmidi, in time order, a note-off before a note-on
// at the same tick.
std::string NoteRows(const std::vector<FileNote>& notes) {
  std::vector<std::tuple<int, int, int>> events;
  for (const FileNote& n : notes) {
    events.emplace_back(n.On, 1, n.Key);
    events.emplace_back(n.Off, 0, n.Key);
  }
  std::ranges::sort(events);
  std::string rows;
  for (const auto& [tick, on, key] : events)
    rows += "2, " + std::to_string(tick) + (on ? ", Note_on_c, 0, " : ", Note_off_c, 0, ") + std::to_string(key) +
            (on ? ", 90\n" : ", 0\n");
  return rows;
}

struct HeldNoteFile {
  const char* Name;
  // Conductor rows (csvmidi's text).
  std::string Conductor;
  std::vector<FileNote> Notes;
};

// A note held under other notes of its channel, imported from MIDI: in the
// score it stays in one voice, and in the exported file each of its ties
// starts and stops on its own pitch, staff and voice.
TEST_F(MusicXmlFiles, AnImportedNoteHeldUnderOthersKeepsItsTiesInItsVoice) {
  // Bar 1: C5 half, then the held note from beat 3; two eighths stand over
  // its tail in the next bar (and, over two bar lines, in the bar after).
  const HeldNoteFile files[] = {
      {"a_held_under_eighths", "", {{72, 0, 960}, {69, 960, 2400}, {76, 1920, 2160}, {74, 2160, 2400}}},
      {"a_flat_in_e_flat_major",
       "1, 0, Key_signature, -3, \"major\"\n",
       {{72, 0, 960}, {68, 960, 2400}, {75, 1920, 2160}, {74, 2160, 2400}}},
      {"a_held_over_two_bar_lines",
       "",
       {{72, 0, 960}, {69, 960, 4320}, {76, 1920, 2160}, {74, 2160, 2400}, {76, 3840, 4080}, {74, 4080, 4320}}},
  };
  for (const HeldNoteFile& file : files) {
    SCOPED_TRACE(file.Name);
    TECMusicScore score;
    midi_fixtures::Import(score, midi_fixtures::FromCsv("0, 0, Header, 1, 2, 480\n1, 0, Start_track\n" +
                                                        file.Conductor + "1, 7680, End_track\n2, 0, Start_track\n" +
                                                        NoteRows(file.Notes) +
                                                        "2, 7680, End_track\n0, 0, End_of_file\n"));
    // Every piece of the held note (the only A) is in one voice of one row.
    std::vector<int> voices;
    const TECInstrument& instrument = *score.GetInstrumentAt(0);
    for (int r = 0; r < instrument.GetRowCount(); ++r)
      for (const auto& measure : instrument.GetRow(r)->Measures())
        for (const auto& note : measure->Notes)
          if (note->Kind == ek::NoteC + 5) voices.push_back(r * 16 + note->Voice);
    ASSERT_GE(voices.size(), 2u);
    EXPECT_EQ(std::count(voices.begin(), voices.end(), voices.front()), static_cast<long>(voices.size()));

    const std::string name = std::string(file.Name) + ".xml";
    Write(name, score);
    const CommandResult ties = RunCommand(Checker() + " ties " + File(name));
    EXPECT_EQ(ties.Status, 0) << ties.Output;
    // The file sounds the held note's key on its tied pieces.
    const CommandResult notes = RunCommand(Checker() + " notes " + File(name));
    EXPECT_NE(notes.Output.find(" " + std::to_string(file.Notes[1].Key) + " tied"), std::string::npos)
        << notes.Output;
    if (musicxml_schema::Present()) ExpectValid(name);
  }
}

}  // namespace
