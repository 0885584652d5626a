#pragma once

// What the library-folder fuzz target checks, shared with the corpus test
// that replays its corpus. The input is a library folder: its parts,
// split at each group separator on a line of its own ("\n\x1d\n"), are
// "Chords.ini", "Symbols.ini", "Drums.ini" and "Terms.ini", then template
// files in "Templates" named 0.acc, 0.smb, 0.drm, 1.acc and so on. In the
// list files "$OUTER" stands for the folder around the library, so that an
// input can name its files by absolute paths.
//
// The library folder lies in a folder that holds files of its own: templates
// "outside.acc", "outside.smb", "outside.drm", and a text file. The folder is
// read as at start, every list is saved into its own file, and the folder
// read again gives the same lists, templates and terms; then every chord
// and symbol is removed with its file. No list ever holds an entry whose
// file is not directly in "Templates", and the files around the library
// are never changed or removed. Returns "" or what went wrong.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/accord_description.h"
#include "library/drum_description.h"
#include "library/library_store.h"
#include "library/list_files.h"
#include "library/symbol_description.h"
#include "library/template_file.h"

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

// Writes the library folder of the input; "$OUTER" in its list files
// becomes `outer`.
inline void WriteFolder(const std::filesystem::path& folder, const std::filesystem::path& outer, const Bytes& bytes) {
  namespace fs = std::filesystem;
  fs::create_directories(folder / "Templates");
  const char* const lists[] = {nv::library::kChordListFile.File, nv::library::kSymbolListFile.File,
                               nv::library::kDrumListFile.File, nv::library::kTermListFile.File};
  const char* const extensions[] = {".acc", ".smb", ".drm"};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  constexpr std::string_view kSeparator = "\n\x1d\n";
  constexpr std::string_view kOuter = "$OUTER";
  std::size_t begin = 0;
  for (std::size_t part = 0;; ++part) {
    const std::size_t end = std::min(text.find(kSeparator, begin), text.size());
    std::string content(text.substr(begin, end - begin));
    const fs::path file = part < 4 ? folder / lists[part]
                                   : folder / "Templates" / (std::to_string((part - 4) / 3) + extensions[(part - 4) % 3]);
    if (part < 4)
      for (std::size_t at = content.find(kOuter); at != std::string::npos; at = content.find(kOuter, at))
        content.replace(at, kOuter.size(), outer.string());
    std::ofstream(file, std::ios::binary) << content;
    if (end == text.size()) break;
    begin = end + kSeparator.size();
  }
}

// The files around the library: templates a reaching entry would load and
// a file of the user's.
inline void WriteOuterFiles(const std::filesystem::path& outer) {
  const auto write = [&](const char* name, const Bytes& bytes) {
    std::ofstream(outer / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  nv::library::TECAccordDescription chord;
  chord.Description = "outside";
  write("outside.acc", chord.Bytes());
  nv::library::TECSymbolDescription symbol;
  symbol.Description = "outside";
  symbol.Group = "outside";
  write("outside.smb", symbol.Bytes());
  nv::library::TECDrumDescription drum;
  drum.DisplayName = "outside";
  write("outside.drm", drum.Bytes());
  std::ofstream(outer / "notes.txt", std::ios::binary) << "the user's notes\n";
}

// Every file around the library folder `folder`, with its bytes.
inline std::map<std::filesystem::path, std::string> FilesAround(const std::filesystem::path& outer,
                                                                const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<fs::path, std::string> files;
  for (fs::recursive_directory_iterator it(outer), end; it != end; ++it) {
    if (it->path() == folder) {
      it.disable_recursion_pending();
      continue;
    }
    std::string& held = files[it->path()];
    if (!it->is_regular_file()) {
      held = "not a file";
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    held.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// "" when every entry of the store's lists has its file directly in the
// library's "Templates", else the first that does not.
inline std::string EntryOutside(const nv::library::LibraryStore& store, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path templates = fs::canonical(folder / "Templates");
  const auto outside = [&](const auto& list) -> std::string {
    for (const auto& entry : list) {
      const fs::path file = fs::weakly_canonical(templates / nv::library::TemplateFileName(entry->Name, entry->Kind()));
      if (file.parent_path() != templates) return entry->Name;
    }
    return {};
  };
  for (const std::string& name : {outside(store.Chords()), outside(store.Symbols()), outside(store.Drums())})
    if (!name.empty()) return "an entry outside the library is listed: " + name;
  return {};
}

inline std::string ExerciseLibraryFolder(const Bytes& bytes, const std::filesystem::path& outer) {
  namespace fs = std::filesystem;
  fs::remove_all(outer);
  fs::create_directories(outer);
  WriteOuterFiles(outer);
  const fs::path folder = outer / "library";
  WriteFolder(folder, outer, bytes);
  const auto around = FilesAround(outer, folder);

  QuietUi ui;
  nv::library::LibraryStore store(folder.string(), ui);
  const Library first = ReadFolder(store);
  if (std::string outside = EntryOutside(store, folder); !outside.empty()) return outside;
  if (!store.SaveChordLibrary() || !store.SaveSymbolLibrary() || !store.SaveDrumLibrary() ||
      !store.SaveTermLibrary())
    return "a list was not saved: " + (ui.errors.empty() ? std::string() : ui.errors.front());
  nv::library::LibraryStore again(folder.string(), ui);
  const Library second = ReadFolder(again);
  if (second.Chords != first.Chords) return "the chords differ after a save";
  if (second.Symbols != first.Symbols) return "the symbols differ after a save";
  if (second.Drums != first.Drums) return "the drum styles differ after a save";
  if (second.Terms != first.Terms) return "the terms differ after a save";

  const auto all = [](std::size_t count) {
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    return indices;
  };
  again.RemoveChords(all(again.Chords().size()), true);
  again.RemoveSymbols(all(again.Symbols().size()), true);
  if (FilesAround(outer, folder) != around) return "a file around the library was changed or removed";
  return "";
}

}  // namespace library_folder_exercise
