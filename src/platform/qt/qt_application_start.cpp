/*
 * Runs a routine at once when a Qt application exists, else registers it as a pre-routine.
 */
#include "platform/qt/qt_application_start.h"

#include <QCoreApplication>

namespace nv::platform {

void atApplicationStart(void (*routine)()) {
  if (QCoreApplication::instance() != nullptr)
    routine();
  else
    qAddPreRoutine(routine);
}

}  // namespace nv::platform
