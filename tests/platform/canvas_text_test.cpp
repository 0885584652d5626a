#include "canvas_test_support.h"

#include "platform/qt/qt_color.h"
#include "platform/qt/qt_font_faces.h"
#include "platform/font_faces.h"
#include "platform/recording_canvas.h"
#include "render/music_font_codes.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace nv::platform {
namespace {

using testing::ImageCanvas;
using testing::inkBounds;

// "Arial" stands in as Liberation Sans, whose ascent and descent are
// 1854 and 434 of its 2048 em, like the recording canvas's table.
struct SizeCase {
  const char* name;
  int dpi;
  // 0 leaves the em to the device's dpi, as the first two rows show; 96 on a 300 dpi device brings
  // back the 96 dpi em of 16 and so a cell of 17.
  int fontPixelsPerInch;
  int size;
  // Nonzero overrides size: negative is minus the em in pixels, positive the whole cell height, as
  // the last two rows show with size 99 ignored.
  int height;
  // Ascent plus descent in pixels, each rounded from 1854 and 434 units over 2048 times the em.
  int cellHeight;
};

// At 300 dpi, 12 points is 12 × 300 / 72 = 50 pixels; 1854 × 50 / 2048 = 45.3 rounds to 45 and 434
// × 50 / 2048 = 10.6 to 11, so the cell is 56, the same as a height of -50 gives.
const SizeCase kSizeCases[] = {
    {"TwelvePointsAt96Dpi", 96, 0, 12, 0, 17},          // em 16: 14 + 3
    {"TwelvePointsAt300Dpi", 300, 0, 12, 0, 56},        // em 50: 45 + 11
    {"FontResolutionOverridesTheDevice", 300, 96, 12, 0, 17},
    {"NegativeHeightIsTheEm", 96, 0, 99, -50, 56},
    {"PositiveHeightIsTheCell", 96, 0, 99, 56, 56},
};

class FontSizes : public ::testing::TestWithParam<SizeCase> {
 protected:
  // Sets resolution, size and height through the base interface, so the image and recording tests
  // share one setup.
  void apply(Canvas& c) const {
    const SizeCase& s = GetParam();
    c.setFontPixelsPerInch(s.fontPixelsPerInch);
    c.font().size = s.size;
    c.font().height = s.height;
  }
};

TEST_P(FontSizes, GiveTheCellHeightOnAnImage) {
  ImageCanvas c(10, 10, GetParam().dpi);
  apply(*c.canvas);
  EXPECT_EQ(c.canvas->textHeight("A"), GetParam().cellHeight);
}

// The recording canvas takes its resolution from the device caps and has to agree with the image
// canvas on every row.
TEST_P(FontSizes, GiveTheCellHeightWhileRecording) {
  RecordingCanvas c(screenDeviceCaps(10, 10, GetParam().dpi, GetParam().dpi));
  apply(c);
  EXPECT_EQ(c.textHeight("A"), GetParam().cellHeight);
}

INSTANTIATE_TEST_SUITE_P(Table, FontSizes, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtText, CellTopIsAtYAndTheBackgroundFillsTheCellWhileTheBrushIsSolid) {
  ImageCanvas c(160, 60);
  c.canvas->font().size = 20;  // em 27: ascent 24, descent 6
  c.canvas->brush().color = colors::red;
  const Size extent = c.canvas->textExtent("Hxg");
  EXPECT_EQ(extent.height, 30);
  c.canvas->textOut(10, 20, "Hxg");
  EXPECT_EQ(inkBounds(c.image), (Rect{10, 20, 10 + extent.width, 50}));
  EXPECT_EQ(c.canvas->penPos(), (Point{10 + extent.width, 20}));

  // A clear brush leaves only the glyph, so its ink shows the baseline at y plus the ascent, and
  // the cap top about 1409 × 27 / 2048 ≈ 19 pixels above it.
  ImageCanvas glyph(160, 60);
  glyph.canvas->font().size = 20;
  glyph.canvas->brush().style = BrushStyle::Clear;
  glyph.canvas->textOut(10, 20, "H");
  const Rect ink = inkBounds(glyph.image);
  EXPECT_EQ(ink.bottom, 20 + 24);  // standing on the baseline
  EXPECT_NEAR(ink.top, 20 + 24 - 19, 1);  // cap height 1409 / 2048
}

// AV, AW, To and Yo are kerning pairs, and fi and ffl ligature sequences; each canvas has to give
// exactly the sum of the single-character widths.
TEST(Text, WidthsAddUpWithoutKerningOrLigatures) {
  const std::string text = "AVAWTo fi ffl Yo";
  ImageCanvas image(10, 10);
  RecordingCanvas recording;
  for (Canvas* c : std::initializer_list<Canvas*>{image.canvas.get(), &recording}) {
    c->font().size = 31;
    int sum = 0;
    for (const char ch : text) sum += c->textWidth(std::string(1, ch));
    EXPECT_EQ(c->textWidth(text), sum);
    EXPECT_GT(sum, 0);
  }
}

struct RotationCase {
  // Tenths of a degree counter-clockwise: 900 is a quarter turn.
  int escapement;
  // The cell's corners relative to the reference point, for width w and
  // height h: left, top, right, bottom as multiples of (w, h).
  int left, top, right, bottom;
};

const char kRotated[] = "Notavistra";

class RotatedText : public ::testing::TestWithParam<RotationCase> {};

// At 900 the text runs upward from (120,120), so the cell spans x 120 to 120 + h and y 120 − w to
// 120; the solid brush makes the ink equal to the turned cell, within a pixel.
TEST_P(RotatedText, TurnsTheCellCounterClockwiseAroundItsTopLeft) {
  const RotationCase& r = GetParam();
  ImageCanvas c(240, 240);
  c.canvas->font().size = 14;
  c.canvas->font().escapement = r.escapement;
  c.canvas->brush().color = colors::red;
  const Size e = c.canvas->textExtent(kRotated);  // unrotated
  c.canvas->textOut(120, 120, kRotated);
  // Turns the table's codes into signed offsets; any other code gives 0.
  const auto at = [&](int code) {
    return code == 1 ? e.width : code == 2 ? e.height : code == -1 ? -e.width : code == -2 ? -e.height : 0;
  };
  const Rect expected{120 + at(r.left), 120 + at(r.top), 120 + at(r.right), 120 + at(r.bottom)};
  const Rect ink = inkBounds(c.image);
  EXPECT_NEAR(ink.left, expected.left, 1);
  EXPECT_NEAR(ink.top, expected.top, 1);
  EXPECT_NEAR(ink.right, expected.right, 1);
  EXPECT_NEAR(ink.bottom, expected.bottom, 1);
}

// Codes: 1 = +width, -1 = -width, 2 = +height, -2 = -height, 0 = none.
INSTANTIATE_TEST_SUITE_P(Escapements, RotatedText,
                         ::testing::Values(RotationCase{0, 0, 0, 1, 2}, RotationCase{900, 0, -1, 2, 0},
                                           RotationCase{1800, -1, -2, 0, 0},
                                           RotationCase{2700, -2, 0, 0, 1}),
                         [](const auto& info) { return std::to_string(info.param.escapement); });

// Draws "a" with and without underline and keeps only the differing pixels, isolating the line. At
// size 20 the baseline is 5 + 24 and the cell ends at 5 + 30, and the line spans exactly the
// advance from x 10.
TEST(QtText, UnderlineRunsTheAdvanceBelowTheBaseline) {
  ImageCanvas plain(100, 50);
  ImageCanvas underlined(100, 50);
  underlined.canvas->font().underline = true;
  for (ImageCanvas* c : {&plain, &underlined}) {
    c->canvas->font().size = 20;
    c->canvas->brush().style = BrushStyle::Clear;
    c->canvas->textOut(10, 5, "a");
  }
  // The underline is what the second image has more.
  QImage line(100, 50, QImage::Format_RGB32);
  line.fill(Qt::white);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (plain.image.pixel(x, y) != underlined.image.pixel(x, y)) line.setPixel(x, y, qRgb(0, 0, 0));
    }
  }
  const Rect ink = inkBounds(line);
  EXPECT_GE(ink.top, 5 + 24);  // below the baseline
  EXPECT_LE(ink.bottom, 5 + 30);  // inside the cell
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.right, 10 + underlined.canvas->textWidth("a"));
}

// Width 20 against 10 about doubles the advance, within 3 pixels of rounding over five glyphs;
// drawn from x 0, the ink ends near that advance.
TEST(QtText, ExplicitWidthStretchesTheGlyphs) {
  ImageCanvas c(400, 60);
  c.canvas->font().size = 20;
  c.canvas->font().width = 10;
  const int narrow = c.canvas->textWidth("Hello");
  c.canvas->font().width = 20;
  const int wide = c.canvas->textWidth("Hello");
  EXPECT_NEAR(wide, 2 * narrow, 3);
  c.canvas->brush().style = BrushStyle::Clear;
  c.canvas->textOut(0, 0, "Hello");
  EXPECT_NEAR(inkBounds(c.image).right, wide, 3);
}

// Music glyphs too large for the raster engine's glyph cache, the brace
// stretched as a system draws it, in two colours and again at other places,
// over grey staff lines and a yellow fill, the last one partly outside the
// clip: each comes out as the raster engine fills its outline in place.
TEST(QtText, LargeGlyphsComeOutAsTheirOutlinesFilledInPlace) {
  // em is given to the canvas as a negative height; width 7 stretches the brace horizontally, 0
  // keeps the natural width.
  struct Large {
    const char* name;
    render::glyph::Code code;
    int em;
    int width;  // 0: unstretched
    Color color;
    Point at;
  };
  const Large glyphs[] = {
      {"brace", render::glyph::Brace, 250, 7, colors::black, {10, 4}},
      {"the same brace again", render::glyph::Brace, 250, 7, colors::black, {41, 23}},
      {"a red brace", render::glyph::Brace, 250, 7, colors::red, {72, 9}},
      {"a head", render::glyph::BlackHead, 90, 0, colors::black, {110, 60}},
      {"a head the clip cuts", render::glyph::BlackHead, 90, 0, colors::blue, {190, 150}},
  };
  // Intersected just before the fifth glyph, so only that glyph is cut, at x 230 and y 190.
  const Rect clip{0, 0, 230, 190};
  // Grey one-pixel lines every 9 rows and a yellow block sit under the glyphs, so any background
  // fill or wrong blending would change pixels.
  QImage background(260, 260, QImage::Format_RGB32);
  background.fill(Qt::white);
  {
    QPainter p(&background);
    p.fillRect(QRect(30, 80, 120, 60), QColor(255, 255, 0));
    for (int y = 20; y < 260; y += 9) p.fillRect(QRect(0, y, 260, 1), QColor(192, 192, 192));
  }

  QImage drawn = background.copy();
  {
    QtCanvas canvas(drawn, imageDeviceCaps(drawn, 96, 96));
    canvas.brush().style = BrushStyle::Clear;
    for (const Large& g : glyphs) {
      if (&g == &glyphs[4]) canvas.intersectClipRect(clip);
      Font font;
      font.face = kMusicFace;
      font.height = -g.em;
      font.width = g.width;
      font.color = g.color;
      canvas.setFont(font);
      canvas.textOut(g.at.x, g.at.y, std::string(1, static_cast<char>(g.code)));
    }
  }

  // The expected picture draws each glyph's runs straight with QPainter. It uses QtTextFont at the
  // same em, translated to the glyph's place, scaled by the font's stretch and set on the baseline
  // at the ascent, with shape antialiasing off and text antialiasing on.
  QImage expected = background.copy();
  QPainter p(&expected);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const Large& g : glyphs) {
    if (&g == &glyphs[4]) p.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
    Font font;
    font.face = kMusicFace;
    font.width = g.width;
    const QtTextFont realised(font, g.em);
    const UnshapedText laid = realised.layout(textForFace(kMusicFace, std::string(1, static_cast<char>(g.code))));
    p.setTransform(QTransform::fromTranslate(g.at.x, g.at.y));
    p.scale(realised.stretch(), 1.0);
    p.setPen(toQColor(g.color));
    for (const QGlyphRun& run : laid.runs) p.drawGlyphRun(QPointF(0, realised.ascent()), run);
  }
  p.end();
  // Makes sure the glyphs drew something, so an all-background pair cannot pass.
  ASSERT_FALSE(expected == background);
  // Every pixel has to match, not only the ink bounds.
  int differing = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// Size 10 at 96 dpi is em 13 (13.3); 1854 × 13 / 2048 = 11.8 and 434 × 13 / 2048 = 2.8 round to 12
// and 3. Widths 9 + 7 = 16 move the pen from x 5 to 21.
TEST(RecordingText, WritesTheTextWithItsFontAndBackground) {
  RecordingCanvas c;
  c.font().size = 10;  // em 13: A 9, b 7, cell 12 + 3
  c.textOut(5, 6, "Ab");
  EXPECT_EQ(c.penPos(), (Point{21, 6}));
  c.brush().style = BrushStyle::Clear;
  // Fields in order: face, size, height, bold, italic, underline, strikeout, colour, escapement,
  // width, as the third log line shows.
  c.font() = {kMusicFace, 16, 0, false, false, false, false, colors::red, 0, 0};
  c.textOut(0, 0, "\xAD$\"");
  c.font() = {"Arial", 8, -20, true, true, true, true, colors::blue, 900, 7};
  c.textOut(1, 2, "Grüße");
  // Height −20 overrides size 8: 1854 × 20 / 2048 = 18.1 and 434 × 20 / 2048 = 4.2 round to 18 and
  // 4.
  EXPECT_EQ(c.textExtent("Ab").height, 22);  // em 20: 18 + 4
  // Each textOut adds one line with the position, the quoted text, its width, and the font. A
  // nonzero height is shown as h instead of points, and only the styles that are set appear. The
  // line ends with opaque and the brush colour, or transparent.
  EXPECT_EQ(c.text(),
            "TextOut (5,6) \"Ab\" width 16 | font \"Arial\" 10pt #000000 | opaque #FFFFFF\n"
            "TextOut (0,0) \"\\xAD$\\\"\" width 32 | font \"Vorod Iduriza\" 16pt #FF0000"
            " | transparent\n"
            "TextOut (1,2) \"Grüße\" width 46 | font \"Arial\" h-20 #0000FF bold italic underline"
            " strikeout esc900 width7 | transparent\n");
}

// Face names match in any case, and an unknown face passes through unchanged. Music-face bytes map
// to 0xF000 plus the byte, and other faces' text is read as UTF-8.
TEST(FontFaces, StandInsAndTheMusicFacesGlyphCodes) {
  EXPECT_EQ(substituteFace("Arial"), "Liberation Sans");
  EXPECT_EQ(substituteFace("times new roman"), "Liberation Serif");
  EXPECT_EQ(substituteFace("Time New Roman"), "Liberation Serif");
  EXPECT_EQ(substituteFace("Some Face"), "Some Face");
  EXPECT_TRUE(isMusicFace("VOROD IDURIZA"));
  EXPECT_EQ(textForFace(kMusicFace, "\xAD$"), QString(QChar(0xF0AD)) + QChar(0xF024));
  EXPECT_EQ(textForFace("Arial", "\xC3\xA9"), QString(QChar(0xE9)));
}

}  // namespace
}  // namespace nv::platform
