#pragma once

#include <vector>

#include "platform/canvas.h"

namespace nv::render {

struct PainterContext;

// Adds what the current staff drew in the current measure to `into`, device
// pixels: its notes with their ledger lines, its rests and note attributes
// as last stored, and its beams. The symbols row keeps clear of the first
// staff's, the texts of a staff of its own.
void CollectStaffInk(PainterContext& ctx, std::vector<nv::platform::Rect>& into);

}  // namespace nv::render
