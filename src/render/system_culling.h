#pragma once

#include <vector>

class TECInstrument;
struct TECRowInfo;

namespace nv::render {

struct PainterContext;

// The record of an instrument's system, none past the list.
const TECRowInfo* SystemInfo(const TECInstrument& instrument, int system);

// Which systems of the active page a screen drawing draws: those whose band
// (ShownSystemBands, as an edit repaints it) meets the canvas's clip, with
// those whose ink reaches such a band (PageSystems). Empty for every
// system: when printing, when the clip leaves none out, when no drawing
// placed the bands as the systems stand now, or when a system's boxes may
// no longer be where it stands now (see TECPageLayout::RedrawAllSystems).
std::vector<bool> SystemsToDraw(PainterContext& ctx);

// After the page's drawing, `whole` when it drew every system: whether the
// next screen drawing may leave systems out.
void NoteSystemsDrawn(PainterContext& ctx, bool whole);

}  // namespace nv::render
