/*
 * Exercises LibraryStore against a temporary library folder per test, with RecordingUi answering
 * in place of the dialogs. Each test writes list files and templates, drives the store, then
 * checks entry names, template contents, the UI log and the bytes left on disk. Loading a list
 * only names entries, and LoadAllTemplates reads them, dropping damaged ones with a single report.
 * Saving writes the list in the store's current order. Failed or killed saves must keep the old
 * file, imports ask before replacing a namesake, and no entry reaches outside Templates.
 */
#include "library/library_store.h"

#include <gtest/gtest.h>

#include "library/chord_code.h"
#include "model/atomic_file_writer.h"
#include "library_fixture.h"
#include "model/element_kinds.h"
#include "support/killed_saves.h"

namespace {

using namespace nv::library;
using namespace library_fixture;

// Builds an unsaved chord with one piece from MakeChordPiece. The group parameter lets a test tell
// two files of one name apart, as the import test does with mine and theirs.
std::unique_ptr<TECAccordDescription> Chord(const std::string& name, const std::string& group = "Sevenths") {
  auto chord = std::make_unique<TECAccordDescription>();
  chord->Name = name;
  chord->Group = group;
  chord->Pieces.push_back(MakeChordPiece(name, 1, 1));
  return chord;
}

std::unique_ptr<TECSymbolDescription> Symbol(const std::string& name, const std::string& description) {
  auto symbol = std::make_unique<TECSymbolDescription>();
  symbol->Name = name;
  symbol->Description = description;
  return symbol;
}

// Collects each entry's Name from any list of pointers, such as Chords(), Symbols() or Drums().
std::vector<std::string> Names(const auto& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.push_back(entry->Name);
  return names;
}

using LibraryStoreTest = LibraryFolder;

TEST_F(LibraryStoreTest, ListsNameOnlyTemplatesThatExistAndLoadThemLater) {
  Chord("m7")->SaveTemplate(Folder());
  Chord("Am7.b5")->SaveTemplate(Folder());
  // Only m7 and Am7.b5 have template files. The list therefore keeps those two in order and skips
  // the missing Accord1, the empty Accord3 and every slot up to the oversized AccordMax.
  WriteText(folder_ / "Chords.ini",
            "[Accords]\nAccordMax=2000000000\nAccord0=m7\nAccord1=missing\nAccord2=Am7.b5\nAccord3=\n");
  TECDrumDescription drum;
  drum.Name = "Drum1.drm";
  drum.DisplayName = "Drum1";
  drum.SaveTemplate(Folder());
  WriteText(folder_ / "Drums.ini", "[Drums]\nDrumMax=1\nDrum0=Drum1.drm\n");
  Symbol("Solo", "Solo")->SaveTemplate(Folder());
  // The list spells the symbol SOLO while its template was saved as Solo. The store keeps the
  // list's spelling as the name, and LoadAllTemplates still loads the Solo template into that
  // entry.
  WriteText(folder_ / "Symbols.ini", "[Symbols]\nSymbolMax=1\nSymbol0=SOLO\n");

  LibraryStore store(Folder(), ui_);
  store.LoadChordLibrary();
  store.LoadDrumLibrary();
  store.LoadSymbolLibrary();
  EXPECT_EQ(Names(store.Chords()), (std::vector<std::string>{"m7", "Am7.b5"}));
  EXPECT_EQ(Names(store.Drums()), std::vector<std::string>{"Drum1.drm"});
  EXPECT_EQ(Names(store.Symbols()), std::vector<std::string>{"SOLO"});
  // Entries stay unloaded until LoadAllTemplates fills them in place.
  EXPECT_FALSE(store.Chords()[0]->Loaded);

  store.LoadAllTemplates();
  EXPECT_TRUE(ui_.Log.empty()) << ui_.Log.front();
  // GetName prefixes the X to the stored name Am7.b5.
  EXPECT_EQ(store.Chords()[1]->GetName(), "XAm7.b5");
  EXPECT_EQ(store.Drums()[0]->DisplayName, "Drum1");
  EXPECT_EQ(store.Symbols()[0]->Description, "Solo");

  // The list file keeps the user's lines and loses the missing entry's slot.
  ASSERT_TRUE(store.SaveChordLibrary());
  // A fresh store reading the saved list gets both entries back, with no slot left for the missing
  // one.
  LibraryStore again(Folder(), ui_);
  again.LoadChordLibrary();
  EXPECT_EQ(Names(again.Chords()), (std::vector<std::string>{"m7", "Am7.b5"}));
}

// A list entry is a file name in "Templates": entries naming a folder, an
// outside path or an absolute one are left out as a missing file is, so
// nothing outside is read, and removing every entry with its file deletes
// only the library's own.
TEST_F(LibraryStoreTest, EntriesReachingOutsideTemplatesAreLeftOutAndRemoveDeletesOnlyTheLibrarysFiles) {
  WriteReachingLibrary(root_, folder_);
  const auto beside = FilesBeside(root_, folder_);
  // WriteReachingLibrary adds six reaching names, each with a chord, a symbol and a drum file.
  // That gives 6 × 3 = 18 files outside the library's own.
  ASSERT_EQ(beside.size(), 6u * 3u);
  LibraryStore store(Folder(), ui_);
  store.LoadChordLibrary();
  store.LoadSymbolLibrary();
  store.LoadDrumLibrary();
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"inside"});
  EXPECT_EQ(Names(store.Symbols()), std::vector<std::string>{"inside"});
  // The drum list accepts both inside and inside.drm. Both entries load the style whose
  // DisplayName is inside.
  EXPECT_EQ(Names(store.Drums()), (std::vector<std::string>{"inside", "inside.drm"}));
  store.LoadAllTemplates();
  EXPECT_TRUE(ui_.Log.empty()) << ui_.Log.front();
  EXPECT_EQ(store.Chords()[0]->Description, "inside");
  EXPECT_EQ(store.Drums()[1]->DisplayName, "inside");

  // With true, RemoveChords and RemoveSymbols also delete the template files. Only inside.acc and
  // inside.smb go, and FilesBeside still matches, so no reaching entry's file was touched.
  EXPECT_TRUE(store.RemoveChords({0}, true));
  EXPECT_TRUE(store.RemoveSymbols({0}, true));
  EXPECT_FALSE(fs::exists(Templates() / "inside.acc"));
  EXPECT_FALSE(fs::exists(Templates() / "inside.smb"));
  EXPECT_EQ(FilesBeside(root_, folder_), beside);

  // A template named so that it would leave "Templates" is neither written
  // nor read there.
  for (const std::string& name : std::vector<std::string>{"../victim", "sub/nested", (root_ / "absolute" / "victim").string()}) {
    SCOPED_TRACE(name);
    auto chord = Chord(name);
    // Such names throw EFileSaveError on save and EFileOpenError on load. The check after the loop
    // confirms that no file was created or changed.
    EXPECT_THROW(chord->SaveTemplate(Folder()), EFileSaveError);
    EXPECT_THROW(chord->LoadTemplate(Folder()), EFileOpenError);
  }
  EXPECT_EQ(FilesBeside(root_, folder_), beside);
}

// Keys the writer never writes stay out of the list: saved over them, the
// list reads back in the order it was saved, whatever stood before.
TEST_F(LibraryStoreTest, AReorderedListReadsBackAsSavedWhateverStrayKeysTheFileHolds) {
  // Term-0, Term00 and Term+1 are stray keys that only look like slot numbers, and TermMax 9
  // overstates the count. Each variant must still load exactly Term0 and Term1.
  const char* const terms[] = {
      "[Terms]\nTermMax=2\nTerm-0=tutti,0,0,0\nTerm0=tutti,0,0,0\nTerm1=Largo,2,0,0\n",
      "[Terms]\nTermMax=2\nTerm0=tutti,0,0,0\nTerm1=Largo,2,0,0\nTerm-0=tutti,0,0,0\n",
      "[Terms]\nTermMax=2\nTerm00=tutti,0,0,0\nTerm0=tutti,0,0,0\nTerm+1=tutti,0,0,0\nTerm1=Largo,2,0,0\n",
      "[Terms]\nTermMax=9\nTerm-0=tutti,0,0,0\nTerm0=tutti,0,0,0\nTerm1=Largo,2,0,0\n",
  };
  for (const char* text : terms) {
    SCOPED_TRACE(text);
    WriteText(folder_ / "Terms.ini", text);
    LibraryStore store(Folder(), ui_);
    store.LoadTermLibrary();
    ASSERT_EQ(store.Terms().size(), 2u);
    // MoveTermToFront(1) puts Largo first. A second store must read back Largo then tutti, so no
    // stray key survives the save to change the order.
    store.MoveTermToFront(1);
    ASSERT_TRUE(store.SaveTermLibrary());
    LibraryStore again(Folder(), ui_);
    again.LoadTermLibrary();
    std::vector<std::string> names;
    for (const auto& term : again.Terms()) names.push_back(term.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Largo", "tutti"}));
  }
  Chord("m7")->SaveTemplate(Folder());
  Chord("7")->SaveTemplate(Folder());
  const char* const chords[] = {
      "[Accords]\nAccordMax=2\nAccord-0=m7\nAccord0=m7\nAccord1=7\n",
      "[Accords]\nAccordMax=2\nAccord0=m7\nAccord1=7\nAccord-0=m7\n",
      "[Accords]\nAccordMax=2\nAccord00=m7\nAccord0=m7\nAccord+1=m7\nAccord1=7\n",
      "[Accords]\nAccordMax=5\nAccord-0=m7\nAccord0=m7\nAccord1=7\n",
  };
  for (const char* text : chords) {
    SCOPED_TRACE(text);
    WriteText(folder_ / "Chords.ini", text);
    LibraryStore store(Folder(), ui_);
    store.LoadChordLibrary();
    ASSERT_EQ(Names(store.Chords()), (std::vector<std::string>{"m7", "7"}));
    // The chord list follows the same path: 7 is moved to the front and must read back first.
    store.MoveChordToFront(1);
    ASSERT_TRUE(store.SaveChordLibrary());
    LibraryStore again(Folder(), ui_);
    again.LoadChordLibrary();
    EXPECT_EQ(Names(again.Chords()), (std::vector<std::string>{"7", "m7"}));
  }
}

TEST_F(LibraryStoreTest, AListSavedAgainAfterFourKilledSavesLeavesOnlyTheFolder) {
  // Two user files with temporary-looking names must still be present at the end. Only the killed
  // saves' own leftovers may go.
  for (const char* name : {"mdABCDEF.tmp", "notes.tmp"}) WriteText(folder_ / name, "the user's");
  LibraryStore store(Folder(), ui_);
  std::vector<TECTermDescription> terms(300);
  for (std::size_t i = 0; i < terms.size(); ++i) terms[i].Name = "Term " + std::to_string(i);
  store.SetTerms(terms);
  const std::set<std::string> before = killed_saves::Names(folder_);
  // KillWhileSaving interrupts the save with a count of 4. One completed save afterwards must
  // leave the starting names plus Terms.ini and nothing else.
  killed_saves::KillWhileSaving(folder_, [&] { store.SaveTermLibrary(); }, 4);
  ASSERT_TRUE(store.SaveTermLibrary());
  std::set<std::string> expected = before;
  expected.insert("Terms.ini");
  EXPECT_EQ(killed_saves::Names(folder_), expected);
}

TEST_F(LibraryStoreTest, TheChordListComesFromTheSettingsFileWhileItHoldsOne) {
  Chord("m7")->SaveTemplate(Folder());
  Chord("7")->SaveTemplate(Folder());
  WriteText(folder_ / "Chords.ini", "[Accords]\nAccordMax=1\nAccord0=7\n");
  WriteText(folder_ / "ProgramSetting.ini", "[Accords]\nAccordMax=1\nAccord0=m7\n");
  LibraryStore store(Folder(), ui_);
  // While ProgramSetting.ini holds an Accords list, the store reads it instead of Chords.ini.
  // Saving then writes Chords.ini byte-identical to that settings file.
  store.LoadChordLibraryAtStartUp("ProgramSetting.ini");
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"m7"});
  ASSERT_TRUE(store.SaveChordLibrary());
  EXPECT_EQ(ReadBytes(folder_ / "Chords.ini"), ReadBytes(folder_ / "ProgramSetting.ini"));

  WriteText(folder_ / "ProgramSetting.ini", "[Accords]\nAccordMax=0\n");
  // The settings file now lists no chord. The result is m7 in either case, because the save above
  // rewrote Chords.ini to the same m7 list.
  store.LoadChordLibraryAtStartUp("ProgramSetting.ini");
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"m7"});
}

TEST_F(LibraryStoreTest, ADamagedTemplateAtStartUpIsLeftOutWithOneMessage) {
  Chord("m7")->SaveTemplate(Folder());
  WriteText(Templates() / "bad.acc", "not a chord");
  // A plain-text file and a single-byte file both fail as not accord. Both are dropped and
  // reported together in one line, while m7 loads.
  WriteText(Templates() / "worse.acc", std::string(1, '\x33'));
  WriteText(folder_ / "Chords.ini", "[Accords]\nAccordMax=3\nAccord0=bad\nAccord1=m7\nAccord2=worse\n");
  LibraryStore store(Folder(), ui_);
  store.LoadChordLibrary();
  store.LoadAllTemplates();
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"m7"});
  EXPECT_EQ(ui_.Log, std::vector<std::string>{"dropped [bad: File is not accord] [worse: File is not accord]"});
}

TEST_F(LibraryStoreTest, ChordImportsCopyAskAndReplace) {
  LibraryStore store(Folder(), ui_);
  const fs::path outside = root_ / "m7.acc";
  Chord("m7", "mine")->SaveToFile(outside.string());
  WriteText(root_ / "broken.acc", "xx");

  ui_.Chosen = {(root_ / "absent.acc").string()};
  // An absent file is reported as missing and an unreadable one with its failure text. Both
  // imports return false and add nothing.
  EXPECT_FALSE(store.AddChordTemplates());
  ui_.Chosen = {(root_ / "broken.acc").string()};
  EXPECT_FALSE(store.AddChordTemplates());
  EXPECT_EQ(ui_.Log, (std::vector<std::string>{"missing " + (root_ / "absent.acc").string(),
                                               "unreadable " + (root_ / "broken.acc").string() + ": File is not accord"}));

  ui_.Log.clear();
  ui_.Chosen = {outside.string()};
  // A readable outside file is copied into Templates under its own file name, and the chord
  // palette, kind 0, is announced.
  EXPECT_TRUE(store.AddChordTemplates());
  EXPECT_EQ(ReadBytes(Templates() / "m7.acc"), ReadBytes(outside));
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"m7"});
  EXPECT_EQ(ui_.Log, std::vector<std::string>{"palette 0"});

  // Another file of that name: asked by the chord's spelled name.
  Chord("m7", "theirs")->SaveToFile(outside.string());
  ui_.Log.clear();
  ui_.AnswerYes = false;
  // Refusing the replace question returns false and keeps the old entry, whose Group is still
  // mine.
  EXPECT_FALSE(store.AddChordTemplates());
  EXPECT_EQ(ui_.Log, std::vector<std::string>{"replace Xm7?"});
  EXPECT_EQ(store.Chords()[0]->Group, "mine");
  ui_.AnswerYes = true;
  // Answering yes replaces both the entry and the template file, still with one entry in the list.
  EXPECT_TRUE(store.AddChordTemplates());
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"m7"});
  EXPECT_EQ(store.Chords()[0]->Group, "theirs");
  EXPECT_EQ(ReadBytes(Templates() / "m7.acc"), ReadBytes(outside));

  // The library's own file: nothing copied, no second entry.
  ui_.Log.clear();
  ui_.Chosen = {(Templates() / "m7.acc").string()};
  // Choosing the library's own template copies nothing and asks nothing.
  EXPECT_TRUE(store.AddChordTemplates());
  EXPECT_EQ(Names(store.Chords()), std::vector<std::string>{"m7"});
  EXPECT_TRUE(ui_.Log.empty());
}

TEST_F(LibraryStoreTest, ASymbolImportAnsweredYesReplacesTheSameNamedEntry) {
  LibraryStore store(Folder(), ui_);
  Symbol("Solo", "old solo")->SaveTemplate(Folder());
  // The symbol is both saved and on the palette, so the import meets a namesake. The question
  // names the incoming Description, new solo, and the entry is replaced rather than added.
  store.AddSymbolToPalette(Symbol("Solo", "old solo"));
  const fs::path outside = root_ / "Solo.smb";
  Symbol("Solo", "new solo")->SaveToFile(outside.string());
  ui_.Log.clear();
  ui_.Chosen = {outside.string()};
  EXPECT_TRUE(store.AddSymbolTemplates());
  EXPECT_EQ(ui_.Log, (std::vector<std::string>{"replace new solo?", "palette 1"}));
  ASSERT_EQ(store.Symbols().size(), 1u);
  EXPECT_EQ(store.Symbols()[0]->Description, "new solo");
}

TEST_F(LibraryStoreTest, TheDefaultDrumStylesReplaceTheirNamesakesAndLoadBack) {
  LibraryStore store(Folder(), ui_);
  // Called twice, CreateDefaultDrumLibrary still gives 30 entries and 30 files, with no question
  // logged, so defaults replace their namesakes without asking.
  store.CreateDefaultDrumLibrary();
  store.CreateDefaultDrumLibrary();
  EXPECT_EQ(store.Drums().size(), 30u);
  EXPECT_EQ(std::distance(fs::directory_iterator(Templates()), fs::directory_iterator()), 30);
  EXPECT_TRUE(ui_.Log.empty());

  LibraryStore next(Folder(), ui_);
  next.LoadDrumLibrary();
  next.LoadAllTemplates();
  ASSERT_EQ(next.Drums().size(), 30u);
  // Entry 16 is the ride cymbal. Its values 2 and -2 and its one text element match the dump
  // checked in the default-libraries test.
  const TECDrumDescription& ride = *next.Drums()[16];
  EXPECT_EQ(ride.Name, "RideCymbal.drm");
  EXPECT_EQ(ride.DisplayName, "RideCymbal");
  EXPECT_EQ(ride.First, 2);
  EXPECT_EQ(ride.Second, -2);
  ASSERT_EQ(ride.Elements().size(), 1u);
  const auto& glyph = static_cast<const TECPageText&>(*ride.Elements()[0]);
  EXPECT_EQ(glyph.Lines, std::vector<std::string>{"\xD2"});
  // The last default style carries Flag 128, where the ride's flag is 0.
  EXPECT_EQ(next.Drums()[29]->Flag, 128);
  EXPECT_EQ(next.Drums()[29]->DisplayName, "QuietlyDrum3");
}

TEST_F(LibraryStoreTest, RemovingATermRowAndOkWritesExactlyTheRemainingTerms) {
  // After the first term is removed through SetTerms, the save must write only the other two.
  WriteText(folder_ / "Terms.ini", "[Terms]\nTermMax=3\nTerm0=p,1,0,49\nTerm1=cresc.,1,1,20\nTerm2=Largo,2,0,-50\n");
  LibraryStore store(Folder(), ui_);
  store.LoadTermLibrary();
  std::vector<TECTermDescription> remaining = store.Terms();
  remaining.erase(remaining.begin());
  store.SetTerms(remaining);
  ASSERT_TRUE(store.SaveTermLibrary());
  LibraryStore next(Folder(), ui_);
  next.LoadTermLibrary();
  EXPECT_EQ(next.Terms(), (std::vector<TECTermDescription>{{"cresc.", 1, 1, 20}, {"Largo", 2, 0, -50}}));
  int first = 0, second = 0;
  // Lookups ignore case, as CRESC. and largo show, and the removed p is no longer found.
  EXPECT_TRUE(next.GetTerms(1, "CRESC.", first, second));
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(next.GetTerms(1, "p", first, second));
  EXPECT_EQ(next.FindTermByName("largo")->Second, -50);
}

TEST_F(LibraryStoreTest, DuplicateTermsAreReportedOnceAndTheFirstWins) {
  // Three names differ only in case. The first one wins, and the other two are reported together
  // in one duplicates line.
  WriteText(folder_ / "Terms.ini", "[Terms]\nTermMax=3\nTerm0=mf,1,0,69\nTerm1=MF,1,0,1\nTerm2=Mf,2,0,2\n");
  LibraryStore store(Folder(), ui_);
  store.LoadTermLibrary();
  EXPECT_EQ(ui_.Log, std::vector<std::string>{"duplicates MF Mf"});
  EXPECT_EQ(store.FindTermByName("mf")->Second, 69);
}

TEST_F(LibraryStoreTest, AFailedListSaveNamesTheFileAndKeepsTheOldOne) {
  WriteText(folder_ / "Terms.ini", "[Terms]\nTermMax=0\n");
  const Bytes old = ReadBytes(folder_ / "Terms.ini");
  LibraryStore store(Folder(), ui_);
  store.SetTerms({{"p", 1, 0, 49}});
  // With the folder read and execute only, the save cannot create its file. The error names the
  // full path, and the old Terms.ini keeps its bytes.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(store.SaveTermLibrary());
  EXPECT_EQ(ui_.Log, std::vector<std::string>{"error Cannot save \"" + (folder_ / "Terms.ini").string() +
                                              "\": Permission denied"});
  EXPECT_EQ(ReadBytes(folder_ / "Terms.ini"), old);

  fs::permissions(folder_, fs::perms::owner_all);
  ui_.Log.clear();
  // List values are separated by commas, so a term name holding one is refused too. The file again
  // keeps its bytes, and exactly one message is logged.
  store.SetTerms({{"a,b", 1, 0, 49}});
  EXPECT_FALSE(store.SaveTermLibrary());
  EXPECT_EQ(ReadBytes(folder_ / "Terms.ini"), old);
  ASSERT_EQ(ui_.Log.size(), 1u);
}

TEST_F(LibraryStoreTest, TheDrumMapRefusesACommaAndKeepsTheFile) {
  LibraryStore store(Folder(), ui_);
  // With no DrumMap.ini in the folder, every entry of the loaded map is default.
  DrumMapFile map = store.LoadDrumMap();
  EXPECT_EQ(map.Entry(36), DrumMapEntry{});
  map.Entry(36) = {"Bass Drum 1", 255, 61, true};
  ASSERT_TRUE(store.SaveDrumMap(map));
  const Bytes saved = ReadBytes(folder_ / "DrumMap.ini");
  map.Entry(38).Name = "Snare, loud";
  // A comma in a name throws EDrumMapError instead of returning false. The file saved before keeps
  // its bytes and still loads key 36.
  EXPECT_THROW(store.SaveDrumMap(map), EDrumMapError);
  EXPECT_EQ(ReadBytes(folder_ / "DrumMap.ini"), saved);
  EXPECT_EQ(store.LoadDrumMap().Entry(36), (DrumMapEntry{"Bass Drum 1", 255, 61, true}));
}

}  // namespace
