#pragma once

#include <QObject>
#include <QSocketNotifier>

class QWidget;

namespace nv::platform {
class CloseSignals;
}

namespace nv::app {

// Takes each signal CloseSignals receives (a shutdown, a logout, a closed
// terminal) as a close of `window`, as Alt+F4 is: with a modified score the
// window asks first. While a modal window stands over it, the signal is
// dropped, as the window manager's close is then. Lives as `window`'s child.
class CloseOnSignals : public QObject {
 public:
  CloseOnSignals(QWidget& window, nv::platform::CloseSignals& signals);

 private:
  void TakeSignals();

  QWidget& window_;
  nv::platform::CloseSignals& signals_;
  QSocketNotifier notifier_;
};

}  // namespace nv::app
