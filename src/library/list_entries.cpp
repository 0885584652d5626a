/*
 * Reads and writes a numbered list in one INI section: a count key, then one key per entry made of
 * the prefix and its index. ReadListEntries matches the prefix ignoring case, keeps only plain
 * decimal indexes below the count, and returns the non-empty values in index order.
 * WriteListEntries writes the count and the keys from 0 up, so a written list reads back as
 * written, less its empty values.
 */
#include "library/list_entries.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/text_case.h"

namespace nv::library {

std::vector<std::string> ReadListEntries(const nv::platform::IniFile& file, std::string_view section,
                                         std::string_view countKey, std::string_view prefix) {
  // A missing count reads as 0, so no index passes the check below and the list comes back empty.
  const std::int32_t count = file.ReadInteger(section, countKey, 0);
  // The map orders entries by index whatever order the section lists its keys in; try_emplace
  // keeps the first value found for an index.
  std::map<std::int32_t, std::string> byIndex;
  for (const std::string& key : file.ReadSection(section)) {
    // A key no longer than the prefix, such as the bare "Accord", carries no index.
    if (key.size() <= prefix.size() ||
        !nv::platform::SameTextIgnoringCase(std::string_view(key).substr(0, prefix.size()), prefix)) {
      continue;
    }
    const std::string_view digits = std::string_view(key).substr(prefix.size());
    // Only the keys a writer writes: "Accord-0", "Accord+1" and "Accord01"
    // are no entries.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    std::int32_t index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Digits too many for int32 fail in from_chars and are skipped; with a count of 2, "Accord2"
    // is past the list and is skipped too.
    if (error != std::errc{} || end != digits.data() + digits.size() || index < 0 || index >= count) continue;
    if (digits.size() > 1 && digits.front() == '0') continue;
    std::string value = file.ReadString(section, key, "");
    if (!value.empty()) byIndex.try_emplace(index, std::move(value));
  }
  std::vector<std::string> values;
  values.reserve(byIndex.size());
  // Gaps close up: entries at indexes 0 and 2 come back as a list of two.
  for (auto& [index, value] : byIndex) values.push_back(std::move(value));
  return values;
}

void WriteListEntries(nv::platform::IniFile& file, std::string_view section, std::string_view countKey,
                      std::string_view prefix, const std::vector<std::string>& values) {
  file.WriteInteger(section, countKey, static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    file.WriteString(section, std::string(prefix) + std::to_string(i), values[i]);
  }
}

}  // namespace nv::library
