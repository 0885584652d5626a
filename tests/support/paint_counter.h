/*
 * Counts a widget's paint events through an event filter that never consumes them.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};
