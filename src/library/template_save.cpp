/*
 * Saves the chord and symbol template editors' values through one shared routine. Each public save
 * function passes three things to it: the fields it requires, a lambda that copies the editor
 * values into a description, and a lambda that drops a same-named entry from the store. The
 * routine checks the required fields and the typed file name. It then either writes a copy to the
 * browse path, or asks about overwriting and writes the description into the store's templates
 * folder. Two helpers merge group names without regard to case and pick a list row after a refill.
 */
#include "library/template_save.h"

#include <algorithm>
#include <filesystem>

#include "library/accord_description.h"
#include "library/library_store.h"
#include "library/library_ui.h"
#include "library/symbol_description.h"
#include "model/memory_stream.h"
#include "model/stream.h"
#include "platform/text_case.h"

namespace nv::library {

namespace {

namespace fs = std::filesystem;

// Strips only spaces and tabs, and all-blank text gives an empty string. For "  a b\t", first is 2
// and last is 4, giving "a b".
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A path already ending in the kind's extension, in any case, is kept as typed. Otherwise the
// extension is appended after whatever extension the path has.
std::string WithExtension(const std::string& path, const TemplateKind& kind) {
  fs::path file(path);
  if (!nv::platform::SameTextIgnoringCase(file.extension().string(), kind.Extension)) file += kind.Extension;
  return file.string();
}

// The common order of both editors: check, ask, then write.
template <typename Description, typename Take, typename RemoveNamed>
TemplateSaveResult Save(Description& description, const std::string& typedName, std::vector<TemplateField> missing,
                        const TemplateEditorMode& mode, LibraryStore& store, TemplateSaveUi& ui, Take take,
                        RemoveNamed removeNamed) {
  const std::string fileName = SafeTemplateName(typedName);
  // The typed name counts only when the editor shows it outside browse mode, because in browse
  // mode the browse path names the file.
  const bool namesFile = mode.FileNameVisible && !mode.Browse;
  // A name that is blank after trimming is reported with the missing fields, after any the caller
  // listed. A non-blank name that SafeTemplateName refuses gets its own report below.
  if (namesFile && fileName.empty() && Trimmed(typedName).empty()) missing.push_back(TemplateField::FileName);
  if (!missing.empty()) {
    ui.ReportMissingFields(missing);
    return TemplateSaveResult::StayOpen;
  }
  if (namesFile && fileName.empty()) {
    ui.ReportUnusableName(Trimmed(typedName));
    return TemplateSaveResult::StayOpen;
  }
  // Stream and filesystem failures are reported and end in StayOpen. Other exceptions pass to the
  // caller.
  try {
    if (mode.Browse) {
      // A copy elsewhere: the library's template stays as it was.
      Description copy;
      copy.Name = description.Name;
      // The copy is rebuilt from the original's bytes, so take changes only the copy.
      MemoryStream stream(description.Bytes());
      copy.LoadFromStream(stream);
      take(copy);
      copy.SaveToFile(WithExtension(mode.BrowsePath, copy.Kind()));
      return TemplateSaveResult::SavedToFile;
    }
    if (mode.FileNameVisible) {
      // The existing file is looked up under the template file name for this name and kind. When
      // the user confirms, the library's entry of that name is removed before the new one is
      // written.
      if (const auto existing = FindTemplateFile(store.Folder(), TemplateFileName(fileName, description.Kind()))) {
        if (!ui.AskOverwrite(*existing)) return TemplateSaveResult::StayOpen;
        removeNamed(fileName);
      }
    }
    // take runs only after every check and the question. A refusal therefore leaves the
    // description untouched.
    take(description);
    // With the file name hidden, the description keeps its own Name.
    if (mode.FileNameVisible) description.Name = fileName;
    // A folder that cannot be made throws filesystem_error, which is caught below.
    fs::create_directories(TemplatesFolder(store.Folder()));
    description.SaveTemplate(store.Folder());
  } catch (const EStreamError& error) {
    ui.ReportError(error.Failed());
    return TemplateSaveResult::StayOpen;
  } catch (const fs::filesystem_error& error) {
    ui.ReportError(FolderNotMade(error));
    return TemplateSaveResult::StayOpen;
  }
  return TemplateSaveResult::SavedTemplate;
}

}  // namespace

std::string SafeTemplateName(std::string_view typed) {
  std::string name = Trimmed(typed);
  return IsTemplateName(name) ? name : std::string();
}

TemplateSaveResult SaveChordTemplate(TECAccordDescription& chord, const ChordEditorValues& values,
                                     const TemplateEditorMode& mode, LibraryStore& store, TemplateSaveUi& ui) {
  // Chords require no field of their own, so the missing list starts empty.
  return Save(
      chord, values.FileName, {}, mode, store, ui,
      [&](TECAccordDescription& target) {
        target.Pieces = values.Pieces;
        target.Description = values.Description;
        target.Group = values.Group;
        target.FixedOctave = values.FixedOctave ? 1 : 0;
      },
      [&](const std::string& name) { store.RemoveChordByName(name); });
}

TemplateSaveResult SaveSymbolTemplate(TECSymbolDescription& symbol, const SymbolEditorValues& values,
                                      const TemplateEditorMode& mode, LibraryStore& store, TemplateSaveUi& ui) {
  std::vector<TemplateField> missing;
  // A group of only spaces or tabs counts as missing, and it is listed before any FileName entry.
  if (Trimmed(values.Group).empty()) missing.push_back(TemplateField::Group);
  return Save(
      symbol, values.FileName, missing, mode, store, ui,
      [&](TECSymbolDescription& target) {
        target.Description = values.Description;
        target.Group = values.Group;
      },
      [&](const std::string& name) { store.RemoveSymbolByName(name); });
}

// Empty names are dropped, and each name is compared with every kept one. For {"Jazz", "jazz", "",
// "Pop"} the result is {"Jazz", "Pop"}.
std::vector<std::string> LibraryGroups(const std::vector<std::string>& groups) {
  std::vector<std::string> unique;
  for (const std::string& group : groups) {
    if (group.empty()) continue;
    const bool known = std::any_of(unique.begin(), unique.end(), [&](const std::string& seen) {
      return nv::platform::SameTextIgnoringCase(seen, group);
    });
    if (!known) unique.push_back(group);
  }
  return unique;
}

// Previous 5 with count 3 gives 2, previous -1 with count 3 gives 0, and count 0 gives -1 whatever
// previous is.
int RowAfterRefill(int previous, int count) {
  if (count <= 0) return -1;
  if (previous < 0) return 0;
  return previous < count ? previous : count - 1;
}

}  // namespace nv::library
