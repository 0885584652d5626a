#include "dialogs/music_face.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

#include "platform/font_faces.h"
#include "platform/qt/qt_font_faces.h"

namespace nv::dialogs {
namespace {

// The forms are laid out in pixels at 96 pixels an inch, whatever the screen.
int PixelsOf(int pointSize) { return (pointSize * 96 + 36) / 72; }

// The rows the characters' ink covers, counted from their baseline, as a
// character button draws them (without antialiasing): the font's tight
// bounds count rows the hinted glyph leaves empty.
std::pair<int, int> InkRows(const QFont& font, std::string_view codes) {
  QFont drawn = font;
  drawn.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(drawn);
  // Room of a line's height all round: a note's flags reach above its ascent.
  const int baseline = 2 * metrics.height();
  QImage picture(metrics.maxWidth() + 2 * metrics.height(), 4 * metrics.height(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(drawn);
  painter.setPen(Qt::black);
  for (const char code : codes)
    painter.drawText(QPoint(metrics.height(), baseline),
                     nv::platform::textForFace(nv::platform::kMusicFace, std::string(1, code)));
  painter.end();
  int top = 0;
  int bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) {
        if (bottom < top) top = y;
        bottom = y;
        break;
      }
  return {top - baseline, bottom - baseline};
}

}  // namespace

QFont MusicFont(int pointSize) {
  nv::platform::ensureMusicFontLoaded();
  QFont font(nv::platform::fontFamilyFor(nv::platform::kMusicFace));
  font.setPixelSize(PixelsOf(pointSize));
  return font;
}

QFont FormFont(const QString& family, int pointSize, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(PixelsOf(pointSize));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QPoint CentredMusicChar(const QFont& font, std::uint8_t code, int x, int height) {
  return CentredMusicChars(font, std::string(1, static_cast<char>(code)), x, height);
}

QPoint CentredMusicChars(const QFont& font, std::string_view codes, int x, int height) {
  const auto [top, bottom] = InkRows(font, codes);
  const int baseline = (height - (bottom - top + 1)) / 2 - top;
  return {x, baseline - QFontMetrics(font).ascent()};
}

void DrawMusicChar(QPainter& painter, const QFont& font, QPoint at, std::uint8_t code) {
  painter.setFont(font);
  painter.drawText(at + QPoint(0, QFontMetrics(font).ascent()),
                   nv::platform::textForFace(nv::platform::kMusicFace, std::string(1, static_cast<char>(code))));
}

}  // namespace nv::dialogs
