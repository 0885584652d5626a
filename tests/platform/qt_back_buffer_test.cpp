// The Qt back buffer on a screen scaled to twice the size: it holds two
// device pixels per window pixel, so that a window showing it is as sharp as
// the screen, and places and reads everything in window pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_picture.h"

namespace {

namespace colors = nv::platform::colors;
using nv::platform::BrushStyle;
using nv::platform::Canvas;
using nv::platform::Rect;

// A white buffer of 40 x 30 window pixels at `ratio`, a black bar one
// window pixel wide at x 3 and "Hxg" in 20-point type, as a picture.
QImage Drawn(qreal ratio) {
  nv::platform::QtBackBuffer buffer;
  buffer.SetPixelRatio(ratio);
  Canvas& canvas = buffer.begin(40, 30);
  canvas.setBrush({colors::white, BrushStyle::Solid, {}});
  canvas.fillRect({0, 0, 40, 30});
  canvas.setBrush({colors::black, BrushStyle::Solid, {}});
  canvas.fillRect({3, 0, 4, 30});
  canvas.setBrush({colors::white, BrushStyle::Clear, {}});
  canvas.font().size = 20;
  canvas.textOut(8, 0, "Hxg");
  return nv::platform::imageOf(buffer.end());
}

TEST(QtBackBuffer, AtTwiceTheSizeHoldsTwoDevicePixelsPerPixelInWindowPlaces) {
  const QImage image = Drawn(2);
  ASSERT_EQ(image.size(), QSize(80, 60));
  EXPECT_EQ(image.devicePixelRatio(), 2);
  // The bar of window column 3 is device columns 6 and 7.
  for (const int x : {5, 6, 7, 8}) EXPECT_EQ(image.pixel(x, 20), (x == 6 || x == 7) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
}

TEST(QtBackBuffer, AtTwiceTheSizeDrawsTextSharperThanTheNormalSizeBlownUp) {
  const QImage sharp = Drawn(2);
  const QImage blownUp = Drawn(1).scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // A blow-up repeats each pixel in 2 x 2 blocks; type drawn at the device's
  // size has edges inside the blocks.
  int split = 0;
  for (int y = 0; y < sharp.height(); y += 2)
    for (int x = 16; x < sharp.width(); x += 2)
      split += sharp.pixel(x, y) != sharp.pixel(x + 1, y) || sharp.pixel(x, y) != sharp.pixel(x, y + 1);
  EXPECT_GT(split, 20);
  EXPECT_NE(sharp.convertToFormat(QImage::Format_RGB32), blownUp.convertToFormat(QImage::Format_RGB32));
}

TEST(QtBackBuffer, APixelIsReadAtItsWindowPlace) {
  nv::platform::QtBackBuffer buffer;
  buffer.SetPixelRatio(2);
  Canvas& canvas = buffer.begin(10, 10);
  canvas.setBrush({colors::white, BrushStyle::Solid, {}});
  canvas.fillRect({0, 0, 10, 10});
  canvas.setPixel(7, 2, colors::black);
  EXPECT_EQ(canvas.pixel(7, 2), colors::black);
  EXPECT_EQ(canvas.pixel(6, 2), colors::white);
  EXPECT_EQ(canvas.pixel(3, 7), colors::white);
  buffer.end();
}

}  // namespace
