// A page is drawn in one batch, in which the Qt canvas may hold glyphs back
// and draw lines ahead of them. Drawn call by call instead, with every call
// given to the Qt canvas on its own, the page must come out pixel for pixel
// the same.

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>

#include "dense_score.h"
#include "render/painter_context.h"
#include "platform/qt/qt_canvas.h"

namespace {

using nv::platform::Canvas;
using nv::platform::Point;
using nv::platform::Rect;

// Hands every call on to a Qt canvas with the state it is drawn in, one at a
// time: the Qt canvas never batches, whatever its caller asks of this one.
class CallByCallCanvas : public Canvas {
 public:
  explicit CallByCallCanvas(Canvas& target) : Canvas(target.deviceCaps()), target_(target) {}

 protected:
  void doLine(Point from, Point to) override {
    sync().moveTo(from.x, from.y);
    target_.lineTo(to.x, to.y);
  }
  void doPolyline(std::span<const Point> points) override { sync().polyline(points); }
  void doPolygon(std::span<const Point> points) override { sync().polygon(points); }
  void doRectangle(const Rect& box) override { sync().rectangle(box); }
  void doRoundRect(const Rect& box, int cornerWidth, int cornerHeight) override {
    sync().roundRect(box, cornerWidth, cornerHeight);
  }
  void doEllipse(const Rect& box) override { sync().ellipse(box); }
  void doArc(ArcKind kind, const Rect& box, Point startRadial, Point endRadial,
             const nv::platform::ArcSweep&) override {
    switch (kind) {
      case ArcKind::Arc: sync().arc(box, startRadial, endRadial); break;
      case ArcKind::Pie: sync().pie(box, startRadial, endRadial); break;
      case ArcKind::Chord: sync().chord(box, startRadial, endRadial); break;
    }
  }
  void doFillRect(const Rect& box) override { sync().fillRect(box); }
  void doFrameRect(const Rect& box) override { sync().frameRect(box); }
  void doFocusRect(const Rect& box) override { sync().drawFocusRect(box); }
  int doTextOut(Point topLeft, std::string_view text) override {
    sync().textOut(topLeft.x, topLeft.y, text);
    return target_.penPos().x - topLeft.x;
  }
  nv::platform::Size doTextExtent(std::string_view text) override { return sync().textExtent(text); }
  void doDraw(Point topLeft, const nv::platform::Picture& picture) override {
    sync().draw(topLeft.x, topLeft.y, picture);
  }
  void doStretchDraw(const Rect& box, const nv::platform::Picture& picture) override {
    sync().stretchDraw(box, picture);
  }
  nv::platform::Color doPixel(Point p) override { return target_.pixel(p.x, p.y); }
  void doSetPixel(Point p, nv::platform::Color color) override { target_.setPixel(p.x, p.y, color); }
  void onIntersectClipRect(const Rect& box) override { target_.intersectClipRect(box); }
  void onSetViewportOrigin(Point origin) override { target_.setViewportOrigin(origin); }
  void onSaveDC(int) override { target_.saveDC(); }
  void onRestoreDC(int level) override { target_.restoreDC(level); }

 private:
  Canvas& sync() {
    target_.setPen(pen());
    target_.setBrush(brush());
    target_.setFont(font());
    target_.setFontPixelsPerInch(fontPixelsPerInch());
    return target_;
  }

  Canvas& target_;
};

struct Scene {
  const char* name;
  std::function<void(TECMusicScore&)> add;
  int zoom;
  bool upperRowSelected = false;  // its notes red, their stems black
};

QImage DrawPage(TECMusicScore& score, int zoom, const nv::render::PaintSelection& selection, bool callByCall) {
  score.SetZoom(zoom);
  nv::render::LayoutScore(score, 0, false);
  QImage image(score.Page().PixelWidth(), score.Page().PixelHeight(), QImage::Format_RGB32);
  image.fill(Qt::white);
  nv::platform::QtCanvas canvas(image, nv::platform::imageDeviceCaps(image, 96, 96));
  if (callByCall) {
    CallByCallCanvas calls(canvas);
    score.DrawPage(calls, zoom, zoom, &selection);
  } else {
    score.DrawPage(canvas, zoom, zoom, &selection);
  }
  return image;
}

TEST(BatchedPage, DensePagesComeOutAsDrawnCallByCall) {
  const Scene scenes[] = {
      {"notes, chords and beams", [](TECMusicScore&) {}, 100},
      {"notes, chords and beams", [](TECMusicScore&) {}, 150},
      {"notes, chords and beams, the upper row selected", [](TECMusicScore&) {}, 100, true},
      {"slurs and graces", dense_score::AddSlursAndGraces, 100},
      {"hairpins, chord symbols and tuplets", dense_score::AddSpannersChordsAndTuplets, 100},
      {"hairpins, chord symbols and tuplets", dense_score::AddSpannersChordsAndTuplets, 200},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(std::string(scene.name) + " at " + std::to_string(scene.zoom) + " %");
    auto score = dense_score::DenseScore();
    scene.add(*score);
    nv::render::PaintSelection selection;
    if (scene.upperRowSelected) {
      TECRow& row = *score->CurrentInstrument()->GetRow(0);
      selection.Row = &row;
      for (int m = 0; m < row.MeasureCount(); ++m)
        for (const auto& note : row.GetMeasure(m)->Notes) selection.Elements.push_back(note.get());
    }
    const QImage batched = DrawPage(*score, scene.zoom, selection, false);
    const QImage single = DrawPage(*score, scene.zoom, selection, true);
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < batched.height(); ++y) {
      for (int x = 0; x < batched.width(); ++x) {
        inked += batched.pixel(x, y) != qRgb(255, 255, 255);
        differing += batched.pixel(x, y) != single.pixel(x, y);
      }
    }
    // Blank pages would match too; sixteen staves alone ink tens of
    // thousands of pixels.
    EXPECT_GT(inked, 10000);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
