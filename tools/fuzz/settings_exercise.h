#pragma once

// What the settings-file fuzz target checks, shared with the corpus test
// that replays its corpus: the main window's values, the [Reopen] list and
// the window bounds read from any text, written back over that same text
// (as the program saves its settings file) and read again, give the same.
// Returns "" or what went wrong.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/program_settings.h"
#include "document/recent_files.h"
#include "document/window_bounds.h"
#include "platform/ini_file.h"

namespace settings_exercise {

using Bytes = std::vector<std::uint8_t>;

struct Read {
  std::string Values;  // the values written into an empty file
  // The Reopen list's paths and dates; the numbers shown are the keys'
  // until the list is next renumbered.
  std::vector<std::pair<std::string, std::chrono::year_month_day>> Reopen;
  nv::document::WindowBounds Bounds;
};

inline constexpr std::chrono::year_month_day kToday{std::chrono::year(2024), std::chrono::month(5),
                                                     std::chrono::day(17)};

inline Read ReadAll(const nv::platform::IniFile& file) {
  nv::document::ProgramSettings settings;
  nv::document::ReadProgramSettings(file, settings);
  nv::platform::IniFile values = nv::platform::IniFile::FromText("values.ini", "");
  nv::document::WriteProgramSettings(settings, values);
  nv::document::RecentFiles recent;
  recent.Load(file, kToday);
  Read read{values.Text(), {}, nv::document::ParseWindowBounds(settings.Bounds, {0, 0, 800, 600})};
  for (const nv::document::RecentFile& item : recent.Items()) read.Reopen.emplace_back(item.path, item.date);
  return read;
}

inline std::string ExerciseSettingsFile(const Bytes& bytes) {
  nv::platform::IniFile file =
      nv::platform::IniFile::FromText("ProgramSetting.ini", std::string(bytes.begin(), bytes.end()));
  const Read first = ReadAll(file);
  nv::document::ProgramSettings settings;
  nv::document::ReadProgramSettings(file, settings);
  nv::document::WriteProgramSettings(settings, file);
  nv::document::RecentFiles recent;
  recent.Load(file, kToday);
  recent.Save(file, {}, kToday, [](const std::string&) { return true; });
  const Read second = ReadAll(nv::platform::IniFile::FromText("ProgramSetting.ini", file.Text()));
  if (second.Values != first.Values) return "the settings differ after a save";
  if (second.Reopen != first.Reopen) return "the Reopen list differs after a save";
  if (!(second.Bounds == first.Bounds)) return "the window bounds differ after a save";
  return "";
}

}  // namespace settings_exercise
