/*
 * Holds the per-page painting state. The constructor turns the two zooms and the score's Scale
 * into the factors, pen widths and staff space that every painter reads. The font helpers select
 * the music face or a text face on the shared canvas. The column helpers place a tick of the
 * current measure from its layout record, or else estimate it from where the measure stands in the
 * system. Selection tests and ink colour depend on the Selection and SelectionIndex fields, which
 * the page and row painters set before drawing.
 */
#include "render/painter_context.h"

#include <algorithm>
#include <string_view>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/measure_layout.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/units.h"
#include "platform/font_faces.h"
#include "render/music_font_codes.h"

namespace nv::render {

bool PaintSelection::Contains(const TECElement* element) const {
  return std::find(Elements.begin(), Elements.end(), element) != Elements.end();
}

PainterContext::PainterContext(nv::platform::Canvas& canvas, TECMusicScore& score, TECInstrument& instrument,
                                     int hzoom, int vzoom)
    : Canvas(canvas), Score(score), Instrument(instrument) {
  // Both factors are zoom times Scale, so 100 % at Scale 100 gives 10000. For example, hzoom 200
  // at Scale 100 gives 20000, so PenUnits[3] = 3 x 20000 / 10000 = 6 pixels.
  HorizontalFactor = hzoom * score.GetScale();
  VerticalFactor = vzoom * score.GetScale();
  for (int n = 1; n <= 6; ++n) PenUnits[n] = n * HorizontalFactor / 10000;
  // Integer division: a factor of 10000 gives 0 here, while 30000 gives 2.
  TwoThirdsUnit = HorizontalFactor / 15000;
  Space = StaffSpace(score.GetResolution(), VerticalFactor);
  StaffHeight = 4 * Space;
  Printing = score.Printing();
  HasWindow = score.Host() != nullptr;
  Enabled = !HasWindow || score.Viewport().Enabled;
}

int PainterContext::FontSize(int points) const {
  // Printing scales by Scale alone, while the screen also counts the zoom. For example, 12 points
  // at hzoom 150 and Scale 100 give 12 x 15000 / 10000 = 18.
  return Printing ? Score.GetScale() * points / 100 : points * HorizontalFactor / 10000;
}

int PainterContext::MusicFontHeight(int points) const {
  // Space * 7 * points / 32, its halves rounded away from zero.
  const long long scaled = 7LL * Space * points;
  // For example, Space 6 at 16 points gives 7 x 6 x 16 = 672, and (672 + 16) / 32 = 21. Negative
  // products mirror the positive rounding, and the result is never below 1.
  const long long rounded = scaled < 0 ? -((16 - scaled) / 32) : (scaled + 16) / 32;
  return std::max(1, static_cast<int>(rounded));
}

void PainterContext::UseMusicFont(int points, nv::platform::Color color) {
  // Each head and sign asks for the music font, mostly while it is set:
  // the font is changed in place, its face named anew only when it had
  // another face or style.
  nv::platform::Font& font = Canvas.font();
  // Leftover bold, italic, width or escapement from a text font resets the whole font to defaults,
  // so none of it carries into the glyphs.
  if (std::string_view(font.face) != nv::platform::kMusicFace || font.bold || font.italic || font.underline ||
      font.strikeout || font.escapement != 0 || font.width != 0) {
    font = nv::platform::Font{};
    font.face = nv::platform::kMusicFace;
  }
  font.size = FontSize(points);
  font.height = -MusicFontHeight(points);
  font.color = color;
}

void PainterContext::UseTextFont(const char* face, int size, nv::platform::Color color, bool bold, bool italic) {
  nv::platform::Font font;
  font.face = face;
  font.size = size;
  font.color = color;
  font.bold = bold;
  font.italic = italic;
  Canvas.setFont(font);
}

int PainterContext::HeadWidth(bool whole) {
  // Cached for the context's lifetime, one slot per head kind, with -1 meaning not yet measured.
  // The caller's font is restored afterwards.
  int& width = headWidths_[whole ? 1 : 0];
  if (width < 0) {
    const nv::platform::Font previous = Canvas.font();
    UseMusicFont(16);
    width = Canvas.textWidth(glyph::Text(whole ? glyph::WholeHead : glyph::HalfHead));
    Canvas.setFont(previous);
  }
  return width;
}

bool PainterContext::IsSelected(const TECElement* element) const {
  // An element counts as selected only while the drawn row owns the selection (SelectionIndex 0),
  // so the same element is black in any other row.
  return Selection != nullptr && SelectionIndex >= 0 && Selection->Contains(element);
}

nv::platform::Color PainterContext::InkFor(const TECElement* element) const {
  return IsSelected(element) ? nv::platform::colors::red : nv::platform::colors::black;
}

void PainterContext::SetPen(nv::platform::Color color, int width) {
  Canvas.setPen({color, width, nv::platform::PenStyle::Solid, nv::platform::PenMode::Copy});
}

void PainterContext::SetSolidBrush(nv::platform::Color color) {
  Canvas.setBrush({color, nv::platform::BrushStyle::Solid, {}});
}

void PainterContext::AddInk(int voice, int x1, int y1, int x2, int y2) {
  // The corners are ordered, so the overlap tests on Ink can rely on left <= right and top <=
  // bottom.
  Ink.push_back({voice, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}});
}

void PainterContext::Line(int x1, int y1, int x2, int y2) {
  Canvas.moveTo(x1, y1);
  Canvas.lineTo(x2, y2);
}

nv::platform::Font TextFont(const std::string& face, int size, nv::platform::Color color, int style) {
  nv::platform::Font font;
  font.face = face.empty() ? "Arial" : face;
  font.size = size;
  font.color = color;
  // Each style bit maps to one flag, so a style of 5 gives bold with underline.
  font.bold = style & 1;
  font.italic = style & 2;
  font.underline = style & 4;
  font.strikeout = style & 8;
  return font;
}

void PainterContext::SetClearBrush() { Canvas.setBrush({0, nv::platform::BrushStyle::Clear, {}}); }

int LayoutColumn(const TECMeasureLayout& layout, int tick) {
  if (layout.Positions.empty()) return 0;
  // Within the table and within the measure: the entry past the last tick
  // is the measure's end.
  int last = static_cast<int>(layout.Positions.size()) - 1;
  // The tick is clamped to both the table and the measure length. For example, 97 entries with
  // MeasureLength 48 limit any tick to entry 48, the end column, and tick -3 reads entry 0.
  if (layout.MeasureLength > 0) last = std::min<int>(last, layout.MeasureLength);
  return layout.Positions[std::clamp(tick, 0, last)];
}

int PainterContext::ColumnOffset(int tick) const {
  if (Layout != nullptr && !Layout->Positions.empty()) return LayoutColumn(*Layout, tick);
  // The estimate is half a base pixel per tick after a lead-in. A measure that is not first in its
  // system starts 10 in. A system's first measure adds 6 per key accidental plus 32, so 3
  // accidentals at tick 8 give 18 + 4 + 32 = 54 before scaling. The first measure of an empty row
  // takes 48 and has no key room.
  const int t = std::max(tick, 0);
  if (!FirstInSystem) return Scaled(t / 2 + 10);
  const bool rowHasMeasures = Row != nullptr && Row->MeasureCount() > 0;
  if (rowHasMeasures || MeasureIndex != 0) return Scaled(6 * KeyAccidentals + t / 2 + 32);
  return Scaled(t / 2 + 48);
}

int PainterContext::ColumnX(int tick) const { return MeasureX + ColumnOffset(tick); }

}  // namespace nv::render
