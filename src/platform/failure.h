#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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
};

// One failure: its reason, its English words (for logs, and the message of
// kOwnWords), the file or device it names when the failing code knows it,
// and the system's own words of the reason when the system gave it.
struct Failure {
  FailureReason reason = FailureReason::kOwnWords;
  std::string words;
  std::string name;
  std::string systemWords;
};

// A failure raised: what() is its English words.
class EFailure : public std::runtime_error {
 public:
  explicit EFailure(const std::string& words) : EFailure(Failure{FailureReason::kOwnWords, words, {}, {}}) {}
  explicit EFailure(Failure failure) : std::runtime_error(failure.words), failure_(std::move(failure)) {}
  const Failure& Failed() const { return failure_; }
  FailureReason Reason() const { return failure_.reason; }

 private:
  Failure failure_;
};

// The message of a failure in the interface language: its reason's text
// with the file or device it names (the failure's own name, else `name`,
// what the caller worked on), then the system's words when the system gave
// the reason. A failure of no reason of the program's, and an exception
// that is no EFailure, is `name`: its words.
std::string FailureMessage(const Failure& failure, std::string_view name, const FormTexts& texts);
std::string FailureMessage(const std::exception& error, std::string_view name, const FormTexts& texts);

}  // namespace nv::platform
