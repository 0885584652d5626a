#pragma once

#include <cstddef>
#include <span>

class TECNote;

namespace nv::render {

struct PainterContext;

// True when the beam list's group ends at entry i: the list ends there, or
// the next entry carries another group number or belongs to another voice
// (each voice numbers its groups from 1).
bool EndsBeamGroup(std::span<TECNote* const> beams, std::size_t i);

// Draws the beam groups of the current measure: the stems of their notes
// up to the beam line, the main beam and the secondary beams, and records
// each group in the page painter's beam list.
void DrawBeams(PainterContext& ctx);

}  // namespace nv::render
