/*
 * Chooses the help folder for an interface language and writes a one-line HTML redirect page for a
 * topic. It then opens that folder's start page, or the topic's own page when the redirect cannot
 * be written, through a HelpPageOpener.
 */
#include "document/help_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <system_error>

#include "platform/atomic_file.h"

namespace nv::document {

namespace {

namespace fs = std::filesystem;

}  // namespace

std::string_view HelpLanguageFolder(std::string_view language) {
  // Only the language is uppercased, character by character, and compared with the uppercase code.
  // std::ranges::equal also needs equal lengths, so "enu" matches "ENU" but "ENUS" does not.
  auto is = [language](std::string_view code) {
    return std::ranges::equal(language, code, [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
  };
  if (is("ENU")) return "English";
  if (is("RUS")) return "Russian";
  if (is("DEU")) return "Deutsch";
  return {};
}

std::string ContextHelpPageText(std::string_view topic) {
  std::string text = "<HTML><SCRIPT LANGUAGE=\"JavaScript\">";
  text += "function PageActivate() { window.open(\"";
  text += topic;
  text += ".htm";
  text += "\", \"Help_right\");}";
  text += "</SCRIPT><BODY OnLoad=\"PageActivate();\"></BODY></HTML>";
  return text;
}

bool WriteContextHelpPage(const fs::path& fileName, std::string_view topic) {
  const std::string text = ContextHelpPageText(topic);
  try {
    // Only FileReplaceError becomes false; any other exception passes to the caller.
    platform::ReplaceFileAtomically(fileName.string(),
                                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return true;
  } catch (const platform::FileReplaceError&) {
    return false;
  }
}

fs::path HelpFolder(const fs::path& helpRoot, std::string_view language) {
  const std::string_view name = HelpLanguageFolder(language);
  std::error_code error;
  // English is taken when the language is unknown or its folder lacks the start page; the English
  // folder itself is not checked.
  if (!name.empty() && fs::is_regular_file(helpRoot / name / kHelpStartPage, error)) return helpRoot / name;
  return helpRoot / "English";
}

std::optional<fs::path> ShowHelpTopic(const fs::path& helpRoot, std::string_view language, std::string_view topic,
                                      HelpPageOpener& opener) {
  const fs::path folder = HelpFolder(helpRoot, language);
  const fs::path page = WriteContextHelpPage(folder / kContextHelpPage, topic) ? folder / kHelpStartPage
                                                                              : folder / (std::string(topic) + ".htm");
  // Nothing is returned when the page opened; otherwise the returned path names the page that
  // failed.
  if (opener.OpenPage(page)) return std::nullopt;
  return page;
}

std::optional<fs::path> OpenHelpContents(const fs::path& helpRoot, std::string_view language,
                                         HelpPageOpener& opener) {
  return ShowHelpTopic(helpRoot, language, help_topic::kIntroduction, opener);
}

}  // namespace nv::document
