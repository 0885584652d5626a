// Two voices on a staff, as drawn on the screen and in print: wherever both
// sound, the upper voice's stems leave their heads upward and the other
// voice's downward, no head sits on a stem of the other voice, and no two
// heads of different voices overlap; whichever way the second voice came in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "two_voice_pieces.h"
#include "model/voice_stems.h"
#include "platform/recording_paged_target.h"

namespace {

using namespace two_voice_pieces;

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
  const TECElementBox& box = note.Box();
  const TECElementBox& head = note.HeadBox();
  if (note.Flags & TECNote::StemDown) return {box.Left + unit, head.Bottom, box.Right - unit, box.Bottom};
  return {box.Left + unit, box.Top, box.Right - unit, head.Top};
}

// The head's glyph less a unit at each side: the box reaches past the
// glyph by a pixel or a unit, and heads a third apart or side by side touch
// there.
TECElementBox Glyph(const TECNote& note, int unit) {
  const TECElementBox& head = note.HeadBox();
  return {head.Left + unit, head.Top + unit, head.Right - unit, head.Bottom - unit};
}

std::string Named(const TECNote& note) {
  return "voice " + std::to_string(note.Voice) + " " + std::to_string(ek::NoteStep(note.Kind)) + "/" +
         std::to_string(note.Octave) + " at " + std::to_string(note.Start) + " box " + draw_test::Box(note.Box()) +
         " head " + draw_test::Box(note.HeadBox());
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
          EXPECT_GT(note->HeadBox().Bottom, note->HeadBox().Top) << "drawn: " << Named(*note);
          const bool up = note->Voice == upper;
          EXPECT_EQ((note->Flags & TECNote::StemDown) == 0, up) << Named(*note);
          // The beam painter draws a beamed note's stem, the chord's last
          // member a chord's; a whole note has none.
          const bool ownStem = !(note->BeamGroup != 0 && note->Value < 32) && note->Value <= 64 && note->ChordMark == 0;
          if (ownStem) {
            // A stem at least two spaces long leaves the head on its side.
            if (up) {
              EXPECT_LE(note->Box().Top, note->HeadBox().Top - 2 * staffSpace) << Named(*note);
            } else {
              EXPECT_GE(note->Box().Bottom, note->HeadBox().Bottom + 2 * staffSpace) << Named(*note);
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

// A one-voice row makes an eighth entered under its second quarter a second
// voice, which begins with a quarter rest under the first quarter: that
// rest stands below the upper voice's head, as the second voice's stem
// points down, instead of on it.
TEST(RestsOfAnAutomaticSecondVoice, StandClearOfTheUpperVoicesHeads) {
  auto score = layout_test::MakeScore(1, 1);
  score->SetTimeSignature(4, 4, 0, true);
  score->SetLockUndo(true);
  // B4 C5 B4 A4 quarters round the middle line, where a rest stands.
  EnterVoice(*score, 0, {{{7, 4, q}, {1, 5, q}, {7, 4, q}, {6, 4, q}}}, 0);
  score->GoToMeasureExtending(0);
  score->SetCursorPosition(q);
  TECRow& row = *score->CurrentInstrument()->GetRow(0);
  ASSERT_NE(row.InsertNote(6, 5, false, 0, 0, 0, {}, e), nullptr);  // A4, an eighth
  DrawEveryPage(*score);
  const TECMeasure& measure = *row.GetMeasure(0);
  const int unit = 6 * score->GetZoom() / 100 / 6;
  int rests = 0;
  for (const auto& rest : measure.Rests) {
    if (rest->Flags & TECRest::Hidden) continue;
    ++rests;
    EXPECT_NE(rest->Voice, 0) << "the upper voice fills its bar";
    for (const auto& note : measure.Notes) {
      if (note->Voice == rest->Voice || note->Start >= rest->Start + rest->Length ||
          rest->Start >= note->Start + note->Length)
        continue;
      EXPECT_FALSE(Meet(rest->Box(), Glyph(*note, unit)))
          << "rest at " << rest->Start << " box " << draw_test::Box(rest->Box()) << " on " << Named(*note);
      EXPECT_GE(rest->Box().Top, note->HeadBox().Top) << "below " << Named(*note);
    }
  }
  EXPECT_EQ(rests, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, VoicesDrawnApart,
                         ::testing::Values(Way::VoicesFirst, Way::CountRaisedAfter, Way::AutomaticVoice),
                         [](const auto& info) { return WayName(info.param); });

}  // namespace

