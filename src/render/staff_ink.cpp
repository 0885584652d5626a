#include "render/staff_ink.h"

#include <algorithm>

#include "model/measure.h"
#include "model/note_records.h"
#include "render/painter_context.h"

namespace nv::render {

void CollectStaffInk(PainterContext& ctx, std::vector<nv::platform::Rect>& into) {
  const int u = ctx.PenUnits[1];
  const int staffTop = ctx.StaffBottom - 4 * ctx.Space;
  auto add = [&into](const TECElementBox& b) {
    if (b.Right > b.Left && b.Bottom > b.Top) into.push_back({b.Left, b.Top, b.Right, b.Bottom});
  };
  // Note and rest boxes are stored a pixel out at the top and left.
  auto addStored = [&add](const TECElementBox& b) { add({b.Left + 1, b.Top + 1, b.Right, b.Bottom}); };
  for (const auto& note : ctx.Measure->Notes) {
    addStored(note->Box());
    // Ledger lines reach four units past the head.
    const TECElementBox& head = note->HeadBox();
    if (head.Top < staffTop) addStored({head.Left - 4 * u, head.Top, head.Right + 4 * u, staffTop});
    if (head.Bottom > ctx.StaffBottom) addStored({head.Left - 4 * u, ctx.StaffBottom, head.Right + 4 * u, head.Bottom});
    for (const auto& attribute : note->Attributes)
      if (attribute->Kind != ek::LinkAbove && attribute->Kind != ek::LinkBelow) add(attribute->Box());
  }
  for (const auto& rest : ctx.Measure->Rests) addStored(rest->Box());
  // A beam runs from its first stem to its last note's head, its outer
  // edge on the stem line's end.
  const int headWidth = ctx.HeadWidth(false);
  const int thickness = 4 * std::max(1, ctx.PenUnits[2]);
  for (const BeamRecord& beam : ctx.Beams) {
    const int lastX = ctx.ColumnX(beam.End) - 4 * u + headWidth;
    const int lastY = beam.StemEndY + static_cast<int>(beam.Slope * (lastX - beam.FirstX));
    const int top = std::min(beam.StemEndY, lastY) - (beam.StemsDown ? thickness : 0);
    const int bottom = std::max(beam.StemEndY, lastY) + (beam.StemsDown ? 0 : thickness);
    into.push_back({std::min(beam.FirstX, lastX) - u, top - u, std::max(beam.FirstX, lastX) + u, bottom});
  }
}

}  // namespace nv::render
