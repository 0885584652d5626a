#pragma once

class TECRest;

namespace nv::render {

struct PainterContext;

// The rows a rest's glyph inks, device pixels from its place y down.
struct RestRows {
  int Top = 0;
  int Bottom = 0;
};

// Where a rest of the measure being drawn stands, its glyph inking `rows`
// over x .. x + width, from its place y on. A rest a beam of its own voice
// runs across (inside the beamed group) stands between the beam and the
// heads: it moves toward the heads by whole spaces, so that it still sits
// on the staff's lines and spaces, until it keeps clear of the beam. Then
// it moves by half spaces until it meets no head, stem or beam of another
// voice nor a beam of its own: up for the upper voice's rest, down for the
// others'. A bar of one voice without beams keeps every rest in place. The
// heads, stems and beams are those the measure painter drew before.
int PlaceRest(const PainterContext& ctx, const TECRest& rest, int shift, int x, int y, int width, RestRows rows);

}  // namespace nv::render
