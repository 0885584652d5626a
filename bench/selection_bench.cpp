/*
 * Benchmarks of selecting and deleting on a laid-out page: a hit test at a note's centre, a hit
 * test at a corner point, a band selection over one row, and deleting every note of a row. The
 * three selection benchmarks each build the same page from the dense score and draw it once onto a
 * recording canvas, so the element boxes that the searches read are filled in. The deletion
 * benchmark builds a new score in every iteration, with timing paused, so that only
 * DeleteSelection is measured.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "dense_score.h"
#include "editing/element_places.h"
#include "platform/recording_canvas.h"
#include "render/layout_engine.h"

namespace {

// The drawing benchmark's page, drawn once so that every box is written back.
std::unique_ptr<TECMusicScore> PaintedPage() {
  nv::render::InstallLayoutEngine();
  auto score = dense_score::DenseScore();
  // What the canvas records is dropped on return; only what DrawPage leaves in the score is kept.
  nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(1000, 1200));
  score->DrawPage(canvas, score->GetZoom(), score->GetZoom());
  return score;
}

// A note of the third system's second row: the search passes most of the page.
const TECNote& TargetNote(const TECMusicScore& score) {
  const TECDrawnMeasure* drawn = nullptr;
  // The loop keeps the last match, so the measure is the last one of row 1 on the third system.
  for (const TECDrawnMeasure& d : score.PageLayout.DrawnMeasures)
    if (d.Row == 1 && d.PageSystem == 2) drawn = &d;
  // Notes[4] is the fifth note of that measure.
  return *score.CurrentInstrument()->GetRow(1)->GetMeasure(drawn->Measure)->Notes[4];
}

void BM_SelectAtPointHit(benchmark::State& state) {
  auto score = PaintedPage();
  const TECElementBox& box = TargetNote(*score).Box();
  // The centre uses integer halves: a box from Left 100 to Right 111 gives x 105.
  const TECPoint point{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  for (auto _ : state) benchmark::DoNotOptimize(score->SelectAtPoint(point, true, true));
  // Checked once after the loop, against what the last call left in ClickedElement; a null there
  // reports the run as an error.
  if (score->ClickedElement == nullptr) state.SkipWithError("nothing was hit");
}
BENCHMARK(BM_SelectAtPointHit)->Unit(benchmark::kMicrosecond);

void BM_SelectAtPointMiss(benchmark::State& state) {
  auto score = PaintedPage();
  // The point (3, 3) is at the page's top-left corner; the result is not checked, so the time is
  // that of the search, whatever it finds.
  for (auto _ : state) benchmark::DoNotOptimize(score->SelectAtPoint({3, 3}, true, true));
}
BENCHMARK(BM_SelectAtPointMiss)->Unit(benchmark::kMicrosecond);

// A band over the first system's upper row: 8 measures of beamed eighths.
void BM_SelectInRect(benchmark::State& state) {
  auto score = PaintedPage();
  TECRect band{0, 0, 0, 0};
  for (const TECDrawnMeasure& d : score->PageLayout.DrawnMeasures)
    if (d.Row == 0 && d.PageSystem == 0) band = {0, d.StaffTop - 20, d.EndX, d.StaffTop + 30};
  for (auto _ : state) benchmark::DoNotOptimize(score->SelectInRect(band, true));
  // The count is taken from the last call's selection.
  state.counters["selected"] = static_cast<double>(score->Selection.size());
}
BENCHMARK(BM_SelectInRect)->Unit(benchmark::kMicrosecond);

// Deleting every note of a 500-measure row (8 eighths a measure), with undo
// recording and one layout.
void BM_DeleteSelectionOfARow(benchmark::State& state) {
  nv::render::InstallLayoutEngine();
  for (auto _ : state) {
    state.PauseTiming();
    auto score = std::make_unique<TECMusicScore>();
    // Layout stays suspended while the 500 measures are added, and is lifted before the single
    // LayoutScore below.
    score->LayoutSuspended = true;
    score->SetTimeSignature(4, 4, 0, true);
    TECRow* row = score->AppendInstrument()->AppendRow();
    for (int m = 0; m < 500; ++m) {
      TECMeasure& measure = *row->AddMeasure();
      // The pitch argument cycles 1 to 7, shifted by one per measure (m 0, i 6 gives 7; m 1, i 6
      // gives 1), and positions run 0, 16, …, 112.
      for (int i = 0; i < 8; ++i) dense_score::Note(measure, 1 + (i + m) % 7, 5, 16, i * 16);
      row->RebuildUnions(&measure, false, false);
    }
    score->LayoutSuspended = false;
    score->LayoutScore(0, false);
    // Undo recording is switched on, so the timed delete also records its undo.
    score->SetLockUndo(false);
    score->SelectedRow = row;
    for (int m = 0; m < 500; ++m) {
      // Each selection entry is keyed by a measure index and lists all the notes of that measure,
      // which gives 500 entries of 8 notes each.
      TECSelected entry{m, {}};
      for (const auto& note : row->GetMeasure(m)->Notes) entry.Elements.push_back(note.get());
      score->Selection.push_back(std::move(entry));
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(score->DeleteSelection());
    state.PauseTiming();
    // Freeing the score is paused as well, so the time is only that of DeleteSelection.
    score.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteSelectionOfARow)->Unit(benchmark::kMillisecond);

}  // namespace
