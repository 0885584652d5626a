/*
 * Saves and loads templates through byte streams, files and a library's "Templates" folder. A load
 * reads the header, reads the sections into a fresh empty object of the same class, and only when
 * every read succeeds moves that object into this one, so a failed read leaves the old contents.
 * The path helpers prefer an exact file name, then one that differs only in case, and never build
 * a path from a name that IsTemplateName refuses.
 */
#include "library/template_description.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/atomic_file_writer.h"
#include "model/memory_stream.h"
#include "platform/text_case.h"

namespace nv::library {

namespace fs = std::filesystem;

void TECTemplateDescription::SaveToStream(ByteStream& stream) const {
  WriteTemplateHeader(stream, Kind(), SectionCount());
  WriteSections(stream);
}

void TECTemplateDescription::LoadFromStream(ByteStream& stream) {
  // Set before any read, so even a file that throws leaves the template marked loaded.
  Loaded = true;
  const TemplateHeader header = ReadTemplateHeader(stream, Kind());
  const std::unique_ptr<TECTemplateDescription> fresh = MakeEmpty();
  ReadTemplateBody(Kind(), [&] { fresh->ReadSections(stream, header); });
  // Adopt replaces every field, Name included, so the name is moved into the fresh object first;
  // the version comes from the file's header, not from the kind.
  fresh->Name = std::move(Name);
  fresh->Version = header.Version;
  Adopt(std::move(*fresh));
}

std::vector<std::uint8_t> TECTemplateDescription::Bytes() const {
  MemoryStream stream;
  SaveToStream(stream);
  return stream.Data();
}

// The bytes are built in memory first, so a failure while writing them happens before the file is
// touched.
void TECTemplateDescription::SaveToFile(const std::string& path) const { WriteFileAtomically(path, Bytes()); }

void TECTemplateDescription::LoadFromFile(const std::string& path) {
  // The name is set before the read, so it holds even when the load throws.
  Name = TemplateNameOfPath(path);
  MemoryStream stream(ReadTemplateFile(path));
  LoadFromStream(stream);
}

void TECTemplateDescription::SaveTemplate(const std::string& libraryFolder) const {
  SaveToFile(TemplateFilePath(libraryFolder, TemplateFileName(Name, Kind())));
}

void TECTemplateDescription::LoadTemplate(const std::string& libraryFolder) {
  const std::string fileName = TemplateFileName(Name, Kind());
  const auto path = FindTemplateFile(libraryFolder, fileName);
  // Marked loaded even when no file is found, so the lazy loaders do not look again.
  Loaded = true;
  if (!path) {
    // The error names the place the file was expected, with the system's text for a missing file.
    throw EFileOpenError((fs::path(TemplatesFolder(libraryFolder)) / fileName).string(), std::strerror(ENOENT));
  }
  MemoryStream stream(ReadTemplateFile(*path));
  LoadFromStream(stream);
}

std::string TemplatesFolder(const std::string& libraryFolder) {
  return (fs::path(libraryFolder) / "Templates").string();
}

std::optional<std::string> FindTemplateFile(const std::string& libraryFolder, const std::string& fileName) {
  if (!IsTemplateName(fileName)) return std::nullopt;
  const fs::path folder = TemplatesFolder(libraryFolder);
  std::error_code error;
  // The exact name is tried first; the folder is scanned only when it is absent.
  if (fs::is_regular_file(folder / fileName, error)) return (folder / fileName).string();
  // With an error code, a missing or unreadable folder ends the loop at once and the result is
  // none.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && nv::platform::SameTextIgnoringCase(it->path().filename().string(), fileName)) {
      return it->path().string();
    }
  }
  return std::nullopt;
}

std::string TemplateFilePath(const std::string& libraryFolder, const std::string& fileName) {
  const std::string inFolder = (fs::path(TemplatesFolder(libraryFolder)) / fileName).string();
  // The path is built before the check so that the error can name it.
  if (!IsTemplateName(fileName)) throw EFileSaveError(inFolder, std::strerror(EINVAL));
  // Reusing a file whose name differs only in case keeps a save from making a second file beside
  // it.
  return FindTemplateFile(libraryFolder, fileName).value_or(inFolder);
}

}  // namespace nv::library
