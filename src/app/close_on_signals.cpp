/*
 * Watches the CloseSignals descriptor through a read notifier, and on each wake-up drains every
 * pending signal, closing the window once unless a modal window is active.
 */
#include "app/close_on_signals.h"

#include <QApplication>
#include <QWidget>

#include "platform/close_signals.h"

namespace nv::app {

CloseOnSignals::CloseOnSignals(QWidget& window, nv::platform::CloseSignals& signals)
    : QObject(&window), window_(window), signals_(signals), notifier_(signals.Descriptor(), QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, [this] { TakeSignals(); });
}

void CloseOnSignals::TakeSignals() {
  // Signals that came together make one close.
  bool received = false;
  while (signals_.Take() != 0) received = true;
  if (received && QApplication::activeModalWidget() == nullptr) window_.close();
}

}  // namespace nv::app
