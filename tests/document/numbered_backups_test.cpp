/*
 * Tests NumberedBackups as the backup keeper of a ScoreDocument. Before each save replaces a
 * score, the keeper copies the previous version beside it as song.vN.sfd, numbered above the
 * highest copy already there. When limiting is on it deletes older copies of its own down to the
 * count. Each test works in the fixture's temporary folder root_, puts a three-note score in it
 * with Song, saves through SaveTimes and compares the folder's file names with an expected set.
 * The settings in settings_ are changed before SaveTimes builds the keeper from them, and the last
 * tests cover saves and copies that fail.
 */
#include "document/numbered_backups.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/program_settings.h"
#include "document_fixture.h"
#include "startup_fixture.h"

namespace {

using nv::document::NumberedBackups;
using nv::document::ProgramSettings;
using nv::document::ScoreDocument;
namespace fs = std::filesystem;

class NumberedBackupsTest : public startup_fixture::TempFolder {
 protected:
  // The file names in `folder`.
  static std::set<std::string> Names(const fs::path& folder) {
    // A set, so the comparison ignores listing order; directory_iterator also lists subfolders,
    // which the failed-save test relies on to see the folder named song.sfd.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  // Saves the score at `path` (loaded first when it exists) `times` times.
  void SaveTimes(const fs::path& path, int times) {
    // A new document and keeper for each call. Loading first means every SaveAs replaces an
    // existing file and so can make a copy; a path that does not exist yet is saved from an empty
    // document.
    ScoreDocument document;
    NumberedBackups backups(settings_);
    document.SetBackupKeeper(&backups);
    if (fs::exists(path)) document.Load(path.string());
    for (int i = 0; i < times; ++i) document.SaveAs(path.string());
  }

  fs::path Song() {
    const fs::path song = root_ / "song.sfd";
    // copy_file with default options throws when the target exists, so any test calling Song twice
    // must clear root_ first.
    fs::copy_file(document_fixture::ThreeNoteFile(), song);
    return song;
  }

  ProgramSettings settings_;
};

// Trace for count 2 with three saves: the saves copy the earlier versions to v1, v2 and v3, and
// the limit then leaves v2 and v3. Counts of 0 and -5 still keep the newest copy, with limiting
// off every copy stays, and with saving off none is made.
TEST_F(NumberedBackupsTest, EachSaveCopiesThePreviousVersionAndTheCountLimitsTheCopies) {
  struct Case {
    bool save;
    bool limit;
    int count;
    int saves;
    std::set<std::string> left;
  };
  const Case cases[] = {
      {true, true, 2, 3, {"song.sfd", "song.v2.sfd", "song.v3.sfd"}},
      {true, true, 1, 3, {"song.sfd", "song.v3.sfd"}},
      {true, true, 0, 3, {"song.sfd", "song.v3.sfd"}},
      {true, true, -5, 3, {"song.sfd", "song.v3.sfd"}},
      {true, false, 1, 3, {"song.sfd", "song.v1.sfd", "song.v2.sfd", "song.v3.sfd"}},
      {false, true, 1, 3, {"song.sfd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "save " << c.save << " limit " << c.limit << " count " << c.count);
    // Wiping the folder keeps one case's copies from raising the next case's numbers and lets Song
    // copy the score in again.
    fs::remove_all(root_);
    fs::create_directories(root_);
    settings_.SaveBackUp = c.save;
    settings_.LimitBackUp = c.limit;
    settings_.CountBackUp = c.count;
    SaveTimes(Song(), c.saves);
    EXPECT_EQ(Names(root_), c.left);
  }
}

// With v7 present the copy becomes v8, and it must hold the file's text from before the save.
// song.vx.sfd has no number, so it neither sets the numbering nor gets deleted.
TEST_F(NumberedBackupsTest, TheNewCopyIsNumberedAboveTheHighestAndHoldsThePreviousVersion) {
  settings_.LimitBackUp = false;
  const fs::path song = Song();
  startup_fixture::WriteText(root_ / "song.v7.sfd", "old");
  startup_fixture::WriteText(root_ / "song.vx.sfd", "not numbered");
  const std::string before = startup_fixture::ReadText(song);
  SaveTimes(song, 1);
  EXPECT_EQ(startup_fixture::ReadText(root_ / "song.v8.sfd"), before);
  EXPECT_EQ(Names(root_), (std::set<std::string>{"song.sfd", "song.v7.sfd", "song.v8.sfd", "song.vx.sfd"}));
}

// Files beside the score whose names begin like a copy's but that the
// program never wrote: no save counts, renames or deletes them.
TEST_F(NumberedBackupsTest, OnlyTheProgramsOwnCopiesAreCountedAndDeleted) {
  // None of these names may be read as a numbered copy. If song.V2.sfd or song.version2.sfd
  // counted as 2, the count-2 case would keep different numbers than v2 and v3.
  const std::vector<std::string> kept = {"song.vocals.sfd", "song.v-draft.sfd", "song.version2.sfd",
                                         "song.violin.sfd", "song.v.sfd",       "song.v-1.sfd",
                                         "song.v01x.sfd",   "song.v2 (old).sfd", "song.V2.sfd"};
  struct Case {
    int count;
    std::vector<std::string> beside;  // files that are there before the saves
    std::set<std::string> copies;     // the copies there after three saves
  };
  // With v7 beside the score, three saves make v8, v9 and v10. A count of 1 or 0 keeps only v10
  // and deletes v7 as one of the program's own copies, while a count of 2 keeps v9 and v10. With
  // the default settings these cases expect copies to be made and pruned.
  const Case cases[] = {
      {1, kept, {"song.v3.sfd"}},
      {2, kept, {"song.v2.sfd", "song.v3.sfd"}},
      {0, kept, {"song.v3.sfd"}},
      {1, {}, {"song.v3.sfd"}},
      {1, {"song.v7.sfd"}, {"song.v10.sfd"}},
      {2, {"song.v7.sfd"}, {"song.v9.sfd", "song.v10.sfd"}},
      {0, {"song.v7.sfd"}, {"song.v10.sfd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << ", " << c.beside.size() << " files beside");
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Reset, so that values set by an earlier test or case do not carry into this one.
    settings_ = ProgramSettings{};
    settings_.CountBackUp = c.count;
    const fs::path song = Song();
    for (const std::string& name : c.beside) startup_fixture::WriteText(root_ / name, "kept: " + name);
    SaveTimes(song, 3);

    std::set<std::string> expected = c.copies;
    expected.insert("song.sfd");
    for (const std::string& name : c.beside) {
      // v7 is left out because it is expected to be deleted, and c.copies says what numbered files
      // remain.
      if (name == "song.v7.sfd") continue;
      expected.insert(name);
      EXPECT_EQ(startup_fixture::ReadText(root_ / name), "kept: " + name) << name;
    }
    EXPECT_EQ(Names(root_), expected);
  }
}

// Three cases make no copy: saving a file that is itself a copy, a score inside a folder whose
// name has the mark, and a first save of a file that did not exist.
TEST_F(NumberedBackupsTest, ABackupAScoreInAFolderWithTheMarkAndANewFileGetNoCopies) {
  const fs::path backup = root_ / "song.v3.sfd";
  fs::copy_file(document_fixture::ThreeNoteFile(), backup);
  SaveTimes(backup, 2);
  EXPECT_EQ(Names(root_), std::set<std::string>{"song.v3.sfd"});

  const fs::path folder = root_ / "a.vx";
  fs::create_directories(folder);
  fs::copy_file(document_fixture::ThreeNoteFile(), folder / "song.sfd");
  SaveTimes(folder / "song.sfd", 2);
  EXPECT_EQ(Names(folder), std::set<std::string>{"song.sfd"});

  const fs::path fresh = root_ / "fresh";
  fs::create_directories(fresh);
  SaveTimes(fresh / "new.sfd", 1);
  EXPECT_EQ(Names(fresh), std::set<std::string>{"new.sfd"});
}

TEST_F(NumberedBackupsTest, ACopyThatCannotBeWrittenDoesNotStopTheSave) {
  // The longest name a file may have: its copy's name is longer still.
  const fs::path song = root_ / (std::string(251, 'a') + ".sfd");
  fs::copy_file(document_fixture::ThreeNoteFile(), song);
  ScoreDocument document;
  NumberedBackups backups(settings_);
  document.SetBackupKeeper(&backups);
  document.Load(song.string());
  // Each round changes the score so the save has something to write, then checks that the save
  // cleared Modified and that no copy appeared beside the file.
  for (int save = 1; save <= 3; ++save) {
    SCOPED_TRACE(testing::Message() << "save " << save);
    document_fixture::RaiseE(document.Score());
    ASSERT_TRUE(document.Modified());
    EXPECT_NO_THROW(document.Save());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(Names(root_), std::set<std::string>{song.filename().string()});
    // The file holds the whole score as it stands.
    ScoreDocument reloaded;
    reloaded.Load(song.string());
    // Comparing the serialized in-memory score with a reload shows that the file on disk holds the
    // whole score even though making its copy failed.
    MemoryStream saved, loaded;
    document.Score().SaveToStream(saved);
    reloaded.Score().SaveToStream(loaded);
    EXPECT_EQ(saved.Data(), loaded.Data());
  }
}

TEST_F(NumberedBackupsTest, ASaveThatFailsKeepsEveryCopyAndMakesNone) {
  settings_.LimitBackUp = true;
  settings_.CountBackUp = 1;
  // Two copies with a limit of 1: a save that succeeded would delete one of them, so their
  // survival shows that the failed save deleted nothing.
  for (const char* name : {"song.v1.sfd", "song.v2.sfd"}) fs::copy_file(document_fixture::ThreeNoteFile(), root_ / name);
  // A folder where the score file should be: the copy cannot be made and
  // the write fails.
  fs::create_directory(root_ / "song.sfd");
  ScoreDocument document;
  NumberedBackups backups(settings_);
  document.SetBackupKeeper(&backups);
  document.Load(document_fixture::ThreeNoteFile().string());
  // song.sfd is a directory, so SaveAs throws.
  EXPECT_ANY_THROW(document.SaveAs((root_ / "song.sfd").string()));
  EXPECT_EQ(Names(root_), (std::set<std::string>{"song.sfd", "song.v1.sfd", "song.v2.sfd"}));

  // A failed write after the copy was made takes the copy back.
  fs::remove(root_ / "song.sfd");
  const fs::path song = Song();
  // Calls the keeper directly. BeforeReplace makes v3, one above v2; AfterReplace with false
  // reports a failed write, and the copy is removed without v1 or v2 being pruned.
  backups.BeforeReplace(song.string());
  EXPECT_TRUE(fs::exists(root_ / "song.v3.sfd"));
  backups.AfterReplace(song.string(), false);
  EXPECT_EQ(Names(root_), (std::set<std::string>{"song.sfd", "song.v1.sfd", "song.v2.sfd"}));
}

}  // namespace
