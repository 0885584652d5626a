#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nv::platform {

// Puts one argument into a text of the language files: the first "%s" is
// replaced, every other "%" stays as it stands; a text without "%s" gets the
// argument after a blank. The text is never a printf format.
std::string FormatText(std::string_view text, std::string_view arg);

// Puts the arguments into the text's "%s" in order, each once: an argument
// that itself holds "%s" is not looked into, a "%s" past the last argument
// stays, and a text without "%s" gets the first argument after a blank.
std::string FormatTextWith(std::string_view text, const std::vector<std::string_view>& args);

}  // namespace nv::platform
