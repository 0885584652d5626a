#pragma once

#include <optional>
#include <vector>

#include "model/measure_layout.h"

class TECInstrument;
class TECMusicScore;

// The systems of the active page as the layout records place them, each
// with the systems its ink reaches, or that draw ink from what it holds:
// both systems of a tie or slur and those between (up to the page's edge
// when the partner lies on another page, every system when it has none);
// every system, both ways, for a system whose measures hold a spanner or a
// volta; from the first system to the last when the page carries symbols
// on from the one before. An edit's repaint and the screen's drawing of
// part of a page both read it, so that neither leaves out ink the other
// covers. None when the records leave a system without measures or
// interleave two.
std::optional<std::vector<TECPageSystem>> PageSystems(const TECMusicScore& score, const TECInstrument& instrument);
