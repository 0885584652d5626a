#pragma once

// The scores the engraving is checked over and pictured: the smallest
// inputs that once put printed elements on each other, and whole pieces (a
// piano piece and a chorale in two voices a staff, a rhythm piece, chords
// with crowded accidentals, notes on many ledger lines, ties and slurs over
// barlines and a system break, a string quartet with tempo marks over high
// notes, a piano piece of three to five voices a staff opened from MIDI),
// small MIDI files that once printed a row in the wrong clef, a drum off
// its staff or an empty bar without its rest, and real pieces from outside
// the project kept as MIDI files in the corpus folder (its README names
// each one's source and licence).
// Music is written as the user enters it at the cursor, in a short text:
//
//   C5:q  D#5:8.  Bb3:h  r:q      a note (scientific pitch, middle C is C4)
//                                 or a rest; values w h q 8 16, "." dots
//   C5+E5+G5:q                    a chord, entered with the chord tool
//   _:h                           the cursor moves on by a half
//   D5:h~ D5:8                    a tie to the next note
//   ( C5:q D5:q )                 a slur from the first note to the last
//   t3 C5:8 D5:8 E5:8 /t          a triplet
//   gB4 C5:h                      a grace note before the note
//   |                             the next bar
#include <algorithm>
#include <cctype>
#include <ostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/midi_fixtures.h"
#include "model/chord_entry.h"
#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/symbols_row.h"
#include "two_voice_pieces.h"

namespace engraving_corpus {

// A row of the score: its clef code (0 treble, 2 bass, 3 alto) and name.
struct Staff {
  int Clef = 0;
  std::string Name;
  int Voices = 1;  // the row's voice count, set before the music
};

// One voice of one row, as text.
struct Voice {
  int Row = 0;
  int Index = 0;
  const char* Music = "";
};

// A tempo mark put with the tempo tool on a bar's first beat.
struct Tempo {
  int Bar = 0;
  int Beat = 32;  // the beat note's value
  int Value = 120;
};

// A dynamic mark put with the dynamics tool under a row's bar.
struct Dynamic {
  int Row = 0;
  int Bar = 0;
  int Tick = 0;
  int Kind = ek::DynamicMarkFirst;
};

struct Piece {
  const char* Name;
  std::vector<Staff> Staves;
  std::vector<Voice> Voices;
  std::vector<Tempo> Tempos = {};
  std::vector<Dynamic> Dynamics = {};
  int Accolade = 0;  // 0 a brace, 1 a straight bracket
  // Pieces entered in two voices a staff by two_voice_pieces.
  const two_voice_pieces::Piece* TwoVoices = nullptr;
  // A piece opened from a MIDI file instead of entered: its notes, one
  // part per staff, in ticks of 480 a quarter.
  std::vector<std::vector<midi_fixtures::FileNote>> Midi = {};
  // A real piece opened from its MIDI file in the corpus folder.
  std::string File = {};
  // A piece opened from the MIDI file csvmidi writes from these rows.
  std::string Csv = {};
  // A real piece whose pages still put ink on ink (rests through their
  // beams, accidentals under ties, words under a system on the notes of the
  // next): its rows are checked, its collisions not yet.
  bool Crowded = false;

  bool OpenedFromMidi() const { return !Midi.empty() || !File.empty() || !Csv.empty(); }
};

// The MIDI file of a piece written for the test, from its notes or rows.
inline midi_fixtures::Bytes WrittenMidi(const Piece& piece) {
  return piece.Csv.empty() ? midi_fixtures::NotesFile(piece.Midi) : midi_fixtures::FromCsv(piece.Csv);
}

// A piece of the corpus folder, by its file's name without ".mid".
inline Piece RealPiece(const char* name, bool crowded = false) {
  Piece piece{name, {}, {}};
  piece.File = std::string(name) + ".mid";
  piece.Crowded = crowded;
  return piece;
}

namespace detail {

struct Token {
  std::string Text;
};

inline int Ticks(const std::string& value) {
  std::size_t dots = 0;
  std::string base = value;
  while (!base.empty() && base.back() == '.') {
    base.pop_back();
    ++dots;
  }
  static const std::map<std::string, int> kValues = {{"w", 128}, {"h", 64}, {"q", 32}, {"8", 16}, {"16", 8}, {"32", 4}};
  const auto found = kValues.find(base);
  if (found == kValues.end()) throw std::invalid_argument("value " + value);
  int ticks = found->second;
  for (std::size_t d = 1, add = found->second / 2; d <= dots; ++d, add /= 2) ticks += static_cast<int>(add);
  return ticks;
}

struct Pitch {
  int Step = 1;  // 1..7, C..B
  int Octave = 4;  // scientific
  std::uint8_t Accidental = 0;
};

inline Pitch ParsePitch(const std::string& text) {
  static const std::string kSteps = "CDEFGAB";
  if (text.empty() || kSteps.find(text[0]) == std::string::npos) throw std::invalid_argument("pitch " + text);
  Pitch p;
  p.Step = static_cast<int>(kSteps.find(text[0])) + 1;
  std::size_t i = 1;
  if (i < text.size() && (text[i] == '#' || text[i] == 'b' || text[i] == 'n')) {
    p.Accidental = text[i] == '#' ? ek::Sharp : text[i] == 'b' ? ek::Flat : ek::Natural;
    ++i;
  }
  p.Octave = std::stoi(text.substr(i));
  return p;
}

inline TECNote* Insert(TECMusicScore& score, const Pitch& p, int ticks, int tuplet) {
  TECRow::InsertOptions options{};
  options[0] = p.Accidental;
  options[5] = static_cast<std::uint8_t>(tuplet);
  return score.InsertNote(p.Step, p.Octave + 1, false, 0, 0, 0, options, ticks);
}

// A link over the heads when the first note's stem points down, else under.
inline void Link(TECMusicScore& score, TECNote* first, TECNote* second) {
  if (first == nullptr || second == nullptr) return;
  score.LinkNotes(first, second, (first->Flags & TECNote::StemDown) ? ek::LinkAbove : ek::LinkBelow);
}

}  // namespace detail

// Enters one voice's text at the cursor from bar 1.
inline void EnterMusic(TECMusicScore& score, int row, int voice, const std::string& music) {
  using namespace detail;
  score.CurrentInstrument()->SetActiveRow(row);
  score.SetCursorVoice(voice);
  int bar = 0;
  int tick = 0;
  score.GoToMeasureExtending(bar);
  score.SetCursorPosition(0);
  TECNote* tieFrom = nullptr;
  TECNote* slurFrom = nullptr;
  bool slurOpen = false;
  TECNote* last = nullptr;
  int tuplet = 0;
  std::vector<Pitch> graces;
  std::istringstream words(music);
  for (std::string word; words >> word;) {
    if (word == "|") {
      score.GoToMeasureExtending(++bar);
      score.SetCursorPosition(tick = 0);
    } else if (word == "(") {
      slurOpen = true;
    } else if (word == ")") {
      Link(score, slurFrom, last);
      slurFrom = nullptr;
    } else if (word[0] == 't' && word.size() > 1 && std::isdigit(static_cast<unsigned char>(word[1]))) {
      tuplet = std::stoi(word.substr(1));
    } else if (word == "/t") {
      tuplet = 0;
    } else if (word[0] == 'g') {
      graces.push_back(ParsePitch(word.substr(1)));
    } else {
      const std::size_t colon = word.find(':');
      if (colon == std::string::npos) throw std::invalid_argument("word " + word);
      std::string value = word.substr(colon + 1);
      const bool tied = !value.empty() && value.back() == '~';
      if (tied) value.pop_back();
      const int ticks = Ticks(value);
      const std::string what = word.substr(0, colon);
      if (what == "_") {
        score.SetCursorPosition(tick += ticks);
        continue;
      }
      if (what == "r") {
        score.InsertRest(ticks, 0);
        tick = score.CursorTick();
        continue;
      }
      std::vector<Pitch> chord;
      std::istringstream members(what);
      for (std::string member; std::getline(members, member, '+');) chord.push_back(ParsePitch(member));
      TECNote* first = nullptr;
      if (chord.size() == 1) {
        first = Insert(score, chord[0], ticks, tuplet);
      } else {
        // The chord tool's entry: the notes as one chord at the cursor.
        std::vector<TECChordEntry> entries;
        for (const Pitch& p : chord)
          entries.push_back({0, static_cast<std::uint8_t>(p.Step), static_cast<std::uint8_t>(p.Octave + 1), p.Accidental});
        score.ReplaceWithChordNotes(entries, false, ticks);
        for (const auto& note : score.CurrentRow()->GetMeasure(bar)->Notes)
          if (note->Start == tick && note->Voice == voice && (first == nullptr || note->Octave * 7 + ek::NoteStep(note->Kind) >
                                                                                       first->Octave * 7 + ek::NoteStep(first->Kind)))
            first = note.get();
        score.SetCursorPosition(tick + ticks);
      }
      if (first == nullptr) throw std::logic_error("the row refused " + word + " in bar " + std::to_string(bar + 1));
      if (tuplet != 0) tuplet = 1;  // later notes fall into the tuplet begun
      if (!graces.empty()) {
        std::vector<TECMusicScore::GraceEntry> entries;
        for (const Pitch& g : graces)
          entries.push_back({static_cast<std::uint8_t>(g.Step), static_cast<std::uint8_t>(g.Octave + 1), g.Accidental});
        // An eighth grace note, as the grace dialog's default.
        score.SetGraceNotes(first, 16, static_cast<int>(entries.size()), entries, 0);
        graces.clear();
      }
      if (tieFrom != nullptr) Link(score, tieFrom, first);
      tieFrom = tied ? first : nullptr;
      if (slurOpen) {
        slurFrom = first;
        slurOpen = false;
      }
      last = first;
      tick = score.CursorTick();
    }
  }
}

// The piece's music, tempo marks and dynamics entered into a score whose
// instrument already has the piece's rows.
inline void EnterPiece(TECMusicScore& score, const Piece& piece) {
  TECInstrument& staff = *score.CurrentInstrument();
  staff.SetAccolade(piece.Accolade);
  for (std::size_t r = 0; r < piece.Staves.size(); ++r) {
    TECRow& row = *staff.GetRow(static_cast<int>(r));
    if (piece.Staves[r].Clef != 0) row.SetClef(0, piece.Staves[r].Clef);
    row.SetName(piece.Staves[r].Name);
    row.SetVoiceMode(piece.Staves[r].Voices - 1);
  }
  if (piece.TwoVoices != nullptr) {
    for (std::size_t r = 0; r < piece.TwoVoices->Staves.size(); ++r) {
      two_voice_pieces::EnterVoice(score, static_cast<int>(r), piece.TwoVoices->Staves[r].Upper, 0);
      two_voice_pieces::EnterVoice(score, static_cast<int>(r), piece.TwoVoices->Staves[r].Lower, 1);
    }
  }
  for (const Voice& v : piece.Voices) EnterMusic(score, v.Row, v.Index, v.Music);
  for (const Tempo& t : piece.Tempos) {
    staff.SetActiveRow(0);
    score.GoToMeasureExtending(t.Bar);
    score.SetCursorPosition(0);
    score.AddTempoMark(t.Beat, t.Value);
  }
  for (const Dynamic& d : piece.Dynamics) {
    staff.SetActiveRow(d.Row);
    score.GoToMeasureExtending(d.Bar);
    score.SetCursorPosition(d.Tick);
    // Clicked under the staff: step and octave of the place.
    score.AddMeasureSymbol(d.Kind, 3, 0, 4, 0);
  }
  staff.SetActiveRow(0);
  score.GoToMeasureExtending(0);
  score.SetCursorPosition(0);
}

// A piano piece for the MIDI file: a melody of eighths over held notes and
// a middle voice of quarters in the right hand, a bass of halves under
// quarters in the left; so that three to five voices sound on a staff.
inline std::vector<std::vector<midi_fixtures::FileNote>> MidiPianoPiece() {
  constexpr int q = 480;
  std::vector<midi_fixtures::FileNote> right;
  std::vector<midi_fixtures::FileNote> left;
  const int melody[] = {84, 83, 81, 79, 77, 79, 81, 83, 84, 86, 88, 86, 84, 83, 81, 79};
  for (int bar = 0; bar < 4; ++bar) {
    const int start = bar * 4 * q;
    for (int i = 0; i < 8; ++i) right.push_back({melody[(bar * 8 + i) % 16], start + i * q / 2, start + (i + 1) * q / 2});
    right.push_back({72, start, start + 2 * q});
    right.push_back({71, start + 2 * q, start + 4 * q});
    for (int i = 0; i < 4; ++i) right.push_back({bar % 2 ? 67 : 65, start + i * q, start + (i + 1) * q - 40});
    left.push_back({48, start, start + 4 * q});
    left.push_back({55, start, start + 2 * q});
    left.push_back({53, start + 2 * q, start + 4 * q});
    for (int i = 0; i < 4; ++i) left.push_back({bar % 2 ? 60 : 59, start + i * q, start + (i + 1) * q - 60});
    left.push_back({43, start + q, start + 3 * q});
  }
  return {right, left};
}

// A part of quarter notes from the quarter `from` on (480 ticks a quarter).
// A song's melody with its words, two verses in bar 3, under notes that go
// down to G3 on two ledger lines and up to E6; a marker and a cue on one
// beat over the high notes, a text later in bar 3.
inline std::string WordsAndMarksCsv() {
  std::vector<std::pair<int, std::string>> events;
  const int keys[] = {60, 64, 67, 72, 57, 55, 84, 88, 72, 72};
  const int lengths[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
  const char* words[] = {"Hark", "the", "her-", "ald", "an-", "gels", "sing", "glo-", "ry", "to"};
  int at = 0;
  for (int i = 0; i < 10; ++i) {
    const int end = at + lengths[i] * 480;
    events.emplace_back(at, "Note_on_c, 0, " + std::to_string(keys[i]) + ", 90");
    events.emplace_back(at, std::string("Lyric_t, \"") + words[i] + "\"");
    events.emplace_back(end, "Note_off_c, 0, " + std::to_string(keys[i]) + ", 0");
    at = end;
  }
  events.emplace_back(8 * 480, "Lyric_t, \"Joy\"");
  events.emplace_back(6 * 480, "Marker_t, \"Verse\"");
  events.emplace_back(6 * 480, "Cue_point_t, \"solo\"");
  events.emplace_back(10 * 480, "Text_t, \"rit.\"");
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string csv = "0, 0, Header, 1, 2, 480\n1, 0, Start_track\n1, 0, Time_signature, 4, 2, 24, 8\n"
                    "1, 0, Tempo, 500000\n1, 0, End_track\n2, 0, Start_track\n";
  for (const auto& [tick, event] : events) csv += "2, " + std::to_string(tick) + ", " + event + "\n";
  return csv + "2, " + std::to_string(at) + ", End_track\n0, 0, End_of_file\n";
}

inline std::vector<midi_fixtures::FileNote> Quarters(int from, std::initializer_list<int> keys) {
  std::vector<midi_fixtures::FileNote> part;
  for (const int key : keys) {
    part.push_back({key, from * 480, from * 480 + 480});
    ++from;
  }
  return part;
}

// Names a piece in a test's output.
inline void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.Name; }

inline const std::vector<Piece>& Pieces() {
  using two_voice_pieces::kPieces;
  static const std::vector<Piece> pieces = {
      {"two_voices_beamed", {{0, "", 2}}, {{0, 0, "A4:8 G4:8 A4:q B4:h"}, {0, 1, "E4:8 E4:8 F4:q G4:h"}}},
      {"beam_pairs_on_two_beats", {{0, "", 2}}, {{0, 0, "C5:8 D5:8 E5:q F5:h"}, {0, 1, "E4:q D4:8 C4:8 D4:h"}}},
      {"rest_under_a_half", {{0, "", 2}}, {{0, 0, "B4:h B4:h"}, {0, 1, "_:h E4:h"}}},
      {"middle_voice_rest", {{0, "", 3}},
       {{0, 0, "B4:q C5:q D5:h"}, {0, 1, "_:q G4:q G4:h"}, {0, 2, "G3:h G3:h"}}},
      {"tempo_over_high_notes", {{0, ""}}, {{0, 0, "G5:h D6:q B5:q | C5:q D5:q E5:q D5:q"}}, {{0, 32, 108}, {1, 32, 84}}},
      {"tuplets_on_both_sides", {{0, ""}}, {{0, 0, "t3 C4:8 E4:8 G4:8 /t t3 A5:8 G5:8 E5:8 /t C5:h"}}},
      {"seconds", {{0, ""}}, {{0, 0, "C5+D5:q D5+E5:q A4+B4:q F4+G4:q"}}},
      {"cluster", {{0, ""}}, {{0, 0, "G4+A4+B4+C5+D5:w"}}},
      {"wide_low_chord", {{2, ""}}, {{0, 0, "F2+F3:h. C3:q"}}},
      {"far_above_the_staff", {{0, ""}}, {{0, 0, "E7:q C7:q G6:8 C7:8 G6:q"}}},
      {"tie_from_a_dotted_note", {{0, ""}}, {{0, 0, "D5:h.~ D5:8 r:8 | C5:q D5:h.~ | D5:8"}}},
      {"violins_bracketed", {{0, "Violin I"}, {0, "Violin II"}}, {{0, 0, "E5:q D5:q C5:h"}, {1, 0, "C5:q B4:q A4:h"}}, {}, {}, 1},
      {"violins_braced", {{0, "Violin I"}, {0, "Violin II"}}, {{0, 0, "E5:q D5:q C5:h"}, {1, 0, "C5:q B4:q A4:h"}}},
      {"piano_two_voices", {{0, "", 2}, {2, "", 2}}, {}, {}, {}, 0, &kPieces[0]},
      {"chorale", {{0, "", 2}, {2, "", 2}}, {}, {}, {}, 0, &kPieces[1]},
      {"rhythm",
       {{0, ""}},
       {{0, 0,
         "C5:16 D5:16 E5:16 F5:16 G5:8. A5:16 t3 B5:8 A5:8 G5:8 /t F5:q | t3 E5:q D5:q C5:q /t gB4 C5:h | "
         "D5:q. E5:8 F5:8. G5:16 A5:q"}}},
      {"crowded_accidentals",
       {{0, ""}, {2, ""}},
       {{0, 0, "C#5+D5:q Eb4+F4+G4:q F#4+G#4+A4:q Bb4+C5:q | C5+D5+E5+F#5:h Ab4+Bb4:h"},
        {1, 0, "C3+D3:q F#2+G2:q Eb3+F3+Gb3:q A2+B2:q | E3+F#3+G3:h Bb2+C3:h"}}},
      {"ledger_lines",
       {{0, ""}, {2, ""}},
       {{0, 0, "A5:q C6:q E6:q G6:q | C4:q A3:q F3:q D3:q"}, {1, 0, "C4:q E4:q G4:q B4:q | E2:q C2:q A1:q F1:q"}}},
      {"ties_and_slurs_over_systems",
       {{0, ""}},
       {{0, 0,
         "( C5:q D5:q E5:q F5:q | G5:h ) A5:h~ | A5:h ( G5:q F5:q | E5:q D5:q ) C5:h~ | C5:h ( D5:q E5:q | "
         "F5:q G5:q A5:q B5:q | C6:h ) B5:h~ | B5:h ( A5:q G5:q | F5:q E5:q D5:q C5:q | D5:h ) E5:h~ | E5:w | "
         "( F5:q G5:q A5:q B5:q | C6:w )"}}},
      {"string_quartet",
       {{0, "Violin I"}, {0, "Violin II"}, {3, "Viola"}, {2, "Cello"}},
       {{0, 0, "G5:h D6:q B5:q | A5:q B5:q C6:h | D6:q B5:q G5:h | F#5:q G5:q A5:h"},
        {1, 0, "B4:h G5:q D5:q | E5:q G5:q A5:h | B5:q G5:q D5:h | D5:q E5:q F#5:h"},
        {2, 0, "D4:h G4:q G4:q | C4:q D4:q E4:h | G4:q D4:q B3:h | A3:q B3:q C4:h"},
        {3, 0, "G2:h B2:q G2:q | A2:q B2:q C3:h | G2:q G3:q G2:h | D3:w"}},
       {{0, 32, 108}, {2, 32, 84}},
       {{0, 0, 0, ek::DynamicMarkFirst + 3}, {3, 0, 0, ek::DynamicMarkFirst + 4}, {0, 2, 0, ek::DynamicMarkFirst + 5}},
       1},
      {"piano_from_midi", {}, {}, {}, {}, 0, nullptr, MidiPianoPiece()},
      // A melody from G4 to E5 with a single B3 in bar 3, beside a bass.
      {"high_melody_with_one_low_note", {}, {}, {}, {}, 0, nullptr,
       {Quarters(0, {67, 69, 71, 72, 74, 76, 74, 72, 59, 67, 69, 71, 72, 71, 69, 67}),
        Quarters(0, {48, 43, 48, 43, 45, 40, 41, 43, 48, 43, 45, 43, 41, 43, 48, 36})}},
      // The second track starts in bar 3 and ends in bar 3.
      {"second_track_from_bar_3", {}, {}, {}, {}, 0, nullptr,
       {Quarters(0, {72, 74, 76, 77, 79, 77, 76, 74, 72, 71, 69, 71, 72, 74, 72, 71, 72}),
        Quarters(8, {60, 62, 64, 65})}},
      // A band's drums beside its bass: kicks, snares, toms, hi-hats and
      // cymbals, each where the library's drum map writes it.
      {"drum_kit", {}, {}, {}, {}, 0, nullptr,
       {Quarters(0, {43, 43, 45, 47, 48, 48, 47, 45}), {}, {}, {}, {}, {}, {}, {}, {},
        Quarters(0, {35, 42, 38, 46, 36, 44, 40, 49, 41, 43, 45, 47, 48, 50, 51, 57})}},
      // Words and marks: lyrics under the notes, other texts over them.
      [] {
        Piece piece{"words_and_marks", {}, {}};
        piece.Csv = WordsAndMarksCsv();
        return piece;
      }(),
      // Real pieces: piano with chord symbols, piano, a fugue for strings,
      // a hymn in four parts, a song with its words and chords, tunes with
      // chords, bass and drums, a brass band, a string orchestra.
      RealPiece("unclaimed_gift", true),
      RealPiece("reunion", true),
      RealPiece("fugue_1", true),
      RealPiece("candlemas_eve"),
      RealPiece("new_york_girls", true),
      RealPiece("roddy_mccawley"),
      RealPiece("der_gasn", true),
      RealPiece("coleraine"),
      RealPiece("araber", true),
      RealPiece("boys_of_carrigallen"),
      RealPiece("brassed_up", true),
      RealPiece("dynamic_strings"),
  };
  return pieces;
}

}  // namespace engraving_corpus
