/*
 * Draws an instrument's symbols row: marks over the first staff (segno, coda, D.C./D.S., rehearsal
 * marks, tempo marks), final, double and repeat barlines, volta brackets and multi-measure rests.
 * Every painter reads spacing, staff tops, measure x positions, pens and the first staff's ink
 * boxes from the shared PainterContext, inks selected items red, and writes each item's box back
 * with StoreBox. A mark over the staff is first placed with drawing off, to find a height clear of
 * the first staff's ink and of the bar's earlier marks, and only then drawn. DrawSymbolsRowItems
 * passes multi-measure rests over, leaving them to DrawMultiMeasureRest, and sends voltas to
 * DrawVoltaSpan, which follows a span into the page's later systems.
 */
#include "render/symbols_row_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/instrument.h"
#include "model/measure_layout.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/symbols_row.h"
#include "model/units.h"
#include "render/element_bytes.h"
#include "render/music_font_codes.h"
#include "render/painter_context.h"
#include "render/system_geometry.h"

namespace nv::render {

namespace {

using nv::platform::Rect;
using nv::platform::colors::black;
using nv::platform::colors::red;

// Red only for an item of a selection lying in this instrument's symbols row; any other item, or
// no selection at all, is black.
nv::platform::Color InkOf(const PainterContext& ctx, const TECElement* item) {
  const bool selected = ctx.Selection != nullptr && ctx.Selection->Row == &ctx.Instrument.SymbolsRow() &&
                        ctx.Selection->Contains(item);
  return selected ? red : black;
}

// Uses the canvas's current font, and returns the box from the text's extent so that callers can
// store or merge it.
Rect Text(PainterContext& ctx, int x, int y, const std::string& text) {
  const nv::platform::Size size = ctx.Canvas.textExtent(text);
  ctx.Canvas.textOut(x, y, text);
  return {x, y, x + size.width, y + size.height};
}

// The fill includes the bottom row; a width under 1 becomes 1, so a hairline bar still shows.
void Bar(PainterContext& ctx, int left, int width, int top, int bottom) {
  ctx.Canvas.fillRect({left, top, left + std::max(width, 1), bottom + 1});
}

// The staves of the system (rows that are first or follow a row not united
// with the next), for the repeat dots.
std::vector<int> StaffTops(const PainterContext& ctx) {
  // Rows up to the current one, one top per staff: a row whose previous row is United shares that
  // row's staff and adds no top.
  std::vector<int> tops;
  for (int r = 0; r <= ctx.RowIndex && r < ctx.Instrument.GetRowCount(); ++r)
    if (r == 0 || !ctx.Instrument.GetRow(r - 1)->United()) tops.push_back(ctx.RowStaffTop[r]);
  return tops;
}

// A thick and a thin bar with repeat dots; `atEnd` mirrors the start form.
Rect RepeatBarline(PainterContext& ctx, int x, bool atEnd) {
  // Thickness and gap follow pen unit 2, the dots pen unit 3, each at least 2 pixels. With all
  // three 2 and x 200, the start form puts the thick bar at 200..201, the thin one at 204 and the
  // dots from 207; the end form puts them at 199..200, 196 and 192.
  const int thick = std::max(2, ctx.PenUnits[2]);
  const int gap = std::max(2, ctx.PenUnits[2]);
  const int dot = std::max(2, ctx.PenUnits[3]);
  const int top = ctx.FirstStaffTop;
  const int bottom = ctx.StaffBottom;
  const int thickLeft = atEnd ? x - thick + 1 : x;
  Bar(ctx, thickLeft, thick, top, bottom);
  const int thinX = atEnd ? thickLeft - gap - 1 : x + thick + gap;
  Bar(ctx, thinX, 1, top, bottom);
  const int dotX = atEnd ? thinX - gap - dot : thinX + 1 + gap;
  const int s = ctx.Space;
  for (const int staffTop : StaffTops(ctx)) {
    // Centres sit one and a half and two and a half spaces under each staff top: with s 8 and a
    // top of 100, at 112 and 120.
    for (const int centre : {staffTop + s + s / 2, staffTop + 2 * s + s / 2})
      ctx.Canvas.ellipse(dotX, centre - dot / 2, dotX + dot, centre - dot / 2 + dot);
  }
  const int left = std::min(dotX, thickLeft);
  // The box covers both bars and the dots, whichever side the dots are on.
  return {left, top, std::max(dotX + dot, thickLeft + thick), bottom};
}

void StoreRect(TECElement& item, const Rect& r) { StoreBox(item, r.left, r.top, r.right, r.bottom); }

int MeasureWidthBase(const TECInstrument& instrument, int m) {
  const TECMeasureLayout* layout = instrument.LayoutAt(m);
  // Unscaled and without justification; a measure with no layout counts as 56 units.
  return layout ? layout->HeaderWidth + layout->ExtraWidth + layout->ContentWidth : 56;
}

// How far, in whole half spaces, a box must rise to stand half a space over
// everything the first staff drew under it.
int LiftOverFirstStaff(const PainterContext& ctx, const Rect& box) {
  const int half = std::max(1, ctx.Space / 2);
  int lift = 0;
  // Only ink that overlaps the box horizontally counts; with none, the lift stays 0.
  for (const Rect& ink : ctx.FirstStaffInk)
    if (ink.left < box.right && box.left < ink.right) lift = std::max(lift, box.bottom + half - ink.top);
  // Rounds up to whole half spaces: with half 4, box bottom 60 and ink top 58 give 6, which
  // becomes 8.
  return (lift + half - 1) / half * half;
}

}  // namespace

std::string RehearsalText(int counter, bool asNumber) {
  // As a number the mark reads counter - 1.
  if (asNumber) return std::to_string(counter - 1);
  // Counters under 1 give one character, the one just before 'A'.
  if (counter < 1) return std::string(1, static_cast<char>(64 + std::max(counter, 0)));
  std::string text;
  // Letters count in base 26 with no zero digit: 1 is A, 26 Z, 27 AA; 28 yields 'B' and then 'A',
  // which the reverse turns into "AB".
  for (int n = counter; n > 0; n = (n - 1) / 26) text.push_back(static_cast<char>('A' + (n - 1) % 26));
  std::reverse(text.begin(), text.end());
  return text;
}

void DrawVoltaBracket(PainterContext& ctx, TECSymbolItem& item) {
  // Byte 1 is the number of measures covered, with 0 taken as 1: a count of 2 from measure 10 ends
  // at 11.
  DrawVoltaSpan(ctx, item, ctx.MeasureIndex + std::max<int>(item.Byte(1), 1) - 1, true);
}

void DrawVoltaSpan(PainterContext& ctx, TECSymbolItem& item, int lastMeasure, bool opening) {
  const int s = ctx.Space;
  // Signed byte 3 raises the bracket by half spaces; the closing hook adds the same amount back,
  // so its foot stays where it would be at 0.
  const int v = SignedOffset(item.Byte(3));
  // The text size is the score's scale over 15 when printing, and the horizontal factor over 1500
  // on screen.
  const int size = ctx.Printing ? ctx.Score.GetScale() / 15 : ctx.HorizontalFactor / 1500;
  const nv::platform::Color ink = InkOf(ctx, &item);
  ctx.UseTextFont("Arial", size, ink);
  ctx.SetClearBrush();
  int x = ctx.MeasureStartX;
  // At a system's start the bracket opens after the clef and key; the span
  // still counts the measures from their barlines.
  const int openX = opening && ctx.FirstInSystem ? ctx.MeasureX : x;
  const TECInstrument& instrument = ctx.Instrument;
  // Its line and number stand four spaces over the staff, or higher where
  // the staff's notes under the span in this system reach up to them.
  int reach = x;
  // Sums the widths from this measure up to the first one laid out in another system, so only this
  // system's part of the span is checked against the first staff's ink.
  for (int m = ctx.MeasureIndex; m <= lastMeasure; ++m) {
    const TECMeasureLayout* layout = instrument.LayoutAt(m);
    if (m > ctx.MeasureIndex && layout && static_cast<int>(layout->SystemIndex) != ctx.SystemIndex) break;
    reach += ctx.Scaled(MeasureWidthBase(instrument, m)) + (layout ? static_cast<int>(layout->JustificationPixels) : 0);
  }
  const int partY = ctx.FirstStaffTop - 4 * s;
  const std::string ending = std::to_string(item.Byte(2)) + ".";
  const nv::platform::Size number = ctx.Canvas.textExtent(ending);
  const int numberX = openX + s / 2;
  // The larger of the lifts needed by the line and by the number, which sits half a space under
  // the line; a continuing span has no number to clear.
  const int lift = std::max(
      LiftOverFirstStaff(ctx, {openX, partY, reach, partY + 1}),
      opening ? LiftOverFirstStaff(ctx, {numberX, partY + s / 2, numberX + number.width, partY + s / 2 + number.height})
              : 0);
  int y = partY - lift - v * s / 2;
  Rect box{openX, y, openX + 1, y + 1};
  ctx.SetPen(ink, std::max(1, ctx.PenUnits[1]));
  // An opening bracket writes its number and a hook rising from two spaces below the line; a
  // continuation starts at the measure's start without either.
  if (opening) {
    const Rect drawn = Text(ctx, numberX, y + s / 2, ending);
    box = {openX, y, std::max(box.right, drawn.right), std::max(box.bottom, drawn.bottom)};
    ctx.Canvas.moveTo(openX, y + 2 * s);
    ctx.Canvas.lineTo(openX, y);
  } else {
    ctx.Canvas.moveTo(x, y);
  }

  // Along the measures of the span; a measure of a later system takes the
  // line there, down by one system's height, until the page's last system.
  const bool bracketRoom = instrument.VisibleRowCount() > 0 && instrument.GetRowCount() > 1;
  // A system's height is its visible rows times (IntervalMm + 6) mm, in pixels at the score's
  // resolution, times VerticalFactor over 10000: at 254 dpi, 2 rows and IntervalMm 10 make 32 mm,
  // which is 320 pixels at a factor of 10000.
  const double mmPerPixel = 25.4 / ResolutionOrDefault(ctx.Score.GetResolution());
  const int systemHeight = static_cast<int>(instrument.VisibleRowCount() * (ctx.IntervalMm + 6) / mmPerPixel *
                                            ctx.VerticalFactor / 10000);
  int system = ctx.SystemIndex;
  // The current system plus the systems that follow it on this page.
  const int lastSystem = ctx.SystemIndex + (ctx.Score.PageLayout.SystemCount - 1 - ctx.PageSystem);
  int rightEdge = ctx.Scaled(ctx.PageRight - (ctx.System ? ctx.System->RightIndent : 0));
  bool closed = false;
  for (int m = ctx.MeasureIndex; m <= lastMeasure; ++m) {
    const TECMeasureLayout* layout = instrument.LayoutAt(m);
    // Reaching another system's measure, the line runs to this system's right edge. Past the
    // page's last system it stops there; otherwise it drops one system height and restarts at the
    // new system's left indent, 10 units further in when the instrument has several rows, some of
    // them visible.
    if (m > ctx.MeasureIndex && layout && static_cast<int>(layout->SystemIndex) != system) {
      ctx.Canvas.lineTo(rightEdge, y);
      box.right = std::max(box.right, rightEdge + 1);
      system = static_cast<int>(layout->SystemIndex);
      if (system > lastSystem) break;
      y += systemHeight;
      x = ctx.Scaled(ctx.PageLeft + SystemLeftIndent(instrument, system) + (bracketRoom ? 10 : 0));
      rightEdge = ctx.Scaled(ctx.PageRight - SystemRightIndent(instrument, system));
      ctx.Canvas.moveTo(x, y);
      box.bottom = std::max(box.bottom, y + 1);
    }
    x += ctx.Scaled(MeasureWidthBase(instrument, m)) + (layout ? static_cast<int>(layout->JustificationPixels) : 0);
    if (m == lastMeasure) {
      // Ends 3 scaled units short of the last measure's barline or the right edge, whichever is
      // further left, then drops the closing hook.
      const int end = std::min(x, rightEdge) - ctx.Scaled(3);
      ctx.Canvas.lineTo(end, y);
      ctx.Canvas.lineTo(end, y + 4 * s + v * s / 2);
      box.right = std::max(box.right, end + 1);
      box.bottom = std::max(box.bottom, y + 4 * s + v * s / 2);
      closed = true;
    }
  }
  // A span cut off at the page's end gets no closing hook, yet its box still reaches two spaces
  // under the line.
  if (!closed) box.bottom = std::max(box.bottom, y + 2 * s);
  StoreRect(item, box);
}

namespace {

// A text at (x, y), drawn only with `draw`; its box either way.
Rect PlaceText(PainterContext& ctx, int x, int y, const std::string& text, bool draw) {
  // The measuring path gives the same box as Text but draws nothing.
  if (draw) return Text(ctx, x, y, text);
  const nv::platform::Size size = ctx.Canvas.textExtent(text);
  return {x, y, x + size.width, y + size.height};
}

// A glyph of the music face at 16 points drawn with its top at y: its box,
// less the cell's depth under the glyph's ink, which ends three spaces
// down (the face's em is three and a half).
Rect PlaceGlyph(PainterContext& ctx, int x, int y, const std::string& glyph, bool draw) {
  const Rect cell = PlaceText(ctx, x, y, glyph, draw);
  // Only the bottom is trimmed, to three spaces under y.
  return {cell.left, cell.top, cell.right, std::min(cell.bottom, y + 3 * ctx.Space)};
}

// A symbols-row item that stands over the staff, with its top at y: its box,
// and its glyphs and texts when `draw`.
Rect PlaceItemOverStaff(PainterContext& ctx, TECSymbolItem& item, int y, bool draw) {
  const int s = ctx.Space;
  // The signed X offset byte is added to the mark's x as it stands.
  const int dx = SignedOffset(element_bytes::SymbolXOffset(item));
  const nv::platform::Color ink = InkOf(ctx, &item);
  ctx.SetPen(ink, 1);
  ctx.SetClearBrush();
  switch (item.Kind) {
    case ek::SymbolSegno:
    case ek::SymbolCodaAtStart:
    case ek::SymbolCodaAtEnd: {
      ctx.UseMusicFont(16, ink);
      const std::string sign = glyph::Text(item.Kind == ek::SymbolSegno ? glyph::Segno : glyph::Coda);
      // The segno and the starting coda stand at the measure's start; the end coda ends at
      // MeasureEndX, its width measured in the music font just set.
      const int x = item.Kind == ek::SymbolCodaAtEnd ? ctx.MeasureEndX - ctx.Canvas.textWidth(sign) : ctx.MeasureStartX;
      return PlaceGlyph(ctx, x + dx, y, sign, draw);
    }
    case ek::SymbolDaCapo:
    case ek::SymbolDalSegno: {
      ctx.UseTextFont("Arial", ctx.FontSize(8), ink, false, true);
      const std::string text = item.Kind == ek::SymbolDaCapo ? "D.C." : "D.S.";
      // D.C. and D.S. end flush with the measure's end.
      return PlaceText(ctx, ctx.MeasureEndX - ctx.Canvas.textWidth(text) + dx, y, text, draw);
    }
    case ek::SymbolRehearsal: {
      const TECMeasureLayout* layout = ctx.Layout;
      // With no layout, the counter is 1 (the letter A) and the style 0, which means no frame.
      const int counter = layout ? layout->RehearsalCounter : 1;
      const int style = layout ? layout->RehearsalStyle : 0;
      const int size = ctx.Printing ? ctx.Score.GetScale() / 10 : ctx.HorizontalFactor / 1000;
      ctx.UseTextFont("Arial", size, ink, true);
      const Rect box =
          PlaceText(ctx, ctx.MeasureStartX + dx, y, RehearsalText(counter, static_cast<std::int8_t>(style) < -64), draw);
      // Style bits 4 and 8 choose the frame: neither gives none, 8 alone an ellipse, 4 or both a
      // rectangle. The frame's box is returned even when measuring, so placement keeps room for
      // it.
      if ((style & 12) == 0) return box;
      const Rect frame{box.left - 2, box.top - 1, box.right + 2, box.bottom + 1};
      if (draw) {
        ctx.SetPen(ink, std::max(1, ctx.PenUnits[1]));
        if ((style & 12) == 8) ctx.Canvas.ellipse(frame);
        else ctx.Canvas.rectangle(frame);
      }
      return frame;
    }
    default: {
      // Byte 3 picks the note: 8 a sixteenth, 16 an eighth, 32 a quarter, 64 a half; any other
      // value a bare half-note head.
      const int value = item.Byte(3);
      const glyph::Code note = value == 8    ? glyph::StemmedSixteenth
                               : value == 16 ? glyph::StemmedEighth
                               : value == 32 ? glyph::StemmedQuarter
                               : value == 64 ? glyph::StemmedHalf
                                             : glyph::HalfHead;
      ctx.UseMusicFont(16, ink);
      // Unlike the other marks, a tempo mark stands at its tick's column, not at a measure edge.
      const Rect glyphBox = PlaceGlyph(ctx, ctx.ColumnX(item.Tick()) + dx, y, glyph::Text(note), draw);
      ctx.UseTextFont("Arial", ctx.FontSize(8), ink);
      std::string tempo = "=";
      tempo.append(std::to_string(item.Tempo()));
      // "=" and the tempo start one pixel right of the glyph and one space lower.
      const Rect text = PlaceText(ctx, glyphBox.right + 1, y + s, tempo, draw);
      return {glyphBox.left, glyphBox.top, text.right, std::max(glyphBox.bottom, text.bottom)};
    }
  }
}

}  // namespace

void DrawSymbolsRowItems(PainterContext& ctx, const TECSymbolEntry& entry) {
  const int s = ctx.Space;
  const int end = ctx.MeasureEndX;
  // The boxes of the bar's items over the staff so far: tempo changes on
  // neighbouring beats stand one above the other rather than on each other.
  std::vector<Rect> overStaff;
  for (const auto& owned : entry.Items) {
    TECSymbolItem& item = *owned;
    const nv::platform::Color ink = InkOf(ctx, &item);
    // The signed Y offset, in half spaces, is subtracted from y, so a positive nudge raises the
    // mark.
    const int nudge = SignedOffset(element_bytes::SymbolYOffset(item)) * s / 2;
    ctx.SetPen(ink, 1);
    ctx.SetSolidBrush(ink);
    Rect box;
    switch (item.Kind) {
      case ek::SymbolSegno:
      case ek::SymbolCodaAtStart:
      case ek::SymbolCodaAtEnd:
      case ek::SymbolDaCapo:
      case ek::SymbolDalSegno:
      case ek::SymbolRehearsal:
      case ek::TempoMark: {
        // Four spaces over the staff, or higher where the staff's notes
        // reach up to it; the user's nudge adds to that place.
        const int y = ctx.FirstStaffTop - 4 * s;
        // The first-staff lift is found at the unnudged height. Each trial that overlaps an
        // earlier mark's box then rises until its bottom clears that box's top by a quarter space
        // (at least 1 pixel), and is checked again against every box: with s 8, a bottom of 50 and
        // a top of 45, the lift grows by 7.
        int lift = LiftOverFirstStaff(ctx, PlaceItemOverStaff(ctx, item, y, false));
        for (bool clear = false; !clear;) {
          clear = true;
          const Rect trial = PlaceItemOverStaff(ctx, item, y - lift - nudge, false);
          for (const Rect& other : overStaff) {
            if (trial.intersected(other).isEmpty()) continue;
            lift += trial.bottom - other.top + std::max(1, s / 4);
            clear = false;
            break;
          }
        }
        // Drawn at its final height, with its box kept for the later marks of this entry.
        box = PlaceItemOverStaff(ctx, item, y - lift - nudge, true);
        overStaff.push_back(box);
        break;
      }
      case ek::SymbolFinalBarline: {
        const int thick = std::max(2, ctx.PenUnits[2]);
        // A thick bar ending on the barline and a thin bar one pixel to its left.
        Bar(ctx, end - thick + 1, thick, ctx.FirstStaffTop, ctx.StaffBottom);
        Bar(ctx, end - thick - 1, 1, ctx.FirstStaffTop, ctx.StaffBottom);
        box = {end - thick - 1, ctx.FirstStaffTop, end + 1, ctx.StaffBottom};
        break;
      }
      case ek::SymbolDoubleBarline:
        // Two thin bars two pixels apart, the right one on the barline.
        Bar(ctx, end - 3, 1, ctx.FirstStaffTop, ctx.StaffBottom);
        Bar(ctx, end, 1, ctx.FirstStaffTop, ctx.StaffBottom);
        box = {end - 3, ctx.FirstStaffTop, end + 1, ctx.StaffBottom};
        break;
      case ek::SymbolStartRepeat:
        // At a system's start the repeat stands after the clef and key.
        box = RepeatBarline(ctx, ctx.FirstInSystem ? ctx.MeasureX : ctx.MeasureStartX, false);
        break;
      case ek::SymbolEndRepeat:
        box = RepeatBarline(ctx, end, true);
        break;
      case ek::SymbolVolta:
        // The volta stores its own box, so the shared StoreRect below is skipped.
        DrawVoltaBracket(ctx, item);
        continue;
      default:
        // Any other kind, multi-measure rests included, is neither drawn nor boxed here.
        continue;
    }
    StoreRect(item, box);
  }
  // Leaves the brush clear for whatever paints next.
  ctx.SetClearBrush();
}

void DrawMultiMeasureRest(PainterContext& ctx, const TECSymbolEntry& entry) {
  const int s = ctx.Space;
  const int b = ctx.StaffBottom;
  const int w = std::max(1, ctx.Scaled(3));
  for (const auto& owned : entry.Items) {
    TECSymbolItem& item = *owned;
    if (item.Kind != ek::SymbolMultiRest) continue;
    // Byte 1 is the number of measures rested: it picks the blocks and is printed above the staff.
    const int n = item.Byte(1);
    const nv::platform::Color ink = InkOf(ctx, &item);
    ctx.SetPen(ink, 1);
    ctx.SetSolidBrush(ink);
    // Blocks as (width, top, bottom), 2w apart.
    struct Block {
      int width, top, bottom;
    };
    // Measured from the staff bottom b: "two" fills one space down from b - 3s, "four" two spaces,
    // and "half" is twice as wide and half a space tall. Counts 2 to 9 combine them, fours first.
    const Block two{w, b - 3 * s, b - 2 * s};
    const Block four{w, b - 3 * s, b - s};
    const Block half{2 * w, b - 3 * s, b - 3 * s + s / 2};
    std::vector<Block> blocks;
    switch (n) {
      case 2: blocks = {two}; break;
      case 3: blocks = {two, half}; break;
      case 4: blocks = {four}; break;
      case 5: blocks = {four, half}; break;
      case 6: blocks = {four, two}; break;
      case 7: blocks = {four, two, half}; break;
      case 8: blocks = {four, four}; break;
      case 9: blocks = {four, four, half}; break;
      default: break;
    }
    const int middle = (ctx.MeasureX + ctx.MeasureEndX) / 2;
    Rect box;
    if (!blocks.empty()) {
      int total = 0;
      // Block widths plus 2w gaps, less the trailing gap: for n 7 and w 3, the widths 3, 3 and 6
      // give 24, so the blocks start 12 left of the middle.
      for (const Block& block : blocks) total += block.width + 2 * w;
      total -= 2 * w;
      int x = middle - total / 2;
      box = {x, b - 3 * s, x + total, b - s};
      for (const Block& block : blocks) {
        ctx.Canvas.fillRect({x, block.top, x + block.width, block.bottom});
        x += block.width + 2 * w;
      }
    } else {
      // Any other count draws a bar half a space thick, one and a half spaces above b and one
      // space in from each end of the measure, with 1-pixel uprights a space tall at both ends.
      const int left = ctx.MeasureX + s;
      const int right = ctx.MeasureEndX - s;
      const int centre = b - s - s / 2;
      ctx.Canvas.fillRect({left, centre - s / 4, right, centre - s / 4 + s / 2});
      ctx.Canvas.fillRect({left, centre - s / 2, left + 1, centre + s / 2});
      ctx.Canvas.fillRect({right - 1, centre - s / 2, right, centre + s / 2});
      box = {left, centre - s / 2, right, centre + s / 2};
    }
    ctx.UseTextFont("Arial", ctx.FontSize(8), ink, true);
    ctx.SetClearBrush();
    const std::string text = std::to_string(n);
    // The count is printed in bold, centred on the middle, with its top six spaces above b.
    const Rect label = Text(ctx, middle - ctx.Canvas.textWidth(text) / 2, b - 6 * s, text);
    // The stored box runs from the label's top down to the rest's bottom, across the wider of the
    // two.
    StoreRect(item, {std::min(box.left, label.left), label.top, std::max(box.right, label.right), box.bottom});
    // Set for every rest drawn, so the measure counts as drawn in.
    ctx.DrewInMeasure = true;
  }
}

}  // namespace nv::render
