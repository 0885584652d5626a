// The accidentals of a chord, entered with the chord tool, stand in columns
// left of its heads as printed music sets them: no two of them on each other
// and none on a head set left of its own (the displaced head of a second),
// drawn on the recording canvas at 100 and 200 % and checked by the drawn
// boxes. A chord whose accidentals miss each other keeps the places a lone
// note's accidental takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "engraving_corpus.h"
#include "measured_canvas.h"
#include "model/units.h"
#include "platform/qt/qt_font_faces.h"

namespace {

constexpr int kBassClef = 2;

struct Drawn {
  std::string Who;
  int Kind;
  TECElementBox Box;
  TECElementBox OwnHead;
};

// Whether two spans overlap by more than `allowed` pixels.
bool Spans(int a1, int a2, int b1, int b2, int allowed) { return std::min(a2, b2) - std::max(a1, b1) > allowed; }

struct Chord {
  std::vector<Drawn> Accidentals;
  std::vector<std::pair<std::string, TECElementBox>> Heads;
  int ColumnLeft = 0;  // left of the heads at the stem
};

// The chord entered at the start of a bar of one staff, laid out and drawn
// at `zoom`.
Chord DrawChord(const std::string& music, int clef, int zoom) {
  auto score = layout_test::MakeScore(1, 1);
  score->SetTimeSignature(4, 4, 0, true);
  if (clef != 0) score->CurrentInstrument()->GetRow(0)->SetClef(0, clef);
  engraving_corpus::EnterMusic(*score, 0, 0, music);
  score->SetZoom(zoom);
  nv::render::LayoutScore(*score, 0, false);
  draw_test::MeasuredCanvas canvas(nv::platform::screenDeviceCaps(800, 700));
  score->DrawPage(canvas, zoom, zoom);
  Chord chord;
  for (const auto& note : score->CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes) {
    if (note->Start != 0 || !ek::IsNoteStep(note->Kind)) continue;
    const std::string who =
        "step " + std::to_string(ek::NoteStep(note->Kind)) + " octave " + std::to_string(note->Octave);
    chord.Heads.push_back({who, draw_test::HeadGlyph(*note, zoom)});
    for (const auto& a : note->Attributes)
      if (a->Kind >= ek::Flat && a->Kind <= ek::Natural)
        chord.Accidentals.push_back({"accidental of " + who, a->Kind, a->Box(), draw_test::HeadGlyph(*note, zoom)});
  }
  // The stem goes with the top note; a stem-down chord sets heads left of
  // its column, a stem-up one right.
  const TECNote* top = nullptr;
  for (const auto& note : score->CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes)
    if (note->Start == 0 && ek::IsNoteStep(note->Kind) && (top == nullptr || note->Diatonic() > top->Diatonic()))
      top = note.get();
  const bool stemDown = top != nullptr && (top->Flags & TECNote::StemDown) != 0;
  chord.ColumnLeft = chord.Heads.front().second.Left;
  for (const auto& [who, head] : chord.Heads)
    chord.ColumnLeft = stemDown ? std::max(chord.ColumnLeft, head.Left) : std::min(chord.ColumnLeft, head.Left);
  return chord;
}

struct Case {
  const char* Music;
  int Clef;
  int Accidentals;
};

TEST(ChordAccidentals, StandClearOfEachOtherAndOfHeadsSetLeftOfTheirOwn) {
  ASSERT_TRUE(nv::platform::ensureMusicFontLoaded());
  const Case cases[] = {
      {"Ab4+Bb4:h", 0, 2},         // a second, stem down: its lower head left of the stem
      {"Eb3+Gb3:h", kBassClef, 2},  // a third
      {"Eb3+F3+Gb3:q", kBassClef, 2},
      {"C#5+E#5:q", 0, 2},  // two sharps a third apart
      {"F#4+G#4+A#4:q", 0, 3},  // a cluster of three
      {"C5+Db5+Eb5+Fb5:w", 0, 3},
      {"Bb3+Db4+F#4+Ab4:q", 0, 4},
  };
  for (const Case& c : cases)
    for (const int zoom : {100, 200}) {
      SCOPED_TRACE(std::string(c.Music) + " at zoom " + std::to_string(zoom));
      const Chord chord = DrawChord(c.Music, c.Clef, zoom);
      ASSERT_EQ(static_cast<int>(chord.Accidentals.size()), c.Accidentals);
      // One drawing unit, a sixth of a space, as two boxes that still read
      // apart may share.
      const int unit = std::max(1, StaffSpace(96, zoom * 100) / 6);
      for (std::size_t i = 0; i < chord.Accidentals.size(); ++i) {
        const Drawn& a = chord.Accidentals[i];
        for (std::size_t j = i + 1; j < chord.Accidentals.size(); ++j) {
          const Drawn& b = chord.Accidentals[j];
          EXPECT_FALSE(Spans(a.Box.Left, a.Box.Right, b.Box.Left, b.Box.Right, unit) &&
                       Spans(a.Box.Top, a.Box.Bottom, b.Box.Top, b.Box.Bottom, unit))
              << a.Who << " " << draw_test::Box(a.Box) << " meets " << b.Who << " " << draw_test::Box(b.Box);
        }
        // Beside the heads at the stem the glyph's bearing may reach into
        // them, as it does beside a lone note's head; a head set left of
        // them it must not meet at all.
        for (const auto& [who, head] : chord.Heads) {
          if (head.Left >= chord.ColumnLeft) continue;
          EXPECT_FALSE(Spans(a.Box.Left, a.Box.Right, head.Left, head.Right, 0) &&
                       Spans(a.Box.Top, a.Box.Bottom, head.Top, head.Bottom, 0))
              << a.Who << " " << draw_test::Box(a.Box) << " meets the head of " << who << " " << draw_test::Box(head);
        }
      }
    }
}

// Accidentals an octave or more apart, and a chord with one accidental,
// stand where a lone note's accidental stands beside its head.
TEST(ChordAccidentals, ThatMissEachOtherKeepALoneNotesPlace) {
  ASSERT_TRUE(nv::platform::ensureMusicFontLoaded());
  const Case cases[] = {
      {"F#4+G#5:q", 0, 2},
      {"Bb3+Bb4:h", 0, 2},
      {"C4+E4+Gb4:q", 0, 1},
      {"D3+F#3+A3:q", kBassClef, 1},
  };
  for (const Case& c : cases)
    for (const int zoom : {100, 200}) {
      SCOPED_TRACE(std::string(c.Music) + " at zoom " + std::to_string(zoom));
      const Chord chord = DrawChord(c.Music, c.Clef, zoom);
      ASSERT_EQ(static_cast<int>(chord.Accidentals.size()), c.Accidentals);
      for (const Drawn& a : chord.Accidentals) {
        const Chord lone = DrawChord(a.Kind == ek::Flat ? "Bb4:q" : "F#4:q", 0, zoom);
        ASSERT_EQ(lone.Accidentals.size(), 1u);
        const Drawn& alone = lone.Accidentals.front();
        EXPECT_EQ(a.OwnHead.Left - a.Box.Left, alone.OwnHead.Left - alone.Box.Left) << a.Who;
        EXPECT_EQ(a.Box.Right - a.Box.Left, alone.Box.Right - alone.Box.Left) << a.Who;
      }
    }
}

}  // namespace
