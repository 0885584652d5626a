/*
 * Tests the popup menu model's height, line lookup and hot line; the footer text, whose noun form
 * follows the count and the language; and the status animation's panel layout and frame stepping.
 * Each model is a plain object driven through setters, so a test builds one, calls methods in
 * order and reads the results.
 */
#include "widgets/logic/popup_menu_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "widgets/logic/status_animation.h"

namespace {

using nv::widgets::PopupMenuModel;

// Three 13-pixel items, the setting that most cases below use.
PopupMenuModel ThreeLines(bool footer) {
  PopupMenuModel model;
  model.SetLineHeight(13);
  model.SetItems({"Insert note", "Tie notes", "Add text"});
  model.SetFooter(footer);
  return model;
}

// 3 × 13 = 39 pixels of lines give a height of 43, and a footer adds 22 more to make 65.
TEST(PopupMenuModel, ThreeLinesOf13PixelsAre43HighAnd65WithAFooter) {
  EXPECT_EQ(ThreeLines(false).Height(), 43);
  EXPECT_EQ(ThreeLines(true).Height(), 65);
}

// A model with no items has no hot line (-1). A footer alone is enough to make it non-empty.
TEST(PopupMenuModel, AnEmptyListWithoutAFooterHasNothingToShow) {
  PopupMenuModel model;
  EXPECT_TRUE(model.Empty());
  EXPECT_EQ(model.HotIndex(), -1);
  model.SetFooter(true);
  EXPECT_FALSE(model.Empty());
}

// The line is y / 13 for y from 0 to 38. At 39 the point is past the last line, though still
// inside the 43-pixel height. Footer points and negative y give no line.
TEST(PopupMenuModel, TheLineUnderAPointEndsWithTheLastLine) {
  const PopupMenuModel model = ThreeLines(true);
  const std::vector<std::pair<int, std::optional<int>>> cases = {{0, 0},
                                                                 {12, 0},
                                                                 {13, 1},
                                                                 {38, 2},
                                                                 {39, std::nullopt},
                                                                 {42, std::nullopt},
                                                                 {60, std::nullopt},
                                                                 {-1, std::nullopt}};
  for (const auto& [y, line] : cases) EXPECT_EQ(model.LineAt(y), line) << y;
}

TEST(PopupMenuModel, HoveringMovesTheHotLineBothWaysAndIgnoresTheFooter) {
  PopupMenuModel model = ThreeLines(true);
  EXPECT_EQ(model.HotIndex(), 0);
  EXPECT_EQ(model.SelectedCount(), 1);
  EXPECT_TRUE(model.HoverAt(30));
  EXPECT_EQ(model.HotIndex(), 2);
  EXPECT_EQ(model.SelectedCount(), 3);
  EXPECT_FALSE(model.HoverAt(28));
  EXPECT_FALSE(model.HoverAt(50));
  EXPECT_EQ(model.HotIndex(), 2);
  EXPECT_TRUE(model.HoverAt(1));
  EXPECT_EQ(model.HotIndex(), 0);
}

// New items pull the hot line back within range: 2 becomes 0 with one item, -1 with none, and 0
// again once items return.
TEST(PopupMenuModel, NewItemsKeepTheHotLineOnAnItem) {
  PopupMenuModel model = ThreeLines(false);
  model.HoverAt(30);
  model.SetItems({"Insert note"});
  EXPECT_EQ(model.HotIndex(), 0);
  model.SetItems({});
  EXPECT_EQ(model.HotIndex(), -1);
  model.SetItems({"Insert note", "Erase"});
  EXPECT_EQ(model.HotIndex(), 0);
}

// Russian takes the first form for 1, 21 and 101. It takes the second for 2 to 4 and 22, and the
// third for 5, 11, 12, 25 and 111. English and German take their first form only for 1.
TEST(PopupMenuModel, TheFooterNamesTheCountWithTheNounsFormForIt) {
  struct Case {
    int count;
    const char* english;
    const char* russian;
    const char* german;
  };
  const Case cases[] = {
      {1, "Undo 1 step", "Отменить 1 шаг", "Rückgängig 1 Schritt"},
      {2, "Undo 2 steps", "Отменить 2 шага", "Rückgängig 2 Schritte"},
      {3, "Undo 3 steps", "Отменить 3 шага", "Rückgängig 3 Schritte"},
      {4, "Undo 4 steps", "Отменить 4 шага", "Rückgängig 4 Schritte"},
      {5, "Undo 5 steps", "Отменить 5 шагов", "Rückgängig 5 Schritte"},
      {11, "Undo 11 steps", "Отменить 11 шагов", "Rückgängig 11 Schritte"},
      {12, "Undo 12 steps", "Отменить 12 шагов", "Rückgängig 12 Schritte"},
      {21, "Undo 21 steps", "Отменить 21 шаг", "Rückgängig 21 Schritte"},
      {22, "Undo 22 steps", "Отменить 22 шага", "Rückgängig 22 Schritte"},
      {25, "Undo 25 steps", "Отменить 25 шагов", "Rückgängig 25 Schritte"},
      {101, "Undo 101 steps", "Отменить 101 шаг", "Rückgängig 101 Schritte"},
      {111, "Undo 111 steps", "Отменить 111 шагов", "Rückgängig 111 Schritte"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nv::widgets::HistoryFooterText("Undo", c.count, "step|steps", "ENU"), c.english);
    EXPECT_EQ(nv::widgets::HistoryFooterText("Отменить", c.count, "шаг|шага|шагов", "RUS"), c.russian);
    EXPECT_EQ(nv::widgets::HistoryFooterText("Rückgängig", c.count, "Schritt|Schritte", "DEU"), c.german);
  }
}

// A count whose form is missing from the list falls back on the last form given.
TEST(PopupMenuModel, ANounWithFewerFormsTakesItsLast) {
  EXPECT_EQ(nv::widgets::CountedNoun("steps", 1, "ENU"), "steps");
  EXPECT_EQ(nv::widgets::CountedNoun("шаг|шага", 5, "RUS"), "шага");
}

// The lefts give panel widths of 110, 40, 40, 40 and 50.
TEST(StatusAnimation, PanelsAreLaidOutLeftToRight) {
  const std::vector<int> lefts = {0, 110, 150, 190, 230, 280};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(nv::widgets::StatusPanelLeft(i), lefts[i]) << i;
}

// Each tick advances every running panel: playing cycles through three frames, printing through
// four. After the six ticks printing stands at 1, so one more tick gives 2. Recording, newly
// started, shows 0 and then 3 after three more ticks.
TEST(StatusAnimation, EachTickShowsTheNextFrameOfEveryRunningPanel) {
  using nv::widgets::StatusPanel;
  nv::widgets::StatusAnimation animation;
  EXPECT_FALSE(animation.Animating());
  animation.SetStates(true, true, false);
  std::vector<int> play, print;
  for (int tick = 0; tick < 6; ++tick) {
    animation.Tick();
    play.push_back(animation.Frame(StatusPanel::Playing));
    print.push_back(animation.Frame(StatusPanel::Printing));
  }
  EXPECT_EQ(play, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(print, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_FALSE(animation.Active(StatusPanel::Recording));
  // Stopping and starting again begins with the first frame; printing runs on.
  animation.SetStates(true, false, true);
  animation.SetStates(true, true, true);
  animation.Tick();
  EXPECT_EQ(animation.Frame(StatusPanel::Playing), 0);
  EXPECT_EQ(animation.Frame(StatusPanel::Recording), 0);
  EXPECT_EQ(animation.Frame(StatusPanel::Printing), 2);
  for (int tick = 0; tick < 3; ++tick) animation.Tick();
  EXPECT_EQ(animation.Frame(StatusPanel::Recording), 3);
}

}  // namespace
