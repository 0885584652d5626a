// An edit repaints the bands of the systems it changed, with the systems
// their ties, slurs and spanners reach, against what the screen last drew.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "draw_test_support.h"
#include "model/content_revision.h"
#include "model/shown_page.h"
#include "model/units.h"
#include "page_of_systems.h"

using page_of_systems::Addition;
using page_of_systems::Hairpin;
using page_of_systems::kMeasureTicks;
using page_of_systems::Nothing;
using page_of_systems::Row;
using page_of_systems::ShowPage;
using page_of_systems::Systems;
using page_of_systems::Tie;
using page_of_systems::TieWithoutPartner;

namespace {

using Runs = std::vector<std::pair<int, int>>;

// Draws the active page whole and remembers what it showed, as the
// screen's paint does.
void Show(TECMusicScore& score) {
  nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(800, 1200));
  score.DrawPage(canvas, 100, 100);
  RememberShownPage(score);
}

// The areas of the runs of systems first .. last: from the last staff of
// the system above the run (the page's top for the first system) to the
// bottom of the first staff below it, or to the page's bottom.
std::vector<TECRect> Areas(const TECMusicScore& score, const Runs& runs) {
  const std::vector<TECShownSystem>& shown = score.PageLayout.Shown.Systems;
  const int last = static_cast<int>(shown.size()) - 1;
  const int staff = 4 * StaffSpace(score.GetResolution(), score.ZoomFactor());
  std::vector<TECRect> areas;
  for (const auto& [first, end] : runs)
    areas.push_back({0, first > 0 ? shown[first - 1].LastStaffTop : 0, score.Page().PixelWidth(),
                     end < last ? shown[end + 1].FirstStaffTop + staff + 1 : score.Page().PixelHeight()});
  return areas;
}

// Left, top, right and bottom of each area, as a failure prints them.
std::vector<std::vector<int>> Edges(const std::vector<TECRect>& areas) {
  std::vector<std::vector<int>> edges;
  for (const TECRect& area : areas) edges.push_back({area.Left, area.Top, area.Right, area.Bottom});
  return edges;
}

// An edit in one measure repaints its system and the systems its ties and
// slurs join it to; one whose ink may reach past the page (a spanner, a tie
// to another page or whose partner is gone) repaints the whole score area
// (none); a spanner carried on from the page before draws from the first
// system over every other.
TEST(ShownPage, AnEditRepaintsTheBandsOfTheSystemsItsInkReaches) {
  const struct {
    const char* name;
    Addition add;
    int page;
    int edited;
    std::optional<Runs> repainted;
  } cases[] = {
      {"nothing across", Nothing(), 0, 4, Runs{{2, 2}}},
      {"a tie from system 1 to system 5, edited at its owner",
       Tie(3, 10), 0, 10, Runs{{1, 5}}},
      {"a tie from system 1 to system 5, edited at its partner",
       Tie(3, 10), 0, 3, Runs{{1, 5}}},
      {"a tie from system 1 to system 5, edited between",
       Tie(3, 10), 0, 6, Runs{{3, 3}}},
      {"a slur from the page before, edited at its owner",
       Tie(2, 20, ek::LinkBelow), 1, 20, std::nullopt},
      {"a tie whose partner is gone, edited in its system",
       TieWithoutPartner(6, 7), 0, 6,
       std::nullopt},
      {"a tie whose partner is gone, edited elsewhere",
       TieWithoutPartner(6, 7), 0, 0,
       Runs{{0, 0}}},
      {"a hairpin in system 4, edited in its system",
       Hairpin(9), 0, 8, std::nullopt},
      {"a hairpin in system 4, edited in system 1",
       Hairpin(9), 0, 2, Runs{{1, 1}}},
      {"a hairpin carried from the page before, edited in the first system",
       Hairpin(11, 3 * kMeasureTicks), 1, 12,
       Runs{{0, 5}}},
      {"a hairpin carried from the page before, edited in system 2",
       Hairpin(11, 3 * kMeasureTicks), 1, 16,
       Runs{{2, 2}}},
  };
  for (const auto& c : cases) {
    auto score = Systems();
    c.add(*score);
    ShowPage(*score, c.page);
    Show(*score);
    ASSERT_EQ(score->PageLayout.Shown.Systems.size(), 6u) << c.name;
    Row(*score).GetMeasure(c.edited)->Revision = NewContentRevision();
    ShowPage(*score, c.page);
    const auto areas = ChangedPageAreas(*score);
    ASSERT_EQ(areas.has_value(), c.repainted.has_value()) << c.name;
    if (areas) {
      EXPECT_EQ(Edges(*areas), Edges(Areas(*score, *c.repainted))) << c.name;
    }
  }
}

}  // namespace
