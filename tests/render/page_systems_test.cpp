// The systems of the active page and the systems each one's ink reaches,
// which both an edit's repaint and the screen's drawing of part of a page
// read.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/page_systems.h"
#include "page_of_systems.h"

using page_of_systems::Addition;
using page_of_systems::Hairpin;
using page_of_systems::kMeasureTicks;
using page_of_systems::Nothing;
using page_of_systems::ShowPage;
using page_of_systems::Systems;
using page_of_systems::Tie;
using page_of_systems::TieWithoutPartner;

namespace {

using Reaches = std::vector<std::pair<int, int>>;

// Each system's reach, -1 and 6 standing beyond the page's six systems.
Reaches ReachesOf(const std::vector<TECPageSystem>& systems) {
  Reaches reaches;
  for (const TECPageSystem& system : systems) reaches.emplace_back(system.ReachFirst, system.ReachLast);
  return reaches;
}

// A tie or slur joins the systems of both its notes and those between; a
// partner on another page takes the reach past the page's edge, from the
// owner's system and from the page's system nearest the partner; a tie
// whose partner is gone, a spanner and a volta reach past both edges; a
// spanner carried on from the page before draws from the first system down
// to the last.
TEST(PageSystems, EachSystemReachesTheSystemsItsTiesSlursAndSpannersDrawIn) {
  const struct {
    const char* name;
    Addition add;
    int page;
    Reaches reaches;
  } cases[] = {
      {"nothing across", Nothing(), 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"a tie within system 2", Tie(4, 5), 0,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"a tie from system 1 to system 2", Tie(3, 4),
       0, {{0, 0}, {1, 2}, {1, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"a tie from system 1 to system 5", Tie(3, 10),
       0, {{0, 0}, {1, 5}, {2, 2}, {3, 3}, {4, 4}, {1, 5}}},
      {"a slur to a later page's note, seen from the partner's page",
       Tie(2, 20, ek::LinkBelow), 0,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"the same slur seen from its owner's page, in system 4",
       Tie(2, 20, ek::LinkBelow), 1,
       {{-1, 4}, {1, 1}, {2, 2}, {3, 3}, {-1, 4}, {5, 5}}},
      {"a tie in system 3 whose partner is gone",
       TieWithoutPartner(6, 7), 0,
       {{0, 0}, {1, 1}, {2, 2}, {-1, 6}, {4, 4}, {5, 5}}},
      {"a hairpin in system 0", Hairpin(0), 0,
       {{-1, 6}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"a hairpin in system 4", Hairpin(9), 0,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 6}, {5, 5}}},
      {"a hairpin carried from the page before",
       Hairpin(11, 3 * kMeasureTicks), 1,
       {{0, 5}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
  };
  for (const auto& c : cases) {
    auto score = Systems();
    c.add(*score);
    ShowPage(*score, c.page);
    const auto systems = PageSystems(*score, *score->CurrentInstrument());
    ASSERT_TRUE(systems.has_value()) << c.name;
    ASSERT_EQ(systems->size(), 6u) << c.name;
    for (int s = 0; s < 6; ++s) {
      const int first = c.page * 12 + 2 * s;
      EXPECT_EQ(std::make_pair((*systems)[s].FirstMeasure, (*systems)[s].LastMeasure), std::make_pair(first, first + 1))
          << c.name << ", system " << s;
    }
    EXPECT_EQ(ReachesOf(*systems), c.reaches) << c.name;
  }
}

}  // namespace
