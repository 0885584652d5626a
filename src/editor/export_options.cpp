/*
 * Maps file names to export filter numbers and back, chooses which export options show for a
 * filter, and builds per-page file names. KindOf links each of five extensions to its filter,
 * comparing them without regard to case. NameForExportFilter keeps a name that already carries one
 * of these extensions. ExportFilterFor lets that extension override the filter the user chose.
 */
#include "editor/export_options.h"

#include <filesystem>

#include "platform/text_case.h"

namespace nv::editor {

namespace fs = std::filesystem;

namespace {

struct Kind {
  const char* extension;
  int filter;
};
constexpr Kind kKinds[] = {{".bmp", export_filter::kBitmap},
                           {".gif", export_filter::kGif},
                           {".jpg", export_filter::kJpeg},
                           {".wmf", export_filter::kMetafile},
                           {".pdf", export_filter::kPdf}};

// The kind the extension of `name` names, or none.
const Kind* KindOf(const std::string& name) {
  // extension() keeps the dot, so "a.JPG" gives ".JPG", which matches ".jpg". A name without an
  // extension gives an empty string and matches no kind.
  const std::string extension = fs::path(name).extension().string();
  for (const Kind& kind : kKinds)
    if (platform::SameTextIgnoringCase(extension, kind.extension)) return &kind;
  return nullptr;
}

}  // namespace

std::string NameForExportFilter(const std::string& name, int filterIndex) {
  // "x.mid" is no picture: it becomes "x.mid.bmp" rather than a picture
  // that other programs take for what its name says.
  if (KindOf(name)) return name;
  switch (filterIndex) {
    case export_filter::kGif:
      return name + ".gif";
    case export_filter::kJpeg:
      return name + ".jpg";
    case export_filter::kMetafile:
      return name + ".wmf";
    case export_filter::kPdf:
      return name + ".pdf";
    default:
      return name + ".bmp";
  }
}

int ExportFilterFor(const std::string& name, int filterIndex) {
  const Kind* kind = KindOf(name);
  return kind ? kind->filter : filterIndex;
}

ExportOptionsRequest ExportRequestFor(int filterIndex, int pageCount) {
  ExportOptionsRequest request;
  request.PageCount = pageCount;
  // Quality shows for 3 and 5. Pixel format shows for 1, 3, 5 and any unknown number. Page checks
  // are hidden only for 5.
  request.ShowQuality = filterIndex == export_filter::kJpeg || filterIndex == export_filter::kPdf;
  request.ShowPixelFormat = filterIndex != export_filter::kGif && filterIndex != export_filter::kMetafile;
  request.ShowPageChecks = filterIndex != export_filter::kPdf;
  return request;
}

std::string NumberedPageName(const std::string& name, int page) {
  const fs::path path(name);
  // "out/p.gif" with page 3 gives "out/p3.gif"; "p" with no extension gives "p3".
  return (path.parent_path() / (path.stem().string() + std::to_string(page) + path.extension().string())).string();
}

}  // namespace nv::editor
