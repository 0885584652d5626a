// Key signatures pass through MIDI files both ways: the export writes each
// key of the first row on the conductor track, the import sets the keys it
// reads on every pitched row and marks the notes against them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/midi_export.h"
#include "formats/musicxml_export.h"
#include "midi_fixtures.h"
#include "model/drum_map.h"
#include "model/score_builder.h"

namespace {

using namespace midi_fixtures;
using score_builder::AddAttribute;
using score_builder::AddNote;
using ::testing::ElementsAre;

// The key code in force at each measure of a row: 30 + sharps, 40 + flats.
std::vector<int> KeysOf(const TECRow& row) {
  std::vector<int> keys;
  int key = 30;
  for (const auto& measure : row.Measures()) {
    if (measure->KeySignature) key = measure->KeySignature->Code() == 40 ? 30 : measure->KeySignature->Code();
    keys.push_back(key);
  }
  return keys;
}

// The file goes the way File > Open takes a MIDI file.
void Open(TECMusicScore& score, const Bytes& bytes) {
  const auto path = ScratchFolder() / "keys.mid";
  WriteFile(path, bytes);
  score.LoadFromFile(path.string());
}

Bytes Saved(TECMusicScore& score) {
  MemoryStream stream;
  ExportMidi(score, stream, false);
  return stream.Data();
}

// The midicsv rows of the key signatures, and the keys of the notes played.
std::vector<std::string> KeyRows(const Bytes& file) {
  std::vector<std::string> rows;
  std::istringstream in(ToCsv(file));
  for (std::string line; std::getline(in, line);)
    if (line.find("Key_signature") != std::string::npos) rows.push_back(line.substr(0, line.find_last_not_of("\r") + 1));
  return rows;
}

std::vector<int> PlayedKeys(const Bytes& file) {
  std::vector<int> keys;
  std::istringstream in(ToCsv(file));
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find("Note_on_c, ");
    if (at == std::string::npos) continue;
    std::istringstream fields(line.substr(at + 11));
    int channel = 0;
    int key = 0;
    char comma = 0;
    fields >> channel >> comma >> key;
    keys.push_back(key);
  }
  return keys;
}

// A type-1 file at division 480 in 4/4: the conductor's events after the
// time signature, then one track of quarter notes on the channel (from 0),
// one after the other.
Bytes KeyFile(const Bytes& conductorEvents, const std::vector<int>& keys, int channel = 0,
              const Bytes& trackEvents = {}) {
  Bytes conductor = {0x00, 0xFF, 0x58, 0x04, 4, 2, 24, 8};
  conductor.insert(conductor.end(), conductorEvents.begin(), conductorEvents.end());
  const Bytes end = EndOfTrack();
  conductor.insert(conductor.end(), end.begin(), end.end());
  Bytes body = trackEvents;
  for (const int key : keys) {
    const Bytes note = {0x00, static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(key), 90,
                        0x83, 0x60, static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0};
    body.insert(body.end(), note.begin(), note.end());
  }
  body.insert(body.end(), end.begin(), end.end());
  return Join({HeaderChunk(1, 2, 480), TrackChunk(conductor), TrackChunk(body)});
}

// A key signature event after `delta` ticks.
Bytes KeyEvent(std::uint8_t delta, int fifths, int minor = 0) {
  return {delta, 0xFF, 0x59, 0x02, static_cast<std::uint8_t>(static_cast<std::int8_t>(fifths)),
          static_cast<std::uint8_t>(minor)};
}

// Four bars in C, A, F and G flat major, two halves each, with the written
// accidentals a reader of each key needs.
std::unique_ptr<TECMusicScore> FourKeysScore() {
  auto score = score_builder::MakeScore(1, 4);
  score->SetTimeSignature(4, 4, 0, true);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  const int codes[] = {30, 33, 41, 46};
  for (int m = 0; m < 4; ++m) row.SetKeySignature(m, codes[m]);
  auto bar = [&](int m) -> TECMeasure& { return *row.GetMeasure(m); };
  AddNote(bar(0), 1, 5, 64, 0);                              // C
  AddAttribute(*AddNote(bar(0), 4, 5, 64, 64), ek::Sharp);   // F sharp
  AddNote(bar(1), 1, 5, 64, 0);                              // C sharp by the key
  AddAttribute(*AddNote(bar(1), 5, 5, 64, 64), ek::Natural); // G natural
  AddNote(bar(2), 7, 5, 64, 0);                              // B flat by the key
  AddAttribute(*AddNote(bar(2), 7, 5, 64, 64), ek::Natural); // B natural
  AddNote(bar(3), 5, 5, 64, 0);                              // G flat by the key
  AddNote(bar(3), 4, 5, 64, 64);                             // F
  score->LayoutScore(0, false);
  return score;
}

TEST(MidiKeySignatures, EveryKeyOfTheFirstRowIsWrittenAtItsBarAndOpensAgainThere) {
  auto score = FourKeysScore();
  const Bytes file = Saved(*score);
  // 384 ticks a quarter: the bars start at 0, 1536, 3072 and 4608. The
  // conductor track holds the keys, and so does the track of the notes,
  // where some readers look for them.
  std::vector<std::string> expected;
  for (const char* track : {"1", "2"})
    for (const char* key : {"0, Key_signature, 0", "1536, Key_signature, 3", "3072, Key_signature, -1",
                            "4608, Key_signature, -6"})
      expected.push_back(std::string(track) + ", " + key + ", \"major\"");
  EXPECT_EQ(KeyRows(file), expected);
  EXPECT_THAT(PlayedKeys(file), ElementsAre(60, 66, 61, 67, 70, 71, 66, 65));
  TECMusicScore back;
  Open(back, file);
  ASSERT_EQ(back.InstrumentCount(), 1);
  EXPECT_EQ(KeysOf(*back.GetInstrumentAt(0)->GetRow(0)), KeysOf(*score->GetInstrumentAt(0)->GetRow(0)));
  EXPECT_EQ(NoteList(back), NoteList(*score));
  EXPECT_EQ(PlayedKeys(Saved(back)), PlayedKeys(file));
}

TEST(MidiKeySignatures, TheFileKeySetsTheRowKeyAndNotesAreMarkedAgainstIt) {
  struct Case {
    const char* Name;
    Bytes Conductor;
    std::vector<int> Keys;
    std::vector<int> Signature;  // key code in force per bar
    std::vector<std::string> Notes;
  };
  const Case cases[] = {
      {"G major: no sign on F sharp, a sharp on A sharp",
       KeyEvent(0, 1),
       {67, 71, 74, 78, 79, 82, 81, 79},
       {31, 31},
       {"0/0 0@0 G5 32", "0/0 0@32 B5 32", "0/0 0@64 D6 32", "0/0 0@96 F6 32", "0/0 1@0 G6 32", "0/0 1@32 A#6 32",
        "0/0 1@64 An6 32", "0/0 1@96 G6 32"}},
      {"F major: no sign on B flat, a natural on B",
       KeyEvent(0, -1),
       {70, 71, 69, 65},
       {41},
       {"0/0 0@0 B5 32", "0/0 0@32 Bn5 32", "0/0 0@64 A5 32", "0/0 0@96 F5 32"}},
      {"E flat major, then C minor in bar 3: three flats throughout",
       Join({KeyEvent(0, -3), {0x9E, 0x00, 0xFF, 0x59, 0x02, 0xFD, 0x01}}),
       {63, 70, 68, 67, 63, 70, 68, 67, 63, 70, 68, 67},
       {43, 43, 43},
       {"0/0 0@0 E5 32", "0/0 0@32 B5 32", "0/0 0@64 A5 32", "0/0 0@96 G5 32", "0/0 1@0 E5 32", "0/0 1@32 B5 32",
        "0/0 1@64 A5 32", "0/0 1@96 G5 32", "0/0 2@0 E5 32", "0/0 2@32 B5 32", "0/0 2@64 A5 32", "0/0 2@96 G5 32"}},
      {"D major from beat 2 holds from the next bar",
       {0x83, 0x60, 0xFF, 0x59, 0x02, 2, 0},
       {66, 66, 66, 66, 66},
       {30, 32},
       {"0/0 0@0 F#5 32", "0/0 0@32 F5 32", "0/0 0@64 F5 32", "0/0 0@96 F5 32", "0/0 1@0 F5 32"}},
      {"sharps out of range: skipped", KeyEvent(0, 9), {66}, {30}, {"0/0 0@0 F#5 32"}},
      {"a key event of one byte: skipped", {0x00, 0xFF, 0x59, 0x01, 0x01}, {66}, {30}, {"0/0 0@0 F#5 32"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes file = KeyFile(c.Conductor, c.Keys);
    TECMusicScore score;
    Open(score, file);
    ASSERT_EQ(score.InstrumentCount(), 1);
    EXPECT_EQ(score.MidiImportDamage, MidiDamage::kNone);
    EXPECT_EQ(KeysOf(*score.GetInstrumentAt(0)->GetRow(0)), c.Signature);
    EXPECT_EQ(NoteList(score), c.Notes);
    EXPECT_EQ(PlayedKeys(Saved(score)), c.Keys);
  }
}

TEST(MidiKeySignatures, DrumsTakeNoKeyEvenFromAKeyEventOfTheirTrack) {
  // One track: the key event, a snare on channel 10 and an F sharp on
  // channel 1, one sheet.
  Bytes body = KeyEvent(0, 1);
  const Bytes notes = {0x00, 0x99, 38, 90, 0x00, 0x90, 66, 90, 0x83, 0x60, 0x89, 38, 0, 0x00, 0x80, 66, 0};
  body.insert(body.end(), notes.begin(), notes.end());
  const Bytes file = KeyFile({}, {}, 0, body);
  TECMusicScore score;
  score.MidiSeparateSheets = false;
  Open(score, file);
  ASSERT_EQ(score.InstrumentCount(), 1);
  const TECInstrument& instrument = *score.GetInstrumentAt(0);
  ASSERT_EQ(instrument.GetRowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const TECRow& row = *instrument.GetRow(r);
    SCOPED_TRACE(r);
    EXPECT_EQ(KeysOf(row), std::vector<int>{IsPercussionClef(row.GetClef(0)) ? 30 : 31});
  }
}

// The mode of a file's key (its second byte) is kept in the key record: in
// the score, through its own file, and in MusicXML, where a reader needs it
// to name the key.
TEST(MidiKeySignatures, AMinorKeyOfTheFileStaysMinorInTheScoreItsFileAndMusicXml) {
  // A minor, then E flat major from bar 2, then C minor from bar 3.
  // 1920 ticks, a bar, is 8F 00.
  const Bytes file = KeyFile(Join({KeyEvent(0, 0, 1), {0x8F, 0x00, 0xFF, 0x59, 0x02, 0xFD, 0x00},
                                   {0x8F, 0x00, 0xFF, 0x59, 0x02, 0xFD, 0x01}}),
                             {69, 72, 76, 69, 63, 67, 70, 63, 60, 63, 67, 60});
  TECMusicScore score;
  Open(score, file);
  ASSERT_EQ(score.InstrumentCount(), 1);
  // The key record of each bar: "code minor|major", or none.
  auto records = [](const TECRow& row) {
    std::vector<std::string> out;
    for (const auto& measure : row.Measures())
      out.push_back(!measure->KeySignature ? "none"
                                           : std::to_string(measure->KeySignature->Code()) +
                                                 (measure->KeySignature->Minor ? " minor" : " major"));
    return out;
  };
  const std::vector<std::string> expected = {"30 minor", "43 major", "43 minor"};
  EXPECT_EQ(records(*score.GetInstrumentAt(0)->GetRow(0)), expected);

  const auto path = ScratchFolder() / "keys.sfd";
  score.SaveToFile(path.string());
  TECMusicScore reopened;
  reopened.LoadFromFile(path.string());
  ASSERT_EQ(reopened.InstrumentCount(), 1);
  EXPECT_EQ(records(*reopened.GetInstrumentAt(0)->GetRow(0)), expected);

  MemoryStream xml;
  ExportMusicXml(reopened, xml);
  const std::string text(xml.Data().begin(), xml.Data().end());
  std::vector<std::string> keys;
  const std::regex key("<key>\\s*<fifths>(-?\\d+)</fifths>\\s*(<mode>(\\w+)</mode>)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
    keys.push_back((*it)[1].str() + " " + ((*it)[3].matched ? (*it)[3].str() : "major"));
  EXPECT_THAT(keys, ElementsAre("0 minor", "-3 major", "-3 minor"));
}

// A key chosen anew in a bar of a minor key is major until told otherwise.
TEST(MidiKeySignatures, AKeySetAnewOverAMinorOneIsMajor) {
  TECMusicScore score;
  Open(score, KeyFile(KeyEvent(0, 0, 1), {69}));
  TECRow& row = *score.GetInstrumentAt(0)->GetRow(0);
  ASSERT_TRUE(row.GetMeasure(0)->KeySignature);
  ASSERT_TRUE(row.GetMeasure(0)->KeySignature->Minor);
  row.SetKeySignature(0, 31);
  EXPECT_EQ(row.GetMeasure(0)->KeySignature->Code(), 31);
  EXPECT_FALSE(row.GetMeasure(0)->KeySignature->Minor);
}

}  // namespace
