#pragma once

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <functional>

// Waits for what a window system delivers: a window shown, activated, moved
// or resized. On a real display the whole suite may load the machine so that
// the X server and the window manager answer only after many seconds; the
// limit allows for that. Offscreen, or on an idle machine, the answer comes
// at once and the limit costs nothing. A window that never gets there still
// fails the wait.
inline constexpr int kWindowSystemWaitMs = 30000;

inline bool WaitForWindowActive(QWidget* window) {
  return QTest::qWaitForWindowActive(window, kWindowSystemWaitMs);
}

inline bool WaitForWindowExposed(QWidget* window) {
  return QTest::qWaitForWindowExposed(window, kWindowSystemWaitMs);
}

// Processes events until `done` holds; false if it does not within the limit.
// Before a check that prints what it found, wait for the expected state and
// let the check report it.
inline bool WaitForWindowSystem(const std::function<bool()>& done) {
  return QTest::qWaitFor(done, kWindowSystemWaitMs);
}

// Moves the mouse to `pos` on `widget` as QTest::mouseMove does, and waits
// until the widget has heard the move: on a real display that move warps the
// pointer, whose motion comes some time later. The widget must track the
// mouse, and the pointer must not be at `pos` already.
inline bool MoveMouse(QWidget* widget, QPoint pos) {
  struct Listener : QObject {
    QPoint heard{-1, -1};
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseMove) heard = static_cast<QMouseEvent*>(event)->position().toPoint();
      return false;
    }
  } listener;
  widget->installEventFilter(&listener);
  QTest::mouseMove(widget, pos);
  const bool heard = WaitForWindowSystem([&] { return listener.heard == pos; });
  widget->removeEventFilter(&listener);
  return heard;
}
