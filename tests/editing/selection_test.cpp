/*
 * Tests how the score's selection answers clicks, rubber bands, direct element selection, cursor
 * moves and clearing. Each test builds an EditFixture of the given rows and measures and places
 * notes with f.Note. It paints where a hit test needs laid-out boxes, then drives TECMusicScore
 * and checks Selection, SelectedRow, ClickedElement and the cursor. An EventRecorder counts
 * selectedChanged notifications and collects invalidated rectangles, so the tests also pin down
 * how often observers hear of a change and which area is repainted.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "editing/element_places.h"
#include "support/drawn_places.h"
#include "support/edit_harness.h"

using edit_harness::EditFixture;
using edit_harness::EventRecorder;

namespace {

using drawn_places::Centre;
using drawn_places::Drawn;

// Paint comes before the click because SelectAtPoint hits only boxes that drawing has set; the
// note's box centre is the click point.
TEST(Selection, ClickOnANoteSelectsItAndPutsTheCursorOnIt) {
  EditFixture f(1, 4);
  f.Note(0, 1, 3, 5, 32, 64);  // E, octave 5, a quarter at tick 64 of measure 1
  f.Paint();
  TECNote* note = f.measure(1).Notes.front().get();
  EventRecorder events(f.score());
  ASSERT_TRUE(f.score().SelectAtPoint(Centre(note->Box()), true, true));
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().SelectedRow, &f.row());
  EXPECT_EQ(f.score().Selection[0].Measure, 1);
  EXPECT_EQ(f.score().Selection[0].Elements, std::vector<TECElement*>{note});
  EXPECT_EQ(f.score().ClickedElement, note);
  EXPECT_EQ(f.score().CursorMeasure(), 1);
  EXPECT_EQ(f.score().CursorTick(), 64);
  // The pitch line is the step under the point counted from the staff: the
  // head's own line (E5 is line 37) when the head is hit in its middle.
  const int d = nv::editing::StaffSpacePixels(f.score());
  const int headY = Drawn(f.score(), 0, 1).StaffTop + 5 * d - (37 - 35) * d / 2;
  // The second search passes false for both flags; the count checked at the end shows that it
  // sends no further notification.
  ASSERT_TRUE(f.score().SelectAtPoint({Centre(note->Box()).X, headY}, false, false));
  EXPECT_EQ(f.score().CursorPitch(), 37);
  EXPECT_EQ(f.score().ClickedPitchLine, 2);
  EXPECT_EQ(events.selectedChanged, 1) << "clear and add in one search notify once";
}

TEST(Selection, AMissFindsNothingAndRecordsNoClickedElement) {
  EditFixture f(1, 2);
  f.Note(0, 0, 1, 5, 32, 0);
  f.Paint();
  // ClickedElement is set by hand first, so the miss is shown to reset it rather than merely leave
  // it empty.
  f.score().ClickedElement = f.measure(0).Notes.front().get();
  EXPECT_FALSE(f.score().SelectAtPoint({5, 5}, true, true));
  EXPECT_EQ(f.score().ClickedElement, nullptr);
  EXPECT_TRUE(f.score().Selection.empty());
}

// SelectElement toggles an element. The second call for a removes it and still returns true, but
// only b's addition is counted as a change.
TEST(Selection, SelectingTwiceRemovesWithoutNotifying) {
  EditFixture f(1, 2);
  TECNote* a = f.Note(0, 0, 1, 5, 32, 0);
  TECNote* b = f.Note(0, 0, 2, 5, 32, 32);
  EXPECT_TRUE(f.score().SelectElement(a, 0));
  EventRecorder events(f.score());
  EXPECT_TRUE(f.score().SelectElement(b, 0));
  EXPECT_EQ(events.selectedChanged, 1);
  EXPECT_TRUE(f.score().SelectElement(a, 0));
  EXPECT_EQ(events.selectedChanged, 1);
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().Selection[0].Elements, std::vector<TECElement*>{b});
}

// The lower note is in measure 1 of row 1, so the single remaining entry must carry measure 1 and
// row 1.
TEST(Selection, AnElementOfAnotherRowClearsTheSelectionFirst) {
  EditFixture f(2, 2);
  TECNote* upper = f.Note(0, 0, 1, 5, 32, 0);
  TECNote* lower = f.Note(1, 1, 1, 4, 32, 0);
  f.score().SelectElement(upper, 0);
  f.score().SelectElement(lower, 0);
  EXPECT_EQ(f.score().SelectedRow, &f.row(1));
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().Selection[0].Measure, 1);
  EXPECT_EQ(f.score().Selection[0].Elements, std::vector<TECElement*>{lower});
}

// Row 0 stays active here; SelectElement returns false for the united neighbour's note until
// SetActiveRow makes row 1 active.
TEST(Selection, ARowUnitedWithItsNeighbourRefusesWhileNotActive) {
  EditFixture f(2, 1);
  f.row(0).SetUnited(true);
  TECNote* lower = f.Note(1, 0, 1, 4, 32, 0);
  TECNote* upper = f.Note(0, 0, 1, 5, 32, 0);
  EXPECT_FALSE(f.score().SelectElement(lower, 0));
  EXPECT_TRUE(f.score().Selection.empty());
  EXPECT_TRUE(f.score().SelectElement(upper, 0)) << "the active row takes it";
  f.instrument().SetActiveRow(1);
  EXPECT_TRUE(f.score().SelectElement(lower, 0));
}

// The tie runs from tick 96 of measure 0 to tick 0 of measure 1, so its two parts lie on either
// side of the barline.
TEST(Selection, ClickOnATiesSecondPartStoresPart2AndInvalidatesThatBoxOnly) {
  EditFixture f(1, 2);
  TECNote* from = f.Note(0, 0, 5, 5, 32, 96);
  TECNote* to = f.Note(0, 1, 5, 5, 32, 0);
  f.score().CurrentRow()->LinkNotes(from, to, ek::LinkAbove);
  f.Paint();
  auto* tie = to->LinkFrom(from);
  ASSERT_NE(tie, nullptr);
  // Ties are not painted yet: their two parts' boxes are set by hand.
  tie->PartBoxes[0] = {300, 20, 330, 26};
  tie->PartBoxes[1] = {340, 20, 360, 26};
  EventRecorder events(f.score());
  // The point (350, 23) lies inside PartBoxes[1] (x 340 to 360) and outside PartBoxes[0] (x 300 to
  // 330), so the hit records part 2.
  ASSERT_TRUE(f.score().SelectAtPoint({350, 23}, true, true));
  EXPECT_EQ(tie->HitPart, 2);
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().Selection[0].Elements, std::vector<TECElement*>{tie});
  const std::vector<TECRect> second{{340, 20, 360, 26}};
  EXPECT_EQ(events.invalidated, second);
  // The cursor goes to the note that holds the tie.
  EXPECT_EQ(f.score().CursorMeasure(), 1);
  EXPECT_EQ(f.score().CursorTick(), 0);
  f.score().ClearSelection();
  // Clearing resets HitPart to 0, so a later click starts with no part recorded.
  EXPECT_EQ(tie->HitPart, 0);
}

// The band's top is 30 pixels above row 0's staff and its bottom reaches into row 1. Only row 0's
// two notes are taken, in one entry, with one notification.
TEST(Selection, ARubberBandOverTwoRowsSelectsOnlyInTheRowOfItsTopEdge) {
  EditFixture f(2, 2);
  f.Note(0, 0, 1, 5, 32, 0);
  f.Note(0, 0, 2, 5, 32, 32);
  f.Note(1, 0, 1, 4, 32, 0);
  f.Paint();
  const TECDrawnMeasure& upper = Drawn(f.score(), 0, 0);
  const TECDrawnMeasure& lower = Drawn(f.score(), 1, 0);
  ASSERT_LT(upper.StaffTop, lower.StaffTop);
  EventRecorder events(f.score());
  const TECRect band{upper.StartX, upper.StaffTop - 30, upper.EndX, lower.StaffTop + 60};
  EXPECT_TRUE(f.score().SelectInRect(band, true));
  EXPECT_EQ(f.score().SelectedRow, &f.row(0));
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().Selection[0].Elements.size(), 2u);
  EXPECT_EQ(events.selectedChanged, 1);
  // A band whose top lies below the first row's staff starts at the second.
  const TECRect lowerBand{upper.StartX, upper.StaffTop + 30, upper.EndX, lower.StaffTop + 60};
  EXPECT_TRUE(f.score().SelectInRect(lowerBand, true));
  EXPECT_EQ(f.score().SelectedRow, &f.row(1));
}

// The picture is placed far off and then given the box 99 to 140 after painting, so both the click
// and the band cover it; only its Page field decides the hit.
TEST(Selection, APictureOfAnotherPageIsNotHitByClickOrBand) {
  EditFixture f(1, 1);
  TECPagePicture* picture = f.instrument().AddPagePicture(1100, 1100, 40, 40, TECPicture{});
  picture->Page = 1;
  f.Paint();
  EditFixture::SetBox(*picture, 99, 99, 140, 140);
  EXPECT_FALSE(f.score().SelectAtPoint({120, 120}, true, true));
  EXPECT_FALSE(f.score().SelectInRect({90, 90, 150, 150}, true));
  picture->Page = 0;
  EXPECT_TRUE(f.score().SelectAtPoint({120, 120}, true, true));
  // A selected page picture makes the instrument's texts row the selected row.
  EXPECT_EQ(f.score().SelectedRow, &f.instrument().TextsRow());
}

TEST(Selection, ClearingInvalidatesEachBoxEmptiesAndNotifies) {
  EditFixture f(1, 1);
  TECNote* note = f.Note(0, 0, 1, 5, 32, 0);
  EditFixture::SetBox(*note, 10, 20, 30, 40);
  f.score().SelectElement(note, 0);
  EventRecorder events(f.score());
  f.score().ClearSelection();
  EXPECT_TRUE(f.score().Selection.empty());
  EXPECT_EQ(f.score().SelectedRow, nullptr);
  EXPECT_EQ(events.invalidated, (std::vector<TECRect>{{10, 20, 30, 40}}));
  EXPECT_EQ(events.selectedChanged, 1);
}

// Extra[4] = 1 marks the note's head as offset. The box widens by 12 on each side, 10 − 12 = −2
// and 30 + 12 = 42, while the top and bottom stay as they were.
TEST(Selection, AnOffsetHeadWidensTheInvalidatedBox) {
  EditFixture f(1, 1);
  TECNote* note = f.Note(0, 0, 1, 5, 32, 0);
  EditFixture::SetBox(*note, 10, 20, 30, 40);
  note->Extra[4] = 1;
  f.score().SetZoom(200);
  EventRecorder events(f.score());
  f.score().InvalidateElement(note);
  // 6 pixels at 100 % are 12 at 200 %.
  EXPECT_EQ(events.invalidated, (std::vector<TECRect>{{-2, 20, 42, 40}}));
}

// While SelectionBatch is set, selection changes send nothing. EndSelectionBatch sends one
// notification if the batch changed the selection and none if it did not.
TEST(Selection, ABatchNotifiesOnceAtItsEndAndOnlyWhenSomethingChanged) {
  EditFixture f(1, 1);
  TECNote* a = f.Note(0, 0, 1, 5, 32, 0);
  TECNote* b = f.Note(0, 0, 2, 5, 32, 32);
  EventRecorder events(f.score());
  f.score().SelectionBatch = 1;
  f.score().SelectElement(a, 0);
  f.score().SelectElement(b, 0);
  EXPECT_EQ(events.selectedChanged, 0);
  f.score().EndSelectionBatch();
  EXPECT_EQ(events.selectedChanged, 1);
  f.score().SelectionBatch = 1;
  f.score().EndSelectionBatch();
  EXPECT_EQ(events.selectedChanged, 1);
}

// first and chord share tick 0 through ChordMark and both last 64 ticks, so one move forward
// passes over them together.
TEST(Selection, TheSelectFlagOfTheRowMovesTogglesTheEventsAtTheCursor) {
  EditFixture f(1, 2);
  TECNote* first = f.Note(0, 0, 1, 5, 64, 0);
  TECNote* chord = f.Note(0, 0, 3, 5, 64, 0);
  chord->ChordMark = first->ChordMark = 1;
  TECNote* second = f.Note(0, 0, 5, 5, 64, 64);
  f.score().GoToMeasure(0);
  f.score().SetCursorPosition(0);
  f.row().CursorToNextEvent(true);
  EXPECT_EQ(f.score().CursorTick(), 64);
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().Selection[0].Elements, (std::vector<TECElement*>{first, chord}));
  f.row().CursorToPreviousEvent(true);
  EXPECT_EQ(f.score().CursorTick(), 0);
  EXPECT_TRUE(f.score().Selection.empty()) << "moving back over the chord takes it out again";
  // Moving with false passes the chord without selecting it; the following move with true selects
  // only the note at 64.
  f.row().CursorToNextEvent(false);
  f.row().CursorToNextEvent(true);
  ASSERT_EQ(f.score().Selection.size(), 1u);
  EXPECT_EQ(f.score().Selection[0].Elements, std::vector<TECElement*>{second});
}

// The scroll positions are added, 10 + 100 = 110 and 20 + 50 = 70; with rulers shown, RulerWidth
// is subtracted from both.
TEST(Selection, ClientPointsBecomeDocumentPointsOnce) {
  EditFixture f(1, 1);
  f.score().HorzScrollBar.Position = 100;
  f.score().VertScrollBar.Position = 50;
  int x = 10, y = 20;
  f.score().ClientToDocument(x, y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 70);
  f.score().SetRules(true);
  x = 10;
  y = 20;
  f.score().ClientToDocument(x, y);
  EXPECT_EQ(x, 110 - f.score().RulerWidth);
  EXPECT_EQ(y, 70 - f.score().RulerWidth);
}

// Each pair's first value is the number of rows in a group, taken in order from the top row. The
// second value varies between cases without changing which row a click picks.
struct BracketCase {
  const char* name;
  std::vector<std::array<std::int32_t, 2>> groups;
  // The row whose group a click in the bracket band beside each row's staff selects.
  std::array<int, 3> selected;
};

// The band left of a system's first measure belongs to the bracket of the
// group under the point: without a table one group of all rows; a group
// reaching past the last row ends at it; rows past the table stand alone;
// a group of no rows is passed over. A group's bracket is picked by its
// first row, whatever its style.
TEST(Selection, AClickBesideTheStavesSelectsTheBracketOfTheGroupUnderIt) {
  const BracketCase cases[] = {
      {"no table", {}, {0, 0, 0}},
      {"two and one", {{2, 0}, {1, 1}}, {0, 0, 2}},
      {"one, the rest alone", {{1, 0}}, {0, 1, 2}},
      {"past the last row", {{5, 0}}, {0, 0, 0}},
      {"an empty group first", {{0, 0}, {2, 0}}, {0, 0, 2}},
      {"hidden pair, then alone", {{2, 1}}, {0, 0, 2}},
  };
  for (const BracketCase& c : cases) {
    EditFixture f(3, 1);
    f.instrument().Pairs = c.groups;
    f.Paint();
    // Half of ten zoomed pixels left of the first measure's start lies in the bracket band;
    // StaffTop + 2d is the staff's middle line.
    const int x = Drawn(f.score(), 0, 0).StartX - nv::editing::Zoomed(f.score(), 10) / 2;
    const int d = nv::editing::StaffSpacePixels(f.score());
    for (int r = 0; r < 3; ++r) {
      // The group is reset to −1 before each click, so a click that selects no group is seen as −1
      // rather than as the previous result.
      f.score().SelectedRowGroup = -1;
      EXPECT_TRUE(f.score().SelectAtPoint({x, Drawn(f.score(), r, 0).StaffTop + 2 * d}, false, true));
      EXPECT_EQ(f.score().SelectedRowGroup, c.selected[static_cast<std::size_t>(r)]) << c.name << ", row " << r;
    }
    // Between two groups' staves lies no bracket.
    if (c.selected[1] != c.selected[2]) {
      // This check runs only when rows 1 and 2 belong to different groups. One staff space above
      // row 2's top line lies between the two staves.
      f.score().SelectedRowGroup = -1;
      f.score().SelectAtPoint({x, Drawn(f.score(), 2, 0).StaffTop - d}, false, true);
      EXPECT_EQ(f.score().SelectedRowGroup, -1) << c.name;
    }
  }
}

}  // namespace
