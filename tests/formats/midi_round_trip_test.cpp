// A MIDI file goes through the whole road a user takes it on, on both
// layouts of the import: opened, saved as a score file and opened again,
// then saved as MIDI and as MusicXML. Every note keeps its place (bar and
// beat follow from its position and the time signatures), its key, its
// length and its channel, and every time and tempo change stays where the
// file has it. The files are written here from csvmidi's text, so each
// shows one thing a real file does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/midi_export.h"
#include "formats/musicxml_export.h"
#include "midi_fixtures.h"
#include "model/drum_map.h"
#include "model/memory_stream.h"
#include "musicxml_schema.h"

namespace {

using namespace midi_fixtures;
namespace fs = std::filesystem;

// Positions in ticks of 1/128 whole note: a quarter is 32.
constexpr int kQuarter = 32;

struct HeardNote {
  int Channel = 0;
  int Key = 0;
  long long Start = 0;
  long long Length = 0;
  // When it starts, in milliseconds from the start of the file.
  double Ms = 0;
  std::string Text() const {
    return "ch" + std::to_string(Channel + 1) + " key " + std::to_string(Key) + " at " + std::to_string(Start) +
           " for " + std::to_string(Length);
  }
};

// What a MIDI file holds, in ticks of 1/128 whole note: its notes in the
// order they start, and its time signatures and tempos as "position n/d"
// and "position bpm", each written where it changes.
struct Heard {
  std::vector<HeardNote> Notes;
  std::vector<std::string> Times;
  std::vector<std::string> Tempos;
};

Heard Hear(const Bytes& bytes) {
  std::istringstream rows(ToCsv(bytes));
  const std::regex header(R"(^0, 0, Header, \d+, \d+, (\d+))");
  const std::regex event(R"(^\s*\d+, (\d+), (\w+), (.*)$)");
  int division = 480;
  // Tempo changes in file ticks, for the milliseconds of the notes.
  std::map<long long, long long> micros;
  std::map<std::pair<int, int>, std::deque<long long>> sounding;
  std::vector<std::tuple<long long, long long, int, int>> notes;  // on, off, channel, key (file ticks)
  std::vector<std::pair<long long, std::string>> times;
  std::vector<std::pair<long long, long long>> tempos;
  for (std::string row; std::getline(rows, row);) {
    std::smatch match;
    if (std::regex_search(row, match, header)) division = std::stoi(match[1].str());
    if (!std::regex_search(row, match, event)) continue;
    const long long tick = std::stoll(match[1].str());
    const std::string kind = match[2].str();
    std::vector<int> values;
    std::istringstream fields(match[3].str());
    for (std::string field; std::getline(fields, field, ',');)
      values.push_back(field.find('"') == std::string::npos ? std::atoi(field.c_str()) : 0);
    if ((kind == "Note_on_c" && values.at(2) > 0)) {
      sounding[{values[0], values[1]}].push_back(tick);
    } else if (kind == "Note_on_c" || kind == "Note_off_c") {
      auto& queue = sounding[{values[0], values[1]}];
      if (queue.empty()) continue;
      notes.emplace_back(queue.front(), tick, values[0], values[1]);
      queue.pop_front();
    } else if (kind == "Time_signature") {
      times.emplace_back(tick, std::to_string(values.at(0)) + "/" + std::to_string(1 << values.at(1)));
    } else if (kind == "Tempo") {
      tempos.emplace_back(tick, values.at(0));
      micros[tick] = values.at(0);
    }
  }
  auto position = [&](long long tick) {
    EXPECT_EQ(tick * kQuarter % division, 0) << "tick " << tick << " is off the grid of 1/128";
    return tick * kQuarter / division;
  };
  auto ms = [&](long long tick) {
    double total = 0;
    long long from = 0;
    long long rate = 500000;
    for (const auto& [at, value] : micros) {
      if (at >= tick) break;
      total += static_cast<double>(at - from) * static_cast<double>(rate) / division / 1000.0;
      from = at;
      rate = value;
    }
    return total + static_cast<double>(tick - from) * static_cast<double>(rate) / division / 1000.0;
  };
  Heard heard;
  std::stable_sort(notes.begin(), notes.end());
  for (const auto& [on, off, channel, key] : notes)
    heard.Notes.push_back({channel, key, position(on), position(off) - position(on), ms(on)});
  std::stable_sort(heard.Notes.begin(), heard.Notes.end(), [](const HeardNote& a, const HeardNote& b) {
    return std::tie(a.Start, a.Channel, a.Key) < std::tie(b.Start, b.Channel, b.Key);
  });
  std::string last;
  for (const auto& [tick, time] : times)
    if (time != last) heard.Times.push_back(std::to_string(position(tick)) + " " + (last = time));
  long long lastTempo = 0;
  for (const auto& [tick, value] : tempos) {
    const long long bpm = std::llround(60000000.0 / static_cast<double>(value));
    if (bpm != lastTempo) heard.Tempos.push_back(std::to_string(position(tick)) + " " + std::to_string(lastTempo = bpm));
  }
  return heard;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Texts(const std::vector<HeardNote>& notes) {
  std::vector<std::string> texts;
  for (const HeardNote& note : notes) texts.push_back(note.Text());
  return texts;
}

// --- the files -------------------------------------------------------------------------

// csvmidi rows (without the track) in time order, as one track wants them.
std::vector<std::string> Ordered(const std::string& rows) {
  std::vector<std::pair<long long, std::string>> timed;
  std::istringstream lines(rows);
  for (std::string line; std::getline(lines, line);) timed.emplace_back(std::stoll(line), line);
  std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> ordered;
  for (auto& [tick, line] : timed) ordered.push_back(std::move(line));
  return ordered;
}

// Tracks of csvmidi rows: a conductor track, then one per part.
Bytes TypeOne(const std::string& conductor, const std::vector<std::string>& parts) {
  std::string csv = "0, 0, Header, 1, " + std::to_string(parts.size() + 1) + ", 480\n";
  std::vector<std::string> tracks = {conductor};
  tracks.insert(tracks.end(), parts.begin(), parts.end());
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const std::string track = std::to_string(t + 1);
    csv += track + ", 0, Start_track\n";
    long long end = 0;
    for (const std::string& row : Ordered(tracks[t])) {
      csv += track + ", " + row + "\n";
      end = std::max(end, std::stoll(row));
    }
    csv += track + ", " + std::to_string(end) + ", End_track\n";
  }
  return FromCsv(csv + "0, 0, End_of_file\n");
}

// csvmidi rows (without the track) of notes on a channel (from 0): key,
// start and length in ticks of 480 a quarter.
std::string Notes(int channel, const std::vector<std::tuple<int, int, int>>& notes) {
  std::vector<std::tuple<int, int, int>> events;  // tick, on, key
  for (const auto& [key, start, length] : notes) {
    events.emplace_back(start, 1, key);
    events.emplace_back(start + length, 0, key);
  }
  std::stable_sort(events.begin(), events.end());
  std::string rows;
  for (const auto& [tick, on, key] : events)
    rows += std::to_string(tick) + (on ? ", Note_on_c, " : ", Note_off_c, ") + std::to_string(channel) + ", " +
            std::to_string(key) + (on ? ", 90\n" : ", 0\n");
  return rows;
}

// Bars of the given beats (quarters) each: a part in quarters on every
// beat, one with a note a bar, and one on the first beat of each bar.
std::vector<std::string> BarParts(const std::vector<int>& bars, int parts) {
  std::vector<std::tuple<int, int, int>> beats, wholes, downbeats;
  int at = 0;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    for (int q = 0; q < bars[b]; ++q) beats.emplace_back(72 + (q + static_cast<int>(b)) % 5, at + 480 * q, 480);
    wholes.emplace_back(43 + static_cast<int>(b) % 4, at, 480 * bars[b]);
    downbeats.emplace_back(55 + static_cast<int>(b) % 3, at, 480);
    at += 480 * bars[b];
  }
  std::vector<std::string> out = {Notes(0, beats), Notes(1, wholes), Notes(2, downbeats)};
  out.resize(static_cast<std::size_t>(parts));
  return out;
}

// One track: a flute melody on channel 1, a bass on channel 2 (both with
// their programs) and drums on channel 10.
Bytes TypeZeroBand() {
  std::vector<std::tuple<int, int, int>> drums;
  for (int e = 0; e < 16; ++e) drums.emplace_back(e % 4 == 0 ? 36 : 42, 240 * e, 240);
  const std::string rows = "0, Time_signature, 4, 2, 24, 8\n0, Tempo, 600000\n0, Program_c, 0, 73\n0, Program_c, 1, 33\n" +
                           Notes(0, {{79, 0, 480}, {81, 480, 480}, {83, 960, 960}, {84, 1920, 1920}}) +
                           Notes(1, {{43, 0, 960}, {47, 960, 960}, {48, 1920, 1920}}) + Notes(9, drums);
  std::string csv = "0, 0, Header, 0, 1, 480\n1, 0, Start_track\n";
  for (const std::string& line : Ordered(rows)) csv += "1, " + line + "\n";
  return FromCsv(csv + "1, 3840, End_track\n0, 0, End_of_file\n");
}

struct RoundTripCase {
  const char* Name;
  std::function<Bytes()> File;
};

const std::vector<RoundTripCase>& Cases() {
  static const std::vector<RoundTripCase> cases = {
      // 4/4, then 3/4 from bar 3.
      {"TimeChangeTwoChannels",
       [] {
         return TypeOne("0, Time_signature, 4, 2, 24, 8\n3840, Time_signature, 3, 2, 24, 8\n",
                        BarParts({4, 4, 3, 3, 3}, 2));
       }},
      // 4/4, 3/4 from bar 2, 2/4 from bar 4, 4/4 again from bar 5.
      {"TimeChangesThreeChannels",
       [] {
         return TypeOne("0, Time_signature, 4, 2, 24, 8\n1920, Time_signature, 3, 2, 24, 8\n"
                        "4800, Time_signature, 2, 2, 24, 8\n5760, Time_signature, 4, 2, 24, 8\n",
                        BarParts({4, 3, 3, 2, 4}, 3));
       }},
      // Four voices without program changes, two of them meeting on one key.
      {"FourChannelsWithoutProgramChanges",
       [] {
         return TypeOne("0, Time_signature, 4, 2, 24, 8\n",
                        {Notes(0, {{76, 0, 960}, {74, 960, 960}, {72, 1920, 1920}}),
                         Notes(1, {{67, 0, 480}, {69, 480, 480}, {72, 960, 960}, {67, 1920, 1920}}),
                         Notes(2, {{60, 0, 1920}, {64, 1920, 960}, {65, 2880, 960}}),
                         Notes(3, {{48, 0, 960}, {43, 960, 960}, {48, 1920, 1920}})});
       }},
      // A saxophone on channel 1; a piano track on channels 2 and 3 without
      // a program change.
      {"SaxophoneAndPianoOfTwoChannels",
       [] {
         return TypeOne("0, Time_signature, 4, 2, 24, 8\n",
                        {"0, Program_c, 0, 65\n" + Notes(0, {{70, 0, 960}, {72, 960, 960}, {74, 1920, 1920}}),
                         Notes(1, {{72, 0, 480}, {76, 480, 480}, {79, 960, 960}, {77, 1920, 1920}}) +
                             Notes(2, {{48, 0, 1920}, {53, 1920, 1920}})});
       }},
      // Quarter notes at 120, then 60 from beat 2; in bar 2 a ritardando
      // 64, 60, 56, 52 on its beats, 50 from bar 3.
      {"TempoChangeAtBeatTwoAndRitardando",
       [] {
         std::vector<std::tuple<int, int, int>> quarters;
         for (int q = 0; q < 12; ++q) quarters.emplace_back(60 + q % 7, 480 * q, 480);
         return TypeOne("0, Time_signature, 4, 2, 24, 8\n0, Tempo, 500000\n480, Tempo, 1000000\n"
                        "1920, Tempo, 937500\n2400, Tempo, 1000000\n2880, Tempo, 1071429\n"
                        "3360, Tempo, 1153846\n3840, Tempo, 1200000\n",
                        {Notes(0, quarters)});
       }},
      {"TypeZeroMelodyBassAndDrums", TypeZeroBand},
  };
  return cases;
}

// --- the road --------------------------------------------------------------------------

class MidiRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ScratchFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
  }

  static std::unique_ptr<TECMusicScore> Opened(const Bytes& file, bool separate) {
    auto score = std::make_unique<TECMusicScore>();
    score->MidiSeparateSheets = separate;
    Import(*score, file);
    EXPECT_EQ(score->MidiImportDamage, MidiDamage::kNone);
    return score;
  }

  // Saved as a score file and opened from it.
  std::unique_ptr<TECMusicScore> Reopened(const TECMusicScore& score) const {
    const fs::path saved = folder_ / "saved.sfd";
    score.SaveToFile(saved.string());
    auto reopened = std::make_unique<TECMusicScore>();
    reopened->LoadFromFile(saved.string());
    return reopened;
  }

  // The score's MIDI export plays what the source played.
  static void ExpectHeardAsTheSource(TECMusicScore& score, const Heard& source) {
    MemoryStream midi;
    ExportMidi(score, midi, false);
    const Heard exported = Hear(midi.Data());
    EXPECT_EQ(Texts(exported.Notes), Texts(source.Notes));
    EXPECT_EQ(exported.Times, source.Times);
    EXPECT_EQ(exported.Tempos, source.Tempos.empty() ? std::vector<std::string>{"0 120"} : source.Tempos);
    for (std::size_t n = 0; n < std::min(exported.Notes.size(), source.Notes.size()); ++n)
      EXPECT_NEAR(exported.Notes[n].Ms, source.Notes[n].Ms, 3.0) << source.Notes[n].Text();
  }

  fs::path folder_;
};

// Each pitched note MusicXML readers take from the file: "key at start for
// length" in ticks of 1/128, the tied pieces of a note joined.
std::vector<std::string> MusicXmlNotes(const fs::path& file) {
  const CommandResult result =
      RunCommand("/usr/bin/python3 " +
                 ShellQuoted((fs::path(NOTAVISTRA_TESTS_DIR) / "formats" / "musicxml_check.py").string()) +
                 " notes " + ShellQuoted(file.string()));
  EXPECT_EQ(result.Status, 0) << result.Output;
  auto ticks = [](const std::string& fraction) {
    const std::size_t slash = fraction.find('/');
    const long long numerator = std::stoll(fraction.substr(0, slash));
    const long long denominator = slash == std::string::npos ? 1 : std::stoll(fraction.substr(slash + 1));
    return numerator * kQuarter / denominator;
  };
  struct Piece {
    std::string Where;
    int Key;
    long long Start, Length;
  };
  std::vector<Piece> pieces;
  std::istringstream lines(result.Output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string part, staff, voice, onset, duration, tied;
    int key = 0;
    fields >> part >> staff >> voice >> onset >> duration >> key >> tied;
    if (duration == "grace") continue;
    const std::string where = part + " " + staff + " " + voice;
    const long long start = ticks(onset);
    if (tied == "tied") {
      auto joined = std::find_if(pieces.rbegin(), pieces.rend(), [&](const Piece& p) {
        return p.Where == where && p.Key == key && p.Start + p.Length == start;
      });
      if (joined != pieces.rend()) {
        joined->Length += ticks(duration);
        continue;
      }
    }
    pieces.push_back({where, key, start, ticks(duration)});
  }
  std::vector<std::string> notes;
  for (const Piece& p : pieces)
    notes.push_back("key " + std::to_string(p.Key) + " at " + std::to_string(p.Start) + " for " + std::to_string(p.Length));
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Each file on each layout.
class MidiFileRoundTrip : public MidiRoundTrip, public ::testing::WithParamInterface<std::tuple<std::size_t, bool>> {};

TEST_P(MidiFileRoundTrip, EveryNoteKeepsBarBeatPitchLengthAndChannel) {
  const auto [index, separate] = GetParam();
  const Bytes file = Cases()[index].File();
  const Heard source = Hear(file);
  ASSERT_FALSE(source.Notes.empty());
  const std::unique_ptr<TECMusicScore> score = Opened(file, separate);
  {
    SCOPED_TRACE("saved as it was opened");
    ExpectHeardAsTheSource(*score, source);
  }
  {
    SCOPED_TRACE("saved after the score file was opened again");
    ExpectHeardAsTheSource(*Reopened(*score), source);
  }

  const fs::path xml = folder_ / "saved.musicxml";
  {
    MemoryStream stream;
    ExportMusicXml(*score, stream);
    std::ofstream(xml, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.Data().data()), static_cast<std::streamsize>(stream.Data().size()));
  }
  if (musicxml_schema::Present()) {
    EXPECT_EQ(musicxml_schema::Complaints(xml), "");
  }
  const CommandResult bars = RunCommand("/usr/bin/python3 " +
                                        ShellQuoted((fs::path(NOTAVISTRA_TESTS_DIR) / "formats" /
                                                     "musicxml_check.py").string()) +
                                        " durations " + ShellQuoted(xml.string()));
  EXPECT_EQ(bars.Status, 0) << bars.Output;
  // Each channel of the file is a part's channel (the drums' too).
  std::set<int> channels, partChannels;
  for (const HeardNote& note : source.Notes) channels.insert(note.Channel + 1);
  const std::string text = ReadText(xml);
  const std::regex channel("<midi-channel>(\\d+)</midi-channel>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), channel); it != std::sregex_iterator(); ++it)
    partChannels.insert(std::stoi((*it)[1].str()));
  EXPECT_EQ(partChannels, channels);
  std::vector<std::string> pitched;
  for (const HeardNote& note : source.Notes)
    if (note.Channel != 9)
      pitched.push_back("key " + std::to_string(note.Key) + " at " + std::to_string(note.Start) + " for " +
                        std::to_string(note.Length));
  std::sort(pitched.begin(), pitched.end());
  EXPECT_EQ(MusicXmlNotes(xml), pitched);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, MidiFileRoundTrip,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Cases().size()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& info) {
                           return std::string(Cases()[std::get<0>(info.param)].Name) +
                                  (std::get<1>(info.param) ? "OnSeparateSheets" : "OnOneSheet");
                         });

TEST_F(MidiRoundTrip, AnUpbeatKeepsTheTimeAndKeyChangesOnTheirBarLines) {
  // As a score with a half-bar upbeat writes it, at division 384: 4/4 from
  // the start, the bars counted from the end of the upbeat (tick 768), 3/4
  // two bars later, and G major from the second bar of the 3/4.
  std::vector<std::tuple<int, int, int>> quarters;
  for (int q = 0; q < 17; ++q) quarters.emplace_back(67 + q % 5, 384 * q, 384);
  std::string notes = Notes(0, quarters);
  const std::string csv = "0, 0, Header, 1, 2, 384\n1, 0, Start_track\n1, 0, Time_signature, 4, 2, 24, 8\n"
                          "1, 0, Tempo, 1000000\n1, 3840, Time_signature, 3, 2, 24, 8\n1, 6528, End_track\n"
                          "2, 0, Start_track\n2, 0, Key_signature, 0, \"major\"\n";
  std::string track;
  for (const std::string& row : Ordered(notes + "4992, Key_signature, 1, \"major\"\n")) track += "2, " + row + "\n";
  const Bytes file = FromCsv(csv + track + "2, 6528, End_track\n0, 0, End_of_file\n");
  const Heard source = Hear(file);
  for (const bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "separate sheets" : "one sheet");
    const std::unique_ptr<TECMusicScore> score = Reopened(*Opened(file, separate));
    EXPECT_EQ(score->PickupLength(), 64);
    MemoryStream midi;
    ExportMidi(*score, midi, false);
    const Heard exported = Hear(midi.Data());
    EXPECT_EQ(Texts(exported.Notes), Texts(source.Notes));
    // The upbeat's own time first, then the file's times on their ticks.
    EXPECT_EQ(exported.Times, (std::vector<std::string>{"0 2/4", "64 4/4", "320 3/4"}));
    const std::string rows = ToCsv(midi.Data());
    EXPECT_NE(rows.find("1, 4992, Key_signature, 1, \"major\""), std::string::npos) << rows;
  }
}

TEST(MidiTypeZero, EachChannelIsAnInstrumentOfItsOwnOnSeparateSheets) {
  // The drums stay one instrument, as on one sheet they stay one row.
  TECMusicScore score;
  score.MidiSeparateSheets = true;
  Import(score, TypeZeroBand());
  std::vector<std::string> staves;
  for (int i = 0; i < score.InstrumentCount(); ++i) {
    const TECInstrument& instrument = *score.GetInstrumentAt(i);
    std::string stave = "ch" + std::to_string(instrument.Channel()) + " program " +
                        std::to_string(instrument.MidiInstrument()) + ":";
    for (int r = 0; r < instrument.GetRowCount(); ++r)
      stave += IsPercussionClef(instrument.GetRow(r)->GetClef(0)) ? " drums" : " pitched";
    staves.push_back(stave);
  }
  EXPECT_THAT(staves, ::testing::UnorderedElementsAre("ch1 program 73: pitched", "ch2 program 33: pitched",
                                                      "ch10 program 128: drums"));
}

}  // namespace
