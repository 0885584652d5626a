/*
 * Batches the registry's command-state refreshes per input event through an application-wide event
 * filter, installed on construction and removed on destruction. The first input holds refreshes
 * and queues their release; an input that arrives while they are still held triggers a refresh
 * first.
 */
#include "widgets/refresh_per_input.h"

#include <QCoreApplication>
#include <QEvent>

namespace nv::widgets {

namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

RefreshPerInput::RefreshPerInput(nv::document::CommandRegistry& registry) : registry_(registry) {
  QCoreApplication::instance()->installEventFilter(this);
}

RefreshPerInput::~RefreshPerInput() { QCoreApplication::instance()->removeEventFilter(this); }

bool RefreshPerInput::eventFilter(QObject* watched, QEvent* event) {
  if (IsInput(event->type())) {
    if (registry_.RefreshesHeld()) {
      registry_.Refresh();
    } else {
      registry_.HoldRefreshes();
      // Being queued, the release runs only after the event loop has finished handling this input.
      QMetaObject::invokeMethod(this, [this] { registry_.ReleaseRefreshes(); }, Qt::QueuedConnection);
    }
  }
  // The filter only observes and never consumes the event.
  return QObject::eventFilter(watched, event);
}

}  // namespace nv::widgets
