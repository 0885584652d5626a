/*
 * Draws into an opaque image sized in device pixels, kept while size and ratio stay, through a
 * canvas made by begin and destroyed by end.
 */
#include "platform/qt/qt_back_buffer.h"

#include "platform/qt/qt_picture.h"

namespace nv::platform {

Canvas& QtBackBuffer::begin(int width, int height) {
  canvas_.reset();
  const QSize size(qRound(width * ratio_), qRound(height * ratio_));
  if (image_.size() != size || image_.devicePixelRatio() != ratio_) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
  }
  canvas_ = std::make_unique<QtCanvas>(image_, screenDeviceCaps(width, height, dpi_, dpi_));
  return *canvas_;
}

Picture QtBackBuffer::end() {
  // Destroying the canvas draws what it holds and ends its painter before the image is taken.
  canvas_.reset();
  return pictureFromImage(image_);
}

}  // namespace nv::platform
