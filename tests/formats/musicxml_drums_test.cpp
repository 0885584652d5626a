// Drums in MusicXML: every unpitched note names the drum our own playback
// and MIDI export play for it, and a part is either a kit or pitched, so
// that a reader plays the melody beside the drums as a melody.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/midi_export.h"
#include "midi_fixtures.h"
#include "model/drum_map.h"
#include "model/score_builder.h"
#include "musicxml_fixtures.h"

namespace {

using score_builder::AddAttribute;
using score_builder::AddNote;

// The text between `open` and the next `close`, from `from` on.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start);
  return text.substr(start, end == std::string::npos ? end : end + close.size() - start);
}

std::vector<std::string> AllBetween(const std::string& text, const std::string& open, const std::string& close) {
  std::vector<std::string> out;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
    out.push_back(Between(text, open, close, at));
  return out;
}

// The value of the first <tag> in the text, or "".
std::string Value(const std::string& text, const std::string& tag) {
  const std::string element = Between(text, "<" + tag + ">", "</" + tag + ">");
  return element.empty() ? "" : element.substr(tag.size() + 2, element.size() - 2 * tag.size() - 5);
}

// The MIDI keys the notes of the part with the id play, in file order: each
// note's instrument looked up in the part list (MusicXML counts from 1).
std::vector<int> PartKeys(const std::string& doc, const std::string& id) {
  std::map<std::string, int> keys;
  const std::string list = Between(doc, "<score-part id=\"" + id + "\">", "</score-part>");
  for (const std::string& instrument : AllBetween(list, "<midi-instrument ", "</midi-instrument>"))
  {
    const std::string id = Between(instrument, "id=\"", "\">");
    if (const std::string key = Value(instrument, "midi-unpitched"); !key.empty())
      keys[id.substr(4, id.size() - 6)] = std::stoi(key) - 1;
  }
  std::vector<int> out;
  for (const std::string& note : AllBetween(Between(doc, "<part id=\"" + id + "\">", "</part>"), "<note>", "</note>")) {
    if (note.find("<rest") != std::string::npos) continue;
    const std::string instrument = Between(note, "<instrument id=\"", "\"/>");
    out.push_back(instrument.empty() ? -1 : keys.at(instrument.substr(16, instrument.size() - 19)));
  }
  return out;
}

// The (channel, key) of every note-on of the file, read with mido.
std::vector<std::pair<int, int>> MidoNotes(const midi_fixtures::Bytes& file) {
  const auto path = midi_fixtures::ScratchFolder() / "drums.mid";
  midi_fixtures::WriteFile(path, file);
  const CommandResult result = RunCommand(
      "/usr/bin/python3 -c 'import mido, sys\n"
      "for m in mido.merge_tracks(mido.MidiFile(sys.argv[1]).tracks):\n"
      "  if m.type == \"note_on\" and m.velocity > 0: print(m.channel, m.note)' " +
      ShellQuoted(path.string()));
  EXPECT_EQ(result.Status, 0) << result.Output;
  std::vector<std::pair<int, int>> notes;
  std::istringstream in(result.Output);
  for (int channel = 0, key = 0; in >> channel >> key;) notes.emplace_back(channel, key);
  return notes;
}

midi_fixtures::Bytes ExportMidiBytes(TECMusicScore& score) {
  MemoryStream stream;
  ExportMidi(score, stream, false);
  return stream.Data();
}

TEST(MusicXmlDrums, EveryDrumNoteNamesTheKeyOurMidiExportPlays) {
  TECMusicScore score;
  score.SetTimeSignature(4, 4, 0, true);
  score.DrumHeads().push_back(std::make_unique<TECDrumHead>());
  // Written places count diatonic steps from 23: 56 is A4, 60 E5.
  SetDrumMapEntry(score, 36, "Bass Drum", true, 56, 255);
  SetDrumMapEntry(score, 38, "Snare", true, 60, 255);
  SetDrumMapEntry(score, 40, "Electric Snare", true, 60, 0);
  TECInstrument& kit = *score.AppendInstrument();
  kit.SetMidiInstrument(128);
  kit.SetChannel(10);
  TECRow& row = *kit.AppendRow();
  row.SetClef(0, 14);
  TECMeasure& first = *row.GetMeasure(0);
  TECMeasure& second = *row.AddMeasure();
  struct Case {
    const char* Name;
    TECMeasure* Measure;
    int Step, Octave;
    std::uint8_t Mark;  // 0: none
    bool OwnHead;
    int Key;
  };
  const Case cases[] = {
      {"a drum-map entry", &first, 6, 4, 0, false, 36},
      {"no entry and a sharp", &first, 4, 4, ek::Sharp, false, 54},
      {"the sharp in force", &first, 4, 4, 0, false, 54},
      {"a flat", &first, 7, 4, ek::Flat, false, 58},
      {"the open hi-hat", &second, 1, 6, ek::OpenHat, false, 46},
      {"the note's own head", &second, 3, 5, 0, true, 40},
      {"the normal head on the same line", &second, 3, 5, 0, false, 38},
      {"the flat of the bar before no longer in force", &second, 7, 4, 0, false, 59},
  };
  std::vector<int> expected;
  int start = 0;
  for (const Case& c : cases) {
    if (c.Measure == &second && start >= 128) start = 0;
    TECNote* note = AddNote(*c.Measure, c.Step, c.Octave, 32, start);
    start += 32;
    if (c.Mark != 0) AddAttribute(*note, c.Mark);
    if (c.OwnHead) {
      note->Options |= 0x10;
      note->Extra[2] = 1;
    }
    expected.push_back(c.Key);
  }
  score.LayoutScore(0, false);
  std::vector<int> played;
  for (const auto& [channel, key] : MidoNotes(ExportMidiBytes(score))) {
    EXPECT_EQ(channel, 9);
    played.push_back(key);
  }
  EXPECT_EQ(played, expected);
  const std::string doc = musicxml_fixtures::Export(score);
  EXPECT_EQ(PartKeys(doc, "P1"), expected) << doc;
}

TEST(MusicXmlDrums, DrumsBesideAMelodyOnOneTrackBecomeAKitPartOfTheirOwn) {
  // One track: bass drum and side stick take turns in eighths a quarter
  // apart on channel 10, a C major scale in quarters on channel 1.
  std::string csv = "0, 0, Header, 1, 2, 480\n1, 0, Start_track\n1, 0, Time_signature, 4, 2, 24, 8\n"
                    "1, 0, End_track\n2, 0, Start_track\n2, 0, Program_c, 0, 40\n";
  const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (int i = 0; i < 8; ++i) {
    const std::string at = std::to_string(i * 480);
    const std::string drum = i % 2 == 0 ? "36" : "37";
    csv += "2, " + at + ", Note_on_c, 9, " + drum + ", 100\n2, " + at + ", Note_on_c, 0, " +
           std::to_string(scale[i]) + ", 90\n";
    csv += "2, " + std::to_string(i * 480 + 240) + ", Note_off_c, 9, " + drum + ", 0\n";
    csv += "2, " + std::to_string(i * 480 + 480) + ", Note_off_c, 0, " + std::to_string(scale[i]) + ", 0\n";
  }
  csv += "2, 3840, End_track\n0, 0, End_of_file\n";
  const auto path = midi_fixtures::ScratchFolder() / "drum-pair.mid";
  midi_fixtures::WriteFile(path, midi_fixtures::FromCsv(csv));
  TECMusicScore score;
  score.MidiSeparateSheets = false;
  score.MidiImportGrid = 8;
  score.LoadFromFile(path.string());
  const std::string doc = musicxml_fixtures::Export(score);

  // The melody keeps the part, its channel and program; the drums follow
  // as a kit of two drums on channel 10.
  const std::string melody = Between(doc, "<score-part id=\"P1\">", "</score-part>");
  EXPECT_EQ(Value(melody, "midi-channel"), "1") << melody;
  EXPECT_EQ(Value(melody, "midi-program"), "41") << melody;
  EXPECT_EQ(melody.find("midi-unpitched"), std::string::npos) << melody;
  const std::string kit = Between(doc, "<score-part id=\"P2\">", "</score-part>");
  EXPECT_EQ(AllBetween(kit, "<midi-unpitched>", "</midi-unpitched>"),
            (std::vector<std::string>{"<midi-unpitched>37</midi-unpitched>", "<midi-unpitched>38</midi-unpitched>"}))
      << kit;
  for (const std::string& channel : AllBetween(kit, "<midi-channel>", "</midi-channel>"))
    EXPECT_EQ(channel, "<midi-channel>10</midi-channel>");
  EXPECT_EQ(doc.find("<score-part id=\"P3\">"), std::string::npos);
  EXPECT_EQ(PartKeys(doc, "P2"), (std::vector<int>{36, 37, 36, 37, 36, 37, 36, 37}));
  EXPECT_EQ(PartKeys(doc, "P1"), std::vector<int>(8, -1));
  EXPECT_EQ(AllBetween(Between(doc, "<part id=\"P1\">", "</part>"), "<pitch>", "</pitch>").size(), 8u);

  // Our own MIDI plays the same drums and the scale on channel 1.
  std::vector<std::pair<int, int>> drums;
  std::vector<std::pair<int, int>> melodyNotes;
  for (const auto& note : MidoNotes(ExportMidiBytes(score))) (note.first == 9 ? drums : melodyNotes).push_back(note);
  EXPECT_EQ(drums, (std::vector<std::pair<int, int>>{{9, 36}, {9, 37}, {9, 36}, {9, 37}, {9, 36}, {9, 37}, {9, 36}, {9, 37}}));
  ASSERT_EQ(melodyNotes.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(melodyNotes[static_cast<std::size_t>(i)], std::make_pair(0, scale[i]));
}

}  // namespace
