/*
 * Fills "%s" in language-file texts by plain search and splice, never as a printf format, so any
 * other "%" passes through unchanged.
 */
#include "platform/format_text.h"

namespace nv::platform {

std::string FormatText(std::string_view text, std::string_view arg) {
  const auto at = text.find("%s");
  if (at == std::string_view::npos) return std::string(text) + " " + std::string(arg);
  return std::string(text.substr(0, at)) + std::string(arg) + std::string(text.substr(at + 2));
}

std::string FormatTextWith(std::string_view text, const std::vector<std::string_view>& args) {
  if (args.empty()) return std::string(text);
  // Without any "%s", only the first argument is used, appended after a blank.
  if (text.find("%s") == std::string_view::npos) return FormatText(text, args.front());
  std::string formatted;
  std::size_t from = 0;
  for (const std::string_view arg : args) {
    const auto at = text.find("%s", from);
    // Arguments beyond the text's count of "%s" are dropped.
    if (at == std::string_view::npos) break;
    formatted += text.substr(from, at - from);
    formatted += arg;
    // The search resumes in the text after the replaced "%s", never inside the argument, so a "%s"
    // the argument holds stays as it is.
    from = at + 2;
  }
  return formatted + std::string(text.substr(from));
}

}  // namespace nv::platform
