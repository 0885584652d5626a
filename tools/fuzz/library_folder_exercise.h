#pragma once

// What the library-folder fuzz target checks, shared with the corpus test
// that replays its corpus. The input is a library folder: its parts,
// split at each group separator on a line of its own ("\n\x1d\n"), are "Chords.ini", "Symbols.ini", "Drums.ini" and
// "Terms.ini", then template files in "Templates" named 0.acc, 0.smb,
// 0.drm, 1.acc and so on. The folder is read as at start, every list is
// saved into its own file, and the folder read again gives the same lists,
// templates and terms. Returns "" or what went wrong.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_store.h"
#include "library/list_files.h"

namespace library_folder_exercise {

using Bytes = std::vector<std::uint8_t>;

class QuietUi : public nv::library::LibraryUi {
 public:
  std::vector<std::string> ChooseTemplateFiles(nv::library::LibraryKind) override { return {}; }
  void ReportMissingFile(const std::string&) override {}
  void ReportUnreadableTemplate(nv::library::LibraryKind, const std::string&, const nv::platform::Failure&) override {}
  bool AskReplaceTemplate(nv::library::LibraryKind, const std::string&) override { return false; }
  void ReportDroppedTemplates(nv::library::LibraryKind, const std::vector<nv::library::TemplateProblem>&) override {}
  void ReportDuplicateTerms(const std::vector<std::string>&) override {}
  void ReportError(const nv::platform::Failure& failure) override { errors.push_back(failure.words); }
  void PaletteChanged(nv::library::LibraryKind) override {}
  std::vector<std::string> errors;
};

// What a store holds once the folder is read: every list's names with
// their templates' bytes, and the terms.
struct Library {
  std::vector<std::pair<std::string, Bytes>> Chords, Symbols, Drums;
  std::vector<nv::library::TECTermDescription> Terms;
  bool operator==(const Library&) const = default;
};

template <typename List>
std::vector<std::pair<std::string, Bytes>> Entries(const List& list) {
  std::vector<std::pair<std::string, Bytes>> entries;
  for (const auto& entry : list) entries.emplace_back(entry->Name, entry->Bytes());
  return entries;
}

inline Library ReadFolder(nv::library::LibraryStore& store) {
  store.LoadChordLibrary();
  store.LoadSymbolLibrary();
  store.LoadDrumLibrary();
  store.LoadTermLibrary();
  store.LoadAllTemplates();
  return {Entries(store.Chords()), Entries(store.Symbols()), Entries(store.Drums()), store.Terms()};
}

inline void WriteFolder(const std::filesystem::path& folder, const Bytes& bytes) {
  namespace fs = std::filesystem;
  fs::remove_all(folder);
  fs::create_directories(folder / "Templates");
  const char* const lists[] = {nv::library::kChordListFile.File, nv::library::kSymbolListFile.File,
                               nv::library::kDrumListFile.File, nv::library::kTermListFile.File};
  const char* const extensions[] = {".acc", ".smb", ".drm"};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  constexpr std::string_view kSeparator = "\n\x1d\n";
  std::size_t begin = 0;
  for (std::size_t part = 0;; ++part) {
    const std::size_t end = std::min(text.find(kSeparator, begin), text.size());
    const fs::path file = part < 4 ? folder / lists[part]
                                   : folder / "Templates" / (std::to_string((part - 4) / 3) + extensions[(part - 4) % 3]);
    std::ofstream(file, std::ios::binary).write(text.data() + begin, static_cast<std::streamsize>(end - begin));
    if (end == text.size()) break;
    begin = end + kSeparator.size();
  }
}

inline std::string ExerciseLibraryFolder(const Bytes& bytes, const std::filesystem::path& folder) {
  WriteFolder(folder, bytes);
  QuietUi ui;
  nv::library::LibraryStore store(folder.string(), ui);
  const Library first = ReadFolder(store);
  if (!store.SaveChordLibrary() || !store.SaveSymbolLibrary() || !store.SaveDrumLibrary() ||
      !store.SaveTermLibrary())
    return "a list was not saved: " + (ui.errors.empty() ? std::string() : ui.errors.front());
  nv::library::LibraryStore again(folder.string(), ui);
  const Library second = ReadFolder(again);
  if (second.Chords != first.Chords) return "the chords differ after a save";
  if (second.Symbols != first.Symbols) return "the symbols differ after a save";
  if (second.Drums != first.Drums) return "the drum styles differ after a save";
  if (second.Terms != first.Terms) return "the terms differ after a save";
  return "";
}

}  // namespace library_folder_exercise
