/*
 * Builds the shipped library folder from the tables with WriteDefaultLibraries, inside each test's
 * own temporary folder, and checks what comes out. The checks are: the writer gives the same files
 * every run, one drum style dumps to a known text and saves back to its own bytes, the store loads
 * every library without a message, and the drum map places the General MIDI kit on the percussion
 * staff. ChooseLibraryFolder and SeedLibraryFolder are then checked together. A program folder
 * that cannot take files sends the libraries to the data folder, and seeding fills that folder
 * from the defaults without overwriting any file the user already has.
 */
#include "library/default_libraries.h"

#include <gtest/gtest.h>

#include <map>

#include "library/drum_description.h"
#include "library/library_dump.h"
#include "library/library_folder.h"
#include "library/library_store.h"
#include "library_fixture.h"
#include "model/memory_stream.h"
#include "model/text_encoding.h"

namespace {

using namespace nv::library;
using namespace library_fixture;

// Maps each regular file under folder, keyed by its path relative to folder, to its bytes.
// Directories are skipped, so two trees compare equal when their files and contents match. The
// ordered map keeps the comparison independent of the order in which directories are walked.
std::map<std::string, Bytes> FilesOf(const fs::path& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
  }
  return files;
}

// Adds a freshly written default library under root_/defaults to the per-test folder from
// LibraryFolder. The base SetUp must run first because it sets root_. The inherited TearDown
// removes defaults_ together with the rest of root_.
class DefaultLibraries : public LibraryFolder {
 protected:
  void SetUp() override {
    LibraryFolder::SetUp();
    defaults_ = root_ / "defaults";
    WriteDefaultLibraries(LIBRARY_TABLES_DIR, defaults_.string());
  }
  fs::path defaults_;
};

TEST_F(DefaultLibraries, TwoRunsWriteTheSameBytes) {
  // Writing a second time into a separate folder and comparing the two FilesOf maps checks that
  // the writer's output is identical on every run.
  WriteDefaultLibraries(LIBRARY_TABLES_DIR, (root_ / "again").string());
  const auto first = FilesOf(defaults_);
  EXPECT_EQ(first, FilesOf(root_ / "again"));
  // The 23, 6 and 30 agree with the chord, symbol and drum counts the store reports when it loads
  // this folder below.
  EXPECT_EQ(first.size(), 5u + 23u + 6u + 30u);
}

TEST_F(DefaultLibraries, TheRideCymbalDumpsAsWrittenAndSavesToItsOwnBytes) {
  const fs::path ride = defaults_ / "Templates" / "RideCymbal.drm";
  // The dump pins each header field and the single text element of the ride cymbal style, so any
  // change to its table entry changes this text.
  EXPECT_EQ(DumpLibraryFile(ride.string()),
            "signature 122\n"
            "header \"Notavistra drum styles file\"\n"
            "version 800\n"
            "sections 6\n"
            "display name \"RideCymbal\"\n"
            "hint \"\"\n"
            "values 2 / -2\n"
            "flag 0\n"
            "elements 1\n"
            "  kind 61 text at (1000, 997) in \"Vorod Iduriza\" 16, colour 0, lines [210]\n");
  // The glyph is a byte of the music face, whatever the interface language.
  SetLegacyTextCodePage(LegacyCodePage::cp1251);
  // The file is loaded while the legacy code page is cp1251 and saved after switching back to
  // cp1252, yet it must come back byte for byte. This holds only if the element's text survives
  // the change of active code page unaltered.
  TECDrumDescription drum;
  drum.LoadFromFile(ride.string());
  SetLegacyTextCodePage(LegacyCodePage::cp1252);
  EXPECT_EQ(drum.Bytes(), ReadBytes(ride));
}

TEST_F(DefaultLibraries, EveryShippedLibraryLoadsWithoutAMessage) {
  LibraryStore store(defaults_.string(), ui_);
  // Loading a list only names its entries; LoadAllTemplates then reads them. An empty ui_.Log
  // means no missing, dropped or duplicate report was raised.
  store.LoadChordLibrary();
  store.LoadSymbolLibrary();
  store.LoadDrumLibrary();
  store.LoadTermLibrary();
  store.LoadAllTemplates();
  EXPECT_TRUE(ui_.Log.empty()) << ui_.Log.front();
  ASSERT_EQ(store.Chords().size(), 23u);
  EXPECT_EQ(store.Chords()[0]->GetName(), "Xm");
  EXPECT_EQ(store.Chords()[0]->Group, "Triads");
  // Entry 14 shows that Name and GetName differ: the stored 6-9 is spelled X6/9, with the same X
  // prefix as Xm.
  EXPECT_EQ(store.Chords()[14]->Name, "6-9");
  EXPECT_EQ(store.Chords()[14]->GetName(), "X6/9");
  EXPECT_EQ(store.Symbols().size(), 6u);
  EXPECT_EQ(store.Drums().size(), 30u);
  EXPECT_EQ(store.Terms().size(), 31u);
  int first = 0, second = 0;
  // GetTerms fills first and second from the named term and returns whether the term was found.
  EXPECT_TRUE(store.GetTerms(1, "mezzo forte", first, second));
  EXPECT_EQ(second, 69);
  EXPECT_TRUE(store.GetTerms(2, "Adagio", first, second));
  EXPECT_EQ(second, -34);
  EXPECT_TRUE(store.GetTerms(1, "dim.", first, second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, -20);
  const DrumMapFile map = store.LoadDrumMap();
  EXPECT_EQ(map.Entry(49), (DrumMapEntry{"Crash Cymbal 1", 17, 70, true}));
  EXPECT_EQ(map.Entry(35), (DrumMapEntry{"Acoustic Bass Drum", 255, 61, true}));
  // Key 82 is past the General MIDI kit, so the map returns a default-constructed entry rather
  // than failing.
  EXPECT_EQ(map.Entry(82), DrumMapEntry{});
  // The chord written out on C: C Eb Gb Bb for m7b5.
  const auto& halfDiminished = *store.Chords()[8];
  // Variant 2 is the Gb of that spelling: its Kind is four steps above NoteC and it carries one
  // Flat attribute.
  ASSERT_EQ(halfDiminished.Variants.size(), 4u);
  EXPECT_EQ(halfDiminished.Variants[2]->Kind, ek::NoteC + 4);
  EXPECT_EQ(halfDiminished.Variants[2]->Octave, 5);
  ASSERT_EQ(halfDiminished.Variants[2]->Attributes.size(), 1u);
  EXPECT_EQ(halfDiminished.Variants[2]->Attributes[0]->Kind, ek::Flat);
}

// Staff positions of the percussion staff: 23 + octave * 7 + step, the
// octave counted from C-1; its lines from E4 (60) to F5 (68).
constexpr int kBottomLine = 60;
constexpr int kTopLine = 68;

// Every key of the General MIDI kit is written on the percussion staff,
// none further from it than two ledger lines, the kit as drum notation
// writes it.
TEST_F(DefaultLibraries, TheShippedDrumMapWritesEveryGeneralMidiDrumOnTheStaff) {
  LibraryStore store(defaults_.string(), ui_);
  const DrumMapFile map = store.LoadDrumMap();
  // Each key from 35 to 81 must be in use and named. Its position must lie from kBottomLine - 4 =
  // 56 to kTopLine + 4 = 72, two ledger lines either way, and its head must be 255 or below 30.
  for (int key = 35; key <= 81; ++key) {
    SCOPED_TRACE(key);
    const DrumMapEntry& entry = map.Entry(key);
    EXPECT_TRUE(entry.Use);
    EXPECT_FALSE(entry.Name.empty());
    EXPECT_GE(entry.Pos, kBottomLine - 4);
    EXPECT_LE(entry.Pos, kTopLine + 4);
    EXPECT_TRUE(entry.Head == 255 || entry.Head < 30) << entry.Head;
  }
  // Position 0 means anywhere above the top line. Cross is compared with Head != 255, so a head of
  // 255 is the plain one.
  struct Written {
    const char* What;
    std::vector<int> Keys;
    int Position;  // 0: above the top line
    bool Cross;
  };
  const Written kit[] = {{"kicks in the bottom space", {35, 36}, kBottomLine + 1, false},
                         {"snares in the third space", {38, 40}, kBottomLine + 5, false},
                         {"hi-hats and cymbals above the staff", {42, 46, 49, 52, 55, 57, 59}, 0, true},
                         {"the pedal hi-hat under the staff", {44}, kBottomLine - 1, true}};
  for (const Written& w : kit)
    for (const int key : w.Keys) {
      SCOPED_TRACE(std::string(w.What) + " " + std::to_string(key));
      const DrumMapEntry& entry = map.Entry(key);
      if (w.Position != 0) EXPECT_EQ(entry.Pos, w.Position);
      else EXPECT_GT(entry.Pos, kTopLine);
      EXPECT_EQ(entry.Head != 255, w.Cross);
    }
  // The toms between the kick and the top line, each higher than the one
  // below it or level with it.
  int below = kBottomLine + 1;
  // below starts at the kick's 61, so each tom in this order must sit at or above the one before
  // it and below 68.
  for (const int tom : {41, 43, 45, 47, 48, 50}) {
    EXPECT_GE(map.Entry(tom).Pos, below) << tom;
    EXPECT_LT(map.Entry(tom).Pos, kTopLine) << tom;
    below = map.Entry(tom).Pos;
  }
}

TEST_F(DefaultLibraries, AReadOnlyProgramFolderSeedsTheDataFolderAtFirstStart) {
  const fs::path data = root_ / "xdg";
  // /proc takes no new file, even from a privileged process.
  const std::string folder = ChooseLibraryFolder("/proc", data.string().c_str(), "/nowhere");
  EXPECT_EQ(folder, (data / "notavistra").string());
  EXPECT_EQ(ChooseLibraryFolder("/proc", "", "/home/a"), "/home/a/.local/share/notavistra");
  // An empty result means seeding reported no failure. The copy must then equal the defaults file
  // for file.
  EXPECT_TRUE(SeedLibraryFolder(folder, defaults_.string()).empty());
  EXPECT_EQ(FilesOf(folder), FilesOf(defaults_));

  // A store opened on the seeded folder finds all 30 drum styles, so the copy also loads.
  LibraryStore store(folder, ui_);
  store.LoadDrumLibrary();
  store.LoadAllTemplates();
  EXPECT_EQ(store.Drums().size(), 30u);
}

// A program folder whose mode bits say read-only is left alone even by a
// privileged user, whom the system would let write there: the libraries go
// where the settings file goes, to the user's folders.
TEST_F(DefaultLibraries, AReadOnlyProgramFolderGetsNoLibraryEvenFromAPrivilegedUser) {
  const fs::path program = root_ / "program";
  fs::create_directories(program);
  // No write bit is left for anyone. The fixture's TearDown adds owner rights back to every
  // directory so that remove_all can delete it.
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string folder = ChooseLibraryFolder(program.string(), (root_ / "xdg").string().c_str(), "/nowhere");
  EXPECT_EQ(folder, (root_ / "xdg" / "notavistra").string());
  EXPECT_TRUE(SeedLibraryFolder(folder, defaults_.string()).empty());
  // The program folder must stay empty after seeding, since the seeded files went to the data
  // folder.
  EXPECT_TRUE(fs::is_empty(program));
}

TEST_F(DefaultLibraries, AWritableProgramFolderKeepsTheLibrariesBesideTheProgram) {
  // folder_ is writable, so it is returned unchanged, and the choice must not create anything in
  // it.
  EXPECT_EQ(ChooseLibraryFolder(Folder(), (root_ / "xdg").string().c_str(), "/nowhere"), Folder());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // only "Templates"
}

TEST_F(DefaultLibraries, SeedingNeverOverwritesTheUsersFiles) {
  // Three user files exist before seeding: a chord list with no entries, a drum template of
  // foreign bytes and a drum map with no keys. Each must survive unchanged.
  WriteText(folder_ / "Chords.ini", "[Accords]\nAccordMax=0\n");
  WriteText(folder_ / "Templates" / "RideCymbal.drm", "mine");
  WriteText(folder_ / "DrumMap.ini", "[Drums]\n");
  EXPECT_TRUE(SeedLibraryFolder(Folder(), defaults_.string()).empty());
  const auto seeded = FilesOf(folder_);
  const auto text = [&](const std::string& name) {
    const Bytes& bytes = seeded.at(name);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text("Chords.ini"), "[Accords]\nAccordMax=0\n");
  EXPECT_EQ(text("Templates/RideCymbal.drm"), "mine");
  EXPECT_EQ(text("DrumMap.ini"), "[Drums]\n");
  EXPECT_FALSE(seeded.contains("Templates/m7.acc"));  // chords were the user's already
  // Symbols and terms had no user files, so their lists and templates are copied; Terms.ini is
  // copied byte for byte.
  EXPECT_TRUE(seeded.contains("Symbols.ini"));
  EXPECT_TRUE(seeded.contains("Templates/Solo.smb"));
  EXPECT_EQ(seeded.at("Terms.ini"), ReadBytes(defaults_ / "Terms.ini"));
}

}  // namespace
