#pragma once

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/measure_items.h"
#include "model/music_score.h"
#include "model/row.h"
#include "platform/qt/qt_font_faces.h"
#include "render/page_layout.h"

// The dense score the drawing and export benchmarks share.
namespace dense_score {

// Text, the music font and the panes need an application; one offscreen instance
// serves every run and lives until the process ends (the font database must
// outlast every static that holds a font).
inline void EnsureApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "notavistra_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  nv::platform::ensureMusicFontLoaded();
}

inline TECNote* Note(TECMeasure& m, int step, int octave, int value, int start) {
  auto note = std::make_unique<TECNote>(static_cast<std::uint8_t>(20 + step), &m);
  note->Octave = static_cast<std::uint8_t>(octave);
  note->Value = note->Length = static_cast<std::uint16_t>(value);
  note->Position = note->Start = static_cast<std::uint16_t>(start);
  m.Notes.push_back(std::move(note));
  return m.Notes.back().get();
}

// A4 pages of four systems of four staves with eight measures a system (48
// measures fill two pages): beamed eighths with accidentals in the upper
// rows, chords and quarters in the lower ones.
inline std::unique_ptr<TECMusicScore> DenseScore(int measures = 48) {
  auto score = std::make_unique<TECMusicScore>();
  score->LayoutSuspended = true;
  score->Page().SetWidth(210);
  score->Page().SetHeight(297);
  score->Page().SetInterval(10);
  score->SetTimeSignature(4, 4, 0, true);
  score->SetNoteInterval(2);
  score->SetMeasureCount(8);
  TECInstrument* instrument = score->AppendInstrument();
  for (int r = 0; r < 4; ++r) {
    TECRow* row = instrument->AppendRow();
    row->SetKeySignature(0, 32);
    if (r >= 2) row->SetClef(0, 2);
    for (int m = 0; m < measures; ++m) {
      TECMeasure& measure = m == 0 ? *row->GetMeasure(0) : *row->AddMeasure();
      if (r < 2) {
        for (int i = 0; i < 8; ++i) {
          TECNote* n = Note(measure, 1 + (i + m) % 7, 5, 16, i * 16);
          if (i % 3 == 0) n->Attributes.push_back(MakeNoteAttribute(ek::Sharp, n));
        }
      } else {
        for (int i = 0; i < 4; ++i)
          for (int step : {1, 3, 5}) Note(measure, step, 3, 32, i * 32)->ChordMark = static_cast<std::uint8_t>(i + 1);
      }
      row->RebuildUnions(&measure, false, false);
    }
  }
  score->LayoutSuspended = false;
  nv::render::LayoutScore(*score, 0, false);
  return score;
}

// The dense page with a slur over every measure of every row and a group of
// two slurred grace sixteenths before the first note of every other one.
inline void AddSlursAndGraces(TECMusicScore& score) {
  TECInstrument& instrument = *score.CurrentInstrument();
  for (int r = 0; r < instrument.GetRowCount(); ++r) {
    TECRow& row = *instrument.GetRow(r);
    for (int m = 0; m < row.MeasureCount(); ++m) {
      TECMeasure& measure = *row.GetMeasure(m);
      TECNote* first = measure.Notes.front().get();
      LinkNotes(first, measure.Notes.back().get(), ek::LinkAbove);
      if (m % 2 != 0) continue;
      auto group = std::make_unique<TECGraceGroup>(first);
      group->Data[0] = 8;
      group->Data[1] = 0x20;
      for (int step : {3, 4}) {
        auto grace = std::make_unique<TECGraceNote>(group.get());
        grace->Step = static_cast<std::uint8_t>(step);
        grace->Octave = first->Octave;
        group->Notes.push_back(std::move(grace));
      }
      first->Attributes.push_back(std::move(group));
    }
  }
  nv::render::LayoutScore(score, 0, false);
}

// The dense page with, in every measure of every row, a crescendo from the
// measure's middle across the barline, a chord symbol of three pieces
// (one raised) and a triplet bracket over the first three notes.
inline void AddSpannersChordsAndTuplets(TECMusicScore& score) {
  TECInstrument& instrument = *score.CurrentInstrument();
  auto piece = [](const char* text, int anchor, int raise) {
    TECChordPiece p;
    p.Format = {0, 0, static_cast<std::uint8_t>(anchor), static_cast<std::uint8_t>(raise & 0xFF),
                static_cast<std::uint8_t>((raise >> 8) & 0xFF)};
    p.Text = text;
    return p;
  };
  for (int r = 0; r < instrument.GetRowCount(); ++r) {
    TECRow& row = *instrument.GetRow(r);
    for (int m = 0; m < row.MeasureCount(); ++m) {
      TECMeasure& measure = *row.GetMeasure(m);
      auto hairpin = MakeMeasureItem(ek::Crescendo, &measure);
      hairpin->Position = 64;
      hairpin->Second = 128;
      hairpin->Voice = 2;
      hairpin->Params[0] = 4;
      measure.Items.push_back(std::move(hairpin));
      auto chord = std::make_unique<TECChordSymbol>(&measure);
      chord->Pieces = {piece("C", 0, 0), piece("m", 0, 0), piece("7", 1, -2)};
      measure.Items.push_back(std::move(chord));
      auto tuplet = std::make_unique<TECTuplet>(&measure);
      tuplet->Second = 46;
      tuplet->Count = 3;
      measure.Items.push_back(std::move(tuplet));
    }
  }
  nv::render::LayoutScore(score, 0, false);
}

}  // namespace dense_score
