#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace nv::render {

// Where the texts of one staff of a system stand clear of its ink (heads
// with their ledger lines, stems, beams, accidentals, rests, the items and
// bar numbers drawn there) and of each other. Lengths are device pixels.
//
// Lyrics stand in lines under the staff: the first line under the lowest
// ink beneath any of them, so that the words of a system read along one
// line; a lyric that would meet one already in a line takes the next line
// down. Other texts stand over the staff, each over the highest ink
// beneath it and over the texts already placed there. Neither side comes
// nearer than the clearance to the staff's outer lines.

enum class TextSide { Over, Under };

// A text to place: its extent across (left and right) and its height.
struct TextToPlace {
  int Left = 0;
  int Right = 0;
  int Height = 0;
  TextSide Side = TextSide::Over;
};

struct StaffInk {
  int Top = 0;     // the top line's y
  int Bottom = 0;  // the bottom line's y
  int Clearance = 0;  // kept from the ink, the staff lines and other texts
  std::vector<nv::platform::Rect> Boxes;
};

// The top of each text, in the order given; texts are placed left to right.
std::vector<int> PlaceTextsClear(const StaffInk& staff, std::span<const TextToPlace> texts);

// Where a text a user put at `box` stands: there when it covers no ink,
// else moved up or down, whichever is shorter, until it covers none with
// the clearance kept. Returns its top.
int KeepTextOffInk(const nv::platform::Rect& box, std::span<const nv::platform::Rect> ink, int clearance);

// One line per text: "over" or "under", its extent across and its top,
// as "over 10..40 top=-20".
std::string DumpTextPlacement(std::span<const TextToPlace> texts, std::span<const int> tops);

}  // namespace nv::render
