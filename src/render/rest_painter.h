#pragma once

#include "platform/geometry.h"

class TECRest;

namespace nv::render {

struct PainterContext;

// Draws the rests of the current measure with their dots, each where
// PlaceRest puts it clear of the heads, stems and beams the measure painter
// drew first.
void DrawRests(PainterContext& ctx);

// The box of a drawn rest's glyph at a staff space, from its stored box
// (which reaches further, as hit testing takes it).
nv::platform::Rect RestGlyphBox(const TECRest& rest, int space);

// The vertical shift of a voice on its staff: 2 spaces up or down when the
// row shares its staff, shows two or three voices, or has notes of two
// voices sounding together in the measure (`upperVoice`, the lowest of them
// as UpperVoiceOf gives it, else -1); else 0.
int VoiceShift(const PainterContext& ctx, int voice, int upperVoice);

}  // namespace nv::render
