#pragma once

#include <QPoint>

class QWidget;

namespace nv::widgets {

// A point of `widget` on the screen, from the widgets' own places up to
// their window's. QWidget::mapToGlobal asks the window's QWindow instead,
// whose place can lag behind the window system's: a window made before its
// first placement keeps the place it was made at until the window manager
// reports a move, while the widget follows every move Qt makes.
QPoint ScreenPoint(const QWidget& widget, QPoint point);

}  // namespace nv::widgets
