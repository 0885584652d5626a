// The screen drawing of a page leaves out the systems wholly outside the
// canvas's clip, still placing them, and keeps their boxes right.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "page_of_systems.h"
#include "model/instrument.h"
#include "model/row.h"
#include "model/shown_page.h"

using draw_test::Box;
using draw_test::With;

namespace {

using page_of_systems::Addition;
using page_of_systems::Hairpin;
using page_of_systems::kMeasureTicks;
using page_of_systems::Nothing;
using page_of_systems::Row;
using page_of_systems::ShowPage;
using page_of_systems::Systems;
using page_of_systems::Tie;
using page_of_systems::TieWithoutPartner;

constexpr int kWidth = 800;
constexpr int kHeight = 1200;
constexpr int kStaffHeight = 24;

// The staff top of each system of the page as the latest drawing placed it.
std::vector<int> StaffTops(const TECMusicScore& score) {
  std::vector<int> tops;
  for (const TECDrawnMeasure& drawn : score.PageLayout.DrawnMeasures) {
    if (drawn.PageSystem >= static_cast<int>(tops.size())) tops.resize(drawn.PageSystem + 1);
    tops[drawn.PageSystem] = drawn.StaffTop;
  }
  return tops;
}

// Draws the active page onto a recording canvas clipped to rows top ..
// bottom (the whole page without them), remembering what it showed as the
// screen's paint does, and returns the systems whose staff lines it drew.
std::set<int> DrawnSystems(TECMusicScore& score, int top = 0, int bottom = kHeight, int zoom = 100) {
  nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(kWidth, kHeight));
  canvas.intersectClipRect({0, top, kWidth, bottom});
  score.DrawPage(canvas, zoom, zoom);
  RememberShownPage(score);
  const std::vector<int> tops = StaffTops(score);
  std::set<int> systems;
  for (const std::string& line : With(canvas.lines(), "#C0C0C0")) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (std::sscanf(line.c_str(), "LineTo (%d,%d) to (%d,%d)", &x1, &y1, &x2, &y2) != 4 || y1 != y2) continue;
    for (std::size_t s = 0; s < tops.size(); ++s)
      if (y1 >= tops[s] && y1 <= tops[s] + kStaffHeight * zoom / 100) systems.insert(static_cast<int>(s));
  }
  return systems;
}

// The band an edit repaints for system s: from the last staff of the one
// above to the bottom of the first staff of the one below.
std::pair<int, int> Band(const std::vector<int>& tops, int s) {
  return {s > 0 ? tops[s - 1] : 0, s + 1 < static_cast<int>(tops.size()) ? tops[s + 1] + kStaffHeight + 1 : kHeight};
}

std::map<const TECElement*, std::string> NoteBoxes(TECMusicScore& score) {
  std::map<const TECElement*, std::string> boxes;
  for (int m = 0; m < Row(score).MeasureCount(); ++m)
    for (const auto& note : Row(score).GetMeasure(m)->Notes) boxes[note.get()] = Box(note->Box());
  return boxes;
}

// A clip over system 2's band draws the systems whose bands meet it, which
// with one staff a system are two either side: 0's band ends below 1's
// staff, 4's begins at 3's. System 5 is placed, not drawn: every measure is
// in DrawnMeasures where the whole drawing put it, and every note keeps the
// box the whole drawing gave it.
TEST(SystemCulling, AClipOverOneSystemDrawsTheSystemsWhoseBandsMeetIt) {
  auto score = Systems();
  EXPECT_EQ(DrawnSystems(*score), (std::set<int>{0, 1, 2, 3, 4, 5}));
  const std::vector<int> tops = StaffTops(*score);
  ASSERT_EQ(tops.size(), 6u) << "six systems on the page";
  const std::vector<TECDrawnMeasure> placed = score->PageLayout.DrawnMeasures;
  const auto boxes = NoteBoxes(*score);

  const auto [top, bottom] = Band(tops, 2);
  EXPECT_EQ(DrawnSystems(*score, top, bottom), (std::set<int>{0, 1, 2, 3, 4}));
  ASSERT_EQ(score->PageLayout.DrawnMeasures.size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TECDrawnMeasure& a = placed[i];
    const TECDrawnMeasure& b = score->PageLayout.DrawnMeasures[i];
    EXPECT_TRUE(a.Row == b.Row && a.Measure == b.Measure && a.PageSystem == b.PageSystem && a.StaffTop == b.StaffTop &&
                a.StartX == b.StartX && a.OriginX == b.OriginX && a.EndX == b.EndX)
        << "measure " << a.Measure;
  }
  EXPECT_EQ(NoteBoxes(*score), boxes);
  // Rows between two staves show the systems of both.
  EXPECT_EQ(DrawnSystems(*score, tops[0] + kStaffHeight + 2, tops[0] + kStaffHeight + 3), (std::set<int>{0, 1}));
  EXPECT_EQ(DrawnSystems(*score, tops[5] + kStaffHeight + 2, kHeight), (std::set<int>{5}));
}

// What may have moved the systems since they were last drawn makes the next
// clipped drawing draw them all, so that no box stays where a system was:
// a whole repaint asked for, a drawing at another zoom, one of another page.
TEST(SystemCulling, AfterAWholeRepaintOrAnotherZoomOrPageEverySystemIsDrawnAgain) {
  auto score = Systems();
  const std::set<int> all{0, 1, 2, 3, 4, 5};
  ASSERT_EQ(DrawnSystems(*score), all);
  const std::vector<int> tops = StaffTops(*score);
  const int top = tops[0] - 2;
  const int bottom = tops[0] + 2;
  ASSERT_EQ(DrawnSystems(*score, top, bottom), (std::set<int>{0, 1}));

  score->InvalidateScore();
  EXPECT_EQ(DrawnSystems(*score, top, bottom), all) << "after a whole repaint asked for";
  EXPECT_EQ(DrawnSystems(*score, top, bottom), (std::set<int>{0, 1})) << "once all were drawn";

  const auto boxes = NoteBoxes(*score);
  EXPECT_EQ(DrawnSystems(*score, top, bottom, 200).size(), 6u) << "at another zoom";
  EXPECT_NE(NoteBoxes(*score), boxes);
  EXPECT_EQ(DrawnSystems(*score, top, bottom).size(), 6u) << "back at 100 %";
  EXPECT_EQ(NoteBoxes(*score), boxes);

  ASSERT_GE(score->CurrentInstrument()->PageCount(), 2);
  ShowPage(*score, 1);
  DrawnSystems(*score);
  ShowPage(*score, 0);
  EXPECT_EQ(DrawnSystems(*score, top, bottom), all) << "after another page";
}

// A system outside the clip is drawn when its ink runs into the clip: a tie
// or slur whose owner lies in a later system draws from its partner, a
// spanner and a volta may run from their measure into any system, a tie
// whose partner is gone may draw anywhere, and what a page carries on from
// the one before draws from its first system.
TEST(SystemCulling, ASystemWhoseTiesOrSpannersRunIntoTheClipIsDrawn) {
  const struct {
    const char* name;
    Addition add;
    int page;
    int clipped;
    std::set<int> drawn;
  } cases[] = {
      {"a tie from system 1 to system 5", Tie(3, 10),
       0, 1, {0, 1, 2, 3, 5}},
      {"a slur from a later page's note back to system 1",
       Tie(2, 20, ek::LinkBelow), 0, 1, {0, 1, 2, 3}},
      {"the same slur on the later page, its owner in system 4",
       Tie(2, 20, ek::LinkBelow), 1, 1, {0, 1, 2, 3, 4}},
      {"a hairpin in system 0", Hairpin(0),
       0, 4, {0, 2, 3, 4, 5}},
      {"a hairpin in system 5, clipped above it",
       Hairpin(10), 0, 1, {0, 1, 2, 3, 5}},
      {"a tie in system 0 whose partner is gone",
       TieWithoutPartner(0, 1), 0, 4,
       {0, 2, 3, 4, 5}},
      {"a hairpin carried from the page before",
       Hairpin(11, 3 * kMeasureTicks),
       1, 4, {0, 2, 3, 4, 5}},
      {"nothing across", Nothing(), 0, 4, {2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    auto score = Systems();
    c.add(*score);
    ShowPage(*score, c.page);
    ASSERT_EQ(DrawnSystems(*score).size(), 6u) << c.name;
    const auto [top, bottom] = Band(StaffTops(*score), c.clipped);
    EXPECT_EQ(DrawnSystems(*score, top, bottom), c.drawn) << c.name;
  }
}

}  // namespace
