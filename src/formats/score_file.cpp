#include "formats/score_file.h"

#include <filesystem>

#include "formats/musicxml_import.h"
#include "formats/score_stream.h"
#include "model/atomic_file_writer.h"
#include "model/file_stream.h"
#include "model/memory_stream.h"
#include "platform/text_case.h"

void LoadScoreFromFile(TECMusicScore& score, const std::string& path) {
  {
    FileStream file(path, FileMode::fmOpenRead);
    // Raises: no score is built from MusicXML, and the open one stays.
    const std::string extension = std::filesystem::path(path).extension().string();
    auto is = [&](const char* name) { return nv::platform::SameTextIgnoringCase(extension, name); };
    if (is(".xml") || is(".musicxml")) ImportMusicXml(file);
    if (is(".mxl")) ImportCompressedMusicXml();
    LoadScoreFromStream(score, file);
  }
  score.LayoutScore(0, false);
  score.ScrollToCursor();
  score.InvalidateScore();
}

void SaveScoreToFile(const TECMusicScore& score, const std::string& path) {
  MemoryStream bytes;
  try {
    SaveScoreToStream(score, bytes);
  } catch (const EStreamError& error) {
    // A score that cannot be stored (an over-long text) is reported as a
    // failed save of this file; nothing has been written yet.
    nv::platform::Failure failure = error.Failed();
    failure.words = "Cannot save \"" + path + "\": " + failure.words;
    failure.name = path;
    throw EFileSaveError(std::move(failure));
  }
  WriteFileAtomically(path, bytes.Data());
}
