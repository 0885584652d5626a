// Two voices on a staff, as drawn on the screen and in print: wherever both
// sound, the upper voice's stems leave their heads upward and the other
// voice's downward, no head sits on a stem of the other voice, and no two
// heads of different voices overlap; whichever way the second voice came in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "model/voice_stems.h"
#include "platform/recording_paged_target.h"

namespace {

// A note as written: step 1..7 (C..B), octave as in scientific pitch
// (middle C is C4; the model counts it 5), value (32 a quarter).
struct Written {
  int Step;
  int Octave;
  int Value;
};

// One staff's bars: the upper voice's notes and the lower voice's, each
// filling the bar in order.
struct StaffBars {
  std::vector<std::vector<Written>> Upper;
  std::vector<std::vector<Written>> Lower;
};

struct Piece {
  const char* Name;
  std::vector<StaffBars> Staves;
};

constexpr int q = 32, h = 64, e = 16;

const Piece kPieces[] = {
    // F major: F G A B flat eighths, C dotted quarter, B flat eighth over
    // a C half and a D half (the flat plays no part in the stems).
    {"piano", {{{{{4, 5, e}, {5, 5, e}, {6, 5, e}, {7, 5, e}, {1, 6, q + e}, {7, 5, e}}}, {{{1, 5, h}, {2, 5, h}}}}}},
    // Soprano over alto on the treble staff, tenor over bass on the bass
    // staff; bar 4 sets an A half over a G quarter, a second apart.
    {"chorale",
     {{{{{3, 4, q}, {4, 4, q}, {5, 4, h}},
        {{6, 4, q}, {5, 4, q}, {4, 4, h}},
        {{3, 4, q}, {2, 4, q}, {3, 4, h}},
        {{6, 4, h}, {5, 4, h}}},
       {{{1, 4, h}, {2, 4, h}},
        {{4, 4, q}, {3, 4, q}, {2, 4, h}},
        {{1, 4, q}, {7, 3, q}, {1, 4, h}},
        {{5, 4, q}, {4, 4, q}, {3, 4, h}}}},
      {{{{5, 3, h}, {7, 3, h}},
        {{1, 4, q}, {1, 4, q}, {6, 3, h}},
        {{5, 3, q}, {5, 3, q}, {5, 3, h}},
        {{1, 4, h}, {1, 4, h}}},
       {{{1, 3, h}, {5, 2, h}},
        {{4, 3, q}, {3, 3, q}, {2, 3, h}},
        {{1, 3, q}, {5, 2, q}, {1, 3, h}},
        {{7, 3, h}, {1, 3, h}}}}}},
};

enum class Way { VoicesFirst, CountRaisedAfter, AutomaticVoice };

std::string WayName(Way way) {
  switch (way) {
    case Way::VoicesFirst: return "VoicesFirst";
    case Way::CountRaisedAfter: return "CountRaisedAfter";
    default: return "AutomaticVoice";
  }
}

// The bass clef's code.
constexpr int kBassClef = 2;

void EnterVoice(TECMusicScore& score, int row, const std::vector<std::vector<Written>>& bars, int voice) {
  score.CurrentInstrument()->SetActiveRow(row);
  score.SetCursorVoice(voice);
  for (std::size_t m = 0; m < bars.size(); ++m) {
    score.GoToMeasureExtending(static_cast<int>(m));
    score.SetCursorPosition(0);
    for (const Written& n : bars[m])
      ASSERT_NE(score.CurrentInstrument()->GetRow(row)->InsertNote(n.Step, n.Octave + 1, false, 0, 0, 0, {}, n.Value),
                nullptr);
  }
}

// Entered at the cursor as the user enters music, one staff per row.
std::unique_ptr<TECMusicScore> Entered(const Piece& piece, Way way) {
  const std::size_t bars = piece.Staves.front().Upper.size();
  auto score = layout_test::MakeScore(static_cast<int>(piece.Staves.size()), static_cast<int>(bars));
  score->SetTimeSignature(4, 4, 0, true);
  score->SetLockUndo(true);
  for (std::size_t r = 0; r < piece.Staves.size(); ++r) {
    TECRow& row = *score->CurrentInstrument()->GetRow(static_cast<int>(r));
    if (r > 0) row.SetClef(0, kBassClef);
    row.SetVoiceMode(way == Way::VoicesFirst ? 1 : 0);
    EnterVoice(*score, static_cast<int>(r), piece.Staves[r].Upper, 0);
    if (way == Way::CountRaisedAfter) row.SetVoiceMode(1);
    EnterVoice(*score, static_cast<int>(r), piece.Staves[r].Lower, way == Way::AutomaticVoice ? 0 : 1);
  }
  return score;
}

bool SameRhythm(const std::vector<Written>& a, const std::vector<Written>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Written& x, const Written& y) { return x.Value == y.Value; });
}

bool Meet(const TECElementBox& a, const TECElementBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The part of a note's box that its own stem takes, above or below the
// head, less the unit the box reaches past the head at each side.
TECElementBox StemPart(const TECNote& note, int unit) {
  const TECElementBox& box = note.Box;
  const TECElementBox& head = note.HeadBox;
  if (note.Flags & TECNote::StemDown) return {box.Left + unit, head.Bottom, box.Right - unit, box.Bottom};
  return {box.Left + unit, box.Top, box.Right - unit, head.Top};
}

// The head's glyph less a unit at each side: the box reaches past the
// glyph by a pixel or a unit, and heads a third apart or side by side touch
// there.
TECElementBox Glyph(const TECNote& note, int unit) {
  const TECElementBox& head = note.HeadBox;
  return {head.Left + unit, head.Top + unit, head.Right - unit, head.Bottom - unit};
}

std::string Named(const TECNote& note) {
  return "voice " + std::to_string(note.Voice) + " " + std::to_string(ek::NoteStep(note.Kind)) + "/" +
         std::to_string(note.Octave) + " at " + std::to_string(note.Start) + " box " + draw_test::Box(note.Box) +
         " head " + draw_test::Box(note.HeadBox);
}

// Checks every measure where two voices sound together, as last drawn;
// returns how many such measures there were.
int ExpectVoicesApart(const TECMusicScore& score, int staffSpace) {
  // The drawing unit: a sixth of the staff space.
  const int unit = staffSpace / 6;
  int together = 0;
  for (int i = 0; i < score.InstrumentCount(); ++i)
    for (int r = 0; r < score.GetInstrumentAt(i)->GetRowCount(); ++r)
      for (const auto& measure : score.GetInstrumentAt(i)->GetRow(r)->Measures()) {
        const int upper = UpperVoiceOf(*measure);
        if (upper < 0) continue;
        ++together;
        SCOPED_TRACE("staff " + std::to_string(i) + " row " + std::to_string(r) + " bar " +
                     std::to_string(measure->Index + 1));
        for (const auto& note : measure->Notes) {
          EXPECT_GT(note->HeadBox.Bottom, note->HeadBox.Top) << "drawn: " << Named(*note);
          const bool up = note->Voice == upper;
          EXPECT_EQ((note->Flags & TECNote::StemDown) == 0, up) << Named(*note);
          // The beam painter draws a beamed note's stem, the chord's last
          // member a chord's; a whole note has none.
          const bool ownStem = !(note->BeamGroup != 0 && note->Value < 32) && note->Value <= 64 && note->ChordMark == 0;
          if (ownStem) {
            // A stem at least two spaces long leaves the head on its side.
            if (up) {
              EXPECT_LE(note->Box.Top, note->HeadBox.Top - 2 * staffSpace) << Named(*note);
            } else {
              EXPECT_GE(note->Box.Bottom, note->HeadBox.Bottom + 2 * staffSpace) << Named(*note);
            }
          }
          for (const auto& other : measure->Notes) {
            const bool soundTogether =
                other->Start < note->Start + note->Length && note->Start < other->Start + other->Length;
            if (other->Voice == note->Voice || !soundTogether) continue;
            if (ownStem) {
              EXPECT_FALSE(Meet(StemPart(*note, unit), Glyph(*other, unit)))
                  << Named(*note) << " stem on " << Named(*other);
            }
            EXPECT_FALSE(Meet(Glyph(*note, unit), Glyph(*other, unit))) << Named(*note) << " head on " << Named(*other);
          }
        }
      }
  return together;
}

// Every page drawn on a recording canvas at the score's zoom.
void DrawEveryPage(TECMusicScore& score) {
  nv::render::LayoutScore(score, 0, false);
  for (int p = 0; p < score.CurrentInstrument()->PageCount(); ++p) {
    score.SetActivePage(p);
    nv::render::LayoutScore(score, p, false);
    nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(800, 1100));
    score.DrawPage(canvas, score.GetZoom(), score.GetZoom());
  }
}

class VoicesDrawnApart : public ::testing::TestWithParam<Way> {};

TEST_P(VoicesDrawnApart, OnTheScreenAndInPrint) {
  for (const Piece& piece : kPieces) {
    SCOPED_TRACE(piece.Name);
    auto score = Entered(piece, GetParam());
    // Entered in two voices, every bar has them sound together. In a row of
    // one voice, a note of the same start and length as the note over it
    // joins its chord: a bar where the voices share their rhythm is one
    // voice of chords.
    const bool automatic = GetParam() == Way::AutomaticVoice;
    int bars = 0;
    for (const StaffBars& staff : piece.Staves)
      for (std::size_t m = 0; m < staff.Upper.size(); ++m) bars += !automatic || !SameRhythm(staff.Upper[m], staff.Lower[m]);
    {
      SCOPED_TRACE("screen");
      DrawEveryPage(*score);
      EXPECT_EQ(ExpectVoicesApart(*score, 6 * score->GetZoom() / 100), bars);
    }
    {
      SCOPED_TRACE("print at 600 dpi");
      nv::platform::RecordingPagedTarget target;
      score->Print(target, TECPrintSettings{});
      // The print's staff space: 6 pixels at 96 dpi.
      EXPECT_EQ(ExpectVoicesApart(*score, 6 * 600 / 96), bars);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, VoicesDrawnApart,
                         ::testing::Values(Way::VoicesFirst, Way::CountRaisedAfter, Way::AutomaticVoice),
                         [](const auto& info) { return WayName(info.param); });

}  // namespace

