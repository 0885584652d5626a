/*
 * Runs the core's canvas drawings and measurements for dialog faces on a QtCanvas over an
 * offscreen image. The device and its fonts are both set to 96 pixels an inch, so painting and
 * measuring agree.
 */
#include "dialogs/canvas_face.h"

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/device_caps.h"
#include "platform/qt/qt_canvas.h"

namespace nv::dialogs {
namespace {

constexpr int kMargin = 2;
constexpr int kFormResolution = 96;

// A canvas on `image` at the forms' resolution.
std::unique_ptr<nv::platform::QtCanvas> FaceCanvas(QImage& image) {
  auto canvas = std::make_unique<nv::platform::QtCanvas>(
      image, nv::platform::screenDeviceCaps(image.width(), image.height(), kFormResolution, kFormResolution));
  canvas->setFontPixelsPerInch(kFormResolution);
  return canvas;
}

}  // namespace

void PaintCanvasFace(QPainter& painter, const QRect& area, const CanvasFacePainter& paint) {
  // Two pixels of margin on each side: a 64 x 30 area gets a 68 x 34 image, and the viewport
  // origin puts the area's 0, 0 at pixel 2, 2.
  QImage image(area.width() + 2 * kMargin, area.height() + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The canvas lives only in this block, so it is gone before the image is drawn onto the
    // widget.
    const auto canvas = FaceCanvas(image);
    canvas->setViewportOrigin({kMargin, kMargin});
    paint(*canvas, {0, 0, area.width(), area.height()});
  }
  painter.drawImage(area.topLeft() - QPoint(kMargin, kMargin), image);
}

int MeasureOnFaceCanvas(const std::function<int(nv::platform::Canvas& canvas)>& measure) {
  // A 1 x 1 image is enough, because only the canvas's setup matters for measuring.
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  return measure(*FaceCanvas(image));
}

}  // namespace nv::dialogs
