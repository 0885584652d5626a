// The painted faces shared by the palette buttons, the choosers and the
// dialogs, recorded on a 24 x 26 button.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/logic/clef_glyph_painter.h"
#include "dialogs/logic/drum_button_painter.h"
#include "dialogs/logic/key_signature_painter.h"
#include "dialogs/logic/tool_face_painters.h"
#include "library/drum_description.h"
#include "model/page_objects.h"
#include "platform/recording_canvas.h"

namespace nv::dialogs {
namespace {

using nv::platform::Rect;
using nv::platform::RecordingCanvas;

// A 24 x 26 button with its origin at 0,0, used by most of the recordings below.
const Rect kButton{0, 0, 24, 26};

// rfind(start, 0) == 0 is a prefix test, so only lines that begin with start are kept, in recorded
// order.
std::vector<std::string> LinesStarting(const RecordingCanvas& canvas, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : canvas.lines())
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

// "TextOut (x,y) "text"" without the state that follows.
std::vector<std::string> Texts(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  // Cutting at " width" drops the width and font state, so the tests compare only position and
  // text.
  for (const std::string& line : LinesStarting(canvas, "TextOut ")) texts.push_back(line.substr(0, line.find(" width")));
  return texts;
}

TEST(KeySignaturePainter, SharpsAndFlatsStandAtTheirOffsetsFromTheFirstLine) {
  // The first line lies at (26 - 24) / 2 = 1; accidentals 5 px apart from
  // left + 3, raised from the first line minus 12.
  RecordingCanvas sharps;
  // Three sharps give three "d" glyphs plus the key name as the fourth TextOut. Each glyph sits at
  // its own height from the first line.
  PaintKeySignature(sharps, kButton, 3);
  EXPECT_EQ(Texts(sharps), (std::vector<std::string>{"TextOut (3,-11) \"d\"", "TextOut (8,-2) \"d\"",
                                                      "TextOut (13,-14) \"d\"", Texts(sharps).back()}));
  EXPECT_NE(Texts(sharps).back().find("\"A-dur\""), std::string::npos);
  EXPECT_NE(Texts(sharps).back().find(",25)"), std::string::npos) << "the name's top on the bottom line";

  RecordingCanvas flats;
  // 13 gives three flats and "Es-dur". The five LineTo lines are the staff.
  PaintKeySignature(flats, kButton, 13);
  const auto texts = Texts(flats);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "TextOut (3,1) \"b\"");
  EXPECT_EQ(texts[1], "TextOut (8,-8) \"b\"");
  EXPECT_EQ(texts[2], "TextOut (13,4) \"b\"");
  EXPECT_NE(texts[3].find("\"Es-dur\""), std::string::npos);
  EXPECT_EQ(LinesStarting(flats, "LineTo ").size(), 5u);
}

TEST(KeySignaturePainter, ValuesWithoutAKeyDrawTheStaffAlone) {
  // An edited settings file may hold anything: 8..10 have no key, and
  // nothing outside 0..17 has a name or an offset.
  for (const int tone : {8, 9, 10, 18, 200, -1, -11}) {
    RecordingCanvas canvas;
    // Each value must draw only the five staff lines, with no glyph and no name.
    PaintKeySignature(canvas, kButton, tone);
    EXPECT_TRUE(Texts(canvas).empty()) << tone;
    EXPECT_EQ(LinesStarting(canvas, "LineTo ").size(), 5u) << tone;
  }
}

// On a face as wide as KeySignatureFaceWidth gives, every key's name stands
// whole inside it, three pixels clear of each edge.
TEST(KeySignaturePainter, AFaceOfTheGivenWidthHoldsEveryName) {
  // The width is measured on a canvas, so it follows the font that canvas reports.
  RecordingCanvas measure;
  const int width = KeySignatureFaceWidth(measure);
  EXPECT_GT(width, kButton.width()) << "the longest names are wider than the designed button";
  // Skips 8 to 10, which have no key name.
  for (const int tone : {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}) {
    RecordingCanvas canvas;
    PaintKeySignature(canvas, {0, 0, width, 26}, tone);
    const std::string name = LinesStarting(canvas, "TextOut ").back();
    int x = 0, y = 0, inked = 0;
    // Parses x and y from the record, then the inked width from the " width N" part. The name must
    // run from x >= 3 to x + inked <= width - 3.
    ASSERT_EQ(std::sscanf(name.c_str(), "TextOut (%d,%d)", &x, &y), 2) << name;
    ASSERT_EQ(std::sscanf(name.substr(name.find(" width ")).c_str(), " width %d", &inked), 1) << name;
    EXPECT_GE(x, 3) << name;
    EXPECT_LE(x + inked, width - 3) << name;
  }
}

TEST(FaceLook, AHotFaceIsAGreyCopyRightAndDownUnderABlackOneLeftAndUp) {
  RecordingCanvas hot;
  // One sharp in the hot look gives four texts: a grey sharp and name, then a black sharp and
  // name.
  PaintKeySignature(hot, kButton, 1, {.hot = true});
  const auto texts = LinesStarting(hot, "TextOut ");
  ASSERT_EQ(texts.size(), 4u);
  // The grey copy at (4,-10) and the black one at (2,-12) sit one pixel on either side of the
  // plain position (3,-11).
  EXPECT_EQ(texts[0].rfind("TextOut (4,-10) \"d\"", 0), 0u);
  EXPECT_NE(texts[0].find("#808080"), std::string::npos);
  EXPECT_EQ(texts[2].rfind("TextOut (2,-12) \"d\"", 0), 0u);
  EXPECT_NE(texts[2].find("#000000"), std::string::npos);

  RecordingCanvas pressed;
  // Pressed draws only the plain layer at the plain position: one sharp and the name.
  PaintKeySignature(pressed, kButton, 1, {.hot = true, .pressed = true});
  EXPECT_EQ(Texts(pressed).front(), "TextOut (3,-11) \"d\"");
  EXPECT_EQ(Texts(pressed).size(), 2u);
}

TEST(ClefGlyphPainter, TablatureAndPercussionClefsAreLettersAndBoxes) {
  RecordingCanvas tab;
  // 12 draws the letters T, A and B, 9 to 10 pixels apart, in bold 8pt Arial.
  PaintClefGlyph(tab, kButton, 12);
  EXPECT_EQ(Texts(tab), (std::vector<std::string>{"TextOut (3,10) \"T\"", "TextOut (3,19) \"A\"", "TextOut (3,29) \"B\""}));
  EXPECT_NE(LinesStarting(tab, "TextOut ").front().find("\"Arial\" 8pt #000000 bold"), std::string::npos);

  // Filled bars with both corners included: a box's right and bottom edge lie one past.
  RecordingCanvas hollow;
  // 13 gives four bars outlining one box. 14 gives two bars side by side.
  PaintClefGlyph(hollow, kButton, 13);
  const auto boxes = LinesStarting(hollow, "FillRect ");
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].rfind("FillRect (5,19)-(12,22)", 0), 0u);
  EXPECT_EQ(boxes[1].rfind("FillRect (5,19)-(7,37)", 0), 0u);
  EXPECT_EQ(boxes[2].rfind("FillRect (5,34)-(12,37)", 0), 0u);
  EXPECT_EQ(boxes[3].rfind("FillRect (10,19)-(12,37)", 0), 0u);

  RecordingCanvas bars;
  PaintClefGlyph(bars, kButton, 14);
  const auto two = LinesStarting(bars, "FillRect ");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].rfind("FillRect (5,23)-(8,34)", 0), 0u);
  EXPECT_EQ(two[1].rfind("FillRect (9,23)-(12,34)", 0), 0u);
}

TEST(ClefGlyphPainter, ClefsStandOnFiveLinesFiveApartWithTheirOctaves) {
  RecordingCanvas canvas;
  // A button moved to (10,20) moves the staff with it: five lines from y 37 to y 57, each from x
  // 11 to x 33.
  PaintClefGlyph(canvas, {10, 20, 34, 46}, 4);
  const auto lines = LinesStarting(canvas, "LineTo ");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("LineTo (11,37) to (33,37)", 0), 0u);
  EXPECT_EQ(lines[4].rfind("LineTo (11,57) to (33,57)", 0), 0u);
  const auto texts = LinesStarting(canvas, "TextOut ");
  ASSERT_EQ(texts.size(), 2u);
  // Clef 4 draws its glyph at 15pt plus an italic 10pt "8" near the bottom line.
  EXPECT_EQ(texts[0].rfind("TextOut (13,22) \"$\"", 0), 0u);
  EXPECT_NE(texts[0].find("15pt"), std::string::npos);
  EXPECT_EQ(texts[1].rfind("TextOut (25,55) \"8\"", 0), 0u);
  EXPECT_NE(texts[1].find("10pt #000000 italic"), std::string::npos);

  RecordingCanvas grey;
  // The fifth argument greys out the face. Every text and line record must then use #808080.
  PaintClefGlyph(grey, kButton, 1, {}, true);
  for (const std::string& line : grey.lines()) {
    if (line.rfind("TextOut", 0) == 0 || line.rfind("LineTo", 0) == 0) {
      EXPECT_NE(line.find("#808080"), std::string::npos);
    }
  }
}

TEST(ClefGlyphPainter, NamesAndValuesOutsideTheTable) {
  EXPECT_EQ(ClefName(0), "Violin");
  EXPECT_EQ(ClefName(12), "Tablature");
  EXPECT_EQ(ClefName(14), "Percussion 2");
  // Values outside the table have an empty name and draw only the five staff lines, with no text
  // and no bars.
  for (const int clef : {-1, 15, 99}) {
    EXPECT_EQ(ClefName(clef), "");
    RecordingCanvas canvas;
    PaintClefGlyph(canvas, kButton, clef);
    EXPECT_EQ(LinesStarting(canvas, "LineTo ").size(), 5u);
    EXPECT_TRUE(Texts(canvas).empty());
    EXPECT_TRUE(LinesStarting(canvas, "FillRect ").empty());
  }
}

TEST(DrumButtonPainter, WithoutAStyleAPlainHeadOnAStem) {
  RecordingCanvas canvas;
  // Null style: a stem and a "B" glyph at 16pt, drawn inside one SaveDC/RestoreDC pair.
  DrawDrumButton(canvas, {2, 3, 26, 29}, nullptr);
  EXPECT_EQ(LinesStarting(canvas, "LineTo ").front().rfind("LineTo (16,7) to (16,19)", 0), 0u);
  EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"TextOut (10,15) \"B\""}));
  EXPECT_NE(LinesStarting(canvas, "TextOut ").front().find("16pt"), std::string::npos);
  EXPECT_EQ(canvas.lines().front(), "SaveDC 1");
  EXPECT_EQ(canvas.lines().back(), "RestoreDC 1");
}

TEST(DrumButtonPainter, AStyleDrawsItsStemAndItsElementsFromTheShiftedOrigin) {
  nv::library::TECDrumDescription style;
  style.Flag = 128;
  style.Second = 5;
  style.AddElement(MakePageObject(61));
  style.AddElement(MakePageObject(62));
  std::vector<nv::platform::Point> origins;
  std::vector<nv::platform::Color> inks;
  // Stands in for the library's element painter and records the viewport origin and ink for each
  // call.
  const LibraryItemPainter painter = [&](nv::platform::Canvas& canvas, const TECPageObject&, nv::platform::Color ink) {
    origins.push_back(canvas.viewportOrigin());
    inks.push_back(ink);
  };
  RecordingCanvas canvas;
  // The hot look paints both elements twice: a kFaceShadow pass first, then one offset by (-2,-2),
  // as both the stems and the recorded origins show.
  DrawDrumButton(canvas, kButton, &style, {.hot = true}, painter);
  const auto stems = LinesStarting(canvas, "LineTo ");
  ASSERT_EQ(stems.size(), 2u);
  EXPECT_EQ(stems[0].rfind("LineTo (13,5) to (13,22)", 0), 0u) << "grey, moved by (+1, +1)";
  EXPECT_EQ(stems[1].rfind("LineTo (11,3) to (11,20)", 0), 0u);
  EXPECT_EQ(origins, (std::vector<nv::platform::Point>{{-991, -987}, {-991, -987}, {-993, -989}, {-993, -989}}));
  EXPECT_EQ(inks.front(), kFaceShadow);
  // The painter must put the viewport origin back to (0,0) after moving it for the elements.
  EXPECT_EQ(canvas.viewportOrigin(), (nv::platform::Point{0, 0}));

  // Flag 0 draws the stem at a different place, (14,4) to (14,21).
  style.Flag = 0;
  RecordingCanvas plain;
  DrawDrumButton(plain, kButton, &style);
  EXPECT_EQ(LinesStarting(plain, "LineTo ").front().rfind("LineTo (14,4) to (14,21)", 0), 0u);
}

using nv::document::PaintedFace;

TEST(ToolFacePainters, TimeSignatureShowsTheCommonOrCutSignOnlyForTheirMeters) {
  // The high byte of ScoreSize is the upper number and the low byte the lower one: 0x0C08 draws
  // "12" over "8". Every face also draws the staff, whose first line is at y 13.
  const auto faceOf = [](int size, int style) {
    RecordingCanvas canvas;
    PaintToolFace(canvas, kButton, PaintedFace::Size, {.ScoreSize = size, .ScoreSizeStyle = style});
    EXPECT_EQ(LinesStarting(canvas, "LineTo ").size(), 5u);
    EXPECT_EQ(LinesStarting(canvas, "LineTo ").front().rfind("LineTo (1,13) to (23,13)", 0), 0u);
    return Texts(canvas);
  };
  // Style 1 draws a single sign only for 0x0404 and 0x0202. For 0x0204 it falls back to the two
  // numbers.
  EXPECT_EQ(faceOf(0x0404, 1), (std::vector<std::string>{"TextOut (2,16) \"/\""}));
  EXPECT_EQ(faceOf(0x0202, 1), (std::vector<std::string>{"TextOut (2,16) \"/\""}));
  EXPECT_EQ(faceOf(0x0304, 1), (std::vector<std::string>{"TextOut (4,11) \"3\"", "TextOut (4,23) \"4\""}));
  // Style 2 puts its sign on 0x0204.
  EXPECT_EQ(faceOf(0x0204, 2), (std::vector<std::string>{"TextOut (2,16) \"-\""}));
  EXPECT_EQ(faceOf(0x0204, 1), (std::vector<std::string>{"TextOut (4,11) \"2\"", "TextOut (4,23) \"4\""}));
  EXPECT_EQ(faceOf(0x0C08, 0), (std::vector<std::string>{"TextOut (4,11) \"12\"", "TextOut (4,23) \"8\""}));
}

TEST(ToolFacePainters, TremoloDrawsOneTwoPixelStrokePerStep) {
  // y starts at (0 + 26 - 12 + 4) / 2 = 9 and grows by 4.
  RecordingCanvas canvas;
  PaintToolFace(canvas, kButton, PaintedFace::Tremolo, {.Tremolo = 3});
  const auto strokes = LinesStarting(canvas, "Polyline ");
  ASSERT_EQ(strokes.size(), 3u);
  // Each stroke runs from (6, y+2) to (18, y-2) with a 2-pixel black pen. The first, at y = 9,
  // gives (6,11) to (18,7).
  EXPECT_EQ(strokes[0].rfind("Polyline (6,11) (18,7) | pen #000000 w2", 0), 0u) << strokes[0];
  EXPECT_EQ(strokes[1].rfind("Polyline (6,15) (18,11)", 0), 0u);
  EXPECT_EQ(strokes[2].rfind("Polyline (6,19) (18,15)", 0), 0u);
}

TEST(ToolFacePainters, SlursAreArcsFromTheirRadialsCounterClockwise) {
  RecordingCanvas up;
  PaintToolFace(up, kButton, PaintedFace::LigaUp, {});
  ASSERT_EQ(LinesStarting(up, "Arc ").size(), 1u);
  // The two faces swap the start and end radials and mirror the bounding box. Counter-clockwise
  // drawing means the radial order chooses which side of the ellipse is drawn.
  EXPECT_EQ(LinesStarting(up, "Arc ").front().rfind("Arc (-5,10)-(29,31) (22,12) (2,12)", 0), 0u);
  RecordingCanvas down;
  PaintToolFace(down, kButton, PaintedFace::LigaDown, {});
  EXPECT_EQ(LinesStarting(down, "Arc ").front().rfind("Arc (-5,-5)-(29,16) (2,14) (22,14)", 0), 0u);
}

TEST(ToolFacePainters, EveryPaintedFaceInksTheButtonInBothLooks) {
  for (int face = static_cast<int>(PaintedFace::Clef); face <= static_cast<int>(PaintedFace::ContinueUntil); ++face) {
    // DrumNote is skipped, so it is not checked by this loop.
    if (static_cast<PaintedFace>(face) == PaintedFace::DrumNote) continue;
    RecordingCanvas plain;
    PaintToolFace(plain, kButton, static_cast<PaintedFace>(face), {});
    EXPECT_FALSE(plain.lines().empty()) << face;
    RecordingCanvas hot;
    PaintToolFace(hot, kButton, static_cast<PaintedFace>(face), {}, {.hot = true});
    // The hot look must paint at least one record in the grey shadow colour.
    EXPECT_NE(hot.text().find("#808080"), std::string::npos) << face;
  }
}

}  // namespace
}  // namespace nv::dialogs
