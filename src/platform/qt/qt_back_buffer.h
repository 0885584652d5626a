#pragma once

#include <QImage>

#include <memory>

#include "platform/back_buffer.h"
#include "platform/qt/qt_canvas.h"

namespace nv::platform {

// A back buffer over an opaque 32-bit image at the given resolution.
class QtBackBuffer : public BackBuffer {
 public:
  explicit QtBackBuffer(int dpi = 96) : dpi_(dpi) {}
  // Device pixels per pixel of the window the buffer is shown in (2 on a
  // screen scaled to twice the size): the buffer holds that many, so that
  // what it shows is drawn at the screen's own sharpness.
  void SetPixelRatio(qreal ratio) { ratio_ = ratio; }
  Canvas& begin(int width, int height) override;
  Picture end() override;

 private:
  int dpi_;
  qreal ratio_ = 1;
  QImage image_;
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace nv::platform
