#include "render/system_culling.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/note_records.h"
#include "model/row.h"
#include "model/score_page.h"
#include "model/stamp.h"
#include "model/symbols_row.h"
#include "render/painter_context.h"
#include "render/staff_painter.h"

namespace nv::render {

namespace {

// A system's measures on the page and the page systems its ink reaches.
struct PageSystem {
  int FirstMeasure = -1;
  int LastMeasure = -1;
  int ReachFirst = 0;
  int ReachLast = 0;
};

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

// The page systems' measures as the layout records place them; none when
// they place some system no measure.
std::optional<std::vector<PageSystem>> PageSystems(const PainterContext& ctx) {
  const TECPageLayout& layout = ctx.Score.PageLayout;
  const int page = ctx.Score.GetActivePage();
  std::vector<PageSystem> systems(layout.SystemCount);
  for (int m = ctx.FirstMeasure;; ++m) {
    const TECMeasureLayout* record = ctx.Instrument.LayoutAt(m);
    if (record == nullptr || static_cast<int>(record->Page) != page) break;
    const int s = static_cast<int>(record->SystemIndex) - layout.FirstSystem;
    if (s < 0 || s >= layout.SystemCount) break;
    if (systems[s].FirstMeasure < 0) systems[s].FirstMeasure = m;
    systems[s].LastMeasure = m;
  }
  for (const PageSystem& system : systems)
    if (system.FirstMeasure < 0) return std::nullopt;
  return systems;
}

// The page system of measure m: -1 before the page, the system count after it.
int SystemOfMeasure(const std::vector<PageSystem>& systems, int m) {
  if (m < systems.front().FirstMeasure) return -1;
  for (std::size_t s = 0; s < systems.size(); ++s)
    if (m <= systems[s].LastMeasure) return static_cast<int>(s);
  return static_cast<int>(systems.size());
}

// Widens each system's reach over the systems its ink runs into: a tie's or
// slur's arc from the partner (from the page's first system when that lies
// on an earlier page), a spanner or volta onwards to the page's end, and
// what the page carries on from the one before from its first system.
void FindReaches(const PainterContext& ctx, std::vector<PageSystem>& systems) {
  const int count = static_cast<int>(systems.size());
  const TECInstrument& instrument = ctx.Instrument;
  const TECPageLayout& layout = ctx.Score.PageLayout;
  for (int s = 0; s < count; ++s) {
    PageSystem& system = systems[s];
    system.ReachFirst = system.ReachLast = s;
    auto reach = [&system, count](int other) {
      system.ReachFirst = std::min(system.ReachFirst, std::max(other, 0));
      system.ReachLast = std::max(system.ReachLast, std::min(other, count - 1));
    };
    for (int m = system.FirstMeasure; m <= system.LastMeasure; ++m) {
      for (int r = 0; r < instrument.GetRowCount(); ++r) {
        const TECMeasure* measure = instrument.GetRow(r)->GetMeasure(m);
        if (measure == nullptr) continue;
        for (const auto& item : measure->Items)
          if (ek::IsSpanner(item->Kind)) reach(count);
        for (const auto& note : measure->Notes)
          for (const auto& attribute : note->Attributes) {
            if (attribute->Kind != ek::LinkAbove && attribute->Kind != ek::LinkBelow) continue;
            const TECNote* partner = static_cast<const TECLinkAttribute&>(*attribute).Partner;
            if (partner == nullptr || partner->Owner == nullptr) {
              reach(-1);
              reach(count);
            } else {
              reach(SystemOfMeasure(systems, partner->Owner->Index));
            }
          }
      }
      if (const TECSymbolEntry* entry = instrument.SymbolsRow().At(m))
        for (const auto& item : entry->Items)
          if (ek::IsSpanner(item->Kind) || item->Kind == ek::SymbolVolta) reach(count);
    }
  }
  const int page = ctx.Score.GetActivePage();
  if (page < static_cast<int>(layout.SystemSymbols.size()) && !layout.SystemSymbols[page].empty())
    systems.front().ReachLast = count - 1;
}

// The staff tops of the first and last rows of each page system, as the
// staff painter places them.
std::vector<std::pair<int, int>> StaffTops(PainterContext& ctx, int count) {
  std::vector<std::pair<int, int>> tops(count);
  const double start = ctx.SystemYMm;
  for (int s = 0; s < count; ++s) {
    ctx.System = SystemInfo(ctx.Instrument, ctx.Score.PageLayout.FirstSystem + s);
    for (ctx.RowIndex = 0; ctx.RowIndex < ctx.Instrument.GetRowCount(); ++ctx.RowIndex) {
      const int top = PlaceStaff(ctx);
      if (ctx.RowIndex == 0) tops[s] = {top, top};
      tops[s].second = std::max(tops[s].second, top);
      PassStaff(ctx);
    }
  }
  ctx.SystemYMm = start;
  ctx.System = nullptr;
  ctx.RowIndex = 0;
  return tops;
}

}  // namespace

const TECRowInfo* SystemInfo(const TECInstrument& instrument, int system) {
  return system >= 0 && system < static_cast<int>(instrument.Systems.size()) ? &instrument.Systems[system] : nullptr;
}

std::vector<bool> SystemsToDraw(PainterContext& ctx) {
  const TECPageLayout& layout = ctx.Score.PageLayout;
  if (!MayLeaveOut(ctx) || layout.RedrawAllSystems || layout.DrawnFor != DrawingKey(ctx) ||
      layout.SystemCount == 0)
    return {};
  const nv::platform::Rect clip = ctx.Canvas.clipRect();
  if (clip.top <= 0 && clip.bottom >= ctx.Score.Page().PixelHeight()) return {};
  auto systems = PageSystems(ctx);
  if (!systems) return {};
  const int count = layout.SystemCount;
  const std::vector<std::pair<int, int>> tops = StaffTops(ctx, count);
  std::vector<bool> inClip(count);
  int firstIn = count;
  int lastIn = -1;
  for (int s = 0; s < count; ++s) {
    const int top = s > 0 ? tops[s - 1].second : INT_MIN;
    const int bottom = s + 1 < count ? tops[s + 1].first + ctx.StaffHeight + 1 : INT_MAX;
    inClip[s] = top < clip.bottom && clip.top < bottom;
    if (inClip[s]) {
      firstIn = std::min(firstIn, s);
      lastIn = s;
    }
  }
  if (firstIn == 0 && lastIn == count - 1) return {};
  FindReaches(ctx, *systems);
  std::vector<bool> draw(count);
  for (int s = 0; s < count; ++s)
    draw[s] = inClip[s] || ((*systems)[s].ReachFirst <= lastIn && (*systems)[s].ReachLast >= firstIn);
  return draw;
}

void NoteSystemsDrawn(PainterContext& ctx, bool whole) {
  TECPageLayout& layout = ctx.Score.PageLayout;
  if (!MayLeaveOut(ctx)) {
    layout.RedrawAllSystems = true;
  } else if (whole) {
    layout.RedrawAllSystems = false;
    layout.DrawnFor = DrawingKey(ctx);
  }
}

}  // namespace nv::render
