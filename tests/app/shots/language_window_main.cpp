// Runs the main window in the interface language named on the command line
// (ENU, RUS or DEU: German too, which the program's own menu hides), with the
// program's settings file, music font and libraries, for looking at by eye.
#include <QApplication>

#include "app/process_services.h"
#include "app/program_module.h"
#include "app/startup_services.h"
#include "document/settings_file.h"
#include "platform/asset_paths.h"
#include "widgets/language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  nv::app::InstallProcessServices();
  nv::document::SettingsFile settings(nv::app::ProgramSettingsPath());
  nv::app::ProgramServices services;
  services.settings = &settings;
  services.loadMusicFont = nv::app::LoadMusicFont;
  services.libraryFolder = nv::app::ProgramLibraryFolder();
  nv::app::TFProgramModule window(std::move(services));
  // The program's language files, under the program's name.
  nv::widgets::TECLanguage::Current()->SetFileLocation(nv::platform::assetsDir(), "notavistra");
  window.SetInterfaceLanguage(QString::fromLatin1(argv[1]));
  window.show();
  return QApplication::exec();
}
