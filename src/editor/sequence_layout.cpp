/*
 * Places row items on a piano-roll grid: two pixels per time unit across, one band per key down,
 * with measures end to end after the keyboard. A note gets an upper notated strip at its written
 * start and length. Its lower performed strip is moved by the play offset and stretched to the
 * sounding length. Grace and play notes get one rect for all three. Hit testing and insertion turn
 * pixels back into an item or a measure, time and key.
 */
#include "editor/sequence_layout.h"

#include <algorithm>

#include "model/note_records.h"
#include "model/step_pitch.h"

namespace nv::editor {
namespace {

// Steps out of range from a damaged file draw at the nearest one.
int KeyOf(int step, int octave, int alteration) { return step_pitch::Key(std::clamp(step, 1, 7), octave, alteration); }

// Twice the play offset, signed (bit 7 = earlier).
int OffsetPixels(std::uint8_t offset) { return 2 * ((offset & 0x80) != 0 ? -(offset & 0x7F) : (offset & 0x7F)); }

}  // namespace

SequenceLayout::SequenceLayout(int noteHeight, int panelWidth)
    : noteHeight_(std::max(1, noteHeight)), panelWidth_(std::max(1, panelWidth)) {}

void SequenceLayout::LayItem(RowItem& item, int x0) const {
  const int r = RowHeight();
  if (item.Kind == ItemKind::Note) {
    const TECNote& note = *item.Note;
    const int bottom = BandBottom(KeyOf(ek::NoteStep(note.Kind), note.Octave, item.Alteration));
    // Start 10, Length 5 and x0 100 give left 121 and right 131.
    const int left = 2 * note.Start + x0 + 1;
    const int right = 2 * (note.Start + note.Length) + x0 + 1;
    // The notated strip is the band's top noteHeight/3 pixels; the performed strip takes the rest.
    const int split = bottom - r + noteHeight_ / 3;
    item.Notated = {left, bottom - r, right, split};
    const int shift = OffsetPixels(note.StartOffset);
    // SoundingLength 0 or equal to Length keeps the notated right. Sounding 8 with Length 5 gives
    // 137, and offset 0x81 then moves it to 135 and left to 119.
    const int performedRight =
        (note.SoundingLength != 0 && note.SoundingLength != note.Length ? right + 2 * (note.SoundingLength - note.Length)
                                                                        : right) +
        shift;
    item.Performed = {left + shift, split, performedRight, bottom + 1};
    // Whole spans both strips, so it reaches from left 119 to right 135 in the example.
    item.Whole = {std::min(left, left + shift), bottom - r, std::max(right, performedRight), bottom + 1};
    return;
  }
  int step = 0, octave = 0, position = 0, length = 0;
  if (item.Kind == ItemKind::Grace) {
    const auto& grace = *static_cast<const TECGraceNote*>(item.Element);
    step = grace.Step, octave = grace.Octave, position = grace.Position, length = grace.Length;
  } else {
    const auto& sub = *static_cast<const TECPlayNote*>(item.Element);
    step = sub.Step, octave = sub.Octave, position = sub.Start, length = sub.Length;
  }
  const int bottom = BandBottom(KeyOf(step, octave, item.Alteration));
  const int left = 2 * position + x0 + 1;
  item.Whole = {left, bottom - r, left + 2 * length, bottom + 1};
  item.Notated = item.Performed = item.Whole;
}

int SequenceLayout::Lay(RowItems& items) const {
  int x = KeyboardWidth();
  for (MeasureEntry& measure : items.Measures()) {
    measure.Left = x;
    // Each measure's right edge is the next one's left: a measure of length 10 at x 40 spans
    // 40..61.
    measure.Right = x + 2 * measure.Length + 1;
    x = measure.Right;
  }
  // Each item's Measure indexes Measures and gives the left edge its position counts from.
  for (RowItem& item : items.Items()) LayItem(item, items.Measures()[static_cast<std::size_t>(item.Measure)].Left);
  return x;
}

int SequenceLayout::HitTest(const RowItems& items, int x, int y) const {
  // Items start within their measure, so only the measures near x can hold
  // the point; an item reaching past its measure is found from its own.
  const auto& all = items.Items();
  const int measure = items.MeasureAt(x);
  if (measure < 0) return -1;
  // Only items of the measure under x and its two neighbours are tested. The first item in order
  // whose Whole contains the point wins.
  const int first = items.FirstItemOf(std::max(0, measure - 1));
  const int end = items.EndItemOf(std::min(static_cast<int>(items.Measures().size()) - 1, measure + 1));
  for (int i = first; i < end; ++i)
    if (all[static_cast<std::size_t>(i)].Whole.Contains(x, y)) return i;
  return -1;
}

std::optional<SequencePlace> SequenceLayout::InsertionPlace(const RowItems& items, int x, int y) const {
  if (items.Measures().empty() || y < 4) return std::nullopt;
  // x less 4 is rounded down to an even pixel and kept at least at the keyboard's right edge: x
  // 131 gives 126.
  const int xe = std::max(KeyboardWidth(), (x - 4) / 2 * 2);
  const int measure = items.MeasureAt(xe);
  // One key per RowHeight pixels below y 4, counting down from kHighestKey.
  const int key = kHighestKey - (y - 4) / RowHeight();
  if (key < kLowestKey || key > kHighestKey) return std::nullopt;
  // The time is half the pixel distance from the measure's left edge.
  return SequencePlace{measure, (xe - items.Measures()[static_cast<std::size_t>(measure)].Left) / 2, key};
}

}  // namespace nv::editor
