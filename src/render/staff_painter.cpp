/*
 * Draws one row of the current system. It places the staff vertically and draws the row's name and
 * the bracket of any group that this row closes. It then walks measures from the row's next
 * measure, fitting each into the system's width, and draws staff lines, headers, contents, bar
 * numbers and empty-bar rests while recording every measure it places. Placed texts, the symbols
 * row's items and the barlines follow once the row's ink is known. State passes through
 * PainterContext: RowMeasure advances to where the row's next system resumes, Stop is set at a
 * page break, and row 0's staff top and ink, like each row's RowStaffTop, are read by later rows
 * of the same system.
 */
#include "render/staff_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/row_groups.h"
#include "model/units.h"
#include "platform/font_faces.h"
#include "render/element_bytes.h"
#include "render/header_painter.h"
#include "render/measure_painter.h"
#include "render/music_font_codes.h"
#include "render/painter_context.h"
#include "render/row_name_painter.h"
#include "render/spanner_painter.h"
#include "render/staff_ink.h"
#include "render/symbols_row_painter.h"
#include "render/system_geometry.h"
#include "render/text_item_painter.h"

namespace nv::render {

namespace {

using nv::platform::colors::black;
using nv::platform::colors::red;

void VerticalLine(PainterContext& ctx, int x, int y1, int y2) {
  ctx.Canvas.moveTo(x, y1);
  ctx.Canvas.lineTo(x, y2);
}

// Staff lines are silver on screen and black in print. A five-line staff steps up one space per
// line from StaffBottom; a one-line staff puts its line two spaces up. With Space 8 and
// StaffBottom 200, the lines lie at 200, 192, 184, 176 and 168, or the one line at 184.
void DrawStaffLines(PainterContext& ctx, int x1, int x2) {
  ctx.SetPen(ctx.Printing ? black : nv::platform::colors::silver, ctx.PenUnits[1]);
  const int lines = ctx.Row->FiveLineStaff() ? 5 : 1;
  for (int i = 0; i < lines; ++i) {
    const int y = lines == 5 ? ctx.StaffBottom - i * ctx.Space : ctx.StaffBottom - 2 * ctx.Space;
    ctx.Canvas.moveTo(x1, y);
    ctx.Canvas.lineTo(x2, y);
  }
}

// True only when the selection lies in the instrument's symbols row and contains this item.
bool SymbolSelected(const PainterContext& ctx, const TECElement* item) {
  return ctx.Selection != nullptr && ctx.Selection->Row == &ctx.Instrument.SymbolsRow() &&
         ctx.Selection->Contains(item);
}

// The bracket of the group whose last row this is.
void DrawRowBrackets(PainterContext& ctx, int x) {
  // Each uncut group is drawn from the staff top recorded for its first row down to this row's
  // bottom, so those earlier rows must already have been placed in the same pass.
  for (const RowGroup& group : RowGroupsOf(ctx.Instrument))
    if (!group.Cut && ctx.RowIndex == group.First + group.Count - 1)
      DrawInstrumentBracket(ctx, x, group.First, group.Count, group.Style, ctx.RowStaffTop[group.First],
                            ctx.StaffBottom);
}

// The layout record's item is only as fresh as the measure's last layout;
// use it only while the measure's symbols entry still holds it.
TECSymbolItem* LiveBarNumberItem(const TECMeasureLayout& layout, const TECSymbolEntry* entry) {
  // The match is by pointer, and the item must still be a bar number.
  if (!layout.BarNumberItem || !entry) return nullptr;
  for (const auto& item : entry->Items)
    if (item.get() == layout.BarNumberItem && item->Kind == ek::SymbolBarNumber) return item.get();
  return nullptr;
}

// Returns its box, empty when it draws none.
nv::platform::Rect DrawBarNumber(PainterContext& ctx, const TECMeasureLayout& layout, const TECSymbolEntry* entry,
                                 bool firstOfPage) {
  const TECMusicScore& score = ctx.Score;
  // With numbering off nothing is drawn. On screen (outside page preview and with a window)
  // numbers always show; otherwise they show only when PrintNumber is set. nsBar numbers every
  // measure, nsRow a system's first measure, and nsPage the page's first measure.
  if (!score.GetMeasureNumeration()) return {};
  const bool onScreen = score.GetStyle() != TScoreStyle::ssPreviewPages && ctx.HasWindow;
  if (!onScreen && !score.GetPrintNumber()) return {};
  switch (score.GetNumberStyle()) {
    case TECNumberStyle::nsBar: break;
    case TECNumberStyle::nsRow:
      if (!ctx.FirstInSystem) return {};
      break;
    case TECNumberStyle::nsPage:
      if (!firstOfPage) return {};
      break;
  }
  TECSymbolItem* item = LiveBarNumberItem(layout, entry);
  const int size = ctx.FontSize(5);
  // The number is red when its live symbol item is selected.
  ctx.UseTextFont("Time New Roman", size, item && SymbolSelected(ctx, item) ? red : black);
  ctx.SetClearBrush();
  // BarNumber counts from 0, so the first bar shows "1".
  const std::string text = std::to_string(layout.BarNumber + 1);
  const int x = ctx.MeasureStartX;
  // The number sits above the staff, a space plus the font's size above the top line.
  const int y = ctx.StaffY - size - ctx.Space;
  const nv::platform::Size extent = ctx.Canvas.textExtent(text);
  ctx.Canvas.textOut(x, y, text);
  // Only a live item stores the box. The box is returned either way, so the caller can add it to
  // the staff's ink.
  if (item) StoreBox(*item, x, y, x + extent.width, y + extent.height);
  return {x, y, x + extent.width, y + extent.height};
}

// What the measure's items drew is ink the row's placed texts keep clear
// of; those texts themselves are still to be drawn.
void CollectItemInk(PainterContext& ctx) {
  for (const auto& item : ctx.Measure->Items) {
    // Text boxes that carry the placed-clear flag are among the texts still to be placed, so they
    // do not count as ink.
    if (item->Kind == ek::TextBox &&
        (element_bytes::TextBoxFlags(static_cast<const TECTextBox&>(*item)) & TECTextBox::kPlacedClearFlag))
      continue;
    const TECElementBox& b = item->Box();
    // Stored boxes reach one pixel out at the top and left, hence the +1; empty boxes are skipped.
    if (b.Right > b.Left && b.Bottom > b.Top) ctx.StaffInk.push_back({b.Left + 1, b.Top + 1, b.Right, b.Bottom});
  }
}

// A block for an empty measure, unless the next measure opens with a
// "Repeat bar" sign that covers this one.
void DrawWholeMeasureRest(PainterContext& ctx) {
  // Option bit 0 on a RepeatBar note at start 0 in the next measure suppresses this block.
  if (const TECMeasure* next = ctx.Row->GetMeasure(ctx.MeasureIndex + 1)) {
    for (const auto& note : next->Notes)
      if (note->Kind == ek::RepeatBar && (note->Options & 1) && note->Start == 0) return;
  }
  // The block is centred in the content width: the laid-out width, scaled, plus this measure's
  // justification, or 56 scaled base pixels without a layout record. Content 100 and block 6 put
  // the block 47 pixels right of MeasureX.
  const int content = ctx.Layout ? ctx.Scaled(ctx.Layout->ContentWidth) + static_cast<int>(ctx.Layout->JustificationPixels)
                                 : ctx.Scaled(56);
  const int width = ctx.Scaled(6);
  const int left = ctx.MeasureX + (content - width) / 2;
  // It hangs half a space down from the line three spaces above the bottom line.
  const int top = ctx.StaffBottom - 3 * ctx.Space;
  ctx.SetSolidBrush(black);
  ctx.Canvas.fillRect({left, top, left + width, top + ctx.Space / 2});
  ctx.SetClearBrush();
}

void DrawLabels(PainterContext& ctx) {
  for (TECNote* note : ctx.Labels) {
    std::string text;
    // Velocity mode 1 labels every note with its velocity. Otherwise only notes with their own
    // instrument byte get "MIDI instrument", and notes with no text are skipped.
    if (ctx.Score.VelocityMode() == 1) text = std::to_string(note->Velocity);
    else if (element_bytes::OwnInstrument(*note) != 0) text = "MIDI instrument";
    if (text.empty()) continue;
    ctx.UseTextFont("Time New Roman", ctx.FontSize(5), nv::platform::colors::blue);
    ctx.SetClearBrush();
    ctx.Canvas.textOut(note->Box().Left + 1, note->Box().Top - 1, text);
    // The note's edit box widens to take in the label, with 2 pixels to spare.
    note->EditBox().Right += ctx.Canvas.textWidth(text) + 2;
  }
  // The list is emptied so that the next row starts with no labels.
  ctx.Labels.clear();
}

// The vertical place of the current row of the current system: moves
// SystemYMm down to its staff and returns the staff's top; PassStaff then
// moves past it, unless the next row shares it.
int PlaceStaff(PainterContext& ctx) {
  // In millimetres until the staff top is rounded.
  const double mmPerPixel = 25.4 / ResolutionOrDefault(ctx.Score.GetResolution());
  // A row offset applies only to a row that opens a staff and has an entry in the system's
  // RowOffsets; the offset is stored in pixels and converted to mm here.
  if (ctx.System && OpensStaff(ctx.Instrument, ctx.RowIndex) &&
      ctx.RowIndex < static_cast<int>(ctx.System->RowOffsets.size()))
    ctx.SystemYMm += ctx.System->RowOffsets[ctx.RowIndex] * mmPerPixel;
  double top = ctx.SystemYMm / mmPerPixel;
  // The vertical factor counts in ten-thousandths: 200 pixels at 15000 become 300.
  if (ctx.VerticalFactor != 10000) top = top * ctx.VerticalFactor / 10000;
  return static_cast<int>(std::lround(top));
}

void PassStaff(PainterContext& ctx) {
  // The next staff starts 6 mm plus the interval lower down. A united row leaves SystemYMm
  // unchanged, so the next row shares its place.
  if (!ctx.Instrument.GetRow(ctx.RowIndex)->United()) ctx.SystemYMm += 6 + ctx.IntervalMm;
}

}  // namespace

void DrawInstrumentBracket(PainterContext& ctx, int x, int firstRow, int rows, int style, int top, int bottom) {
  // A group's bracket turns red while the selection highlights one of its rows; groups with a
  // non-zero style are drawn only then.
  const int highlighted = ctx.Selection ? ctx.Selection->HighlightedRow : -1;
  const bool lit = highlighted >= firstRow && highlighted < firstRow + rows;
  if (style != 0 && !lit) return;
  const nv::platform::Color ink = lit ? red : black;
  // Accolade 1 draws a straight bracket as a filled polygon. p scales base pixels by the factor,
  // so at 10000 the bracket reaches 5 pixels left of x and hooks 2 pixels beyond the top and the
  // bottom.
  if (ctx.Instrument.Accolade() == 1) {
    auto p = [&](int n) { return n * ctx.HorizontalFactor / 10000; };
    const nv::platform::Point points[] = {{x + p(1), top - p(2)}, {x - p(4) - p(1), top},
                                          {x - p(4) - p(1), bottom}, {x + p(1), bottom + p(2)},
                                          {x - p(3), bottom}, {x - p(3), top}};
    ctx.SetPen(ink, 1);
    ctx.SetSolidBrush(ink);
    ctx.Canvas.polygon(points);
    ctx.SetClearBrush();
    return;
  }
  nv::platform::Font brace;
  brace.face = nv::platform::kMusicFace;
  // Any other accolade draws the brace glyph at 31/20 of the span's height: a 100-pixel span gives
  // 155.
  brace.height = (bottom - top) * 31 / 20;
  // As wide as the 10 base pixels kept for it allow: 70 x f / 10000 would
  // lay a brace seven times that wide over the staves.
  brace.width = ctx.HorizontalFactor * 7 / 10000;
  brace.color = ink;
  ctx.Canvas.setFont(brace);
  ctx.SetClearBrush();
  ctx.Canvas.textOut(x, top, glyph::Text(glyph::Brace));
}

void DrawStaffRow(PainterContext& ctx) {
  TECInstrument& instrument = ctx.Instrument;
  TECMusicScore& score = ctx.Score;
  const int rowCount = instrument.GetRowCount();
  // With no rows, or none visible, the row is not drawn and the vertical place does not move.
  if (rowCount == 0 || instrument.VisibleRowCount() == 0) return;
  TECRow* row = instrument.GetRow(ctx.RowIndex);
  ctx.Row = row;
  ctx.StaffInk.clear();
  ctx.PendingTexts.clear();
  // SelectionIndex starts at 0 only for the row that holds the selection, and is -1 elsewhere.
  ctx.SelectionIndex = ctx.Selection && ctx.Selection->Row == row ? 0 : -1;

  const bool previewOrPrint = score.GetStyle() == TScoreStyle::ssPreviewPages || ctx.Printing;
  // Only in preview or print do measure indexes at or past LaidOutRows count as beyond the music;
  // on screen every measure is drawn.
  auto beyondMusic = [&](int m) { return previewOrPrint && m >= instrument.LaidOutRows; };
  const bool rowEmpty = beyondMusic(ctx.RowMeasure[ctx.RowIndex]);
  // Returning here skips PlaceStaff and PassStaff, so the vertical place does not advance and
  // RowMeasure stays where it was.
  if (rowEmpty && !score.GetPrintLines()) return;
  const bool drawFrame = !rowEmpty || score.GetPrintEmpty();
  const bool lastRow = ctx.RowIndex == rowCount - 1;

  const bool opensStaff = OpensStaff(instrument, ctx.RowIndex);
  ctx.StaffY = PlaceStaff(ctx);
  ctx.StaffBottom = ctx.StaffY + ctx.StaffHeight;
  // Row 0 resets the first staff's top and ink, which later rows' barlines and the symbols row
  // use.
  if (ctx.RowIndex == 0) {
    ctx.FirstStaffTop = ctx.StaffY;
    ctx.FirstStaffInk.clear();
  }
  ctx.RowStaffTop[ctx.RowIndex] = ctx.StaffY;

  // Horizontal places are kept in base pixels and scaled only when drawn; the right side loses the
  // system's right indent.
  int leftBase = ctx.PageLeft + SystemLeftIndent(instrument, ctx.SystemIndex);
  const int rightBase = ctx.PageRight - (ctx.System ? ctx.System->RightIndent : 0);
  const int rightX = ctx.Scaled(rightBase);
  const bool bracketed = rowCount > 1 && drawFrame;
  const bool draw = ctx.Drawing;
  // The name ends at the bracket's x, before the 10 pixels kept for the bracket, and is drawn only
  // in the first system and only on rows that open a staff.
  if (draw && ctx.SystemIndex == 0 && opensStaff && drawFrame) DrawRowName(ctx, ctx.Scaled(leftBase));
  if (bracketed) {
    const int bracketX = ctx.Scaled(leftBase);
    // 10 base pixels are kept between the bracket and the staff's start.
    leftBase += 10;
    if (draw) DrawRowBrackets(ctx, bracketX);
  }
  const int leftX = ctx.Scaled(leftBase);
  // Barlines go on after the staff lines, which would cross them out.
  struct Barline {
    int x, from, to;
  };
  std::vector<Barline> barlines;
  // The last row of a bracketed system draws the opening barline across all of its staves; a
  // single row draws its own.
  if (bracketed && lastRow) barlines.push_back({leftX, ctx.FirstStaffTop, ctx.StaffBottom});
  if (rowCount == 1 && drawFrame) barlines.push_back({leftX, ctx.StaffBottom, ctx.StaffY});
  // Where the staff lines end; a short last system stops before the edge.
  int linesEnd = leftX;

  ctx.FirstInSystem = true;
  if (row->MeasureCount() == 0) {
    // A row without measures: its lines across the width and the opening header.
    ctx.Measure = nullptr;
    ctx.Layout = nullptr;
    ctx.MeasureIndex = 0;
    ctx.MeasureStartX = leftX;
    if (draw) DrawStaffLines(ctx, leftX, rightX);
    linesEnd = rightX;
    if (draw && drawFrame) DrawMeasureHeader(ctx);
    // What was put on bar 1 before any note, a tempo mark say, stands over
    // the first system's lines as it would over the bar.
    if (const TECSymbolEntry* entry = instrument.SymbolsRow().At(0);
        draw && ctx.SystemIndex == 0 && lastRow && entry && !entry->Items.empty()) {
      ctx.MeasureEndX = rightX;
      ctx.MeasureX = leftX;
      DrawSymbolsRowItems(ctx, *entry);
    }
  }
  // The symbols row's items go on once the row is done, when all of the
  // first staff's ink in the system is known.
  struct Pending {
    const TECSymbolEntry* entry;
    TECMeasure* measure;
    int index;
    const TECMeasureLayout* layout;
    int startX, x, endX;
    bool first;
  };
  std::vector<Pending> symbols;
  int running = 0;
  int justification = 0;
  // Each pass lays out measure RowMeasure[RowIndex]. The loop ends at the system's end, at a page
  // break, or at an empty measure whose lines are not printed.
  while (row->MeasureCount() > 0) {
    const int m = ctx.RowMeasure[ctx.RowIndex];
    const TECMeasureLayout* layout = instrument.LayoutAt(m);
    ctx.Layout = layout;
    ctx.MeasureIndex = m;
    ctx.Measure = row->GetMeasure(m);
    ctx.KeyAccidentals = instrument.MaxKeyAccidentals(m, true);
    int header = 0;
    int width = 0;
    if (layout) {
      // Widths are in base pixels. Without a layout record, a measure that is first in its system
      // takes a header of 6 per key accidental plus 78, and every measure takes 56 of content:
      // three accidentals give 96 + 56 = 152.
      header = layout->HeaderWidth + layout->ExtraWidth;
      width = header + layout->ContentWidth + layout->SpaceAfterBar;
    } else {
      if (ctx.FirstInSystem) header = ctx.KeyAccidentals * 6 + 78;
      width = header + 56;
    }
    const bool empty = beyondMusic(m);
    if (empty && !score.GetPrintLines()) break;
    const int startBase = leftBase + running;
    // An overflowing measure is still taken when it is first in the system, so each system holds
    // at least one measure and the walk always advances.
    const bool overflows = startBase + width > rightBase;
    if (overflows && !ctx.FirstInSystem) break;
    const bool measureFrame = !empty || score.GetPrintEmpty();
    const int measureJustification = layout ? static_cast<int>(layout->JustificationPixels) : 0;
    // Without a record, the measure ends the system when the next one
    // would not fit.
    bool endsSystem = layout && (layout->SystemEnd || layout->PageBreak);
    if (!layout) {
      const TECMeasureLayout* next = instrument.LayoutAt(m + 1);
      // The next measure counts as 56 when it has no record either.
      const int nextWidth = next ? next->HeaderWidth + next->ExtraWidth + next->ContentWidth + next->SpaceAfterBar : 56;
      endsSystem = startBase + width + nextWidth > rightBase;
    }
    // Justification is in device pixels, summed over the earlier measures, and is added to the
    // scaled base.
    ctx.MeasureStartX = ctx.Scaled(startBase) + justification;
    // The system's last measure stretches to the right edge; other measures end at their scaled
    // width plus their own justification.
    ctx.MeasureEndX =
        overflows || endsSystem ? rightX : ctx.Scaled(startBase + width) + justification + measureJustification;

    linesEnd = std::max(linesEnd, ctx.MeasureEndX);
    ctx.MeasureX = ctx.MeasureStartX + (layout ? ctx.Scaled(header) : 0);
    // Each placed measure is recorded, whether or not this pass draws.
    score.PageLayout.DrawnMeasures.push_back(
        {ctx.RowIndex, m, ctx.PageSystem, ctx.StaffY, ctx.MeasureStartX, ctx.MeasureX, ctx.MeasureEndX});
    if (draw) {
      DrawStaffLines(ctx, ctx.MeasureStartX, ctx.MeasureEndX);
      if (measureFrame) DrawMeasureHeader(ctx);
      // Spanners and voltas carried from before the page are drawn at the first measure of the
      // page's first system.
      if (ctx.FirstInSystem && ctx.PageSystem == 0) DrawCarriedSpanners(ctx);
      if (measureFrame)
        barlines.push_back({ctx.MeasureEndX, ctx.StaffBottom, bracketed && lastRow ? ctx.FirstStaffTop : ctx.StaffY});
      // The flag is cleared before the measure is drawn; if it is still clear afterwards, the
      // whole-measure rest is drawn.
      ctx.DrewInMeasure = false;
      if (ctx.Measure) {
        DrawMeasure(ctx);
        CollectStaffInk(ctx, ctx.StaffInk);
        CollectItemInk(ctx);
        // Row 0's ink is also kept apart, for the symbols row to avoid.
        if (ctx.RowIndex == 0) CollectStaffInk(ctx, ctx.FirstStaffInk);
      }
      const TECSymbolEntry* entry = instrument.SymbolsRow().At(m);
      const bool hasSymbols = entry && !entry->Items.empty();
      if (hasSymbols) {
        DrawMultiMeasureRest(ctx, *entry);
        // Only the last row queues these items, so they are drawn once per system.
        if (lastRow)
          symbols.push_back({entry, ctx.Measure, m, layout, ctx.MeasureStartX, ctx.MeasureX, ctx.MeasureEndX,
                             ctx.FirstInSystem});
      }
      if (layout) {
        const nv::platform::Rect number = DrawBarNumber(ctx, *layout, entry, m == ctx.FirstMeasure);
        // A drawn bar number becomes ink that the placed texts avoid.
        if (number.right > number.left) ctx.StaffInk.push_back(number);
      }
      // Marks over the bar leave its rest: only a multi-measure rest
      // stands for it.
      if (ctx.Enabled && ctx.Measure && !ctx.DrewInMeasure) DrawWholeMeasureRest(ctx);
    }

    score.DrawnMeasureCount = std::max(score.DrawnMeasureCount, m + 1);
    running += width;
    justification += measureJustification;
    // The row's next system resumes at the following measure.
    ctx.RowMeasure[ctx.RowIndex] = m + 1;
    ctx.FirstInSystem = false;
    // A page break ends the row and sets Stop for the caller.
    if (layout && layout->PageBreak) {
      ctx.Stop = true;
      break;
    }
    if (endsSystem || overflows) break;
  }

  if (draw) DrawPlacedTexts(ctx);
  // Each queued entry gets its measure's context back before its items are drawn, because the loop
  // left the context at the last measure.
  for (const Pending& p : symbols) {
    ctx.Measure = p.measure;
    ctx.MeasureIndex = p.index;
    ctx.Layout = p.layout;
    ctx.MeasureStartX = p.startX;
    ctx.MeasureX = p.x;
    ctx.MeasureEndX = p.endX;
    ctx.FirstInSystem = p.first;
    DrawSymbolsRowItems(ctx, *p.entry);
  }

  if (draw) {
    // A single row closes at the right edge only when its lines reached that edge; a short last
    // system has no end barline there.
    if (rowCount == 1 && drawFrame && linesEnd >= rightX) barlines.push_back({rightX, ctx.StaffBottom, ctx.StaffY});
    // The pen is reset because drawing the measures may have left a different one.
    ctx.SetPen(black, ctx.PenUnits[1]);
    for (const Barline& bar : barlines) VerticalLine(ctx, bar.x, bar.from, bar.to);
    DrawLabels(ctx);
  }
  // PassStaff runs on every path that placed the staff.
  PassStaff(ctx);
}

}  // namespace nv::render
