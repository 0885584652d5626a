/*
 * Picks the folder the libraries live in and fills it from the shipped defaults. Every copy reads
 * the source as a template file and writes the target through WriteFileAtomically, and only where
 * the target does not exist yet. Failures are collected and returned rather than raised.
 */
#include "library/library_folder.h"

#include <filesystem>
#include <system_error>

#include "library/list_entries.h"
#include "library/list_files.h"
#include "library/template_description.h"
#include "library/template_file.h"
#include "model/atomic_file_writer.h"
#include "platform/atomic_file.h"

namespace nv::library {
namespace {

namespace fs = std::filesystem;

// Copies through the atomic save; a failure joins `problems`.
void CopyNew(const fs::path& from, const fs::path& to, std::vector<platform::Failure>& problems) {
  std::error_code error;
  // The error_code forms do not raise; a target that exists, or a source that is no regular file,
  // copies nothing.
  if (fs::exists(to, error) || !fs::is_regular_file(from, error)) return;
  try {
    WriteFileAtomically(to.string(), ReadTemplateFile(from.string()));
  } catch (const EStreamError& failure) {
    problems.push_back(failure.Failed());
  }
}

}  // namespace

std::string ChooseLibraryFolder(const std::string& programFolder, const char* xdgDataHome, const char* home) {
  if (platform::MayReplaceIn(programFolder)) return programFolder;
  if (xdgDataHome && *xdgDataHome) return (fs::path(xdgDataHome) / "notavistra").string();
  // Without a usable home the path starts at the working folder ".".
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "notavistra").string();
}

std::vector<platform::Failure> SeedLibraryFolder(const std::string& folder, const std::string& defaultsFolder) {
  std::vector<platform::Failure> problems;
  std::error_code error;
  const std::string templates = (fs::path(folder) / "Templates").string();
  fs::create_directories(templates, error);
  // When the Templates folder cannot be made nothing is copied, and that one failure is returned.
  if (error)
    return {{platform::FailureReason::kFolderNotMade, "Cannot create \"" + templates + "\": " + error.message(),
             templates, error.message(), {}}};
  for (const ListFileSpec* list : {&kChordListFile, &kSymbolListFile, &kDrumListFile, &kTermListFile}) {
    if (fs::exists(fs::path(folder) / list->File, error)) continue;
    // Only a list with a template kind brings templates; names IsTemplateName refuses are passed
    // over, and the list file is copied after the templates it names.
    if (list->Kind) {
      const nv::platform::IniFile defaults((fs::path(defaultsFolder) / list->File).string());
      for (const std::string& name : ReadListEntries(defaults, list->Section, list->CountKey, list->Prefix)) {
        if (!IsTemplateName(name)) continue;
        const std::string file = TemplateFileName(name, *list->Kind);
        CopyNew(fs::path(TemplatesFolder(defaultsFolder)) / file, fs::path(TemplatesFolder(folder)) / file, problems);
      }
    }
    CopyNew(fs::path(defaultsFolder) / list->File, fs::path(folder) / list->File, problems);
  }
  CopyNew(fs::path(defaultsFolder) / kDrumMapFile, fs::path(folder) / kDrumMapFile, problems);
  return problems;
}

}  // namespace nv::library
