/*
 * Picks where the settings file lives and wraps it. The constructor loads the file; when the file
 * cannot be used, it records why and swaps in an empty text, so every read gives defaults. That
 * reason is shown at most once, through SayWhyUnusable. Save then never writes, so the unusable
 * file stays on disk as it was.
 */
#include "document/settings_file.h"

#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/form_texts.h"
#include "platform/message_prompt.h"

namespace nv::document {

namespace {

namespace fs = std::filesystem;

// The main window's texts that follow the reason.
constexpr int kDefaultsText = 68;
constexpr int kNotSavedText = 69;

// The empty text keeps the path, so Path and the messages still name the file that could not be
// used.
platform::IniFile EmptyFileAt(const std::string& path) { return platform::IniFile::FromText(path, ""); }

}  // namespace

std::string ChooseSettingsPath(const std::string& programFolder, const char* xdgConfigHome, const char* home) {
  if (platform::MayReplaceIn(programFolder)) return (fs::path(programFolder) / kSettingsFileName).string();
  // Example: with XDG_CONFIG_HOME empty and HOME unset, the folder is ./.config/Notavistra,
  // relative to the working folder.
  const fs::path base = xdgConfigHome && *xdgConfigHome ? fs::path(xdgConfigHome)
                                                         : fs::path(home && *home ? home : ".") / ".config";
  const fs::path folder = base / "Notavistra";
  std::error_code error;
  fs::create_directories(folder, error);  // a failure shows when the file is saved
  return (folder / kSettingsFileName).string();
}

SettingsFile::SettingsFile(std::string path) : ini_(path) {
  // A load error is checked first; the NUL test runs only on text that did load.
  if (!ini_.LoadError().empty())
    unusable_ = ini_.LoadFailure();
  else if (ini_.Text().find('\0') != std::string::npos)
    unusable_ = platform::Failure{platform::FailureReason::kNotSettingsFile,
                                  "\"" + path + "\" is not a settings file", path, {}, {}};
  if (unusable_) ini_ = EmptyFileAt(path);
}

void SettingsFile::SayWhyUnusable(platform::MessagePrompt& prompt, const platform::FormTexts& texts) {
  if (!unusable_ || said_) return;
  // Set before the message is shown, so later calls stay silent.
  said_ = true;
  platform::ShowErrorMessage(prompt, texts,
                             platform::FailureMessage(*unusable_, Path(), texts) + "\n" +
                                 texts.GetString(platform::form_key::kMainWindow, kDefaultsText));
}

ProgramSettings SettingsFile::ReadMainSettings(ProgramSettings defaults) const {
  ReadProgramSettings(ini_, defaults);
  return defaults;
}

void SettingsFile::WriteMainSettings(const ProgramSettings& settings) { WriteProgramSettings(settings, ini_); }

bool SettingsFile::Save(platform::MessagePrompt& prompt, const platform::FormTexts& texts,
                        const platform::FileCalls& calls) const {
  if (unusable_) return false;
  try {
    ini_.Save(calls);
    return true;
  } catch (const platform::FileReplaceError& failure) {
    platform::ShowErrorMessage(prompt, texts,
                               platform::FailureMessage(failure, Path(), texts) + "\n" +
                                   texts.GetString(platform::form_key::kMainWindow, kNotSavedText));
    return false;
  }
}

}  // namespace nv::document
