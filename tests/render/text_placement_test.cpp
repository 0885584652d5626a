// Where texts stand clear of a staff's ink and of each other. A staff of
// spaces of 10 pixels from y 100 to 140, half a space kept clear; texts 12
// pixels high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/text_placement.h"

namespace {

using nv::platform::Rect;
using nv::render::TextSide;
using nv::render::TextToPlace;

struct PlacementCase {
  const char* Name;
  std::vector<Rect> Ink;
  std::vector<TextToPlace> Texts;
  const char* Expected;
};

TextToPlace Under(int left, int right) { return {left, right, 12, TextSide::Under}; }
TextToPlace Over(int left, int right) { return {left, right, 12, TextSide::Over}; }

class TextPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TextPlacement, TextsStandClear) {
  const PlacementCase& c = GetParam();
  const nv::render::StaffInk staff{100, 140, 5, c.Ink};
  const std::vector<int> tops = nv::render::PlaceTextsClear(staff, c.Texts);
  EXPECT_EQ(nv::render::DumpTextPlacement(c.Texts, tops), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPlacement,
    ::testing::Values(
        // Half a space under the bottom line.
        PlacementCase{"lyric_under_an_empty_staff", {}, {Under(0, 20)}, "under 0..20 top=145\n"},
        // A head on ledger lines down to 165 takes the line of the words
        // under it, further along too, so that they read along one line.
        PlacementCase{"lyrics_under_a_low_note", {{0, 130, 12, 165}}, {Under(0, 20), Under(40, 60)},
                      "under 0..20 top=170\nunder 40..60 top=170\n"},
        // Two verses at one note: the second a line under the first.
        PlacementCase{"verses_stack", {}, {Under(0, 20), Under(2, 18)}, "under 0..20 top=145\nunder 2..18 top=157\n"},
        // Words closer than the clearance take the next line; the next word
        // clear of both goes back to the first.
        PlacementCase{"words_that_would_meet", {}, {Under(0, 30), Under(32, 50), Under(60, 80)},
                      "under 0..30 top=145\nunder 32..50 top=157\nunder 60..80 top=145\n"},
        // Half a space over the top line.
        PlacementCase{"text_over_an_empty_staff", {}, {Over(0, 20)}, "over 0..20 top=83\n"},
        // Over a stem that reaches 60, and not over ink beside it.
        PlacementCase{"text_over_a_high_note", {{0, 60, 12, 100}}, {Over(0, 20), Over(30, 50)},
                      "over 0..20 top=43\nover 30..50 top=83\n"},
        // Texts on one beat stack upwards, whatever their order.
        PlacementCase{"texts_stack", {}, {Over(5, 25), Over(0, 20)}, "over 5..25 top=66\nover 0..20 top=83\n"},
        // Each side keeps to its own: a low note leaves the text over the
        // staff, a high one the lyric under it.
        PlacementCase{"sides_apart", {{0, 130, 12, 165}, {30, 60, 42, 110}}, {Over(0, 20), Under(30, 50)},
                      "over 0..20 top=83\nunder 30..50 top=145\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct KeepCase {
  const char* Name;
  Rect Box;
  std::vector<Rect> Ink;
  int Top;
};

class KeepTextOffInk : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepTextOffInk, MovesOnlyOffNotes) {
  const KeepCase& c = GetParam();
  EXPECT_EQ(nv::render::KeepTextOffInk(c.Box, c.Ink, 5), c.Top);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepTextOffInk,
    ::testing::Values(
        // Beside a note, or nearer than the clearance without covering it,
        // a text keeps its place.
        KeepCase{"beside", {0, 100, 20, 112}, {{30, 100, 40, 112}}, 100},
        KeepCase{"near", {0, 100, 20, 112}, {{0, 114, 20, 124}}, 100},
        // Over a head it moves the shorter way: up when its bottom is
        // nearer the head's top, down when its top is nearer the bottom.
        KeepCase{"up", {0, 100, 20, 112}, {{5, 105, 15, 115}}, 88},
        KeepCase{"down", {0, 110, 20, 122}, {{5, 98, 15, 112}}, 117},
        // Moving up onto a stem goes on past it, when that is still
        // shorter than going down past the notes under the head.
        KeepCase{"past_a_stem", {0, 100, 20, 112}, {{5, 105, 15, 115}, {8, 80, 9, 98}, {5, 118, 15, 150}}, 63}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
