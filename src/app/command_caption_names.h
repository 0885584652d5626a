#pragma once

#include <span>

namespace nv::app {

// A command and the name its caption has in the main window's record of the
// language files ("<name>.text"), by which TranslateCommands sets it.
struct CommandCaptionName {
  const char* id;
  const char* name;
};

std::span<const CommandCaptionName> CommandCaptionNames();

}  // namespace nv::app
