/*
 * Steps the animation frames of the status bar's three panels; panels_[i] pairs with StatusPanel
 * value i + 1.
 */
#include "widgets/logic/status_animation.h"

#include <algorithm>
#include <numeric>

namespace nv::widgets {

int StatusPanelLeft(int index) {
  // The widths of the panels before `index`: 0 for the first panel.
  return std::accumulate(kStatusPanelWidths.begin(), kStatusPanelWidths.begin() + index, 0);
}

int StatusAnimation::FrameCount(StatusPanel panel) { return panel == StatusPanel::Playing ? 3 : 4; }

bool StatusAnimation::SetStates(bool printing, bool playing, bool recording) {
  const std::array<bool, 3> on = {printing, playing, recording};
  bool changed = false;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    changed = changed || panels_[i].active != on[i];
    // Switching a panel off clears its frame and shown flag, so it starts again from frame 0.
    if (!on[i]) panels_[i] = {};
    panels_[i].active = on[i];
  }
  return changed;
}

bool StatusAnimation::Animating() const {
  return std::ranges::any_of(panels_, [](const Panel& p) { return p.active; });
}

void StatusAnimation::Tick() {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    Panel& p = panels_[i];
    if (!p.active) continue;
    // The first tick after a panel starts shows frame 0; later ticks cycle 0 to 2 for Playing and
    // 0 to 3 for the others.
    if (p.shown) p.frame = (p.frame + 1) % FrameCount(static_cast<StatusPanel>(i + 1));
    p.shown = true;
  }
}

}  // namespace nv::widgets
