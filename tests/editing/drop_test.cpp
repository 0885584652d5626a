/*
 * Checks what a drop does to a dragged element: page-object handles move, resize, flip or clamp a
 * box; chord symbols clamp their voice; notes and rests take the pitch under the point;
 * symbols-row marks change measure; and the pitch hint, ghost note and note-cursor switch follow
 * the point. Drag builds each drag as a closure. RunStep runs it once and expects an undo record
 * or a refusal. The test then fetches the element again and repeats the drag to check its fields.
 */
#include <gtest/gtest.h>

#include "editing/drop_geometry.h"
#include "editing/element_places.h"
#include "model/measure_items.h"
#include "support/drawn_places.h"
#include "support/edit_harness.h"

using edit_harness::EditFixture;
using edit_harness::EventRecorder;
using edit_harness::RunStep;
using edit_harness::StepExpect;

namespace {

using drawn_places::Drawn;
using drawn_places::StepY;

// Presses at `from` on the element (selected, as the mouse leaves it) and
// drops it at `to`.
std::function<void(TECMusicScore&)> Drag(TECElement* element, TECPoint from, TECPoint to, int handle = 0) {
  // The closure keeps the element pointer it was made with, so a re-fetched record needs a new
  // Drag. DragStart and LastMouse both take `from`, so the drop moves by `to` minus `from`.
  return [=](TECMusicScore& s) {
    s.DragStart = s.LastMouse = from;
    s.DragHandle = handle;
    s.ClickedElement = element;
    s.DropAtPoint(to, element);
  };
}

TEST(Drop, APicturesTopLeftHandleMovesTheCornerAndShrinksTheBox) {
  EditFixture f(1, 1);
  TECPagePicture* picture = f.instrument().AddPagePicture(100, 100, 200, 100, TECPicture{258, {0xFF, 0xD8}});
  f.score().ClearUndoLists();
  // Stored at 1100, 1100: drawn from 100, 100 at 100 %.
  EditFixture::SetBox(*picture, 99, 99, 300, 200);
  f.score().SelectElement(picture, 0);
  // The selected picture's top-left corner answers as handle 1.
  ASSERT_EQ(f.score().HandleAtPoint({101, 101}), 1);
  EXPECT_EQ(f.score().ClickedElement, picture);
  RunStep(f, {"top-left", nullptr, Drag(picture, {101, 101}, {111, 111}, 1), StepExpect::Recorded(24)});
  // Undo put back a new record.
  picture = static_cast<TECPagePicture*>(f.instrument().TextsRow().Objects.front().get());
  Drag(picture, {101, 101}, {111, 111}, 1)(f.score());
  // Handle 1 moved 10 pixels each way takes X and Y from 1100 to 1110, Width from 200 to 190 and
  // Height from 100 to 90, so the opposite corner stays put.
  EXPECT_EQ(picture->X, 1110);
  EXPECT_EQ(picture->Y, 1110);
  EXPECT_EQ(picture->Width, 190);
  EXPECT_EQ(picture->Height, 90);
}

TEST(Drop, HandlesOfABoxAndOfAnArcsAnglePoints) {
  EditFixture f(1, 1);
  TECPageArc* arc = f.instrument().AddArcObject(ek::PageArc, 0, 0, 100, 60, 1, 0, 0, 0, 0);
  arc->StartX = 1100;
  arc->StartY = 1000;
  EditFixture::SetBox(*arc, 0, 0, 100, 60);
  f.score().SelectElement(arc, 0);
  // StartX 1100 and StartY 1000 put the start point at pixel 100, 0, beside the box's top-right
  // corner.
  EXPECT_EQ(f.score().HandleAtPoint({100, 1}), 9) << "the start point before the box's corner";
  // The top middle is 2, the right middle is 4 and the bottom-left corner is 7. Inside the box,
  // away from every handle, gives 0.
  EXPECT_EQ(f.score().HandleAtPoint({50, 2}), 2);
  EXPECT_EQ(f.score().HandleAtPoint({98, 30}), 4);
  EXPECT_EQ(f.score().HandleAtPoint({2, 58}), 7);
  EXPECT_EQ(f.score().HandleAtPoint({50, 30}), 0);
  f.score().ClearSelection();
  EXPECT_EQ(f.score().HandleAtPoint({2, 58}), 0) << "only selected page objects have handles";
}

TEST(Drop, AnEdgeDraggedPastTheOppositeOneTurnsTheBoxOver) {
  EditFixture f(1, 1);
  TECPageShape* box = f.instrument().AddPageShape(ek::PageRectangle, 100, 100, 50, 40, 1, 0, 0, 0, 0);
  EditFixture::SetBox(*box, 99, 99, 150, 140);
  // The right edge dragged 80 pixels left: 30 pixels past the left edge.
  Drag(box, {150, 120}, {70, 120}, 4)(f.score());
  // The left edge at pixel 100 stays, and the dragged edge at 70 becomes the new left: X is 1070
  // and Width is 100 - 70 = 30.
  EXPECT_EQ(box->X, 1070);
  EXPECT_EQ(box->Width, 30);
  EXPECT_EQ(box->Height, 40);
}

TEST(Drop, PageObjectFieldsStopAtTheir16BitBounds) {
  EditFixture f(1, 1);
  f.score().SetZoom(10);
  TECPageShape* box = f.instrument().AddPageShape(ek::PageEllipse, 100, 100, 50, 40, 1, 0, 0, 0, 0);
  // 4000 pixels at 10 % are 40000 stored units.
  Drag(box, {0, 0}, {4000, 4000}, 0)(f.score());
  // 1100 plus 40000 would reach 41100, so X and Y stop at 32767. Handle 0 moves the whole box and
  // leaves Width alone.
  EXPECT_EQ(box->X, 32767);
  EXPECT_EQ(box->Y, 32767);
  EXPECT_EQ(box->Width, 50);
}

TEST(Drop, ATextMovesAndStaysAtOrRightOfZero) {
  EditFixture f(1, 1);
  TECPageText* text = f.instrument().AddPageText(0, 0, {"Allegro"}, "Arial", 10, 0, 0);
  const int x = text->X;
  Drag(text, {50, 50}, {60, 45}, 0)(f.score());
  // 10 pixels right add 10 to X.
  EXPECT_EQ(text->X, x + 10);
  // A drop far above would make Y negative, so it stops at 0.
  Drag(text, {50, 50}, {50, -40000}, 0)(f.score());
  EXPECT_EQ(text->Y, 0);
}

TEST(Drop, ALineEndMovesAndItsBoxFollows) {
  EditFixture f(1, 1);
  TECPageLine* line = f.instrument().AddPageLine(10, 10, 110, 60, 1, 0, 0);
  const int x1 = line->X1;
  const int y1 = line->Y1;
  // Handle 2 is the second end. Moving it 20 right and 5 down takes X2 from x1 + 100 to x1 + 120
  // and Y2 from y1 + 50 to y1 + 55.
  Drag(line, {0, 0}, {20, 5}, 2)(f.score());
  EXPECT_EQ(line->X1, x1);
  EXPECT_EQ(line->Y1, y1);
  EXPECT_EQ(line->X2, x1 + 120);
  EXPECT_EQ(line->Y2, y1 + 55);
  // First end smaller on both axes: 4 pixels each side.
  EXPECT_EQ(line->Box().Left, x1 - 1000 - 4);
  EXPECT_EQ(line->Box().Right, x1 - 1000 + 120 + 4);
}

TEST(Drop, AChordSymbolStopsAt120AndAtMinus30) {
  EditFixture f(1, 1);
  TECMeasure& m = f.measure(0);
  m.Items.push_back(MakeMeasureItem(ek::ChordSymbol, &m));
  TECMeasureItem* chord = m.Items.back().get();
  EditFixture::SetBox(*chord, 10, 10, 40, 20);
  // 500 pixels up passes the voice's range, so it stops at 120.
  RunStep(f, {"far up", nullptr, Drag(chord, {20, 500}, {20, 0}), StepExpect::Recorded(24)});
  chord = f.measure(0).Items.back().get();
  Drag(chord, {20, 500}, {20, 0})(f.score());
  EXPECT_EQ(chord->Voice, 120);
  // At 120 already, a further drag up changes nothing and is refused.
  RunStep(f, {"no change", nullptr, Drag(chord, {20, 10}, {20, 0}), StepExpect::Refused()});
  chord = f.measure(0).Items.back().get();
  // 500 pixels down stops at the lower bound, -30.
  Drag(chord, {20, 0}, {20, 500})(f.score());
  EXPECT_EQ(chord->Voice, 225) << "-30 in ones' complement";
}

TEST(Drop, ANoteGoesToThePitchAndEventUnderThePoint) {
  EditFixture f(1, 2);
  TECNote* note = f.Note(0, 0, 1, 5, 32, 0);
  f.Note(0, 0, 3, 5, 32, 32);
  f.Paint();
  const TECDrawnMeasure& drawn = Drawn(f.score(), 0, 0);
  const TECNote* other = f.measure(0).Notes.back().get();
  const int otherX = (other->Box().Left + other->Box().Right) / 2;
  f.score().SelectElement(note, 0);
  // Onto the second note's tick, the treble staff's second line (step 4 + 35 = G5, line 39).
  const TECPoint target{otherX, StepY(f.score(), drawn, 4)};
  RunStep(f, {"to G at tick 32", nullptr, Drag(note, {0, 0}, target), StepExpect::Recorded(24)});
  // Undo replaced the notes, so the front note is fetched and selected again.
  note = f.measure(0).Notes.front().get();
  f.score().SelectElement(note, 0);
  Drag(note, {0, 0}, target)(f.score());
  edit_harness::ExpectSelectionHeld(f.score());
  bool found = false;
  // The moved note's place in Notes is not fixed, so it is found by kind, octave and start.
  for (const auto& n : f.measure(0).Notes)
    if (n->Kind == ek::NoteC + 4 && n->Octave == 5 && n->Start == 32) found = true;
  EXPECT_TRUE(found);
}

TEST(Drop, ANoteOnItsOwnPlaceOrOffTheStaffLeavesNoStep) {
  EditFixture f(1, 1);
  TECNote* note = f.Note(0, 0, 3, 5, 32, 0);  // E5: step 2
  f.Paint();
  const TECDrawnMeasure& drawn = Drawn(f.score(), 0, 0);
  const int x = (note->Box().Left + note->Box().Right) / 2;
  // E5 dropped on its own step and x changes nothing. A drop 2000 pixels above the staff falls on
  // no step. Both are refused.
  RunStep(f, {"own place", nullptr, Drag(note, {0, 0}, {x, StepY(f.score(), drawn, 2)}), StepExpect::Refused()});
  note = f.measure(0).Notes.front().get();
  RunStep(f, {"far above", nullptr, Drag(note, {0, 0}, {x, drawn.StaffTop - 2000}), StepExpect::Refused()});
}

TEST(Drop, ARestMovesOnlyVertically) {
  EditFixture f(1, 2);
  TECRest* rest = f.Rest(0, 0, 32, 0);
  f.Paint();
  const TECDrawnMeasure& other = Drawn(f.score(), 0, 1);
  // The x lies in the second measure, yet the rest keeps its owner and only its height changes.
  Drag(rest, {0, 0}, {other.OriginX + 5, StepY(f.score(), other, 6)})(f.score());
  EXPECT_EQ(rest->Owner, &f.measure(0));
  // Step 6 + 29 = 35: octave 5, step 1.
  EXPECT_EQ(rest->Octave, 5);
  EXPECT_EQ(rest->Step, 1);
}

TEST(Drop, TheHintOverTheTrebleStaffsSecondLineIsG) {
  EditFixture f(1, 1);
  f.Paint();
  const TECDrawnMeasure& drawn = Drawn(f.score(), 0, 0);
  const int d = nv::editing::StaffSpacePixels(f.score());
  const TECPoint second{drawn.OriginX + 10, drawn.StaffTop + 3 * d};
  // Three spaces below the staff top is G and four is E. Far above the staff, the hint is empty.
  EXPECT_EQ(nv::editing::PitchHintAt(f.score(), second), "G");
  EXPECT_EQ(nv::editing::PitchHintAt(f.score(), {second.X, drawn.StaffTop + 4 * d}), "E");
  EXPECT_EQ(nv::editing::PitchHintAt(f.score(), {second.X, drawn.StaffTop - 4000}), "");
  f.measure(0).Clef = std::make_unique<TECClef>(3, &f.measure(0));
  f.measure(0).ClefInForce = 3;
  EXPECT_NE(nv::editing::PitchHintAt(f.score(), second), "G") << "the clef offset counts";
}

TEST(Drop, TheGhostNoteDrawsLedgerLinesBetweenStaffAndDash) {
  EditFixture f(1, 1);
  f.Paint();
  const TECDrawnMeasure& drawn = Drawn(f.score(), 0, 0);
  const int d = nv::editing::StaffSpacePixels(f.score());
  // Five spaces below the staff top is step 0, with no extra ledger line. Half a space lower is
  // step -1, which draws the ledger line at StaffTop + 5 d.
  const auto middleC = nv::editing::GhostNoteAt(f.score(), {drawn.OriginX + 5, drawn.StaffTop + 5 * d});
  ASSERT_TRUE(middleC);
  EXPECT_EQ(middleC->Step, 0);
  EXPECT_EQ(middleC->DashY, drawn.StaffTop + 5 * d);
  EXPECT_TRUE(middleC->LedgerYs.empty()) << "the dash stands on the ledger line's place";
  const auto below = nv::editing::GhostNoteAt(f.score(), {drawn.OriginX + 5, drawn.StaffTop + 5 * d + d / 2});
  ASSERT_TRUE(below);
  EXPECT_EQ(below->Step, -1);
  EXPECT_EQ(below->LedgerYs, std::vector<int>{drawn.StaffTop + 5 * d});
}

TEST(Drop, TheNoteCursorSwitchKeepsTheRequestedState) {
  EditFixture f(1, 1);
  f.score().HorzScrollBar.Position = 40;
  f.score().VertScrollBar.Position = 30;
  // The point is in window pixels: adding the scroll positions 40 and 30 gives 45, 36. Switching
  // on returns true, and switching off returns false and clears both flags.
  EXPECT_TRUE(f.score().SetNoteCursor(true, TECPoint{5, 6}));
  EXPECT_TRUE(f.score().NoteCursorRequested);
  EXPECT_EQ(f.score().LastMouse, (TECPoint{45, 36})) << "document pixels";
  EXPECT_FALSE(f.score().SetNoteCursor(false));
  EXPECT_FALSE(f.score().NoteCursor);
  EXPECT_FALSE(f.score().NoteCursorRequested);
}

}  // namespace

namespace {

TEST(Drop, ASymbolsRowMarkTakesTheOffsetAndMeasureUnderThePoint) {
  EditFixture f(1, 3);
  f.score().GoToMeasure(0);
  f.instrument().AddSymbol(ek::SymbolSegno, 0, 0);
  f.score().ClearUndoLists();
  f.Paint();
  // The segno starts as the only item of measure 0's symbols-row entry.
  TECSymbolItem* segno = f.instrument().SymbolsRow().At(0)->Items.front().get();
  const TECDrawnMeasure& target = Drawn(f.score(), 0, 1);
  const int d = nv::editing::StaffSpacePixels(f.score());
  // Two spaces above the mark's base line (three spaces above the staff): 4 steps.
  const TECPoint point{target.OriginX + 5, target.StaffTop - 3 * d - 2 * d};
  RunStep(f, {"segno", nullptr, Drag(segno, {0, 0}, point), StepExpect::Recorded(24)});
  segno = f.instrument().SymbolsRow().At(0)->Items.front().get();
  f.score().SelectElement(segno, 0);
  Drag(segno, {0, 0}, point)(f.score());
  edit_harness::ExpectSelectionHeld(f.score());
  // After the drop, measure 1's entry holds the mark, measure 0's entry is empty, and byte 3 holds
  // the offset.
  ASSERT_NE(f.instrument().SymbolsRow().At(1), nullptr);
  ASSERT_EQ(f.instrument().SymbolsRow().At(1)->Items.size(), 1u);
  EXPECT_TRUE(f.instrument().SymbolsRow().At(0)->Items.empty());
  EXPECT_EQ(f.instrument().SymbolsRow().At(1)->Items.front()->Byte(3), 4);
}

}  // namespace
