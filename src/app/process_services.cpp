/*
 * Installs the Qt picture decoder, the clipboard and the vector-register release, then the score
 * core's services after them.
 */
#include "app/process_services.h"

#include "document/score_services.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_vector_registers.h"

namespace nv::app {

void InstallProcessServices() {
  nv::platform::installQtPictureDecoder();
  nv::platform::installQtClipboard();
  nv::platform::installVectorRegisterRelease();
  nv::document::InstallScoreServices();
}

}  // namespace nv::app
