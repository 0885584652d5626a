/*
 * Turns the system's font family names into the list a font picker shows, and finds names in that
 * list. FontNameList strips a trailing bracketed foundry from each name, drops empty names and
 * names starting with "@", sorts without regard to case and removes neighbours that are equal
 * without regard to case. FindFontName searches the list in order.
 */
#include "dialogs/logic/font_choices.h"

#include <algorithm>
#include <cctype>

namespace nv::dialogs::font_choice {
namespace {

// The char goes through unsigned char first because std::tolower is undefined for negative values
// other than EOF.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Lower(x) == Lower(y);
         });
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// The system names a family that several foundries make "Family [Foundry]".
std::string FamilyOnly(const std::string& name) {
  // Example: for "Times [Adobe]", " [" is found at 5 and the name ends in ']', so the result is
  // "Times". A name that starts with " [" (open is 0) is kept whole.
  const std::size_t open = name.rfind(" [");
  return !name.empty() && name.back() == ']' && open != std::string::npos && open > 0 ? name.substr(0, open) : name;
}

}  // namespace

std::vector<std::string> FontNameList(const std::vector<std::string>& families) {
  std::vector<std::string> list;
  for (const std::string& family : families) {
    const std::string name = FamilyOnly(family);
    if (name.empty() || name.front() == '@') continue;
    list.push_back(name);
  }
  // A stable sort keeps names that are equal without regard to case in their input order, so
  // unique keeps the first one seen. For example, "Arial" before "ARIAL" leaves "Arial".
  std::stable_sort(list.begin(), list.end(), LessNoCase);
  list.erase(std::unique(list.begin(), list.end(), EqualNoCase), list.end());
  return list;
}

int FindFontName(const std::vector<std::string>& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (EqualNoCase(list[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace nv::dialogs::font_choice
