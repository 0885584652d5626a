/*
 * Maps a point in a widget to the screen by adding each parent's place, then its window's.
 */
#include "widgets/screen_point.h"

#include <QWidget>

namespace nv::widgets {

QPoint ScreenPoint(const QWidget& widget, QPoint point) {
  const QWidget* at = &widget;
  for (; !at->isWindow(); at = at->parentWidget()) point += at->pos();
  return point + at->geometry().topLeft();
}

}  // namespace nv::widgets
