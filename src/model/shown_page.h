#pragma once

#include <optional>
#include <vector>

#include "model/score_host.h"

class TECMusicScore;

// What the screen shows of the active page, so that an edit repaints the
// systems it changed rather than the whole score area.

// After the screen drawing of the active page (DrawnMeasures filled):
// remembers what every system of it was drawn from, and where.
void RememberShownPage(TECMusicScore& score);

// The page areas (document pixels, the whole page width) that differ from
// what the latest screen drawing showed: the bands of the systems whose
// drawing would change, with the systems their ink reaches (PageSystems).
// None when the page must be drawn whole: nothing shown yet, a setting,
// row, page object or the selection changed, systems or staves moved, a
// spanner, a link to another page or one without its partner is involved,
// or no system changed.
std::optional<std::vector<TECRect>> ChangedPageAreas(const TECMusicScore& score);

// The bands of the shown systems that hold the selection's measures (and
// what their ties reach), read from what was shown and the selection's
// measure indices alone: the selected records may be gone. None when the
// whole score must repaint (page objects or a bracket selected, a measure
// not shown, a spanner, a tie to another page or one without its partner).
std::optional<std::vector<TECRect>> SelectionAreas(const TECMusicScore& score);

// The band of each system of the active page as the latest screen drawing
// placed it (document pixels, the page's width): from the last staff of
// the system above to the first staff of the one below, over the ink it
// draws between them, the first from the page's top and the last down to
// the bottom of the page or of the view. An edit repaints these bands, and
// the screen draws the systems whose bands meet its clip. None when the
// systems may have moved since: nothing shown, or a setting, row, page
// object or a system's height changed.
std::optional<std::vector<TECRect>> ShownSystemBands(const TECMusicScore& score);
