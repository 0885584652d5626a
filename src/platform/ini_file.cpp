/*
 * Reads a settings file into a list of lines, each keeping its own text and line end, and indexes
 * headers and entries by case-folded names so that reads and edits go straight to a line. The
 * constructor reads the whole file, refusing non-regular and oversized ones. Parse then splits the
 * text into lines with MakeLine, recording each header in sections_ and each entry after a header
 * in entries_. The Read methods go through FindEntry, which takes the first entry of a name.
 * WriteString, DeleteKey and EraseSection change lines_ and both indexes together, because the
 * indexes hold iterators into lines_. Text joins the lines with their ends, and Save writes that
 * text only when loading gave no error.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "platform/text_case.h"

namespace nv::platform {
namespace {

// Stripped by Parse and written back by Text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far above any settings or list file; a larger file is refused unread
// instead of filling the memory.
constexpr off_t kMaxFileSize = off_t{64} << 20;

// Only blanks and tabs count; for example, "  a b\t" gives "a b", and an all-blank text gives an
// empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// ASCII letters only; every other byte, including any UTF-8 byte, stays as it is and is compared
// byte for byte.
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string EntryKey(std::string_view section, std::string_view key) {
  // The NUL keeps section "ab" with key "c" apart from section "a" with key "bc".
  return Folded(section) + '\0' + Folded(key);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Rejects names that MakeLine would read back differently: outer blanks would be trimmed, a "]"
// would end the name early, and a line break would split the header.
void CheckSection(std::string_view section) {
  if (section.empty() || Trim(section) != section || HasLineBreak(section) ||
      section.find(']') != std::string_view::npos) {
    throw std::invalid_argument("\"" + std::string(section) + "\" cannot be a section name");
  }
}

void CheckKey(std::string_view key) {
  // An "=" would split the key, and a leading "[", ";" or "#" would make the line a header or a
  // comment.
  if (key.empty() || Trim(key) != key || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
      key.front() == '[' || key.front() == ';' || key.front() == '#') {
    throw std::invalid_argument("\"" + std::string(key) + "\" cannot be a key name");
  }
}


std::string Reason(int error) { return std::system_category().message(error); }

// The file's bytes, or the reason it cannot be read; a missing file is empty.
struct FileText {
  std::string text;
  // Empty when the read succeeded, which includes a missing file.
  std::string error;
};

FileText ReadWholeFile(const std::string& path) {
  FileText result;
  // Without waiting on a FIFO, which the fstat below then refuses.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file leaves both text and error empty, so it parses as an empty file that Save may
    // create.
    if (errno != ENOENT) result.error = Reason(errno);
    return result;
  }
  struct stat info {};
  // fstat on the open descriptor checks the very file that was opened, not whatever the path names
  // later.
  if (::fstat(fd, &info) != 0) {
    result.error = Reason(errno);
  } else if (S_ISDIR(info.st_mode)) {
    result.error = Reason(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    result.error = kNotRegularFileReason;
  } else if (info.st_size > kMaxFileSize) {
    result.error = "File is too large";
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = Reason(errno);
        break;
      }
      if (n == 0) break;
      // The size is checked again while reading, because the file can grow after fstat.
      if (result.text.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(kMaxFileSize)) {
        result.error = "File is too large";
        break;
      }
      result.text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  // A partly read file is dropped whole, so it is never parsed and later saved shortened.
  if (!result.error.empty()) result.text.clear();
  return result;
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  text = Trim(text);
  // from_chars takes "-" but not "+", so a plus sign is removed here; "+-5" is refused, since
  // from_chars would read it as -5.
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text or overflow gives nothing: "12abc" fails on the end check, and "9999999999"
  // fails as out of range.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  FileText file = ReadWholeFile(path_);
  // On error the lines stay empty and loadError_ is set, which makes Save refuse the file.
  if (!file.error.empty()) {
    loadReason_ = file.error;
    loadError_ = "Cannot read \"" + path_ + "\": " + file.error;
    return;
  }
  Parse(file.text);
}

// No file is read, so there is never a load error and Save will write.
IniFile IniFile::FromText(std::string path, std::string_view text) {
  IniFile file;
  file.path_ = std::move(path);
  file.Parse(text);
  return file;
}

std::string_view IniFile::EndText(LineEnd end) {
  switch (end) {
    case LineEnd::kLf: return "\n";
    case LineEnd::kCrLf: return "\r\n";
    case LineEnd::kCr: return "\r";
    case LineEnd::kNone: break;
  }
  return {};
}

IniFile::Line IniFile::MakeLine(std::string text, LineEnd end) {
  // The name and value are kept as offsets, not views, so they stay right when the Line's string
  // is moved or copied.
  Line line{std::move(text), end, LineKind::kOther, 0, 0, 0, 0};
  const std::string_view whole = line.text;
  const auto offset = [&](std::string_view part) { return static_cast<std::uint32_t>(part.data() - whole.data()); };
  const auto length = [](std::string_view part) { return static_cast<std::uint32_t>(part.size()); };
  const std::string_view trimmed = Trim(whole);
  if (trimmed.starts_with('[')) {
    const auto close = trimmed.find(']');
    // Without "]" the rest of the line is the name, and text after "]" is ignored; for example, "[
    // Main ]" gives begin 2 and length 4.
    const std::string_view name = Trim(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    line.kind = LineKind::kHeader;
    // An empty name still starts a section; its span begins inside the text.
    line.nameBegin = name.empty() ? 0 : offset(name);
    line.nameLength = length(name);
    return line;
  }
  const auto equals = trimmed.find('=');
  // A ";" or "#" is tested before the "=", so "; a=b" is a comment.
  if (trimmed.starts_with(';') || trimmed.starts_with('#') || equals == std::string_view::npos) return line;
  const std::string_view key = Trim(trimmed.substr(0, equals));
  // A line like "=x" has no key and is kept as another line.
  if (key.empty()) return line;
  const std::string_view value = Trim(trimmed.substr(equals + 1));
  line.kind = LineKind::kEntry;
  line.nameBegin = offset(key);
  line.nameLength = length(key);
  line.valueBegin = value.empty() ? 0 : offset(value);
  line.valueLength = length(value);
  return line;
}

void IniFile::Parse(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) {
    byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  // Room for about an entry a line, so that a large file's index is not
  // copied over as it grows.
  entries_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  // Set by the first line that has an end; a file without any line end keeps the LF default.
  bool firstEnd = true;
  // The current section's name and record; none before the first header.
  std::string folded;
  // Entries before the first header are kept as lines but never indexed, so they cannot be read or
  // written.
  Section* section = nullptr;
  // A text ending in a line end yields no empty last line: "a=1\n" is one line with an LF end.
  for (std::size_t start = 0; start < text.size();) {
    // CRLF, LF and a lone CR each end a line; each line keeps its own end.
    std::size_t stop = text.find_first_of("\r\n", start);
    LineEnd end = LineEnd::kNone;
    std::size_t next = text.size();
    if (stop == std::string_view::npos) {
      stop = text.size();
    } else if (text.compare(stop, 2, "\r\n") == 0) {
      end = LineEnd::kCrLf;
      next = stop + 2;
    } else {
      end = text[stop] == '\r' ? LineEnd::kCr : LineEnd::kLf;
      next = stop + 1;
    }
    if (firstEnd && end != LineEnd::kNone) {
      lineEnd_ = end;
      firstEnd = false;
    }
    const LineIt line = lines_.insert(lines_.end(), MakeLine(std::string(text.substr(start, stop - start)), end));
    start = next;

    if (line->kind == LineKind::kHeader) {
      folded = Folded(line->Name());
      // A repeated header, in any case, adds another Section record under the same folded name;
      // the first one counts.
      section = &AddTo(sections_, folded, Section{line, line});
    } else if (line->kind == LineKind::kEntry && section) {
      AddTo(entries_, folded + '\0' + Folded(line->Name()), Entry{line, section->header});
      // `section` stays valid until the next AddTo on the same name, and that happens only at a
      // new header, which replaces `section`.
      section->lastEntry = line;
    }
  }
}

template <typename T>
T& IniFile::AddTo(Index<T>& index, std::string name, T item) {
  // A new name takes `item` as its first element; an existing one appends it after the others, in
  // file order.
  auto [found, added] = index.try_emplace(std::move(name), item);
  if (added) return found->second.front();
  found->second.push_back(item);
  return found->second[found->second.size() - 1];
}

IniFile::Section& IniFile::SectionOf(const std::string& folded, LineIt header) {
  // Finds the record of one section among those of the same name by its header line; a missing one
  // means the index and lines_ disagree.
  auto& sections = sections_.at(folded);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].header == header) return sections[i];
  }
  throw std::logic_error("An entry's section is missing from the index");
}

// Takes one entry out of the index; its line stays for the caller.
void IniFile::Unindex(const std::string& entryKey, LineIt line) {
  const auto found = entries_.find(entryKey);
  // The caller must pass a key that is present; when RemoveIf leaves no entry, the name is erased
  // so that lookups miss it.
  if (!found->second.RemoveIf([&](const Entry& entry) { return entry.line == line; })) entries_.erase(found);
}

const IniFile::Line* IniFile::FindEntry(std::string_view section, std::string_view key) const {
  const auto found = entries_.find(EntryKey(section, key));
  // The first entry of a section and key is the one that counts, across all sections of that name.
  return found == entries_.end() ? nullptr : &*found->second.front().line;
}

bool IniFile::SectionExists(std::string_view section) const { return sections_.contains(Folded(section)); }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Line* line = FindEntry(section, key);
  return std::string(line ? line->Value() : fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const Line* line = FindEntry(section, key);
  // A value that does not parse gives `fallback`, the same as a missing key.
  return line ? ParseIniInteger(line->Value()).value_or(fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  const Line* line = FindEntry(section, key);
  // Only integers parse, so "true" or "yes" give `fallback`, and "2" gives true.
  const auto value = line ? ParseIniInteger(line->Value()) : std::nullopt;
  return value ? *value != 0 : fallback;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  for (auto line = lines_.begin(); line != lines_.end(); ++line) {
    // A repeated section is listed once, at its first header and with that spelling.
    if (line->kind == LineKind::kHeader && sections_.at(Folded(line->Name())).front().header == line) {
      names.emplace_back(line->Name());
    }
  }
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const auto found = sections_.find(Folded(section));
  if (found == sections_.end()) return keys;
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    for (auto line = std::next(found->second[i].header); line != lines_.end() && line->kind != LineKind::kHeader; ++line) {
      // A key is listed only at its first entry, so duplicates in later or repeated sections are
      // skipped.
      if (line->kind == LineKind::kEntry && entries_.at(EntryKey(section, line->Name())).front().line == line) {
        keys.emplace_back(line->Name());
      }
    }
  }
  return keys;
}

bool IniFile::CanHoldValue(std::string_view value) { return !HasLineBreak(value); }

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  CheckSection(section);
  CheckKey(key);
  if (!CanHoldValue(value)) throw std::invalid_argument("A value cannot hold a line break");
  std::string entryKey = EntryKey(section, key);
  if (const auto found = entries_.find(entryKey); found != entries_.end()) {
    Line& line = *found->second.front().line;
    // The whole line is rebuilt from the stored key spelling, so the blanks around "=" are lost
    // while the line end stays; later duplicates are not changed.
    line = MakeLine(std::string(line.Name()) + "=" + std::string(value), line.end);
    return;
  }
  Line line = MakeLine(std::string(key) + "=" + std::string(value), lineEnd_);
  const std::string folded = Folded(section);
  if (const auto found = sections_.find(folded); found != sections_.end()) {
    Section& first = found->second.front();
    // std::list insertion keeps every stored iterator valid, and the new line goes right after the
    // header when the section has no entry.
    first.lastEntry = lines_.insert(std::next(first.lastEntry), std::move(line));
    AddTo(entries_, std::move(entryKey), Entry{first.lastEntry, first.header});
    return;
  }
  // A new section goes at the end with the file's line end; Text gives the former last line an end
  // if it had none.
  const LineIt header = lines_.insert(lines_.end(), MakeLine("[" + std::string(section) + "]", lineEnd_));
  const LineIt entry = lines_.insert(lines_.end(), std::move(line));
  AddTo(sections_, folded, Section{header, entry});
  AddTo(entries_, std::move(entryKey), Entry{entry, header});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Removes every entry across all sections of that name, then the whole index name.
void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  const auto found = entries_.find(EntryKey(section, key));
  if (found == entries_.end()) return;
  const std::string folded = Folded(section);
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    const Entry& entry = found->second[i];
    Section& owner = SectionOf(folded, entry.header);
    if (owner.lastEntry == entry.line) {
      // Back over the comments and blanks between it and the entry before.
      do --owner.lastEntry;
      while (owner.lastEntry->kind == LineKind::kOther);
    }
    lines_.erase(entry.line);
  }
  entries_.erase(found);
}

void IniFile::EraseSection(std::string_view section) {
  const auto found = sections_.find(Folded(section));
  if (found == sections_.end()) return;
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    auto line = found->second[i].header;
    do {
      // found->first is the folded section name, the same form Parse used for the index key.
      if (line->kind == LineKind::kEntry) Unindex(found->first + '\0' + Folded(line->Name()), line);
      // Erases everything from the header up to the next header, including comments that sit just
      // above that next header.
      line = lines_.erase(line);
    } while (line != lines_.end() && line->kind != LineKind::kHeader);
  }
  sections_.erase(found);
}

std::string IniFile::Text() const {
  // Restores the byte-order mark that Parse stripped.
  std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (auto line = lines_.begin(); line != lines_.end(); ++line) {
    text += line->text;
    // A last line without an end that others now follow gets the file's.
    text += EndText(line->end == LineEnd::kNone && std::next(line) != lines_.end() ? lineEnd_ : line->end);
  }
  return text;
}

void IniFile::Save(const FileCalls& calls) const {
  // A file that could not be read is never replaced, since its lines would then save as an empty
  // file.
  if (!loadError_.empty()) throw FileReplaceError(path_, "The file could not be read and is kept as it is (" + loadReason_ + ")");
  const std::string text = Text();
  ReplaceFileAtomically(path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, calls);
}

}  // namespace nv::platform
