/*
 * Draws one measure: per-measure scratch in the context is cleared, note columns are drawn voice
 * by voice (voice numbers taken mod 16, lowest first, list order within a voice), then beams,
 * rests and measure items.
 */
#include "render/measure_painter.h"

#include <bitset>

#include "model/measure.h"
#include "render/beam_painter.h"
#include "render/measure_item_painter.h"
#include "render/note_column_painter.h"
#include "render/painter_context.h"
#include "render/rest_painter.h"

namespace nv::render {

void DrawMeasure(PainterContext& ctx) {
  TECMeasure& measure = *ctx.Measure;
  // Cleared so that GatherChord never takes a stale chord from an earlier measure as already
  // gathered.
  ctx.Chord.clear();
  ctx.Ink.clear();
  ctx.Beams.clear();

  std::bitset<16> voices;
  for (const auto& note : measure.Notes) voices.set(note->Voice & 15);
  for (int voice = 0; voice < 16; ++voice) {
    if (!voices.test(voice)) continue;
    for (const auto& note : measure.Notes)
      if ((note->Voice & 15) == voice) DrawChordColumn(ctx, *note);
  }

  // With fewer than two entries, InBeamList is false and such notes draw their own stems and
  // flags.
  if (measure.Beams.size() > 1) DrawBeams(ctx);
  // The rests after the notes, whose heads, stems and beams they keep clear of.
  if (!measure.Rests.empty()) DrawRests(ctx);
  DrawMeasureItems(ctx);
}

}  // namespace nv::render
