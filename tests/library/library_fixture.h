#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "library/accord_description.h"
#include "library/drum_description.h"
#include "library/library_ui.h"
#include "library/symbol_description.h"

// A library folder of its own per test, and a LibraryUi that records what
// the store asked and answers from a script.
namespace library_fixture {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class RecordingUi : public nv::library::LibraryUi {
 public:
  std::vector<std::string> ChooseTemplateFiles(nv::library::LibraryKind) override { return Chosen; }
  void ReportMissingFile(const std::string& path) override { Log.push_back("missing " + path); }
  void ReportUnreadableTemplate(nv::library::LibraryKind, const std::string& path,
                                const nv::platform::Failure& reason) override {
    Log.push_back("unreadable " + path + ": " + reason.words);
  }
  bool AskReplaceTemplate(nv::library::LibraryKind, const std::string& name) override {
    Log.push_back("replace " + name + "?");
    return AnswerYes;
  }
  void ReportDroppedTemplates(nv::library::LibraryKind,
                              const std::vector<nv::library::TemplateProblem>& problems) override {
    std::string line = "dropped";
    for (const auto& problem : problems) line += " [" + problem.name + ": " + problem.failure.words + "]";
    Log.push_back(line);
  }
  void ReportDuplicateTerms(const std::vector<std::string>& names) override {
    std::string line = "duplicates";
    for (const auto& name : names) line += " " + name;
    Log.push_back(line);
  }
  void ReportError(const nv::platform::Failure& failure) override { Log.push_back("error " + failure.words); }
  void PaletteChanged(nv::library::LibraryKind kind) override {
    Log.push_back("palette " + std::to_string(static_cast<int>(kind)));
  }

  std::vector<std::string> Chosen;
  bool AnswerYes = true;
  std::vector<std::string> Log;
};

class LibraryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("library-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    folder_ = root_ / "lib";
    fs::create_directories(folder_ / "Templates");
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(root_);
  }
  std::string Folder() const { return folder_.string(); }
  fs::path Templates() const { return folder_ / "Templates"; }

  fs::path root_;
  fs::path folder_;
  RecordingUi ui_;
};

// A library copied from someone else: its list files name "inside" and
// entries that reach outside "Templates" or into a folder in it, each with a
// template file where it points. Under `root` lie the library folder
// `folder` and the outside files.
inline void WriteReachingLibrary(const fs::path& root, const fs::path& folder) {
  const fs::path templates = folder / "Templates";
  const std::vector<std::string> reaching = {"../../outside/victim", "../victim", (root / "absolute" / "victim").string(),
                                             "sub/nested",           "..\\victim", "tab\tname"};
  // A chord, a symbol and a drum style described by `name`, where it points.
  const auto write = [&](const std::string& name) {
    const fs::path place = fs::path(name).is_absolute() ? fs::path(name) : templates / name;
    fs::create_directories(place.parent_path());
    nv::library::TECAccordDescription chord;
    chord.Description = name;
    chord.SaveToFile(place.string() + std::string(nv::library::kAccordFile.Extension));
    nv::library::TECSymbolDescription symbol;
    symbol.Description = name;
    symbol.Group = "Shapes";
    symbol.SaveToFile(place.string() + std::string(nv::library::kSymbolFile.Extension));
    nv::library::TECDrumDescription drum;
    drum.DisplayName = name;
    drum.SaveToFile(place.string() + std::string(nv::library::kDrumFile.Extension));
  };
  write("inside");
  std::string chords = "[Accords]\nAccordMax=7\nAccord0=inside\n";
  std::string symbols = "[Symbols]\nSymbolMax=7\nSymbol0=inside\n";
  std::string drums = "[Drums]\nDrumMax=8\nDrum0=inside\nDrum1=inside.drm\n";
  for (std::size_t i = 0; i < reaching.size(); ++i) {
    const std::string& name = reaching[i];
    write(name);
    chords += "Accord" + std::to_string(i + 1) + "=" + name + "\n";
    symbols += "Symbol" + std::to_string(i + 1) + "=" + name + "\n";
    drums += "Drum" + std::to_string(i + 2) + "=" + name + "\n";
  }
  WriteText(folder / "Chords.ini", chords);
  WriteText(folder / "Symbols.ini", symbols);
  WriteText(folder / "Drums.ini", drums);
}

// Every file under `root` but the list files and the templates of "inside",
// with its bytes: what no reading, editing or removing of the library's
// entries may change.
inline std::map<fs::path, Bytes> FilesBeside(const fs::path& root, const fs::path& folder) {
  std::map<fs::path, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.parent_path() == folder && path.extension() == ".ini") ||
        (path.parent_path() == folder / "Templates" && path.stem() == "inside"))
      continue;
    files[path] = ReadBytes(path);
  }
  return files;
}

}  // namespace library_fixture
