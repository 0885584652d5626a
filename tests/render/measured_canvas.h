#pragma once

#include <QImage>
#include <string_view>

#include "platform/qt/qt_canvas.h"
#include "platform/recording_canvas.h"

namespace draw_test {

// A recording canvas that measures texts and glyphs in the real fonts, so
// that the places it records are those of the screen and the printed page.
class MeasuredCanvas : public nv::platform::RecordingCanvas {
 public:
  explicit MeasuredCanvas(const nv::platform::DeviceCaps& caps)
      : RecordingCanvas(caps), image_(8, 8, QImage::Format_RGB32), measure_(image_, caps) {}

 protected:
  nv::platform::Size doTextExtent(std::string_view text) override {
    measure_.setFont(font());
    return measure_.textExtent(text);
  }

 private:
  QImage image_;
  nv::platform::QtCanvas measure_;
};

}  // namespace draw_test
