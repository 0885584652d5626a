// Text boxes keep off the notes: one a user put at a place that would
// cover a note is moved clear of it, one beside the notes keeps its place,
// and those the layout places stand over or under the staff's ink. At 100 %
// the staff space is 6 pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_test_support.h"
#include "model/measure.h"
#include "model/measure_items.h"
#include "model/note_records.h"

using draw_test::AddItem;
using draw_test::BottomLine;
using draw_test::Draw;

namespace {

bool Meet(const TECElementBox& a, const TECElementBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TECMeasure& FirstMeasure(TECMusicScore& score) { return *score.CurrentInstrument()->GetRow(0)->GetMeasure(0); }

// A text box at tick 0 of the first measure: its vertical place as step
// and octave, and its flags.
TECTextBox& AddText(TECMusicScore& score, const std::string& text, int step, int octave, std::uint8_t flags = 0) {
  TECTextBox& box = AddItem<TECTextBox>(FirstMeasure(score), ek::TextBox, 0);
  box.Style = {10, 0, static_cast<std::uint8_t>(step), static_cast<std::uint8_t>(octave), flags};
  box.Lines = {text};
  return box;
}

// The lines' bounds: the stored box keeps three pixels round them.
TECElementBox Lines(const TECTextBox& box) {
  const TECElementBox& b = box.Box();
  return {b.Left + 3, b.Top + 3, b.Right - 3, b.Bottom - 3};
}

TEST(TextBoxClearance, AUsersTextMovesOnlyOffANote) {
  auto score = layout_test::MakeScore(1, 1);
  // A quarter G4, its head a space over the bottom line, its stem up.
  TECNote* note = score_builder::AddNote(FirstMeasure(*score), 5, 5, 32, 0);
  // A text whose top is two spaces over the bottom line lies on the head;
  // one four spaces over the top line lies clear of the note.
  TECTextBox& onHead = AddText(*score, "dolce", 6, 5);
  TECTextBox& over = AddText(*score, "Andante", 4, 7);
  Draw(*score);
  const int bottom = BottomLine(*score, 0);
  EXPECT_FALSE(Meet(Lines(onHead), note->Box())) << draw_test::Box(onHead.Box()) << " " << draw_test::Box(note->Box());
  EXPECT_EQ(Lines(over).Top, bottom + (37 - 4 - 49) * 6 / 2);
}

TEST(TextBoxClearance, PlacedTextsStandOverAndUnderTheInk) {
  auto score = layout_test::MakeScore(1, 1);
  TECMeasure& measure = FirstMeasure(*score);
  // An A3 on two ledger lines under the staff, then a C6 on two over it.
  TECNote* low = score_builder::AddNote(measure, 6, 4, 32, 0);
  TECNote* high = score_builder::AddNote(measure, 1, 7, 32, 32);
  const std::uint8_t placed = TECTextBox::kPlacedClearFlag;
  TECTextBox& word = AddText(*score, "Hark", 1, 3, placed | TECTextBox::kCentredFlag);
  TECTextBox& verse = AddText(*score, "Verse", 1, 6, placed);
  verse.Position = 32;
  TECTextBox& cue = AddText(*score, "solo", 1, 6, placed);
  cue.Position = 32;
  Draw(*score);
  const int bottom = BottomLine(*score, 0);
  // The word under the low note, half a space clear; the marks over the
  // high one, the later one over the first.
  EXPECT_GE(Lines(word).Top, low->Box().Bottom + 3);
  EXPECT_GE(Lines(word).Top, bottom + 3);
  EXPECT_LE(Lines(verse).Bottom, high->Box().Top);
  EXPECT_LE(Lines(cue).Bottom, Lines(verse).Top);
  EXPECT_FALSE(Meet(Lines(cue), Lines(verse)));
}

}  // namespace
