/*
 * Installs an application-wide event filter that calls releaseUpperVectorRegisters before each
 * event reaches its receiver. The install waits for application start and happens at most once per
 * application.
 */
#include "platform/qt/qt_vector_registers.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/qt/qt_application_start.h"
#include "platform/vector_registers.h"

namespace nv::platform {

namespace {

class ReleaseBeforeEachEvent final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent*) override {
    releaseUpperVectorRegisters();
    // Returning false passes every event on to its receiver untouched.
    return false;
  }
};

void FilterTheApplication() {
  // One filter per application, however often the services are installed.
  static QPointer<ReleaseBeforeEachEvent> filter;
  // The QPointer turns null when the filter dies with its application, so a later application gets
  // a new filter.
  if (filter != nullptr) return;
  QCoreApplication* application = QCoreApplication::instance();
  filter = new ReleaseBeforeEachEvent(application);
  application->installEventFilter(filter);
}

}  // namespace

void installVectorRegisterRelease() {
  atApplicationStart(FilterTheApplication);
}

}  // namespace nv::platform
