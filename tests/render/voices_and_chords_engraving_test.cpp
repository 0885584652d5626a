// Beams and rests by voice, seconds and clusters, one stem per chord and the
// stems of notes far from the staff, for the smallest inputs that show
// each: entered at the cursor as the user enters them, drawn on the
// recording canvas at 100 and 200 %, and checked by the drawn geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "model/units.h"
#include "platform/recording_canvas.h"
#include "render/rest_painter.h"

namespace {

// A note as written: step 1..7 (C..B), octave in scientific pitch (middle C
// is C4), value in ticks (32 a quarter).
struct Written {
  int Step;
  int Octave;
  int Value;
};

constexpr int w = 128, h = 64, q = 32, e = 16;
constexpr int kBassClef = 2;

// A score of one row and one 4/4 bar showing `voices` voices.
std::unique_ptr<TECMusicScore> Bar(int voices, int clef = 0) {
  auto score = layout_test::MakeScore(1, 1);
  score->SetTimeSignature(4, 4, 0, true);
  TECRow& row = *score->CurrentInstrument()->GetRow(0);
  if (clef != 0) row.SetClef(0, clef);
  row.SetVoiceMode(voices - 1);
  return score;
}

TECRow& Row(TECMusicScore& score) { return *score.CurrentInstrument()->GetRow(0); }
TECMeasure& Measure(TECMusicScore& score) { return *Row(score).GetMeasure(0); }

// Enters notes one after another from `tick` in `voice`, at the cursor.
void Enter(TECMusicScore& score, int voice, int tick, const std::vector<Written>& notes) {
  score.SetCursorVoice(voice);
  score.GoToMeasureExtending(0);
  score.SetCursorPosition(tick);
  for (const Written& n : notes)
    ASSERT_NE(Row(score).InsertNote(n.Step, n.Octave + 1, false, 0, 0, 0, {}, n.Value), nullptr);
}

// Enters the notes of a chord one over the other at the bar's start.
void EnterChord(TECMusicScore& score, const std::vector<Written>& notes) {
  for (const Written& n : notes) Enter(score, 0, 0, {n});
}

// Lays the score out at `zoom` and draws its page on a recording canvas.
std::vector<std::string> DrawAt(TECMusicScore& score, int zoom) {
  score.SetZoom(zoom);
  nv::render::LayoutScore(score, 0, false);
  nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(800, 700));
  score.DrawPage(canvas, zoom, zoom);
  return canvas.lines();
}

int Space(int zoom) { return StaffSpace(96, zoom * 100); }

int MiddleLine(TECMusicScore& score, int zoom) { return score.PageLayout.Drawn(0, 0)->StaffTop + 2 * Space(zoom); }

bool Meet(const TECElementBox& a, const TECElementBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool StemDown(const TECNote& note) { return (note.Flags & TECNote::StemDown) != 0; }

std::string Named(const TECNote& note) {
  return "voice " + std::to_string(note.Voice) + " step " + std::to_string(ek::NoteStep(note.Kind)) + "/" +
         std::to_string(note.Octave) + " at " + std::to_string(note.Start) + " head " + draw_test::Box(note.HeadBox());
}

// The filled beams the page drew, as their boxes.
std::vector<TECElementBox> Beams(const std::vector<std::string>& lines) {
  std::vector<TECElementBox> beams;
  for (const std::string& line : draw_test::With(lines, "Polygon (")) {
    int x[4], y[4];
    if (std::sscanf(line.c_str(), "Polygon (%d,%d) (%d,%d) (%d,%d) (%d,%d)", &x[0], &y[0], &x[1], &y[1], &x[2], &y[2],
                    &x[3], &y[3]) != 8)
      continue;
    TECElementBox box{x[0], y[0], x[0], y[0]};
    for (int i = 1; i < 4; ++i) box = {std::min(box.Left, x[i]), std::min(box.Top, y[i]), std::max(box.Right, x[i]),
                                       std::max(box.Bottom, y[i])};
    beams.push_back(box);
  }
  return beams;
}

// The stems the page drew: its black vertical lines longer than a space
// (the staff's bar lines stand clear of the notes).
std::vector<TECElementBox> Stems(const std::vector<std::string>& lines) {
  std::vector<TECElementBox> stems;
  for (const std::string& line : draw_test::With(lines, "| pen #000000 w")) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
    if (std::sscanf(line.c_str(), "LineTo (%d,%d) to (%d,%d) | pen #000000 w%d", &x1, &y1, &x2, &y2, &width) != 5 ||
        x1 != x2 || std::abs(y2 - y1) <= 6)
      continue;
    stems.push_back({x1, std::min(y1, y2), x1 + width, std::max(y1, y2)});
  }
  return stems;
}

// True when the beam reaches over the note's head on its stem's side.
bool Serves(const TECElementBox& beam, const TECNote& note) {
  const bool over = beam.Left <= note.HeadBox().Right && note.HeadBox().Left <= beam.Right;
  return over && (StemDown(note) ? beam.Top >= note.HeadBox().Bottom : beam.Bottom <= note.HeadBox().Top);
}

struct BeamCase {
  const char* Name;
  std::vector<Written> Upper;
  std::vector<Written> Lower;
};

// Two voices of eighths keep a beam each, on their own stem's side: beamed
// on one beat together, and one voice's pair on beat 1 with the other's on
// beat 2 (both groups carry number 1).
TEST(BeamsByVoice, EveryBeamedNoteHasABeamOfItsOwnVoiceOnItsStemSide) {
  const BeamCase cases[] = {
      {"together", {{6, 4, e}, {5, 4, e}, {6, 4, q}, {7, 4, h}}, {{3, 4, e}, {3, 4, e}, {4, 4, q}, {5, 4, h}}},
      {"apart", {{6, 4, e}, {5, 4, e}, {6, 4, q}, {7, 4, h}}, {{3, 4, q}, {3, 4, e}, {3, 4, e}, {5, 4, h}}},
  };
  for (const BeamCase& c : cases)
    for (int zoom : {100, 200}) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(zoom));
      auto score = Bar(2);
      Enter(*score, 0, 0, c.Upper);
      Enter(*score, 1, 0, c.Lower);
      const std::vector<TECElementBox> beams = Beams(DrawAt(*score, zoom));
      int beamed = 0;
      for (const auto& note : Measure(*score).Notes) {
        if (note->Value >= q) continue;
        ++beamed;
        EXPECT_TRUE(std::any_of(beams.begin(), beams.end(), [&](const auto& b) { return Serves(b, *note); }))
            << "no beam on the stem side of " << Named(*note);
      }
      EXPECT_EQ(beamed, 4);
      for (const TECElementBox& beam : beams) {
        std::set<int> voices;
        for (const auto& note : Measure(*score).Notes)
          if (note->Value < q && Serves(beam, *note)) voices.insert(note->Voice);
        EXPECT_EQ(voices.size(), 1u) << "beam " << draw_test::Box(beam);
      }
    }
}

struct RestCase {
  const char* Name;
  int Voices;
  // Per voice: the tick it starts at and its notes.
  std::vector<std::pair<int, std::vector<Written>>> Entered;
  int RestVoice;  // the voice whose rest is checked, at tick 0
  int RestValue;
};

// A rest of one voice under or over another voice's notes moves clear of
// their heads and stems, whatever its value, with 2, 3 and 4 voices.
TEST(RestsByVoice, NoRestMeetsAHeadOrStemOfAnotherVoice) {
  const RestCase cases[] = {
      {"half rest under B4:h", 2, {{0, {{7, 4, h}, {7, 4, h}}}, {h, {{3, 4, h}}}}, 1, h},
      {"middle voice's quarter rest under B4:q over G3:h",
       3,
       {{0, {{7, 4, q}, {1, 5, q}, {2, 5, h}}}, {q, {{5, 4, q}, {5, 4, h}}}, {0, {{5, 3, h}, {5, 3, h}}}},
       1,
       q},
      {"upper voice's quarter rest over D5:h", 2, {{q, {{7, 4, q}, {7, 4, h}}}, {0, {{2, 5, h}, {5, 4, h}}}}, 0, q},
      {"lowest voice's half rest under three voices",
       4,
       {{0, {{1, 5, h}, {1, 5, h}}}, {0, {{6, 4, h}, {6, 4, h}}}, {0, {{4, 4, h}, {4, 4, h}}}, {h, {{2, 4, h}}}},
       3,
       h},
  };
  for (const RestCase& c : cases)
    for (int zoom : {100, 200}) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(zoom));
      auto score = Bar(c.Voices);
      for (std::size_t v = 0; v < c.Entered.size(); ++v)
        if (!c.Entered[v].second.empty()) Enter(*score, static_cast<int>(v), c.Entered[v].first, c.Entered[v].second);
      const std::vector<TECElementBox> stems = Stems(DrawAt(*score, zoom));
      const TECMeasure& measure = Measure(*score);
      int checked = 0;
      for (const auto& rest : measure.Rests) {
        if (rest->Flags & TECRest::Hidden) continue;
        checked += rest->Voice == c.RestVoice && rest->Start == 0 && rest->Value == c.RestValue;
        const nv::platform::Rect r = nv::render::RestGlyphBox(*rest, Space(zoom));
        const TECElementBox glyph{r.left, r.top, r.right, r.bottom};
        const std::string named = "rest of voice " + std::to_string(rest->Voice) + " at " +
                                  std::to_string(rest->Start) + " glyph " + draw_test::Box(glyph);
        for (const auto& note : measure.Notes)
          if (note->Voice != rest->Voice) {
            EXPECT_FALSE(Meet(glyph, draw_test::HeadGlyph(*note, zoom))) << named << " on " << Named(*note);
          }
        for (const TECElementBox& stem : stems)
          EXPECT_FALSE(Meet(glyph, stem)) << named << " on the stem " << draw_test::Box(stem);
      }
      EXPECT_EQ(checked, 1);
    }
}

// The upper note of a second stands right of the lower one, whichever way
// the chord's stem points, and the two heads do not overlap.
TEST(SecondsInAChord, TheUpperHeadStandsRightOfTheLower) {
  const std::vector<std::vector<Written>> chords = {
      {{1, 5, q}, {2, 5, q}}, {{2, 5, q}, {3, 5, q}}, {{6, 4, q}, {7, 4, q}}, {{4, 4, q}, {5, 4, q}}};
  for (const auto& chord : chords)
    for (int zoom : {100, 200}) {
      SCOPED_TRACE("step " + std::to_string(chord[0].Step) + " at " + std::to_string(zoom));
      auto score = Bar(1);
      EnterChord(*score, chord);
      DrawAt(*score, zoom);
      const auto& notes = Measure(*score).Notes;
      ASSERT_EQ(notes.size(), 2u);
      const TECNote& lower = notes[0]->Diatonic() < notes[1]->Diatonic() ? *notes[0] : *notes[1];
      const TECNote& upper = &lower == notes[0].get() ? *notes[1] : *notes[0];
      EXPECT_EQ(StemDown(lower), StemDown(upper));
      EXPECT_GT(upper.HeadBox().Left, lower.HeadBox().Left) << Named(lower) << " / " << Named(upper);
      EXPECT_FALSE(Meet(draw_test::HeadGlyph(lower, zoom), draw_test::HeadGlyph(upper, zoom)))
          << Named(lower) << " / " << Named(upper);
    }
}

// A five-note cluster alternates between the stem's two sides: two columns,
// and no two heads overlap.
TEST(SecondsInAChord, AClusterStandsInTwoColumns) {
  for (int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    auto score = Bar(1);
    EnterChord(*score, {{5, 4, w}, {6, 4, w}, {7, 4, w}, {1, 5, w}, {2, 5, w}});
    DrawAt(*score, zoom);
    const auto& notes = Measure(*score).Notes;
    ASSERT_EQ(notes.size(), 5u);
    std::set<int> columns;
    for (const auto& note : notes) {
      columns.insert(note->HeadBox().Left);
      EXPECT_EQ(StemDown(*note), StemDown(*notes[0])) << Named(*note);
      for (const auto& other : notes)
        if (other != note) {
          EXPECT_FALSE(Meet(draw_test::HeadGlyph(*note, zoom), draw_test::HeadGlyph(*other, zoom)))
              << Named(*note) << " on " << Named(*other);
        }
    }
    EXPECT_EQ(columns.size(), 2u);
  }
}

// In a one-voice row a chord takes one stem direction, decided by the note
// farthest from the middle line, down at equal distance.
TEST(OneChordOneDirection, TheNoteFarthestFromTheMiddleDecides) {
  struct Case {
    int Clef;
    std::vector<Written> Chord;
    bool Down;
  };
  const Case cases[] = {
      {kBassClef, {{4, 2, h + q}, {4, 3, h + q}}, false},  // F2 lies farther below than F3 above
      {0, {{6, 4, q}, {7, 4, q}}, false},                   // A4 below the middle, B4 on it
      {0, {{5, 4, w}, {6, 4, w}, {7, 4, w}, {1, 5, w}, {2, 5, w}}, true},  // G4 and D5 equally far
      {0, {{3, 4, q}, {1, 6, q}}, true},                    // C6 farther above than E4 below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chord from step " + std::to_string(c.Chord[0].Step) + "/" + std::to_string(c.Chord[0].Octave));
    auto score = Bar(1, c.Clef);
    EnterChord(*score, c.Chord);
    for (const auto& note : Measure(*score).Notes) EXPECT_EQ(StemDown(*note), c.Down) << Named(*note);
  }
}

// Stems and beams of notes far above the staff reach the middle line.
TEST(NotesOutsideTheStaff, StemsAndBeamsReachTheMiddleLine) {
  for (int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    auto score = Bar(1);
    Enter(*score, 0, 0, {{3, 7, q}, {1, 7, q}, {5, 6, e}, {1, 7, e}});
    const std::vector<std::string> lines = DrawAt(*score, zoom);
    const int middle = MiddleLine(*score, zoom);
    const auto& notes = Measure(*score).Notes;
    ASSERT_EQ(notes.size(), 4u);
    for (const auto& note : notes) EXPECT_TRUE(StemDown(*note)) << Named(*note);
    // The quarters' boxes reach down to their stems' ends.
    EXPECT_GE(notes[0]->Box().Bottom, middle);
    EXPECT_GE(notes[1]->Box().Bottom, middle);
    const std::vector<TECElementBox> beams = Beams(lines);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_GE(beams[0].Bottom, middle) << draw_test::Box(beams[0]);
    // The stems of the beamed notes end at the beam.
    int stems = 0;
    for (const std::string& line : draw_test::With(lines, "LineTo (")) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(line.c_str(), "LineTo (%d,%d) to (%d,%d)", &x1, &y1, &x2, &y2) != 4 || x1 != x2) continue;
      if ((x1 == beams[0].Left || x1 == beams[0].Right) && std::max(y1, y2) >= middle) ++stems;
    }
    EXPECT_EQ(stems, 2);
  }
}

}  // namespace
