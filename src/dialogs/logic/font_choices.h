#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nv::dialogs::font_choice {

// The font-name list from the system's families: each family once by its
// name alone (without the foundry the system adds in brackets when several
// make it, and without regard to case), a name that begins with "@" (a
// vertical face) left out, sorted alphabetically without regard to case.
std::vector<std::string> FontNameList(const std::vector<std::string>& families);

// The first entry equal to the name without regard to case, or -1.
int FindFontName(const std::vector<std::string>& list, std::string_view name);

// The font-style mask: 1 bold, 2 italic, 4 underline, 8 strike-out.
enum Style { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
inline constexpr Style kStyles[] = {kBold, kItalic, kUnderline, kStrikeOut};

}  // namespace nv::dialogs::font_choice
