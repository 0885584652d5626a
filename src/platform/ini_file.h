#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/failure.h"

namespace nv::platform {

// Decimal with an optional sign and outer blanks, within the range of the
// type, as the ini files write numbers; nothing for any other text.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// A settings or list file in the usual "[Section]" / "Key=Value" syntax.
//
// - Section and key names compare without regard to ASCII case and keep the
//   spelling and order they were first written with.
// - Every line the class does not change (comments, blank lines, sections
//   and keys nobody asked for, the byte-order mark, each line's end: CRLF,
//   LF or CR) is written back as it was read, so an untouched file saves to
//   its own bytes.
// - A value is the text after the first "=", outer blanks removed; there is
//   no quoting and no splitting. Of two equal keys in a section the first
//   counts.
// - A file that exists but cannot be read is never overwritten: Save refuses
//   it. A missing file is an empty one.
class IniFile {
 public:
  // Reads the file at `path`; never raises (see LoadError).
  explicit IniFile(std::string path);
  // The same syntax read from `text`, for a file to be saved at `path`.
  static IniFile FromText(std::string path, std::string_view text);
  // The index points into the lines, so a copy would point into another's.
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;
  IniFile(IniFile&&) = default;
  IniFile& operator=(IniFile&&) = default;

  const std::string& Path() const { return path_; }
  // Empty, or why an existing file could not be read ("Cannot read "x":
  // Permission denied").
  const std::string& LoadError() const { return loadError_; }
  // The same as a failure that names the file and the system's reason.
  Failure LoadFailure() const { return {FailureReason::kFileNotOpened, loadError_, path_, loadReason_, {}}; }

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // ParseIniInteger of the value, else `fallback`.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  // True for a non-zero integer, false for zero, `fallback` otherwise.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // Section names, then the keys of one section, in file order, each once.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;

  // Whether WriteString takes `value`: one without a line break.
  static bool CanHoldValue(std::string_view value);
  // Sets the first entry of the key, or appends one after the section's last
  // entry (a new section goes at the end). Raises std::invalid_argument for
  // a name or value the syntax cannot hold (a line break, a key with "=" or
  // blanks around it, a section with "]").
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // Written as 1 or 0.
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Removes every entry of the key in the section.
  void DeleteKey(std::string_view section, std::string_view key);
  // Removes the section with its entries and comments.
  void EraseSection(std::string_view section);

  // The file's bytes as Save writes them.
  std::string Text() const;
  // Replaces the file through ReplaceFileAtomically, keeping its
  // permissions. Raises FileReplaceError naming the path and the reason,
  // also when the file could not be read.
  void Save(const FileCalls& calls = SystemFileCalls()) const;

 private:
  enum class LineEnd : std::uint8_t { kNone, kLf, kCrLf, kCr };
  enum class LineKind : std::uint8_t { kOther, kHeader, kEntry };
  // One line as read; the name (a header's section, an entry's key) and the
  // value are spans of its text, which each line then holds once.
  struct Line {
    std::string text;  // without its line end
    LineEnd end = LineEnd::kNone;
    LineKind kind = LineKind::kOther;
    std::uint32_t nameBegin = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t valueBegin = 0;
    std::uint32_t valueLength = 0;

    std::string_view Name() const { return std::string_view(text).substr(nameBegin, nameLength); }
    std::string_view Value() const { return std::string_view(text).substr(valueBegin, valueLength); }
  };
  using Lines = std::list<Line>;
  using LineIt = Lines::iterator;

  // A section with a header: its header line and its last entry (the header
  // while it has none), after which a new key goes. It ends at the next
  // header.
  struct Section {
    LineIt header;
    LineIt lastEntry;
  };
  // One entry of a key, with the header of its section.
  struct Entry {
    LineIt line;
    LineIt header;
  };

  IniFile() = default;
  void Parse(std::string_view text);
  static Line MakeLine(std::string text, LineEnd end);
  Section& SectionOf(const std::string& folded, LineIt header);
  void Unindex(const std::string& entryKey, LineIt line);
  const Line* FindEntry(std::string_view section, std::string_view key) const;
  static std::string_view EndText(LineEnd end);

  std::string path_;
  std::string loadError_;
  std::string loadReason_;
  bool byteOrderMark_ = false;
  // The first line's end, for the lines this class adds.
  LineEnd lineEnd_ = LineEnd::kLf;
  Lines lines_;
  // What a name of the index stands for, in file order; the first is kept
  // apart, as most names stand for one.
  template <typename T>
  class InFileOrder {
   public:
    explicit InFileOrder(T first) : first_(first) {}
    std::size_t size() const { return 1 + more_.size(); }
    T& operator[](std::size_t i) { return i == 0 ? first_ : more_[i - 1]; }
    const T& operator[](std::size_t i) const { return i == 0 ? first_ : more_[i - 1]; }
    const T& front() const { return first_; }
    T& front() { return first_; }
    void push_back(T item) { more_.push_back(item); }
    // Takes out those `drop` holds for; false when none is left.
    template <typename Drop>
    bool RemoveIf(Drop drop) {
      std::erase_if(more_, drop);
      if (!drop(first_)) return true;
      if (more_.empty()) return false;
      first_ = more_.front();
      more_.erase(more_.begin());
      return true;
    }

   private:
    T first_;
    std::vector<T> more_;
  };
  template <typename T>
  using Index = std::unordered_map<std::string, InFileOrder<T>>;
  // Adds `item` after those of `name`, and gives it back as stored.
  template <typename T>
  static T& AddTo(Index<T>& index, std::string name, T item);

  // The index, kept current by every change so that a look-up, a write or a
  // delete costs the same in a file of any size: each section name (folded
  // to lower case) with its sections, each section and key with its entries;
  // the first of each counts.
  Index<Section> sections_;
  Index<Entry> entries_;
};

}  // namespace nv::platform
