/*
 * Places texts so they keep clear of a staff's ink boxes and of each other. PlaceTextsClear takes
 * texts from left to right. It sets lyrics in rows under one shared first line, and stacks every
 * other text above the ink and the texts already placed across it. KeepTextOffInk uses Slide to
 * move a single box up or down off the ink. DumpTextPlacement prints the results.
 */
#include "render/text_placement.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace nv::render {

namespace {

using nv::platform::Rect;

bool Across(const Rect& box, int left, int right) { return box.left < right && left < box.right; }

bool Covers(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The top of a box moved by whole ink boxes, one way, until no ink lies
// within the clearance of it.
int Slide(Rect box, std::span<const Rect> ink, int clearance, bool up) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const Rect& i : ink) {
      // The box is grown by the clearance above and below, so ink nearer than that also counts as
      // met.
      if (!Covers({box.left, box.top - clearance, box.right, box.bottom + clearance}, i)) continue;
      // Moves the box so its edge stands exactly the clearance past the ink. For example, moving
      // up with a box of 10..20, an ink top of 15 and a clearance of 2 gives by = 15 - 2 - 20 =
      // -7, so the box becomes 3..13.
      const int by = up ? i.top - clearance - box.bottom : i.bottom + clearance - box.top;
      box.top += by;
      box.bottom += by;
      moved = true;
    }
  }
  return box.top;
}

}  // namespace

std::vector<int> PlaceTextsClear(const StaffInk& staff, std::span<const TextToPlace> texts) {
  const int c = staff.Clearance;
  std::vector<int> tops(texts.size());
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sort is stable, so texts with equal left edges keep their given order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[a].Left < texts[b].Left; });

  // Lyrics: one first line for the staff, under the ink beneath any of them.
  int firstLine = staff.Bottom + c;
  // Rows are spaced by the tallest lyric, with no clearance added between rows.
  int lineHeight = 0;
  for (const TextToPlace& text : texts) {
    if (text.Side != TextSide::Under) continue;
    lineHeight = std::max(lineHeight, text.Height);
    for (const Rect& ink : staff.Boxes)
      if (Across(ink, text.Left, text.Right)) firstLine = std::max(firstLine, ink.bottom + c);
  }
  std::vector<std::vector<std::pair<int, int>>> lines;
  std::vector<Rect> over;
  for (const std::size_t i : order) {
    const TextToPlace& text = texts[i];
    if (text.Side == TextSide::Under) {
      // Spans count as meeting within the clearance. With a clearance of 2, spans 0..30 and 31..50
      // meet, so the second text drops a row.
      auto meets = [&](const std::pair<int, int>& span) {
        return span.first < text.Right + c && text.Left - c < span.second;
      };
      std::size_t line = 0;
      while (line < lines.size() && std::any_of(lines[line].begin(), lines[line].end(), meets)) ++line;
      if (line == lines.size()) lines.emplace_back();
      lines[line].emplace_back(text.Left, text.Right);
      tops[i] = firstLine + static_cast<int>(line) * lineHeight;
      continue;
    }
    // Starts at the top line and is lowered by every ink box across the text. Texts already placed
    // lower it only if they lie within the clearance across.
    int bottom = staff.Top - c;
    for (const Rect& ink : staff.Boxes)
      if (Across(ink, text.Left, text.Right)) bottom = std::min(bottom, ink.top - c);
    for (const Rect& placed : over)
      if (Across(placed, text.Left - c, text.Right + c)) bottom = std::min(bottom, placed.top - c);
    tops[i] = bottom - text.Height;
    over.push_back({text.Left, tops[i], text.Right, bottom});
  }
  return tops;
}

int KeepTextOffInk(const Rect& box, std::span<const Rect> ink, int clearance) {
  // A box that meets no ink stays as given. This test uses no clearance, while sliding does; a tie
  // between up and down goes up.
  if (std::none_of(ink.begin(), ink.end(), [&](const Rect& i) { return Covers(box, i); })) return box.top;
  const int up = Slide(box, ink, clearance, true);
  const int down = Slide(box, ink, clearance, false);
  return box.top - up <= down - box.top ? up : down;
}

std::string DumpTextPlacement(std::span<const TextToPlace> texts, std::span<const int> tops) {
  std::string out;
  for (std::size_t i = 0; i < texts.size() && i < tops.size(); ++i)
    out += std::string(texts[i].Side == TextSide::Over ? "over " : "under ") + std::to_string(texts[i].Left) + ".." +
           std::to_string(texts[i].Right) + " top=" + std::to_string(tops[i]) + "\n";
  return out;
}

}  // namespace nv::render
