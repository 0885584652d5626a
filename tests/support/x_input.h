#pragma once

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// Real pointer and key events on the X display through xdotool, so that the
// window manager sees them as a user's. Each call lets the program handle
// events briefly; what a call brings about is waited for by the caller
// (window_waits.h), as a window manager under load may answer much later.
inline void Xdotool(const QStringList& arguments) {
  ASSERT_EQ(QProcess::execute("xdotool", arguments), 0) << arguments.join(' ').toStdString();
  QTest::qWait(150);
}

// Clicks the left button at a global point. A synced move waits for the
// pointer to move, so it starts beside the point.
inline void ClickAt(const QPoint& global) {
  Xdotool({"mousemove", QString::number(global.x() + 1), QString::number(global.y())});
  Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
  Xdotool({"click", "1"});
}
