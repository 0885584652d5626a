#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/form_texts.h"

namespace nv::platform {

// The program's own reasons why an operation below the windows failed.
// Those layers speak no language: they give the reason, and the message
// says it by the main window's numbered text (FailureMessage).
enum class FailureReason {
  kOwnWords,         // no reason of the program's: the failure's words are shown
  kFileCut,          // the data ends before its structure does
  kFileDamaged,      // the data contradicts its own structure
  kFileTooLarge,     // the data asks for more than the program reads
  kNewerFile,        // written by a newer version of the program
  kFileNotOpened,    // the system did not open the file, for its own reason
  kNoPrinter,        // no printer can be printed on
  kFolderMissing,    // the folder of the file to print into does not exist
  kPrintNotStarted,  // the printer or file did not start a document
  kPdfUnsupported,   // export to PDF
  kMidiTiming,       // a MIDI file timed in SMPTE frames or by 0 ticks
  kMidiNoHeader,     // a MIDI file that does not begin with its header chunk
  kMidiHeaderCut,    // a MIDI file whose header chunk is shorter than a header
  kFileNotSaved,     // the system did not write the file, for its own reason
  kNotScoreName,     // a score is saved under a name that is no score file's
  kReadOnlyFile,     // the score's file is read-only
  kNoFileYet,        // the score was never saved under a name
  kTooLargeToSave,   // the score holds more than its file format stores
  kMidiBarsDiffer,   // the bars played at one time differ in length
  kMidiWhilePlaying, // a MIDI file is asked for while the score plays
  kMusicXmlUnread,   // a MusicXML file is opened, which the program writes but does not read
  kMidiPauseTooLong, // a pause longer than one MIDI delta time
  kNoStaffToExport,  // a score without staves exported
  kPictureOverFormat,  // the picture passes its format's side: values width, height, format, limit
  kPictureTooLarge,    // the picture has more pixels than are drawn at once: values width, height
  kNoPagesInRange,     // the pages asked for are none
  kNoScratchFolder,    // no scratch folder for a printed export
  kPrintedPagesUnread, // the printed pages of an export cannot be read back
  kNotSettingsFile,    // the settings file holds what no settings file does
  kFileNotDeleted,     // the system did not delete the file
  kFolderNotMade,      // the system did not make the folder
  kTermComma,          // an expression's name holds a "," or a line break
  kTermTwice,          // a dynamic or tempo expression's name is in the list twice
  kDrumNameComma,      // a drum's name holds a "," or a line break
};

// One failure: its reason, its English words (for logs, and the message of
// kOwnWords), the file or device it names when the failing code knows it,
// the system's own words of the reason when the system gave it, and the
// further values its reason's text names after the file (sizes, limits).
struct Failure {
  FailureReason reason = FailureReason::kOwnWords;
  std::string words;
  std::string name;
  std::string systemWords;
  std::vector<std::string> values;
};

// A failure raised: what() is its English words.
class EFailure : public std::runtime_error {
 public:
  explicit EFailure(const std::string& words) : EFailure(Failure{FailureReason::kOwnWords, words, {}, {}, {}}) {}
  explicit EFailure(Failure failure) : std::runtime_error(failure.words), failure_(std::move(failure)) {}
  const Failure& Failed() const { return failure_; }
  FailureReason Reason() const { return failure_.reason; }

 private:
  Failure failure_;
};

// The message of a failure in the interface language: its reason's text
// with the file or device it names (the failure's own name, else `name`,
// what the caller worked on) and its further values, then the system's
// words when the system gave the reason. A failure of no reason of the program's, and an exception
// that is no EFailure, is `name`: its words.
std::string FailureMessage(const Failure& failure, std::string_view name, const FormTexts& texts);
std::string FailureMessage(const std::exception& error, std::string_view name, const FormTexts& texts);

}  // namespace nv::platform
