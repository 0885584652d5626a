#pragma once

// Two voices on a staff, entered at the cursor as the user enters music: a
// piano bar and a four-part chorale, each in any of the ways the second
// voice can come in.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout_test_support.h"

namespace two_voice_pieces {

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

inline const Piece kPieces[] = {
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

inline std::string WayName(Way way) {
  switch (way) {
    case Way::VoicesFirst: return "VoicesFirst";
    case Way::CountRaisedAfter: return "CountRaisedAfter";
    default: return "AutomaticVoice";
  }
}

// The bass clef's code.
constexpr int kBassClef = 2;

inline void EnterVoice(TECMusicScore& score, int row, const std::vector<std::vector<Written>>& bars, int voice) {
  score.CurrentInstrument()->SetActiveRow(row);
  score.SetCursorVoice(voice);
  for (std::size_t m = 0; m < bars.size(); ++m) {
    score.GoToMeasureExtending(static_cast<int>(m));
    score.SetCursorPosition(0);
    for (const Written& n : bars[m])
      if (score.CurrentInstrument()->GetRow(row)->InsertNote(n.Step, n.Octave + 1, false, 0, 0, 0, {}, n.Value) ==
          nullptr)
        throw std::logic_error("the row refused a note of bar " + std::to_string(m + 1));
  }
}

// Entered at the cursor as the user enters music, one staff per row.
inline std::unique_ptr<TECMusicScore> Entered(const Piece& piece, Way way) {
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

}  // namespace two_voice_pieces
