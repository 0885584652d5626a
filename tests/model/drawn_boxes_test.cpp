#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/measure.h"

namespace {

bool IsZero(const TECElementBox& b) { return b.Left == 0 && b.Top == 0 && b.Right == 0 && b.Bottom == 0; }

// Boxes live apart from the records and their places are reused: an element
// drawn after others were freed must not start from a box they left behind.
TEST(DrawnBoxes, AnElementDrawnAfterFreedOnesStartsFromNoBox) {
  std::vector<std::unique_ptr<TECNote>> freed;
  for (int i = 0; i < 16; ++i) {
    freed.push_back(std::make_unique<TECNote>());
    freed.back()->EditBox() = {i + 1, i + 2, i + 30, i + 40};
    freed.back()->EditHeadBox() = {i + 5, i + 6, i + 7, i + 8};
  }
  freed.clear();

  for (int i = 0; i < 16; ++i) {
    TECNote note;
    EXPECT_TRUE(IsZero(note.Box()));
    EXPECT_TRUE(IsZero(note.EditBox())) << "note " << i;
    EXPECT_TRUE(IsZero(note.HeadBox())) << "note " << i;
    TECNoteAttribute dot(ek::Dot, &note);
    EXPECT_TRUE(IsZero(dot.EditBox())) << "dot " << i;
  }
}

// Each element keeps its own box, and a note's head box apart from it, while
// others are drawn and freed around it.
TEST(DrawnBoxes, EachElementKeepsItsOwnBoxes) {
  TECNote note;
  TECNoteAttribute sharp(ek::Sharp, &note);
  note.EditBox() = {10, 20, 30, 40};
  sharp.EditBox() = {1, 2, 3, 4};
  note.EditHeadBox() = {11, 21, 29, 31};
  for (int i = 0; i < 8; ++i) {
    TECRest drawnAndFreed;
    drawnAndFreed.EditBox() = {-1, -1, -1, -1};
  }
  const TECElementBox& box = note.Box();
  EXPECT_EQ((std::vector<int>{box.Left, box.Top, box.Right, box.Bottom}), (std::vector<int>{10, 20, 30, 40}));
  const TECElementBox& head = note.HeadBox();
  EXPECT_EQ((std::vector<int>{head.Left, head.Top, head.Right, head.Bottom}), (std::vector<int>{11, 21, 29, 31}));
  const TECElementBox& mark = sharp.Box();
  EXPECT_EQ((std::vector<int>{mark.Left, mark.Top, mark.Right, mark.Bottom}), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
