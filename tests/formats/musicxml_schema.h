#pragma once

// The MusicXML DTD and schema that exported files are checked against. CI
// keeps them beside the repository; xmllint reads them without the network
// through their catalog.
#include <filesystem>
#include <string>

#include "run_command.h"

namespace musicxml_schema {

inline std::filesystem::path Folder() { return NOTAVISTRA_MUSICXML_SCHEMA_DIR; }
inline bool Present() { return std::filesystem::is_directory(Folder()); }

// What xmllint says against the file, by the DTD and then by the schema;
// empty when it finds the file valid by both.
inline std::string Complaints(const std::filesystem::path& file) {
  const std::filesystem::path schema = Folder();
  const std::string lint =
      "XML_CATALOG_FILES=" + ShellQuoted((schema / "catalog.xml").string()) + " xmllint --noout --nonet ";
  std::string complaints;
  for (const std::string& check : {"--dtdvalid " + ShellQuoted((schema / "partwise.dtd").string()),
                                  "--schema " + ShellQuoted((schema / "musicxml.xsd").string())}) {
    const CommandResult result = RunCommand(lint + check + " " + ShellQuoted(file.string()));
    if (result.Status != 0) complaints += check + ": " + result.Output;
  }
  return complaints;
}

}  // namespace musicxml_schema
