/*
 * Start-up helpers that read the Qt application and the environment. They load the music font and
 * register the score file type in the user's data folder, with the score icon's bytes. They choose
 * the settings path and the library folder from the program's folder and the XDG and HOME
 * variables, and give the help root. They also report keyboard layouts, from the X server's XKB
 * property or, failing that, from the locale variables.
 */
#include "app/startup_services.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "document/file_type_registration.h"
#include "document/settings_file.h"
#include "library/library_folder.h"
#include "platform/asset_paths.h"
#include "platform/qt/qt_font_faces.h"

namespace nv::app {

namespace {

// The root window's _XKB_RULES_NAMES: rules, model, layouts, variants and
// options, each ended by a NUL byte.
std::string XkbLayouts(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  if (!screen) return {};
  constexpr char kName[] = "_XKB_RULES_NAMES";
  // only_if_exists is 1, so an atom the server does not know comes back as XCB_ATOM_NONE and is
  // not created.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr), &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return {};
  // Asks for at most 1024 32-bit units, or 4096 bytes, of the root window's property, typed as
  // STRING.
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr),
      &std::free);
  // Only 8-bit data is read as text; a missing reply or any other format gives an empty result.
  if (!property || property->format != 8) return {};
  const char* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
  const std::string value(bytes, static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
  std::size_t start = 0;
  // Steps past the first two NUL-ended fields, rules and model, so that with
  // "rules\0model\0layouts\0..." start ends up at the first character of layouts.
  for (int field = 0; field < 2; ++field) {
    start = value.find('\0', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // If the layouts field has no closing NUL, find returns npos and substr takes the rest of the
  // value.
  return value.substr(start, value.find('\0', start) - start);
}

}  // namespace

bool LoadMusicFont() { return platform::ensureMusicFontLoaded(); }

void RegisterScoreFileType() {
  // A missing icon file leaves the stream failed and icon empty; registration still runs with that
  // empty icon.
  std::ifstream in(platform::assetPath("icons/notavistra.svg"), std::ios::binary);
  const std::string icon{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string problems = document::RegisterFileType(
      document::UserDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
      QCoreApplication::applicationFilePath().toStdString(), icon);
  if (!problems.empty()) std::fprintf(stderr, "notavistra: the score file type is not registered: %s", problems.c_str());
}

std::string ProgramSettingsPath() {
  return document::ChooseSettingsPath(QCoreApplication::applicationDirPath().toStdString(),
                                      std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string ProgramLibraryFolder() {
  return library::ChooseLibraryFolder(QCoreApplication::applicationDirPath().toStdString(), std::getenv("XDG_DATA_HOME"),
                                      std::getenv("HOME"));
}

std::string HelpRoot() { return platform::assetPath("Help").string(); }

std::string SystemKeyboardLayouts::LayoutNames() const {
  // Without a QGuiApplication, or with no X11 native interface or no connection, the layout names
  // are empty.
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->connection() ? XkbLayouts(x11->connection()) : std::string();
}

std::string SystemKeyboardLayouts::Locale() const {
  // The first variable that is set and not empty wins, in the order LC_ALL, then LC_MESSAGES, then
  // LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

}  // namespace nv::app
