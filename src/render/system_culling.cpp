/*
 * Decides which systems of the active page a screen repaint may skip, and after each drawing
 * records whether the next one may skip any. SystemsToDraw trusts the stored bands only while
 * `DrawnFor` matches a stamp of the instrument serial, active page, zoom factors and system range.
 * NoteSystemsDrawn stores that stamp only after a whole drawing. So a partial drawing always
 * follows a whole one made under the same stamp.
 */
#include "render/system_culling.h"

#include <algorithm>

#include "model/instrument.h"
#include "model/music_score.h"
#include "model/page_systems.h"
#include "model/score_page.h"
#include "model/shown_page.h"
#include "model/stamp.h"
#include "render/painter_context.h"

namespace nv::render {

namespace {

// What the boxes of a screen drawing depend on besides the score's
// contents, whose changes repaint.
std::uint64_t DrawingKey(const PainterContext& ctx) {
  const TECPageLayout& layout = ctx.Score.PageLayout;
  Stamp stamp;
  stamp << ctx.Instrument.Serial << ctx.Score.GetActivePage() << ctx.HorizontalFactor << ctx.VerticalFactor
        << layout.FirstSystem << layout.SystemCount;
  return stamp.Value();
}

// Only the screen's drawing of a page leaves systems out; velocity labels
// follow the selection into the boxes.
bool MayLeaveOut(const PainterContext& ctx) {
  return !ctx.Printing && ctx.Score.GetStyle() == TScoreStyle::ssPages && ctx.Score.VelocityMode() == 0 &&
         ctx.Instrument.GetRowCount() > 0 && ctx.Instrument.VisibleRowCount() > 0;
}

}  // namespace

const TECRowInfo* SystemInfo(const TECInstrument& instrument, int system) {
  return system >= 0 && system < static_cast<int>(instrument.Systems.size()) ? &instrument.Systems[system] : nullptr;
}

std::vector<bool> SystemsToDraw(PainterContext& ctx) {
  const TECPageLayout& layout = ctx.Score.PageLayout;
  // A stamp mismatch means the bands came from a drawing at another page, zoom or system range, so
  // every system is drawn.
  if (!MayLeaveOut(ctx) || layout.RedrawAllSystems || layout.DrawnFor != DrawingKey(ctx) ||
      layout.SystemCount == 0)
    return {};
  const nv::platform::Rect clip = ctx.Canvas.clipRect();
  if (clip.top <= 0 && clip.bottom >= ctx.Score.Page().PixelHeight()) return {};
  // The bands an edit repaints, where the latest drawing placed the staves.
  const auto bands = ShownSystemBands(ctx.Score);
  const int count = layout.SystemCount;
  if (!bands || static_cast<int>(bands->size()) != count) return {};
  std::vector<bool> inClip(count);
  int firstIn = count;
  int lastIn = -1;
  for (int s = 0; s < count; ++s) {
    // The overlap is half-open: a band whose Bottom equals clip.top is out of the clip.
    inClip[s] = (*bands)[s].Top < clip.bottom && clip.top < (*bands)[s].Bottom;
    if (inClip[s]) {
      firstIn = std::min(firstIn, s);
      lastIn = s;
    }
  }
  // A clip that meets both the first and the last band draws the whole page.
  if (firstIn == 0 && lastIn == count - 1) return {};
  const auto systems = PageSystems(ctx.Score, ctx.Instrument);
  if (!systems) return {};
  std::vector<bool> draw(count);
  for (int s = 0; s < count; ++s)
    draw[s] = inClip[s] || ((*systems)[s].ReachFirst <= lastIn && (*systems)[s].ReachLast >= firstIn);
  return draw;
}

void NoteSystemsDrawn(PainterContext& ctx, bool whole) {
  TECPageLayout& layout = ctx.Score.PageLayout;
  if (!MayLeaveOut(ctx)) {
    // The flag stays set until a whole drawing that may leave systems out clears it. A partial
    // drawing changes neither field.
    layout.RedrawAllSystems = true;
  } else if (whole) {
    layout.RedrawAllSystems = false;
    layout.DrawnFor = DrawingKey(ctx);
  }
}

}  // namespace nv::render
