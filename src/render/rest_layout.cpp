#include "render/rest_layout.h"

#include <algorithm>
#include <cmath>

#include "model/note_records.h"
#include "render/painter_context.h"

namespace nv::render {

namespace {

using nv::platform::Rect;

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The rows a beam of the group covers over x1 .. x2 (all its levels), or an
// empty box where the group does not reach.
Rect BeamRows(const BeamRecord& beam, int x1, int x2) {
  const int left = std::max(x1, beam.FirstX);
  const int right = std::min(x2, beam.LastX);
  if (left >= right) return {};
  auto at = [&](int x) { return static_cast<int>(std::lround(beam.StemEndY + beam.Slope * (x - beam.FirstX))); };
  const int high = std::min(at(left), at(right));
  const int low = std::max(at(left), at(right));
  // The levels lie on the heads' side of the stem ends.
  return beam.StemsDown ? Rect{left, high - beam.Depth, right, low} : Rect{left, high, right, low + beam.Depth};
}

}  // namespace

int PlaceRest(const PainterContext& ctx, const TECRest& rest, int shift, int x, int y, int width, RestRows rows) {
  const int s = ctx.Space;
  // A rest keeps a quarter space clear of a beam, so that the two never
  // read as one shape.
  const int clearance = std::max(1, s / 4);
  auto glyph = [&](int place) { return Rect{x, place + rows.Top, x + width, place + rows.Bottom}; };
  auto meetsOwnBeam = [&](int place, const BeamRecord& beam) {
    Rect box = glyph(place);
    box.top -= clearance;
    box.bottom += clearance;
    const Rect band = BeamRows(beam, box.left, box.right);
    return band.right > band.left && Meet(box, band);
  };

  // Clear of the beam on the heads' side of it.
  auto besideHeads = [&](int place, const BeamRecord& beam) {
    const Rect box = glyph(place);
    const Rect band = BeamRows(beam, box.left, box.right);
    if (band.right <= band.left) return true;
    return beam.StemsDown ? box.bottom + clearance <= band.top : box.top - clearance >= band.bottom;
  };
  for (const BeamRecord& beam : ctx.Beams) {
    if (beam.Voice != rest.Voice || rest.Start <= beam.Start || rest.Start >= beam.End) continue;
    // No further than two staff heights.
    const int step = beam.StemsDown ? -s : s;
    for (int k = 0; k < 16 && !besideHeads(y, beam); ++k) y += step;
  }

  auto meetsOther = [&](int place) {
    const Rect box = glyph(place);
    for (const VoiceInk& ink : ctx.Ink)
      if (ink.Voice != rest.Voice && Meet(box, ink.Box)) return true;
    for (const BeamRecord& beam : ctx.Beams)
      if (beam.Voice == rest.Voice && meetsOwnBeam(place, beam)) return true;
    return false;
  };
  if (!meetsOther(y)) return y;
  bool up = shift < 0;
  if (shift == 0) {
    up = true;
    for (const VoiceInk& ink : ctx.Ink) up = up && ink.Voice > rest.Voice;
  }
  const int step = std::max(1, s / 2) * (up ? -1 : 1);
  // Further than the staff's height beyond the notes no rest goes.
  for (int k = 0; k < 24 && meetsOther(y); ++k) y += step;
  return y;
}

}  // namespace nv::render
