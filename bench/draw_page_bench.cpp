/*
 * Times drawing the shared dense score's page into an offscreen image, as built and with slurs and
 * grace groups or with crescendos, chord symbols and triplets added. Each benchmark ensures the
 * application, then builds and lays out the score before any timing starts, and hands it to
 * DrawPageRepeatedly, whose loop times only the fill and the draw.
 */
#include <benchmark/benchmark.h>

#include <QImage>

#include "dense_score.h"
#include "platform/qt/qt_canvas.h"

namespace {

using dense_score::DenseScore;
using dense_score::EnsureApplication;

// Draws the score's page at 100 % into a white image once per iteration.
void DrawPageRepeatedly(benchmark::State& state, TECMusicScore& score) {
  // The image is sized from the page's pixel size and allocated once; every iteration reuses it.
  QImage image(score.Page().PixelWidth(), score.Page().PixelHeight(), QImage::Format_RGB32);
  for (auto _ : state) {
    // Cleared each time so every draw starts from a blank white page.
    image.fill(Qt::white);
    nv::platform::QtCanvas canvas(image, nv::platform::imageDeviceCaps(image, 96, 96));
    score.DrawPage(canvas, 100, 100);
    benchmark::DoNotOptimize(image.constBits());
  }
  // Read after the loop, so it counts the measures the last draw reached.
  state.counters["measures"] = score.DrawnMeasureCount;
}

void BM_DrawDensePage(benchmark::State& state) {
  EnsureApplication();
  auto score = DenseScore();
  DrawPageRepeatedly(state, *score);
}
BENCHMARK(BM_DrawDensePage)->Unit(benchmark::kMillisecond);

void BM_DrawDensePageWithSlursAndGraces(benchmark::State& state) {
  EnsureApplication();
  auto score = DenseScore();
  dense_score::AddSlursAndGraces(*score);
  DrawPageRepeatedly(state, *score);
}
BENCHMARK(BM_DrawDensePageWithSlursAndGraces)->Unit(benchmark::kMillisecond);

void BM_DrawDensePageWithSpannersChordsAndTuplets(benchmark::State& state) {
  EnsureApplication();
  auto score = DenseScore();
  dense_score::AddSpannersChordsAndTuplets(*score);
  DrawPageRepeatedly(state, *score);
}
BENCHMARK(BM_DrawDensePageWithSpannersChordsAndTuplets)->Unit(benchmark::kMillisecond);

}  // namespace
