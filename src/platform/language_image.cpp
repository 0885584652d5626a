/*
 * Reads an interface-language file: a length-prefixed header text, a format byte, a second header
 * text, then a data area that is checked whole before it is kept. The data area holds a ternary
 * search tree of 11-byte nodes rooted at offset 0, each with a key byte, a record offset and three
 * 16-bit links counted from their own field. A record holds an entry count, its entries and, at a
 * stored distance, a table of numbered texts addressed from the record's start. CheckImage visits
 * every node and record once, so the lookups may dereference node reads that the check proved fit.
 */
#include "platform/language_image.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "platform/utf8_text.h"

namespace nv::platform {

namespace {

// Node layout: key byte at 0, record offset at 1, and the low, equal and high link fields at 5, 7
// and 9.
constexpr std::size_t kNodeSize = 11;
constexpr std::size_t kLowLink = 5, kEqualLink = 7, kHighLink = 9;

// Little-endian reads that fail instead of reading past the end.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

  bool Has(std::uint64_t offset, std::uint64_t count) const {
    // A subtraction instead of offset + count, so a huge offset cannot wrap: with 12 bytes,
    // Has(10, 2) holds and Has(10, 3) does not.
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  std::optional<std::uint8_t> U8(std::uint64_t at) const {
    if (!Has(at, 1)) return std::nullopt;
    return data_[at];
  }
  std::optional<std::uint16_t> U16(std::uint64_t at) const {
    if (!Has(at, 2)) return std::nullopt;
    // Little-endian: bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(data_[at] | data_[at + 1] << 8);
  }
  std::optional<std::uint32_t> U32(std::uint64_t at) const {
    if (!Has(at, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(data_[at]) | static_cast<std::uint32_t>(data_[at + 1]) << 8 |
           static_cast<std::uint32_t>(data_[at + 2]) << 16 | static_cast<std::uint32_t>(data_[at + 3]) << 24;
  }
  std::string Text(std::uint64_t at, std::uint64_t length) const {
    // A text that does not fit comes back empty like an empty one, so callers that must tell them
    // apart check Has first.
    if (!Has(at, length)) return {};
    return std::string(reinterpret_cast<const char*>(data_.data() + at), length);
  }
  // The target of the relative link stored at `field`, none for 0 or a
  // link whose node does not fit.
  std::optional<std::uint64_t> Link(std::uint64_t field) const {
    const auto value = U16(field);
    if (!value || *value == 0) return std::nullopt;
    // The value is never 0 here, so a target always lies past its field: value 20 at field 107
    // points to node 127.
    const std::uint64_t target = field + *value;
    if (!Has(target, kNodeSize)) return std::nullopt;
    return target;
  }
  std::size_t size() const { return data_.size(); }

 private:
  std::span<const std::uint8_t> data_;
};

// Walks one entry starting at `at`; returns the offset after it, or none when
// a text over the limit ends the record. On a read past the end, `bad` gets
// the offset of the field that points there.
struct EntryWalk {
  const Bytes& bytes;
  // Holds the offset only when `failed` is set.
  std::uint64_t bad = 0;
  bool failed = false;

  bool Fail(std::uint64_t at) {
    bad = at;
    failed = true;
    return false;
  }
  // A length-prefixed text; false with `failed` for damage, false without it
  // for a text over the limit.
  bool Text(std::uint64_t& at, std::string* out) {
    const auto length = bytes.U16(at);
    if (!length) return Fail(at);
    // Not read and not damage: Entries stops at the same place.
    if (*length > LanguageImage::kMaxText) return false;
    if (!bytes.Has(at + 2, *length)) return Fail(at);
    if (out) *out = Utf8Lossy(bytes.Text(at + 2, *length));
    at += 2 + *length;
    return true;
  }
  bool Entry(std::uint64_t& at, LanguageEntry* out) {
    const auto pathLength = bytes.U16(at);
    if (!pathLength || !bytes.Has(at + 2, *pathLength)) return Fail(at);
    // The path is kept as raw bytes, while values pass through Utf8Lossy.
    if (out) out->path = bytes.Text(at + 2, *pathLength);
    at += 2 + *pathLength;
    const auto kind = bytes.U8(at);
    if (!kind) return Fail(at);
    if (out) out->kind = *kind;
    ++at;
    switch (*kind) {
      case 1:
      case 10:
        return Text(at, out ? &out->text : nullptr);
      case 2: {
        const auto count = bytes.U16(at);
        if (!count) return Fail(at);
        at += 2;
        for (unsigned i = 0; i < *count; ++i) {
          std::string line;
          // A line over the limit ends the whole record; the entry being read is dropped too.
          if (!Text(at, out ? &line : nullptr)) return false;
          if (out) out->lines.push_back(std::move(line));
        }
        return true;
      }
      case 3: {
        if (!Text(at, out ? &out->text : nullptr)) return false;
        const auto charset = bytes.U16(at);
        if (!charset) return Fail(at);
        const auto size = bytes.U16(at + 2);
        if (!size) return Fail(at + 2);
        if (out) out->charset = *charset, out->pointSize = *size;
        // `at` moves past charset and size only after both are read, so a Fail offset names the
        // field itself.
        at += 4;
        return true;
      }
      default:
        return true;  // no value bytes
    }
  }
};

std::optional<std::uint64_t> TableOf(const Bytes& bytes, std::uint32_t record) {
  const auto distance = bytes.U32(record);
  if (!distance) return std::nullopt;
  // Summed in 64 bits so a large distance cannot wrap: record 100 and distance 20 put the table at
  // 124.
  const std::uint64_t table = std::uint64_t{record} + 4 + *distance;
  // Only the table's count must fit here; its offsets are checked one by one by the callers.
  if (!bytes.Has(table, 2)) return std::nullopt;
  return table;
}

// Offset of the first bad field of a record that starts inside the data,
// none when it is sound.
std::optional<std::uint64_t> CheckRecord(const Bytes& bytes, std::uint32_t record) {
  const auto table = TableOf(bytes, record);
  if (!table) return record;
  // Sound: the caller proved 6 bytes at the record.
  const std::uint16_t count = *bytes.U16(record + 4);
  // Entries never reads more than kMaxEntries, so such a record's entries go unchecked.
  if (count <= LanguageImage::kMaxEntries) {
    EntryWalk walk{bytes};
    std::uint64_t at = std::uint64_t{record} + 6;
    for (unsigned i = 0; i < count; ++i)
      if (!walk.Entry(at, nullptr)) {
        if (walk.failed) return walk.bad;
        // A text over the limit ends the entry check where Entries stops, but the table is still
        // checked.
        break;
      }
  }
  const std::uint16_t texts = *bytes.U16(*table);
  for (unsigned i = 0; i < texts; ++i) {
    const std::uint64_t field = *table + 2 + 4 * std::uint64_t{i};
    const auto offset = bytes.U32(field);
    if (!offset) return field;
    const std::uint64_t text = std::uint64_t{record} + *offset;
    const auto length = bytes.U16(text);
    if (!length) return field;
    // An over-limit text needs only its length to fit, as GetString returns an empty string
    // without reading it.
    if (*length <= LanguageImage::kMaxText && !bytes.Has(text + 2, *length)) return text;
  }
  return std::nullopt;
}

// Offset of the first bad field of the data area, none when all is sound.
std::optional<std::uint64_t> CheckImage(const Bytes& bytes) {
  if (!bytes.Has(0, kNodeSize)) return 0;
  // Indexed by node offset; every pushed node fits in the data, so the index is in range.
  std::vector<bool> visited(bytes.size(), false);
  // Several nodes may name one record; it is checked on first sight only.
  std::unordered_set<std::uint32_t> records;
  std::vector<std::uint64_t> pending{0};
  while (!pending.empty()) {
    const std::uint64_t node = pending.back();
    pending.pop_back();
    if (visited[node]) continue;
    visited[node] = true;
    const std::uint32_t record = *bytes.U32(node + 1);
    if (record != LanguageImage::kNoRecord && records.insert(record).second) {
      // A record without room for its distance and count is blamed on the node's record field.
      if (!bytes.Has(record, 6)) return node + 1;
      if (const auto bad = CheckRecord(bytes, record)) return bad;
    }
    // High is pushed first so low is followed first; a zero link means none, a nonzero one that
    // misses a whole node is damage.
    for (const std::size_t link : {kHighLink, kEqualLink, kLowLink}) {
      const std::uint64_t field = node + link;
      if (*bytes.U16(field) == 0) continue;
      const auto target = bytes.Link(field);
      if (!target) return field;
      pending.push_back(*target);
    }
  }
  return std::nullopt;
}

}  // namespace

struct LanguageFileParser {
  static LanguageFile Parse(std::span<const std::uint8_t> file) {
    LanguageFile out;
    const Bytes bytes(file);
    std::uint64_t at = 0;
    // On false `at` still points at the length field, which becomes the bad offset.
    const auto header = [&](std::string& text) {
      const auto length = bytes.U16(at);
      if (!length || !bytes.Has(at + 2, *length)) return false;
      text = bytes.Text(at + 2, *length);
      at += 2 + *length;
      return true;
    };
    if (!header(out.header1)) {
      out.badOffset = at;
      return out;
    }
    const auto format = bytes.U8(at);
    if (!format) {
      out.badOffset = at;
      return out;
    }
    out.format = *format;
    ++at;
    if (*format != LanguageImage::kFormat) {
      out.status = LanguageFile::Status::WrongFormat;
      // The offset of the format byte itself, just stepped past.
      out.badOffset = at - 1;
      return out;
    }
    if (!header(out.header2)) {
      out.badOffset = at;
      return out;
    }
    const auto data = file.subspan(at);
    if (const auto bad = CheckImage(Bytes(data))) {
      // CheckImage counts from the data area's start; adding `at` gives a file offset.
      out.badOffset = at + *bad;
      return out;
    }
    // Copied only once the whole area is sound; every earlier return leaves status Damaged.
    out.image.data_.assign(data.begin(), data.end());
    out.status = LanguageFile::Status::Ok;
    return out;
  }
};

LanguageFile ParseLanguageFile(std::span<const std::uint8_t> file) { return LanguageFileParser::Parse(file); }

std::string DescribeLanguageFileProblem(const LanguageFile& file, std::string_view fileName) {
  switch (file.status) {
    case LanguageFile::Status::Ok:
      return {};
    case LanguageFile::Status::WrongFormat:
      return "language file " + std::string(fileName) + " is not used: format byte " +
             std::to_string(file.format) + " at offset " + std::to_string(file.badOffset) + " is not " +
             std::to_string(LanguageImage::kFormat);
    case LanguageFile::Status::Damaged:
      // Falls through to the damage message below.
      break;
  }
  return "language file " + std::string(fileName) + " is not used: damaged at offset " +
         std::to_string(file.badOffset);
}

std::optional<std::uint32_t> LanguageImage::FindForm(std::string_view key) const {
  if (key.empty()) return std::nullopt;
  const Bytes bytes(data_);
  if (!bytes.Has(0, kNodeSize)) return std::nullopt;
  std::uint64_t node = 0;
  std::size_t i = 0;
  // Every link target lies past the current node, so the loop ends. For key "ab": root 'a'
  // matches, the equal link leads to 'b', and as the last character it yields its record.
  while (true) {
    const auto c = static_cast<std::uint8_t>(key[i]);
    const std::uint8_t here = data_[node];
    std::optional<std::uint64_t> next;
    if (c == here) {
      if (i + 1 == key.size()) {
        const std::uint32_t record = *bytes.U32(node + 1);
        // A node where no key ends, or a record without room for its 6 leading bytes, is unknown.
        if (record == kNoRecord || !bytes.Has(record, 6)) return std::nullopt;
        return record;
      }
      ++i;
      next = bytes.Link(node + kEqualLink);
    } else {
      // Bytes compare unsigned, so the tree orders keys by byte value.
      next = bytes.Link(node + (c < here ? kLowLink : kHighLink));
    }
    if (!next) return std::nullopt;
    node = *next;
  }
}

int LanguageImage::StringCount(std::uint32_t record) const {
  const Bytes bytes(data_);
  const auto table = TableOf(bytes, record);
  return table ? *bytes.U16(*table) : 0;
}

std::string LanguageImage::GetString(std::uint32_t record, int n) const {
  // A count above n means TableOf found the table, so the dereference below is sound.
  if (n < 0 || n >= StringCount(record)) return {};
  const Bytes bytes(data_);
  const auto offset = bytes.U32(*TableOf(bytes, record) + 2 + 4 * std::uint64_t(n));
  if (!offset) return {};
  const std::uint64_t text = std::uint64_t{record} + *offset;
  const auto length = bytes.U16(text);
  // Unreadable, over-limit and cut-off texts all come back empty.
  if (!length || *length > kMaxText || !bytes.Has(text + 2, *length)) return {};
  return Utf8Lossy(bytes.Text(text + 2, *length));
}

std::size_t LanguageImage::StoredEntryCount(std::uint32_t record) const {
  // Unlimited, so a caller can tell a record that Entries leaves empty for exceeding kMaxEntries.
  return Bytes(data_).U16(std::uint64_t{record} + 4).value_or(0);
}

const LanguageEntries& LanguageImage::Entries(std::uint32_t record) const {
  // Later calls return the same object; unordered_map keeps element references valid as it grows.
  const auto [kept, added] = entries_.try_emplace(record);
  LanguageEntries& out = kept->second;
  if (!added) return out;
  const Bytes bytes(data_);
  const std::size_t count = StoredEntryCount(record);
  // Too many entries leave the list empty with endedEarly false.
  if (count > kMaxEntries) return out;
  out.entries.reserve(count);
  EntryWalk walk{bytes};
  std::uint64_t at = std::uint64_t{record} + 6;
  for (std::size_t i = 0; i < count; ++i) {
    LanguageEntry entry;
    // For a checked record the only stop is a text over kMaxText; earlier entries stay.
    if (!walk.Entry(at, &entry)) {
      out.endedEarly = true;
      break;
    }
    out.entries.push_back(std::move(entry));
  }
  return out;
}

std::vector<std::pair<std::string, std::uint32_t>> LanguageImage::Forms() const {
  std::vector<std::pair<std::string, std::uint32_t>> out;
  const Bytes bytes(data_);
  if (!bytes.Has(0, kNodeSize)) return out;
  // In-order walk: low subtree, the node's own key, equal subtree, high
  // subtree. A node reached twice (no writer shares nodes) is walked once,
  // so a crafted file cannot make the walk exponential.
  std::vector<bool> visited(data_.size(), false);
  struct Step {
    std::uint64_t node;
    std::string prefix;
    // True on a node's second visit, which emits its own key.
    bool expanded;
  };
  std::vector<Step> stack{{0, {}, false}};
  while (!stack.empty()) {
    Step step = std::move(stack.back());
    stack.pop_back();
    const std::string key = step.prefix + static_cast<char>(data_[step.node]);
    if (!step.expanded) {
      // Tested only on the first visit; the expanded step must still emit the key.
      if (visited[step.node]) continue;
      visited[step.node] = true;
    }
    if (step.expanded) {
      if (const std::uint32_t record = *bytes.U32(step.node + 1); record != kNoRecord) out.emplace_back(key, record);
      continue;
    }
    // Pushed in reverse of the pop order: low subtree, own key, equal subtree under the longer
    // prefix, high subtree. A root 'b' with low child 'a' yields "a" before "b".
    if (const auto high = bytes.Link(step.node + kHighLink)) stack.push_back({*high, step.prefix, false});
    if (const auto equal = bytes.Link(step.node + kEqualLink)) stack.push_back({*equal, key, false});
    stack.push_back({step.node, step.prefix, true});
    if (const auto low = bytes.Link(step.node + kLowLink)) stack.push_back({*low, step.prefix, false});
  }
  return out;
}

std::string LanguageFileName(std::string_view executableName, std::string_view code) {
  // Without '/', npos + 1 wraps to 0 and the whole name is the stem.
  std::string stem(executableName.substr(executableName.find_last_of('/') + 1));
  // A leading dot is no extension: ".app" stays whole, "notes.bin" becomes "notes".
  if (const auto dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  std::string upper(code);
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // "notes.bin" and "de" give "notes.DE.lrf".
  return stem + "." + upper + ".lrf";
}

}  // namespace nv::platform
