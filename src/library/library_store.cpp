/*
 * Keeps the chord, symbol and drum-style lists and the terms of a library folder in memory, in
 * step with their list files and template files. Loading a list reads only names, marked not
 * Loaded, and keeps those whose template file is found; LoadAllTemplates then reads the files and
 * drops the ones that fail. Adding or removing entries rewrites the list file, and failures go to
 * the LibraryUi as reports rather than exceptions. termTree_ points into terms_ and is rebuilt
 * whenever terms_ is replaced or reordered.
 */
#include "library/library_store.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "library/default_drum_styles.h"
#include "library/list_entries.h"
#include "model/atomic_file_writer.h"
#include "model/memory_stream.h"
#include "model/text_encoding.h"
#include "platform/text_case.h"

namespace nv::library {
namespace {

namespace fs = std::filesystem;
using nv::platform::IniFile;
using nv::platform::SameTextIgnoringCase;

// Names compare ignoring case, and every match is removed.
template <typename Description>
void RemoveByName(std::vector<std::unique_ptr<Description>>& list, std::string_view name) {
  std::erase_if(list, [&](const auto& entry) { return SameTextIgnoringCase(entry->Name, name); });
}

template <typename Description>
bool HasName(const std::vector<std::unique_ptr<Description>>& list, std::string_view name) {
  return std::ranges::any_of(list, [&](const auto& entry) { return SameTextIgnoringCase(entry->Name, name); });
}

// What the replace question names: a chord by its spelled name, a symbol by
// its description.
std::string QuestionName(const TECAccordDescription& chord) { return chord.GetName(); }
std::string QuestionName(const TECSymbolDescription& symbol) { return symbol.Description; }

}  // namespace

LibraryStore::LibraryStore(std::string folder, LibraryUi& ui) : folder_(std::move(folder)), ui_(ui) {}

std::string LibraryStore::PathOf(std::string_view file) const { return (fs::path(folder_) / file).string(); }

template <typename Description>
void LibraryStore::LoadList(std::vector<std::unique_ptr<Description>>& list, const std::string& listFile,
                            const ListFileSpec& spec) {
  const IniFile file(PathOf(listFile));
  // A file that failed to load is reported, and loading goes on.
  if (!file.LoadError().empty()) ui_.ReportError(file.LoadFailure());
  list.clear();
  for (const std::string& value : ReadListEntries(file, spec.Section, spec.CountKey, spec.Prefix)) {
    auto entry = std::make_unique<Description>();
    // Stored names are decoded from the legacy code page.
    entry->Name = DecodeStoredText(value, LegacyTextCodePage());
    entry->Loaded = false;
    // An entry is a file name in "Templates": one whose file is missing, or
    // one that would reach outside, finds no file and is left out.
    if (FindTemplateFile(folder_, TemplateFileName(entry->Name, entry->Kind()))) list.push_back(std::move(entry));
  }
}

template <typename Description>
bool LibraryStore::SaveList(const std::vector<std::unique_ptr<Description>>& list, const ListFileSpec& spec) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.push_back(entry->Name);
  // A failed replace of the list file, or an invalid_argument raised while writing it, is reported
  // and gives false; the list in memory stays as it is.
  try {
    IniFile file(PathOf(spec.File));
    WriteListEntries(file, spec.Section, spec.CountKey, spec.Prefix, names);
    file.Save();
  } catch (const nv::platform::FileReplaceError& error) {
    ui_.ReportError(error.Failed());
    return false;
  } catch (const std::invalid_argument& error) {
    ui_.ReportError({nv::platform::FailureReason::kOwnWords, error.what(), PathOf(spec.File), {}, {}});
    return false;
  }
  return true;
}

void LibraryStore::LoadChordLibrary(const std::string& listFile) {
  LoadList(chords_, listFile, kChordListFile);
}
void LibraryStore::LoadChordLibraryAtStartUp(const std::string& settingsFile) {
  const IniFile settings(PathOf(settingsFile));
  // A settings file holding a chord count of at least 1 supplies the chord list itself; otherwise
  // the chord list file is read.
  const bool older = settings.ReadInteger(kChordListFile.Section, kChordListFile.CountKey, 0) >= 1;
  LoadChordLibrary(older ? settingsFile : std::string(kChordListFile.File));
}

void LibraryStore::LoadSymbolLibrary(const std::string& listFile) {
  LoadList(symbols_, listFile, kSymbolListFile);
}
void LibraryStore::LoadDrumLibrary(const std::string& listFile) {
  LoadList(drums_, listFile, kDrumListFile);
}
bool LibraryStore::SaveChordLibrary() { return SaveList(chords_, kChordListFile); }
bool LibraryStore::SaveSymbolLibrary() { return SaveList(symbols_, kSymbolListFile); }
bool LibraryStore::SaveDrumLibrary() { return SaveList(drums_, kDrumListFile); }

// Duplicate term names are reported through SetTerms.
void LibraryStore::LoadTermLibrary(const std::string& listFile) {
  const IniFile file(PathOf(listFile));
  if (!file.LoadError().empty()) ui_.ReportError(file.LoadFailure());
  SetTerms(ReadTerms(file));
}

bool LibraryStore::SaveTermLibrary() {
  try {
    IniFile file(PathOf(kTermListFile.File));
    WriteTerms(file, terms_);
    file.Save();
  } catch (const nv::platform::FileReplaceError& error) {
    ui_.ReportError(error.Failed());
    return false;
  } catch (const ETermError& error) {
    ui_.ReportError(error.Failed());
    return false;
  }
  return true;
}

// Only entries not yet Loaded are read. An entry whose template raises ETemplateFormatError or
// EStreamError is removed from memory, and all such entries of one kind are reported together; the
// list file is not rewritten here.
void LibraryStore::LoadAllTemplates() {
  const auto loadList = [&](auto& list, LibraryKind kind) {
    std::vector<TemplateProblem> problems;
    std::erase_if(list, [&](const auto& entry) {
      if (entry->Loaded) return false;
      try {
        entry->LoadTemplate(folder_);
        return false;
      } catch (const ETemplateFormatError& error) {
        problems.push_back({entry->Name, error.Failed()});
      } catch (const EStreamError& error) {
        problems.push_back({entry->Name, error.Failed()});
      }
      return true;
    });
    if (!problems.empty()) ui_.ReportDroppedTemplates(kind, problems);
  };
  loadList(chords_, LibraryKind::Chords);
  loadList(symbols_, LibraryKind::Symbols);
  loadList(drums_, LibraryKind::Drums);
}

// The new chord goes to the front; a failed save is reported by SaveList and the entry stays in
// memory.
void LibraryStore::AddChordToPalette(std::unique_ptr<TECAccordDescription> chord) {
  chords_.insert(chords_.begin(), std::move(chord));
  ui_.PaletteChanged(LibraryKind::Chords);
  SaveChordLibrary();
}

void LibraryStore::AddSymbolToPalette(std::unique_ptr<TECSymbolDescription> symbol) {
  symbols_.insert(symbols_.begin(), std::move(symbol));
  ui_.PaletteChanged(LibraryKind::Symbols);
  SaveSymbolLibrary();
}

void LibraryStore::RemoveChordByName(std::string_view name) { RemoveByName(chords_, name); }
void LibraryStore::RemoveSymbolByName(std::string_view name) { RemoveByName(symbols_, name); }

// Out-of-range indices are ignored and repeated ones count once. erase_if visits the entries in
// order, so `at` matches each entry's index. An entry is removed even when its file cannot be
// deleted, and a missing file is no error. The result is false when the save or any delete failed.
template <typename Description>
bool LibraryStore::RemoveAt(std::vector<std::unique_ptr<Description>>& list, const std::vector<std::size_t>& indices,
                            bool deleteFiles, const ListFileSpec& spec) {
  std::vector<bool> removed(list.size(), false);
  for (const std::size_t index : indices)
    if (index < list.size()) removed[index] = true;
  bool written = true;
  std::size_t at = 0;
  std::erase_if(list, [&](const auto& entry) {
    if (!removed[at++]) return false;
    if (!deleteFiles) return true;
    if (const auto file = FindTemplateFile(folder_, TemplateFileName(entry->Name, entry->Kind()))) {
      std::error_code error;
      if (!fs::remove(*file, error) && error) {
        ui_.ReportError({nv::platform::FailureReason::kFileNotDeleted, *file + ": " + error.message(), *file,
                         error.message(), {}});
        written = false;
      }
    }
    return true;
  });
  return SaveList(list, spec) && written;
}

bool LibraryStore::RemoveChords(const std::vector<std::size_t>& indices, bool deleteFiles) {
  return RemoveAt(chords_, indices, deleteFiles, kChordListFile);
}
bool LibraryStore::RemoveSymbols(const std::vector<std::size_t>& indices, bool deleteFiles) {
  return RemoveAt(symbols_, indices, deleteFiles, kSymbolListFile);
}

namespace {
// Rotates the entry at index to the front, shifting those before it back by one: [a,b,c,d] with
// index 2 gives [c,a,b,d]; an index past the end changes nothing.
template <typename List>
void MoveToFront(List& list, std::size_t index) {
  if (index < list.size()) std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(index),
                                       list.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}
}  // namespace

void LibraryStore::MoveChordToFront(std::size_t index) { MoveToFront(chords_, index); }
void LibraryStore::MoveSymbolToFront(std::size_t index) { MoveToFront(symbols_, index); }
void LibraryStore::MoveTermToFront(std::size_t index) {
  MoveToFront(terms_, index);
  // The tree points into the list; its duplicates were reported on loading.
  BuildTermTree(termTree_, terms_);
}

// Each chosen file is checked, loaded to learn its kind and copied to its target in the Templates
// folder. Any failure, or a no to the replace question, stops the remaining files, while those
// already taken stay. The result is true when at least one file was taken.
template <typename Description>
bool LibraryStore::ImportTemplates(LibraryKind kind, std::vector<std::unique_ptr<Description>>& list) {
  bool taken = false;
  for (const std::string& chosen : ui_.ChooseTemplateFiles(kind)) {
    std::error_code error;
    if (!fs::is_regular_file(chosen, error)) {
      ui_.ReportMissingFile(chosen);
      break;
    }
    auto description = std::make_unique<Description>();
    description->Name = TemplateNameOfPath(chosen);
    std::vector<std::uint8_t> bytes;
    try {
      bytes = ReadTemplateFile(chosen);
      MemoryStream stream(bytes);
      description->LoadFromStream(stream);
    } catch (const ETemplateFormatError& failure) {
      ui_.ReportUnreadableTemplate(kind, chosen, failure.Failed());
      break;
    } catch (const EStreamError& failure) {
      ui_.ReportUnreadableTemplate(kind, chosen, failure.Failed());
      break;
    }
    std::string target;
    try {
      target = TemplateFilePath(folder_, TemplateFileName(description->Name, description->Kind()));
    } catch (const EStreamError& failure) {
      ui_.ReportError(failure.Failed());
      break;
    }
    if (fs::exists(target, error) && fs::equivalent(chosen, target, error)) {
      // The chosen file is the library's own: nothing to copy.
      if (!HasName(list, description->Name)) {
        if constexpr (std::is_same_v<Description, TECAccordDescription>) AddChordToPalette(std::move(description));
        else AddSymbolToPalette(std::move(description));
      }
      taken = true;
      continue;
    }
    if (fs::exists(target, error)) {
      // Replacing first drops the entry of the same name, so the list holds the new one once.
      if (!ui_.AskReplaceTemplate(kind, QuestionName(*description))) break;
      RemoveByName(list, description->Name);
    }
    try {
      // The Templates folder may be missing; a failure to make it arrives as filesystem_error.
      fs::create_directories(TemplatesFolder(folder_));
      WriteFileAtomically(target, bytes);
    } catch (const EStreamError& failure) {
      ui_.ReportError(failure.Failed());
      break;
    } catch (const fs::filesystem_error& failure) {
      ui_.ReportError(FolderNotMade(failure));
      break;
    }
    if constexpr (std::is_same_v<Description, TECAccordDescription>) AddChordToPalette(std::move(description));
    else AddSymbolToPalette(std::move(description));
    taken = true;
  }
  return taken;
}

bool LibraryStore::AddChordTemplates() { return ImportTemplates(LibraryKind::Chords, chords_); }
bool LibraryStore::AddSymbolTemplates() { return ImportTemplates(LibraryKind::Symbols, symbols_); }

// The tree is rebuilt from the new terms, and any duplicate names it finds go to the UI.
void LibraryStore::SetTerms(std::vector<TECTermDescription> terms) {
  terms_ = std::move(terms);
  const std::vector<std::string> duplicates = BuildTermTree(termTree_, terms_);
  if (!duplicates.empty()) ui_.ReportDuplicateTerms(duplicates);
}

void LibraryStore::SetTermValues(std::size_t index, int first, int second) {
  // An index past the end changes nothing.
  if (index >= terms_.size()) return;
  terms_[index].First = first;
  terms_[index].Second = second;
}

const TECTermDescription* LibraryStore::FindTermByName(std::string_view text) const {
  return termTree_.Find(TermKey(text));
}

bool LibraryStore::GetTerms(int kind, std::string_view text, int& first, int& second) const {
  return GetTermValues(termTree_, kind, text, first, second);
}

// Each default style is saved, then replaces any entry of the same name at the end of the list. An
// error stops the remaining styles, but the list file is still saved with those already added.
void LibraryStore::CreateDefaultDrumLibrary() {
  try {
    fs::create_directories(TemplatesFolder(folder_));
    for (auto& style : DefaultDrumStyles()) {
      style->SaveTemplate(folder_);
      RemoveByName(drums_, style->Name);
      drums_.push_back(std::move(style));
    }
  } catch (const EStreamError& error) {
    ui_.ReportError(error.Failed());
  } catch (const fs::filesystem_error& error) {
    ui_.ReportError(FolderNotMade(error));
  }
  SaveDrumLibrary();
}

// Keys missing from the file give their pitches the defaults of DrumMapFile::Read.
DrumMapFile LibraryStore::LoadDrumMap() const { return DrumMapFile::Read(IniFile(PathOf(kDrumMapFile))); }

// Write raises EDrumMapError before the file is saved; only a failed replace is reported here.
bool LibraryStore::SaveDrumMap(const DrumMapFile& map) {
  IniFile file(PathOf(kDrumMapFile));
  map.Write(file);
  try {
    file.Save();
  } catch (const nv::platform::FileReplaceError& error) {
    ui_.ReportError(error.Failed());
    return false;
  }
  return true;
}

}  // namespace nv::library
