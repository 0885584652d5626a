/*
 * Tests IniFile: parsing from text, lookup of sections and keys in any case, typed reads and
 * writes, and edits that keep comments, order and the original bytes. It also covers refusal of
 * names and values the syntax cannot hold, and saving to disk. Text-only tests build files with
 * FromText and compare Text(). The IniFileOnDisk fixture gives each test its own empty folder, and
 * Save takes a FileCalls table so a test can make one system call fail. SaveError turns the
 * FileReplaceError that Save throws into its message.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using nv::platform::FileCalls;
using nv::platform::FileReplaceError;
using nv::platform::IniFile;
using nv::platform::SystemFileCalls;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Keeps only the permission bits, so the file-type bits stay out of the comparison with 0600.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 0777;
}

// The message of the error Save raises, or "no error".
std::string SaveError(const IniFile& file, const FileCalls& calls = SystemFileCalls()) {
  // Catches only FileReplaceError; any other exception escapes and fails the test.
  try {
    file.Save(calls);
  } catch (const FileReplaceError& error) {
    return error.what();
  }
  return "no error";
}

class IniFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests apart, and any leftover
    // from an earlier run is removed first.
    folder_ = fs::temp_directory_path() / ("ini-file-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // One test leaves the folder read-only, so full rights are restored first, or remove_all could
    // not delete inside it.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

// Lookups match any case, while ReadSections and ReadSection return names as spelled in the file;
// spaces around "=" are trimmed.
TEST(IniFile, SectionsAndKeysIgnoreCaseAndKeepTheirSpelling) {
  const IniFile file = IniFile::FromText("x.ini", "[MainForm]\nBounds=1,2,3,4\nState = 2\n[Other]\nBounds=9\n");
  EXPECT_EQ(file.ReadString("mainform", "bounds", "none"), "1,2,3,4");
  EXPECT_EQ(file.ReadString("MAINFORM", "STATE", "none"), "2");
  EXPECT_TRUE(file.SectionExists("other"));
  EXPECT_FALSE(file.ValueExists("other", "state"));
  EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"MainForm", "Other"}));
  EXPECT_EQ(file.ReadSection("mainform"), (std::vector<std::string>{"Bounds", "State"}));
}

// Only the first "=" splits, so quotes and semicolons stay in the value and trailing blanks and
// tabs are trimmed. A line with an empty key or no "=" is kept but is not a key.
TEST(IniFile, AValueIsTheTrimmedTextAfterTheFirstEquals) {
  const IniFile file = IniFile::FromText("x.ini", "[S]\n  Key  =  a=b ; \"c\",d \t\nEmpty=\n=orphan\nno equals\n");
  EXPECT_EQ(file.ReadString("S", "Key", ""), "a=b ; \"c\",d");
  EXPECT_EQ(file.ReadString("S", "Empty", "fallback"), "");
  EXPECT_EQ(file.ReadSection("S"), (std::vector<std::string>{"Key", "Empty"}));
}

// The range is 32-bit signed: 2147483647 reads, 2147483648 overflows to the default, and
// −2147483648 is the minimum. Hex, fractions, inner spaces, two signs or trailing letters give the
// default, while surrounding spaces are trimmed as for any value.
TEST(IniFile, IntegersAreDecimalWithASignAndAnythingElseIsTheDefault) {
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {{"12", 12},        {"-5", -5},   {"+7", 7},       {" 42 ", 42},
               {"12abc", 99},     {"abc", 99},  {"", 99},        {"0x10", 99},
               {"2147483647", 2147483647},      {"2147483648", 99}, {"-2147483648", -2147483647 - 1},
               {"+-3", 99},       {"1.5", 99},  {"1 2", 99}};
  for (const auto& c : cases) {
    const IniFile file = IniFile::FromText("x.ini", std::string("[S]\nN=") + c.text + "\n");
    EXPECT_EQ(file.ReadInteger("S", "N", 99), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(IniFile::FromText("x.ini", "").ReadInteger("S", "N", 99), 99);
}

// Any integer other than 0 is true; text that is not an integer gives the fallback, so "yes" and
// "true" follow it.
TEST(IniFile, BooleansAreNonZeroIntegersAndAreWrittenAsOneOrZero) {
  const struct {
    const char* text;
    bool fallback;
    bool expected;
  } cases[] = {{"1", false, true}, {"0", true, false}, {"2", false, true},
               {"-1", false, true}, {"yes", false, false}, {"yes", true, true}, {"true", false, false}};
  for (const auto& c : cases) {
    const IniFile file = IniFile::FromText("x.ini", std::string("[S]\nB=") + c.text + "\n");
    EXPECT_EQ(file.ReadBool("S", "B", c.fallback), c.expected) << c.text;
  }
  IniFile file = IniFile::FromText("x.ini", "");
  file.WriteBool("S", "On", true);
  file.WriteBool("S", "Off", false);
  EXPECT_EQ(file.Text(), "[S]\nOn=1\nOff=0\n");
}

// Sections spelled S and s count as one: they are listed once, and the first Key is the one read
// and written. DeleteKey removes every matching key under either heading, three lines here.
TEST(IniFile, TheFirstOfTwoEqualKeysWinsAndDeleteRemovesBoth) {
  IniFile file = IniFile::FromText("x.ini", "[S]\nKey=first\nKEY=second\n[s]\nkey=third\nMore=1\n");
  EXPECT_EQ(file.ReadString("S", "key", ""), "first");
  EXPECT_EQ(file.ReadSections(), std::vector<std::string>{"S"});
  EXPECT_EQ(file.ReadSection("S"), (std::vector<std::string>{"Key", "More"}));
  file.WriteString("s", "KEY", "new");
  EXPECT_EQ(file.Text(), "[S]\nKey=new\nKEY=second\n[s]\nkey=third\nMore=1\n");
  file.DeleteKey("S", "key");
  EXPECT_EQ(file.Text(), "[S]\n[s]\nMore=1\n");
  EXPECT_FALSE(file.ValueExists("S", "Key"));
}

// Everything a reader can ask, over the names the edits below use.
std::string Reads(const IniFile& file) {
  std::string reads;
  for (const std::string& name : file.ReadSections()) reads += "[" + name + "]";
  for (const char* section : {"A", "b", "Main", "none"}) {
    reads += std::string("\n") + section + (file.SectionExists(section) ? " exists:" : " absent:");
    for (const std::string& key : file.ReadSection(section)) reads += " " + key;
    for (const char* key : {"k", "X", "y", "new"}) {
      if (file.ValueExists(section, key)) reads += std::string(" ") + key + "=" + file.ReadString(section, key, "");
    }
  }
  return reads;
}

// A file edited many times answers and writes as the same text read afresh,
// so no edit leaves the file's index behind its lines: after keys and
// sections are added and removed, with names in other cases, sections and
// keys given twice, comments after the last entry and entries before the
// first section.
TEST(IniFile, AnEditedFileAnswersAndWritesAsItsTextReadAfresh) {
  const char* names[] = {"A", "a", "b", "B", "Main", "MAIN"};
  const char* keys[] = {"k", "K", "X", "y", "new"};
  std::mt19937 random(73);
  IniFile file = IniFile::FromText("x.ini",
                                   "k=before any section\n"
                                   "[A]\nk=1\n; comment\nX = 2\nk=twice\n\n; after the last\n"
                                   "[Main]\n"
                                   "[b]\ny=3\n"
                                   "[a]\nk=second section\nnew=4\n; end\n");
  for (int step = 0; step < 3000; ++step) {
    IniFile fresh = IniFile::FromText("x.ini", file.Text());
    ASSERT_EQ(Reads(file), Reads(fresh)) << "step " << step;
    const char* section = names[random() % std::size(names)];
    const char* key = keys[random() % std::size(keys)];
    const std::string value = std::to_string(step);
    const auto edit = random() % 10;
    for (IniFile* target : {&file, &fresh}) {
      if (edit < 6) target->WriteString(section, key, value);
      else if (edit < 9) target->DeleteKey(section, key);
      else target->EraseSection(section);
    }
    // Equal text after the same edit shows the edited file placed the change where a fresh parse
    // would.
    ASSERT_EQ(file.Text(), fresh.Text()) << "step " << step << ", edit " << edit << " of [" << section << "] " << key;
  }
}

// Deleting b leaves a as the last entry, so d goes right after a, ahead of the comment. Once a and
// d are gone, the section has no entry, and e goes right under its header. An erased section is
// written anew at the end.
TEST(IniFile, ANewKeyGoesAfterTheSectionsLastEntryLeftByADelete) {
  IniFile file = IniFile::FromText("x.ini", "[S]\na=1\n; about b\nb=2\n\n[T]\nc=3\n");
  file.DeleteKey("S", "b");
  file.WriteString("S", "d", "4");
  file.DeleteKey("S", "a");
  file.DeleteKey("S", "d");
  file.WriteString("S", "e", "5");
  EXPECT_EQ(file.Text(), "[S]\ne=5\n; about b\n\n[T]\nc=3\n");
  file.EraseSection("s");
  file.WriteString("S", "f", "6");
  EXPECT_EQ(file.Text(), "[T]\nc=3\n[S]\nf=6\n");
}

// The new key C goes after Main's last entry A, ahead of the blank line and trailing comment, and
// the new section goes at the end. Erasing Unknown removes its header and lines, including the
// line without "=", but not the comment above it.
TEST(IniFile, CommentsOrderAndUnknownSectionsSurviveAWrite) {
  IniFile file = IniFile::FromText("x.ini",
                                   "; written by hand\n"
                                   "[Unknown]\n"
                                   "Odd line without equals\n"
                                   "Z=26\n"
                                   "\n"
                                   "[Main]\n"
                                   "# a comment\n"
                                   "B = 2\n"
                                   "A=1\n"
                                   "\n"
                                   "; trailing comment\n");
  file.WriteString("main", "a", "one");
  file.WriteInteger("Main", "C", 3);
  file.WriteString("New", "K", "v");
  EXPECT_EQ(file.Text(),
            "; written by hand\n"
            "[Unknown]\n"
            "Odd line without equals\n"
            "Z=26\n"
            "\n"
            "[Main]\n"
            "# a comment\n"
            "B = 2\n"
            "A=one\n"
            "C=3\n"
            "\n"
            "; trailing comment\n"
            "[New]\n"
            "K=v\n");
  file.EraseSection("UNKNOWN");
  EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"Main", "New"}));
  EXPECT_TRUE(file.Text().starts_with("; written by hand\n[Main]\n"));
}

// Empty text, a missing final newline, a byte order mark, CRLF, odd spacing and mixed line ends
// all come back unchanged from a parse and Text().
TEST(IniFile, AnUntouchedFileGivesBackItsOwnBytes) {
  const char* texts[] = {
      "",
      "[A]\nk=v",
      "\xEF\xBB\xBF[A]\r\nk = v\r\n\r\n;c\r\n",
      "  [ Spaced ]  \n\tKey\t=\tValue\t\n\n\n",
      "no section=1\n[A]\n",
      "[A]\r\nk=v\nx=y\r;mixed\r\n",
  };
  for (const char* text : texts) EXPECT_EQ(IniFile::FromText("x.ini", text).Text(), text);
}

// A written line takes the CRLF ending the file's lines use, and the byte order mark stays in
// front. Section names are trimmed inside their brackets.
TEST(IniFile, CrlfAndAByteOrderMarkAreReadAndKept) {
  IniFile file = IniFile::FromText("x.ini", "\xEF\xBB\xBF[A]\r\nk=v\r\n");
  EXPECT_EQ(file.ReadString("A", "k", ""), "v");
  file.WriteString("A", "n", "w");
  EXPECT_EQ(file.Text(), "\xEF\xBB\xBF[A]\r\nk=v\r\nn=w\r\n");
  EXPECT_EQ(IniFile::FromText("x.ini", "[ Spaced ]\n").ReadSections(), std::vector<std::string>{"Spaced"});
  // A lone CR ends a line too, so that no value holds a line break.
  const IniFile lone = IniFile::FromText("x.ini", "[A]\nk=a\rb=c\n");
  EXPECT_EQ(lone.ReadString("A", "k", ""), "a");
  EXPECT_EQ(lone.ReadString("A", "b", ""), "c");
}

// Each refused write throws invalid_argument and leaves the text unchanged. Refused are a line
// break in a value, "=" or a leading space or ";" in a key, "]" in a section name, and an empty
// section name.
TEST(IniFile, NamesAndValuesTheSyntaxCannotHoldAreRefused) {
  IniFile file = IniFile::FromText("x.ini", "[A]\nk=v\n");
  EXPECT_THROW(file.WriteString("A", "k", "two\nlines"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("A", "a=b", "v"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("A", " k", "v"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("A", ";k", "v"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("A]", "k", "v"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("", "k", "v"), std::invalid_argument);
  EXPECT_EQ(file.Text(), "[A]\nk=v\n");
}

// A missing file is not a load error, and reads return their defaults.
TEST_F(IniFileOnDisk, AMissingFileGivesDefaultsAndNoError) {
  const IniFile file((folder_ / "absent.ini").string());
  EXPECT_EQ(file.LoadError(), "");
  EXPECT_EQ(file.ReadString("A", "k", "default"), "default");
  EXPECT_EQ(file.ReadInteger("A", "n", 7), 7);
  EXPECT_TRUE(file.ReadSections().empty());
}

// Mode 0600 is set before loading and still holds after Save. The folder holding a single entry
// shows that no temporary file remains.
TEST_F(IniFileOnDisk, SaveWritesTheFileAndKeepsItsPermissions) {
  const fs::path path = folder_ / "settings.ini";
  WriteText(path, "[A]\nk=v\n");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  IniFile file(path.string());
  file.WriteInteger("A", "n", -3);
  file.Save();
  EXPECT_EQ(ReadText(path), "[A]\nk=v\nn=-3\n");
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, AFailingRenameLeavesTheOldFileByteIdentical) {
  const fs::path path = folder_ / "settings.ini";
  const std::string old = "\xEF\xBB\xBF[A]\r\nk=v\r\n";
  WriteText(path, old);
  IniFile file(path.string());
  file.WriteString("A", "k", "changed");
  // Starts from the real calls and replaces only rename, which fails with EXDEV. The message
  // carries the path and the system's text for that errno.
  FileCalls calls = SystemFileCalls();
  calls.rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  EXPECT_EQ(SaveError(file, calls), "Cannot save \"" + path.string() + "\": Invalid cross-device link");
  EXPECT_EQ(ReadText(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// Read and execute only on the folder, so Save cannot create anything in it.
TEST_F(IniFileOnDisk, AnUnwritableFolderGivesAnErrorNamingThePathAndTheReason) {
  const fs::path path = folder_ / "settings.ini";
  IniFile file(path.string());
  file.WriteString("A", "k", "v");
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(SaveError(file), "Cannot save \"" + path.string() + "\": Permission denied");
  EXPECT_FALSE(fs::exists(path));
}

// A directory at the path makes loading fail. Save then refuses with a message naming the read
// error, and the directory stays.
TEST_F(IniFileOnDisk, AFileThatCouldNotBeReadIsNeverOverwritten) {
  // A folder where the file should be cannot be read, whoever runs the test.
  const fs::path path = folder_ / "settings.ini";
  fs::create_directory(path);
  IniFile file(path.string());
  EXPECT_EQ(file.LoadError(), "Cannot read \"" + path.string() + "\": Is a directory");
  file.WriteString("A", "k", "v");
  EXPECT_EQ(SaveError(file), "Cannot save \"" + path.string() +
                                 "\": The file could not be read and is kept as it is (Is a directory)");
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(IniFileOnDisk, FiveMegabytesOfRandomBytesLoadWhatParses) {
  std::mt19937 random(49);
  // Newline bytes are turned to zero so random data adds none, and the 14 bytes written at offset
  // 1000 put [Found] and k=v on lines of their own. The value's trailing space is trimmed, and
  // Text returns all 5 MiB unchanged.
  std::string bytes(5 << 20, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() % 256);
    if (c == '\n') c = '\0';
  }
  bytes.replace(1000, 14, "\n[Found]\nk=v \n");
  const fs::path path = folder_ / "random.ini";
  WriteText(path, bytes);
  IniFile file(path.string());
  EXPECT_EQ(file.LoadError(), "");
  EXPECT_EQ(file.ReadString("Found", "k", ""), "v");
  EXPECT_EQ(file.Text(), bytes);
}

}  // namespace
