/*
 * Reads and writes the expression-term list as comma-joined lines in an INI section, and indexes
 * dynamic and tempo terms by their upper-cased name. ParseTermLine and TermLine convert one line
 * each way, and ReadTerms and WriteTerms apply them over the list entries. BuildTermTree fills a
 * TermNameTree with pointers into the given vector. That vector must outlive the tree and must not
 * be resized while GetTermValues looks terms up through it.
 */
#include "library/term_description.h"

#include <algorithm>
#include <charconv>

#include "library/list_entries.h"
#include "library/list_files.h"
#include "model/text_encoding.h"
#include "platform/unicode_case.h"

namespace nv::library {
namespace {

// Text that is not an integer gives 0.
int NumberOf(std::string_view text) { return nv::platform::ParseIniInteger(text).value_or(0); }

// The number before the next comma, which is taken with it; 0 and nothing
// taken when no comma follows.
int TakeField(std::string_view& rest) {
  const auto comma = rest.find(',');
  if (comma == std::string_view::npos) return 0;
  const int value = NumberOf(rest.substr(0, comma));
  rest.remove_prefix(comma + 1);
  return value;
}

}  // namespace

TECTermDescription ParseTermLine(std::string_view line) {
  TECTermDescription term;
  std::string_view rest = line;
  // Without a comma the whole line stays in rest and the name stays empty. For "12", Kind and
  // First are 0 and Second is 12. For "forte,1,0,100" the fields are forte, 1, 0 and 100.
  if (const auto comma = line.find(','); comma != std::string_view::npos) {
    // Only the name is decoded from the legacy code page; the numbers are read as they are.
    term.Name = DecodeStoredText(line.substr(0, comma), LegacyTextCodePage());
    rest.remove_prefix(comma + 1);
  }
  term.Kind = TakeField(rest);
  term.First = TakeField(rest);
  term.Second = NumberOf(rest);
  return term;
}

std::string TermLine(const TECTermDescription& term) {
  if (term.Name.find_first_of(",\r\n") != std::string::npos) {
    throw ETermError(nv::platform::FailureReason::kTermComma,
                     "The term \"" + term.Name + "\" cannot hold a \",\" or a line break", term.Name);
  }
  return term.Name + "," + std::to_string(term.Kind) + "," + std::to_string(term.First) + "," +
         std::to_string(term.Second);
}

std::vector<TECTermDescription> ReadTerms(const nv::platform::IniFile& file) {
  std::vector<TECTermDescription> terms;
  for (const std::string& line : ReadListEntries(file, kTermListFile.Section, kTermListFile.CountKey, kTermListFile.Prefix)) {
    terms.push_back(ParseTermLine(line));
  }
  return terms;
}

void WriteTerms(nv::platform::IniFile& file, const std::vector<TECTermDescription>& terms) {
  std::vector<std::string> lines;
  // Every line is built before WriteListEntries runs, which is how a refused name throws before
  // the file changes.
  for (const auto& term : terms) lines.push_back(TermLine(term));
  WriteListEntries(file, kTermListFile.Section, kTermListFile.CountKey, kTermListFile.Prefix, lines);
}

std::string TermKey(std::string_view name) { return nv::platform::UpperCaseText(name); }

void TermNameTree::Add(const std::string& key, const TECTermDescription* term) {
  // try_emplace leaves the stored pointer in place on a duplicate, so the first term added under a
  // key stays.
  if (!terms_.try_emplace(key, term).second) throw ETermError("Duplicate name");
}

const TECTermDescription* TermNameTree::Find(std::string_view key) const {
  const auto found = terms_.find(key);
  return found == terms_.end() ? nullptr : found->second;
}

std::vector<std::string> BuildTermTree(TermNameTree& tree, const std::vector<TECTermDescription>& terms) {
  tree.Clear();
  std::vector<std::string> duplicates;
  for (const auto& term : terms) {
    // Inscription terms (kind 0 or less) are never indexed, so they may share names.
    if (term.Kind <= term_kind::Inscription) continue;
    try {
      // The tree stores the address of the element inside terms.
      tree.Add(TermKey(term.Name), &term);
    } catch (const ETermError&) {
      // A duplicate is recorded and the loop goes on with the next term.
      duplicates.push_back(term.Name);
    }
  }
  return duplicates;
}

bool GetTermValues(const TermNameTree& tree, int kind, std::string_view text, int& first, int& second) {
  const TECTermDescription* term = tree.Find(TermKey(text));
  // A name found under another kind counts as not found. On false, first and second are left
  // unchanged.
  if (!term || term->Kind != kind) return false;
  first = term->First;
  second = term->Second;
  return true;
}

}  // namespace nv::library
