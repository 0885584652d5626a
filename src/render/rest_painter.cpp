/*
 * Draws the rests of the current measure. Each rest's value picks an entry in a fixed shape table,
 * which gives its glyph or filled block, width, hit height and inked rows. DrawRests turns the
 * rest's step and octave into a staff y and shifts it by VoiceShift when voices share the staff.
 * It then lets PlaceRest move the rest clear of other ink and beams, draws it, stores its hit box
 * and places its dots beside it. RestGlyphBox derives the inked rows from a rest's stored box.
 */
#include "render/rest_painter.h"

#include <algorithm>
#include <string>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "model/voice_stems.h"
#include "render/element_bytes.h"
#include "render/music_font_codes.h"
#include "render/painter_context.h"
#include "render/rest_layout.h"

namespace nv::render {

namespace {

// value matches a rest's Value. width and hitHeight are base pixels that DrawRests scales by zoom.
struct RestShape {
  int value;
  glyph::Code glyph;  // 0 for the blocks
  int width;
  int hitHeight;
  // The rows the glyph inks below its place, in twelfths of a space: the
  // hit box reaches further than the music face's glyph.
  int inkTop;
  int inkBottom;
};

// Values 128 and 64 are filled blocks rather than glyphs. A value missing from this table has no
// shape, so it is neither drawn nor moved by PlaceRest, and its stored box has zero size.
constexpr RestShape kShapes[] = {{128, 0, 6, 8, 0, 6},
                                 {64, 0, 6, 8, 6, 12},
                                 {32, glyph::QuarterRest, 6, 20, 0, 35},
                                 {16, glyph::EighthRest, 7, 18, 3, 23},
                                 {8, glyph::SixteenthRest, 8, 18, 3, 34},
                                 {4, glyph::ThirtySecondRest, 10, 18, 0, 34},
                                 {2, glyph::SixtyFourthRest, 12, 20, 0, 38}};

const RestShape* ShapeOf(int value) {
  for (const RestShape& shape : kShapes)
    if (shape.value == value) return &shape;
  return nullptr;
}

// The rows a rest's glyph inks when drawn at y.
nv::platform::Rect GlyphAt(const RestShape& shape, int x, int y, int width, int space) {
  // For example, with space 6 an eighth rest (3..23) inks from y + 1 to y + 11.
  return {x, y + shape.inkTop * space / 12, x + width, y + shape.inkBottom * space / 12};
}

}  // namespace

nv::platform::Rect RestGlyphBox(const TECRest& rest, int space) {
  const RestShape* shape = ShapeOf(rest.Value);
  if (!shape) return {};
  // The +1 on left and top matches the pixel that StoreBox adds outside the drawn box.
  return GlyphAt(*shape, rest.Box().Left + 1, rest.Box().Top + 1, rest.Box().Right - rest.Box().Left - 1, space);
}

int VoiceShift(const PainterContext& ctx, int voice, int upperVoice) {
  const int two = 2 * ctx.Space;
  const TECRow& row = *ctx.Row;
  // A united row draws its voices up, and the row under a united row draws them down. Otherwise
  // mode 1 sends voice 0 up and all other voices down, and mode 2 leaves voice 1 unshifted.
  if (row.United()) return -two;
  if (ctx.RowIndex > 0 && ctx.Instrument.GetRow(ctx.RowIndex - 1)->United()) return two;
  switch (row.VoiceMode()) {
    case 1: return voice == 0 ? -two : two;
    case 2: return voice == 0 ? -two : voice == 2 ? two : 0;
    // A one-voice row given a second voice by the insertion shows its
    // voices apart as two voices do, as its stems are.
    default: return upperVoice < 0 ? 0 : voice == upperVoice ? -two : two;
  }
}

void DrawRests(PainterContext& ctx) {
  const int s = ctx.Space;
  const int upperVoice = ctx.Measure->Rests.empty() ? -1 : UpperVoiceOf(*ctx.Measure);
  for (const auto& rest : ctx.Measure->Rests) {
    int step = rest->Step;
    int octave = rest->Octave;
    if (step == 0 && octave == 0) octave = 5;
    // Each step is half a space. For example, step 0 with octave 0 becomes octave 5, so the sum is
    // 35 and y = StaffBottom - 3 x Space.
    int y = ctx.StaffBottom - ((step + 7 * octave - 35) * s) / 2 - 3 * s;
    const int shift = VoiceShift(ctx, rest->Voice, upperVoice);
    // Only values below 64 take the voice shift, so the 64 and 128 blocks keep their place.
    if (rest->Value < 64) y += shift;
    const nv::platform::Color ink = ctx.InkFor(rest.get());
    const RestShape* shape = ShapeOf(rest->Value);
    const int width = shape ? ctx.Scaled(shape->width) : 0;
    // Each rest is centred on its tick's column.
    const int x = ctx.ColumnX(rest->Start) - width / 2;
    if (shape)
      y = PlaceRest(ctx, *rest, shift, x, y, width, {shape->inkTop * s / 12, shape->inkBottom * s / 12});
    // Hidden rests are still placed and boxed below, so they can still be hit.
    const bool hidden = (rest->Flags & TECRest::Hidden) != 0;
    if (shape && !hidden) {
      if (shape->glyph != 0) {
        ctx.UseMusicFont(16, ink);
        ctx.SetClearBrush();
        ctx.Canvas.textOut(x, y, glyph::Text(shape->glyph));
      } else {
        // Both blocks are half a space tall: 128 starts at y, and 64 starts half a space lower.
        const int top = shape->value == 128 ? y : y + s / 2;
        ctx.SetSolidBrush(ink);
        ctx.Canvas.fillRect({x, top, x + width, top + s / 2});
        ctx.SetClearBrush();
      }
      ctx.DrewInMeasure = true;
    }
    StoreBox(*rest, x, y, x + width, y + (shape ? ctx.Scaled(shape->hitHeight) : 0));

    for (const auto& attribute : rest->Attributes) {
      if (attribute->Kind != ek::Dot && attribute->Kind != ek::DoubleDot) continue;
      const std::string dot = glyph::Text(attribute->Kind == ek::Dot ? glyph::Dot : glyph::DoubleDot);
      // A dot stands one and a half rest widths right of x and one space below y, moved by the
      // attribute's signed offset byte in base pixels.
      const int dx = x + width * 3 / 2;
      const int dy = y + s + ctx.Scaled(SignedOffset(element_bytes::AttributeYOffset(*attribute)));
      ctx.UseMusicFont(16, ctx.InkFor(attribute.get()));
      ctx.SetClearBrush();
      const nv::platform::Size extent = ctx.Canvas.textExtent(dot);
      if (!hidden) ctx.Canvas.textOut(dx, dy, dot);
      StoreBox(*attribute, dx, dy, dx + extent.width, dy + extent.height);
    }
  }
}

}  // namespace nv::render
