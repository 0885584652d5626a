/*
 * Carries out the file side of a document window: the score file name, and the canonical path and
 * stamp of the file last read or written. Open and Reload load through ScoreDocument. Save checks
 * outside changes and replacements with the user before writing, and SaveAs asks the dialog for a
 * name and kind. SaveDocument routes each kind to its writer and turns any exception into the
 * shared error message. QuerySave builds the close question on Save and Modified.
 */
#include "document/document_file.h"

#include <exception>
#include <filesystem>

#include "document/file_paths.h"
#include "formats/midi_export.h"
#include "formats/musicxml_export.h"
#include "model/atomic_file_writer.h"
#include "model/memory_stream.h"
#include "platform/failure.h"
#include "platform/format_text.h"

namespace nv::document {

namespace fs = std::filesystem;
namespace button = platform::message_button;

namespace {

// Texts of the document window.
constexpr int kCloseQuestion = 25;
constexpr int kCloseCaption = 26;
constexpr int kSaveAsCaption = 27;
constexpr int kSaveFilter = 28;
constexpr int kReplaceQuestion = 33;
constexpr int kUntitledCaption = 46;
constexpr int kChangedOnDiskQuestion = 61;
constexpr int kSaveCaption = 62;

}  // namespace

// Any extension is kept, even one that does not fit the kind: "song.txt" with index 2 stays
// "song.txt", while "song" with index 2 becomes "song.mid".
std::string NameForSaveKind(const std::string& name, int filterIndex) {
  if (fs::path(name).has_extension()) return name;
  switch (filterIndex) {
    case save_kind::kMidi:
      return name + ".mid";
    case save_kind::kKaraoke:
      return name + ".kar";
    case save_kind::kMusicXml:
      return name + ".xml";
    default:
      return name + ".sfd";
  }
}

DocumentFile::DocumentFile(ScoreDocument& document, platform::MessagePrompt& prompt, const platform::FormTexts& texts,
                           SaveDialog& dialog)
    : document_(document), prompt_(prompt), texts_(texts), dialog_(dialog), fileName_(kUntitledFileName) {}

std::string DocumentFile::Caption() const {
  // A document never saved keeps the file name "Untitled.sfd" and shows the
  // interface language's word for it.
  if (fileName_ == kUntitledFileName) {
    std::string untitled = Text(kUntitledCaption);
    // An empty translation falls back to the stem of the file name.
    if (!untitled.empty()) return untitled;
  }
  return fs::path(fileName_).stem().string();
}

std::string DocumentFile::Text(int n) const { return texts_.GetString(platform::form_key::kDocumentWindow, n); }

void DocumentFile::Open(const std::string& path) {
  const std::string canonical = CanonicalPath(path);
  // Opening the document's own file again loads nothing, so its unsaved changes are kept.
  if (hasFile_ && canonical == source_) return;
  // Loads before any field changes, so a load that throws leaves the name, source and stamp as
  // they were.
  document_.Load(path);
  fileName_ = fs::path(path).replace_extension(".sfd").string();
  source_ = canonical;
  sourceStamp_ = StampOf(source_);
  hasFile_ = true;
  unsaved_ = false;
}

void DocumentFile::Reload() {
  if (!hasFile_) return;
  document_.Load(source_);
  sourceStamp_ = StampOf(source_);
  unsaved_ = false;
}

bool DocumentFile::ConfirmReplace(const std::string& name) {
  if (!fs::exists(name)) return true;
  return prompt_.ShowMessageBlock(Text(kSaveAsCaption), platform::FormatText(Text(kReplaceQuestion), name),
                                  platform::message_kind::kQuestion,
                                  button::kYes | button::kNo) == platform::message_result::kYes;
}

bool DocumentFile::ChangedOnDisk() const {
  // An outside change matters only when Save would write the very file last read or saved: after
  // importing song.mid, Save writes song.sfd, so a change to song.mid is not reported here.
  if (!hasFile_ || !sourceStamp_ || CanonicalPath(fileName_) != source_) return false;
  // A file gone from disk loses nothing when it is written again.
  const std::optional<FileStamp> now = StampOf(source_);
  return now && *now != *sourceStamp_;
}

bool DocumentFile::SaveAsksToReplace() const {
  // An imported file's score is written next to it: a score file already
  // there is another piece of work unless the document came from it.
  return (hasFile_ && CanonicalPath(fileName_) != source_ && fs::exists(fileName_)) || ChangedOnDisk();
}

bool DocumentFile::Save() {
  if (!hasFile_) return SaveAs();
  // An outside change gets its own question, and then the replace question is not asked as well.
  if (ChangedOnDisk()) {
    if (prompt_.ShowMessageBlock(Text(kSaveCaption), platform::FormatText(Text(kChangedOnDiskQuestion), fileName_),
                                 platform::message_kind::kQuestion,
                                 button::kYes | button::kNo) != platform::message_result::kYes)
      return false;
  } else if (SaveAsksToReplace() && !ConfirmReplace(fileName_)) {
    return false;
  }
  return SaveDocument(fileName_, save_kind::kScore);
}

bool DocumentFile::SaveAs() {
  const std::optional<SaveChoice> choice =
      dialog_.Ask(Text(kSaveFilter), fs::path(fileName_).replace_extension().string());
  if (!choice) return false;
  const std::string name = NameForSaveKind(choice->path, choice->filterIndex);
  if (!ConfirmReplace(name)) return false;
  if (!SaveDocument(name, choice->filterIndex)) return false;
  fileName_ = name;
  hasFile_ = true;
  return true;
}

bool DocumentFile::SaveDocument(const std::string& name, int kind) {
  try {
    switch (kind) {
      case save_kind::kMidi:
      case save_kind::kKaraoke:
        ExportMidiFile(document_.Score(), name, kind == save_kind::kKaraoke);
        // The export kinds return false even when written, so SaveAs leaves fileName_, hasFile_
        // and the modified state as they were.
        return false;
      case save_kind::kMusicXml: {
        MemoryStream bytes;
        ExportMusicXml(document_.Score(), bytes);
        // The MusicXML text is built fully in memory before the file is written, so an export that
        // throws never reaches the file.
        WriteFileAtomically(name, bytes.Data());
        return false;
      }
      default:
        document_.SaveAs(name);
        // Only a score save moves source_ and the stamp to the written file, so ChangedOnDisk then
        // watches this file.
        source_ = CanonicalPath(name);
        sourceStamp_ = StampOf(source_);
        unsaved_ = false;
        return true;
    }
  } catch (const std::exception& error) {
    platform::ShowErrorMessage(prompt_, texts_, platform::FailureMessage(error, name, texts_));
    return false;
  }
}

bool DocumentFile::QuerySave() {
  if (Modified()) {
    const int answer =
        prompt_.ShowMessageBlock(Text(kCloseCaption), platform::FormatText(Text(kCloseQuestion), fileName_),
                                 platform::message_kind::kQuestion, button::kYes | button::kNo | button::kCancel);
    if (answer == platform::message_result::kYes) {
      // Save's result is not used: checking Modified afterwards catches a refused, cancelled or
      // failed save alike, and also an export chosen in SaveAs.
      Save();
      if (Modified()) return false;
    } else if (answer != platform::message_result::kNo) {
      return false;
    }
  }
  document_.Stop();
  return true;
}

}  // namespace nv::document
