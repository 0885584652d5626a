#include "render/beam_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/measure.h"
#include "render/element_bytes.h"
#include "render/painter_context.h"
#include "render/voice_seconds.h"

namespace nv::render {

namespace {

// One stem position of a group: the notes at a tick.
struct Column {
  int tick = 0;
  int x = 0;        // stem x
  int nearY = 0;    // head top nearest the beam
  int farY = 0;     // head top farthest from it
  int value = 0;    // the shortest value at the tick
  int offset = 0;   // beam offset of the note nearest the beam, pixels
};

// Calls `visit` with the beamed notes and the other notes of their chords:
// the list holds one note of a chord, and the stem and the beam must clear
// all its heads.
template <typename Visit>
void ForEachWithChordNotes(const TECMeasure& measure, const std::vector<TECNote*>& group, Visit visit) {
  for (const TECNote* note : group) {
    if (note->ChordMark == 0) {
      visit(note);
      continue;
    }
    for (const auto& member : measure.Notes)
      if (member->ChordMark == note->ChordMark && member->Voice == note->Voice) visit(member.get());
  }
}

// Fills `columns` (its storage kept from group to group).
void ColumnsOf(PainterContext& ctx, const std::vector<TECNote*>& group, bool down, int headWidth,
               std::vector<Column>& columns) {
  columns.clear();
  const int u = ctx.PenUnits[1];
  ForEachWithChordNotes(*ctx.Measure, group, [&](const TECNote* note) {
    const int headY = note->Box().Top + 1;
    const int offset = ctx.Scaled(SignedOffset(element_bytes::HeadOffset(*note))) +
                       HeadsBesideOtherVoices(*ctx.Measure, *note) * headWidth;
    int x = ctx.ColumnX(note->Start) + offset - 4 * u;
    if (!down) x += headWidth - ctx.TwoThirdsUnit;
    if (columns.empty() || columns.back().tick != note->Start) {
      columns.push_back({note->Start, x, headY, headY, note->Value, ctx.Scaled(element_bytes::BeamOffset(*note))});
      return;
    }
    Column& c = columns.back();
    const bool nearer = down ? headY > c.nearY : headY < c.nearY;
    if (nearer) {
      c.nearY = headY;
      c.offset = ctx.Scaled(element_bytes::BeamOffset(*note));
    }
    c.farY = down ? std::min(c.farY, headY) : std::max(c.farY, headY);
    c.value = std::min<int>(c.value, note->Value);
  });
}

void FillBeam(PainterContext& ctx, int x1, int y1, int x2, int y2, int thickness, bool down) {
  const int t = down ? -thickness : thickness;
  const nv::platform::Point points[] = {{x1, y1}, {x2, y2}, {x2, y2 + t}, {x1, y1 + t}};
  ctx.Canvas.polygon(points);
}

void DrawGroup(PainterContext& ctx, const std::vector<TECNote*>& group, std::vector<Column>& columns) {
  const int s = ctx.Space;
  const bool down = (group.front()->Flags & TECNote::StemDown) != 0;
  const int headWidth = ctx.HeadWidth(false);
  ColumnsOf(ctx, group, down, headWidth, columns);
  const Column& first = columns.front();
  const Column& last = columns.back();

  // The beam rises or falls one space over the group, or lies flat when the
  // end heads are less than a space apart (a pixel less: with an odd space
  // the halved steps of a third add up to one pixel short). End notes at one
  // x keep the slope without the offset term, which would divide by their
  // distance.
  const int dx = last.x - first.x;
  const int dy = last.nearY - first.nearY;
  const double offsetSlope = dx != 0 ? (down ? -1.0 : 1.0) * (first.offset - last.offset) / dx : 0.0;
  double slope = offsetSlope;
  if (std::abs(dy) >= std::max(s - 1, 1)) slope += dx == 0 ? 1.0 : static_cast<double>(dy > 0 ? s : -s) / dx;

  // The reference is the column nearest the beam along the slope; its stem
  // is three spaces long.
  const Column* reference = &first;
  auto along = [&](const Column& c) { return c.nearY - slope * (c.x - first.x); };
  for (const Column& c : columns)
    if (down ? along(c) > along(*reference) : along(c) < along(*reference)) reference = &c;
  double base = down ? along(*reference) + 3 * s + reference->offset : along(*reference) - 3 * s - reference->offset;
  auto beamY = [&](int x) { return static_cast<int>(std::lround(base + slope * (x - first.x))); };

  // A beam of notes outside the staff that stops short of the middle line
  // would lie across the ledger lines, where it reads as one more line: it
  // lies flat on the middle line instead, or three spaces from the head
  // nearest it where that is farther; the offsets still add.
  const int middle = ctx.StaffBottom - 2 * s;
  const bool short_ = std::any_of(columns.begin(), columns.end(), [&](const Column& c) {
    return down ? beamY(c.x) < middle : beamY(c.x) > middle;
  });
  if (short_) {
    int nearest = first.nearY;
    for (const Column& c : columns) nearest = down ? std::max(nearest, c.nearY) : std::min(nearest, c.nearY);
    slope = offsetSlope;
    base = down ? std::max(middle, nearest + 3 * s) + first.offset : std::min(middle, nearest - 3 * s) - first.offset;
  }

  const int pen = std::max(1, ctx.PenUnits[1]);
  const int thickness = std::max(1, ctx.PenUnits[2]);
  const nv::platform::Color ink = nv::platform::colors::black;
  ctx.SetPen(ink, pen);
  const int voice = group.front()->Voice;
  for (const Column& c : columns) {
    if (c.value >= 32) continue;
    ctx.Canvas.moveTo(c.x, c.farY + s / 2);
    ctx.Canvas.lineTo(c.x, beamY(c.x));
    ctx.AddInk(voice, c.x, c.farY + s / 2, c.x + pen, beamY(c.x));
  }
  // The beams between each two stems, all levels, as the rests must clear them.
  int shortest = 16;
  for (const Column& c : columns) shortest = std::min(shortest, c.value);
  int levels = 1;
  for (int limit = 8; limit >= 2 && shortest <= limit; limit /= 2) ++levels;
  const int stack = levels * thickness + (levels - 1) * std::max(1, ctx.PenUnits[1]);
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
    const int y1 = beamY(columns[i].x);
    const int y2 = beamY(columns[i + 1].x);
    const int inner = down ? std::max(y1, y2) : std::min(y1, y2);
    const int outer = down ? std::min(y1, y2) - stack : std::max(y1, y2) + stack;
    ctx.AddInk(voice, columns[i].x, inner, columns[i + 1].x, outer);
  }
  // Beams are filled without an outline: a pen would make each a pixel
  // thicker and close the gap between stacked beams.
  ctx.Canvas.setPen({ink, 1, nv::platform::PenStyle::Clear, nv::platform::PenMode::Copy});
  ctx.SetSolidBrush(ink);
  FillBeam(ctx, first.x, beamY(first.x), last.x, beamY(last.x), thickness, down);

  // One more beam for each halving below 16 ticks, over the runs of columns
  // short enough; a lone short column gets a stub toward its neighbour.
  const int step = (thickness + std::max(1, ctx.PenUnits[1])) * (down ? -1 : 1);
  for (int level = 1, limit = 8; level <= 3; ++level, limit /= 2) {
    const int shift = level * step;
    for (std::size_t i = 0; i < columns.size();) {
      if (columns[i].value > limit) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j + 1 < columns.size() && columns[j + 1].value <= limit) ++j;
      int x1 = columns[i].x;
      int x2 = columns[j].x;
      if (i == j) {
        const int stub = std::max(s, 2);
        if (i + 1 < columns.size()) x2 = x1 + stub;
        else x1 = x2 - stub;
      }
      FillBeam(ctx, x1, beamY(x1) + shift, x2, beamY(x2) + shift, thickness, down);
      i = j + 1;
    }
  }
  ctx.SetClearBrush();
  ctx.SetPen(ink, 1);
  ctx.Beams.push_back({first.tick, last.tick, voice, down, slope, first.x, last.x, beamY(first.x), stack});
}

}  // namespace

bool EndsBeamGroup(std::span<TECNote* const> beams, std::size_t i) {
  return i + 1 == beams.size() || beams[i + 1]->BeamGroup != beams[i]->BeamGroup ||
         beams[i + 1]->Voice != beams[i]->Voice;
}

void DrawBeams(PainterContext& ctx) {
  const auto& beams = ctx.Measure->Beams;
  std::vector<TECNote*> group;
  group.reserve(beams.size());
  std::vector<Column> columns;
  for (std::size_t i = 0; i < beams.size(); ++i) {
    group.push_back(beams[i]);
    if (!EndsBeamGroup(beams, i)) continue;
    if (group.size() > 1) DrawGroup(ctx, group, columns);
    group.clear();
  }
}

}  // namespace nv::render
