// The texts the program needs, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "language_source.h"
#include "platform/file_filter.h"
#include "platform/form_texts.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<std::string>> NumberedTexts(const std::string& code) {
  const fs::path path = fs::path(NOTAVISTRA_ASSETS_DIR) / "lang" / (code + ".txt");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::map<std::string, std::vector<std::string>> texts;
  for (const auto& form : nv::lang::ParseLanguageSource(path.string(), text.str()).forms)
    texts[form.form.key] = form.form.texts;
  return texts;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(LanguageTexts, EveryLanguageHoldsTheNumberedTextsTheWindowsShow) {
  std::vector<int> main = Range(0, 12);
  main.push_back(15);
  for (int n : Range(17, 23)) main.push_back(n);
  // The devices that are missing, the reasons of the failures below the
  // windows, and what the settings and library messages add to them.
  for (int n : Range(40, 77)) main.push_back(n);
  std::vector<int> document = Range(0, 41);
  document.push_back(43);
  // The question before a file changed by another program is replaced.
  document.push_back(61);
  document.push_back(62);
  const std::map<std::string, std::vector<int>> needed = {
      {"FProgramModule", main},
      {"FMessageBlock", Range(0, 3)},
      {"FMusicEditor", document},
      {"FDCCompositionProperties", Range(0, 1)},
      {"FAccordProperties", Range(0, 2)},
      {"FSymbolProperties", Range(0, 2)},
      {"FChordList", Range(0, 4)},
      {"FSymbolList", Range(0, 4)},
      {"FReferenceModule", Range(0, 0)},
      {"FTutorialModule", Range(0, 1)},
      {"FStartModule", Range(0, 0)},
      {"FormAbout", Range(0, 3)}};
  const std::map<std::string, std::vector<int>> withPlaceholder = {
      {"FProgramModule", {2,  8,  10, 11, 12, 17, 18, 23, 42, 43, 44, 45, 46, 48, 49, 50,
                          51, 52, 53, 54, 56, 57, 58, 59, 62, 63, 64, 65, 66, 67, 70, 75, 76, 77}},
      {"FMusicEditor", {25, 33, 61}}, {"FDCCompositionProperties", {1}},
      {"FAccordProperties", {1, 2}}, {"FSymbolProperties", {0, 1}}, {"FChordList", {1, 3}}, {"FSymbolList", {1, 3}},
      {"FStartModule", {0}}};
  for (const std::string code : {"ENU", "RUS", "DEU"}) {
    const auto texts = NumberedTexts(code);
    for (const auto& [form, numbers] : needed)
      for (const int n : numbers) {
        ASSERT_LT(n, static_cast<int>(texts.at(form).size())) << code << " " << form << " #" << n;
        EXPECT_FALSE(texts.at(form)[n].empty()) << code << " " << form << " #" << n;
      }
    for (const auto& [form, numbers] : withPlaceholder)
      for (const int n : numbers) EXPECT_EQ(Count(texts.at(form)[n], "%s"), 1u) << code << " " << form << " #" << n;
    for (const int n : {13, 14, 16}) EXPECT_EQ(texts.at("FProgramModule")[n], "") << code << " #" << n;
    // Nothing to name: no device, no printer, no file yet; the lines that
    // follow a reason or head a list.
    for (const int n : {40, 41, 47, 55, 68, 69, 71, 72, 73, 74})
      EXPECT_EQ(Count(texts.at("FProgramModule")[n], "%s"), 0u) << code << " #" << n;
    // The picture's file, width and height, and the format and its side.
    EXPECT_EQ(Count(texts.at("FProgramModule")[60], "%s"), 5u) << code;
    EXPECT_EQ(Count(texts.at("FProgramModule")[61], "%s"), 3u) << code;
    EXPECT_EQ(texts.at("FMusicEditor")[42], "") << code;
  }
}

// The English and German files hold no Cyrillic letter but in the name of
// the Russian language: one that looks Latin in a caption passes the eye.
TEST(LanguageTexts, NoEnglishOrGermanTextHoldsACyrillicLetter) {
  for (const std::string code : {"ENU", "DEU"}) {
    std::ifstream in(fs::path(NOTAVISTRA_ASSETS_DIR) / "lang" / (code + ".txt"), std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.find("Russian.text = ") != std::string::npos) continue;
      // U+0400 to U+04FF are two bytes in UTF-8, the first of them 0xD0 to 0xD3.
      const bool cyrillic = std::ranges::any_of(line, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
      });
      EXPECT_FALSE(cyrillic) << code << ".txt line " << number << ": " << line;
    }
  }
}

// The form keys the windows give their language components, as the code
// spells them: a quoted "F..." name of mixed case, or "Form...", in the
// window layers and the shared keys of the layers below.
std::set<std::string> FormKeysInTheCode() {
  const fs::path source = fs::path(NOTAVISTRA_TESTS_DIR).parent_path() / "src";
  const std::regex key(R"re("(F[A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*|Form[A-Z][A-Za-z0-9]*)")re");
  std::set<std::string> keys;
  const auto scan = [&](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    for (std::sregex_iterator it(code.begin(), code.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
  };
  for (const char* layer : {"app", "dialogs", "editor", "widgets"})
    for (const auto& entry : fs::recursive_directory_iterator(source / layer))
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") scan(entry.path());
  scan(source / "platform" / "form_texts.h");
  return keys;
}

TEST(LanguageTexts, EveryFormKeyTheCodeGivesHasARecordInEachLanguage) {
  const std::set<std::string> keys = FormKeysInTheCode();
  // The scan sees the keys the layers below the windows share.
  for (const char* shared : {nv::platform::form_key::kMainWindow, nv::platform::form_key::kDocumentWindow,
                             nv::platform::form_key::kMessageBox})
    EXPECT_TRUE(keys.contains(shared)) << shared;
  for (const std::string code : {"ENU", "RUS", "DEU"}) {
    const auto texts = NumberedTexts(code);
    for (const std::string& key : keys) EXPECT_TRUE(texts.contains(key)) << code << " has no record [" << key << "]";
  }
}

TEST(LanguageTexts, TheHelpNamesEveryToolPageAsItsTabDoes) {
  const std::pair<std::string, std::string> languages[] = {{"ENU", "English"}, {"RUS", "Russian"}, {"DEU", "Deutsch"}};
  for (const auto& [code, folder] : languages) {
    const fs::path source = fs::path(NOTAVISTRA_ASSETS_DIR) / "lang" / (code + ".txt");
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::ifstream page(fs::path(NOTAVISTRA_ASSETS_DIR) / "Help" / folder / "Entrance.htm", std::ios::binary);
    std::ostringstream help;
    help << page.rdbuf();
    std::set<std::string> titles;
    for (const auto& form : nv::lang::ParseLanguageSource(source.string(), text.str()).forms)
      for (const auto& entry : form.form.entries)
        if (entry.path.rfind("TS", 0) == 0 && entry.path.ends_with(".windowTitle")) {
          titles.insert(entry.text);
          EXPECT_NE(help.str().find("<b>" + entry.text + "</b>"), std::string::npos) << code << " " << entry.path;
        }
    // Notes, Symbols, Expanded, Expressions, Chords, Design, Piano, Guitar,
    // Modify and Navigator.
    EXPECT_EQ(titles.size(), 10u) << code;
  }
}

TEST(LanguageTexts, TheFileFiltersListTheirChoicesInOrder) {
  const auto patterns = [](const std::string& filter) {
    std::vector<std::string> out;
    for (const auto& entry : nv::platform::SplitFileFilter(filter)) {
      EXPECT_FALSE(entry.caption.empty());
      out.push_back(entry.patterns);
    }
    return out;
  };
  for (const std::string code : {"ENU", "RUS", "DEU"}) {
    const auto texts = NumberedTexts(code);
    // Open lists what the program reads: no MusicXML, which it only writes.
    EXPECT_EQ(patterns(texts.at("FProgramModule")[6]),
              (std::vector<std::string>{"*.sfd", "*.mid;*.midi", "*.kar", "*.*"}))
        << code;
    EXPECT_EQ(patterns(texts.at("FMusicEditor")[28]), (std::vector<std::string>{"*.sfd", "*.mid", "*.kar", "*.xml"}))
        << code;
    EXPECT_EQ(patterns(texts.at("FMusicEditor")[34]),
              (std::vector<std::string>{"*.bmp", "*.gif", "*.jpg", "*.wmf", "*.pdf"}))
        << code;
    // The formats the picture readers decode.
    EXPECT_EQ(patterns(texts.at("FDCImageInput")[4]),
              (std::vector<std::string>{"*.bmp;*.gif;*.jpg;*.jpeg", "*.bmp", "*.gif", "*.jpg;*.jpeg"}))
        << code;
  }
}

TEST(FileFilter, SplitsCaptionsAndPatterns) {
  const auto entries = nv::platform::SplitFileFilter("A (*.a)|*.a|B|*.b;*.c|Dangling");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].caption, "B");
  EXPECT_EQ(entries[1].patterns, "*.b;*.c");
  EXPECT_TRUE(nv::platform::SplitFileFilter("").empty());
}

TEST(FileFilter, BecomesTheDialogsNameFiltersInOrder) {
  EXPECT_EQ(nv::platform::NameFilters("Scores (*.sfd)|*.sfd|MIDI files (*.mid)|*.mid;*.midi|Pictures|*.bmp"),
            (std::vector<std::string>{"Scores (*.sfd)", "MIDI files (*.mid *.midi)", "Pictures (*.bmp)"}));
}

}  // namespace
