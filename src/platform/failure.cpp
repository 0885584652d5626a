/*
 * Turns a Failure, or any exception, into a message in the interface language. FailureMessage
 * looks up the reason's numbered text in the main window's form texts through TextOf, then fills
 * its "%s" with the name and the failure's values through FormatTextWith. It falls back to "name:
 * words" from Named for kOwnWords, for a missing text, and for an exception that is no EFailure.
 */
#include "platform/failure.h"

#include "platform/format_text.h"

namespace nv::platform {

namespace {

// The main window's text of each reason.
struct ReasonText {
  FailureReason reason;
  int text;
};
// Searched linearly by TextOf; every reason but kOwnWords has a row.
constexpr ReasonText kReasonTexts[] = {
    {FailureReason::kFileCut, 42},
    {FailureReason::kFileDamaged, 43},
    {FailureReason::kFileTooLarge, 44},
    {FailureReason::kNewerFile, 45},
    {FailureReason::kFileNotOpened, 46},
    {FailureReason::kNoPrinter, 47},
    {FailureReason::kFolderMissing, 48},
    {FailureReason::kPrintNotStarted, 49},
    {FailureReason::kPdfUnsupported, 50},
    {FailureReason::kMidiTiming, 51},
    {FailureReason::kFileNotSaved, 52},
    {FailureReason::kNotScoreName, 53},
    {FailureReason::kReadOnlyFile, 54},
    {FailureReason::kNoFileYet, 55},
    {FailureReason::kTooLargeToSave, 56},
    {FailureReason::kMidiBarsDiffer, 57},
    {FailureReason::kMidiPauseTooLong, 58},
    {FailureReason::kNoStaffToExport, 59},
    {FailureReason::kPictureOverFormat, 60},
    {FailureReason::kPictureTooLarge, 61},
    {FailureReason::kNoPagesInRange, 62},
    {FailureReason::kNoScratchFolder, 63},
    {FailureReason::kPrintedPagesUnread, 64},
    {FailureReason::kNotSettingsFile, 65},
    {FailureReason::kFileNotDeleted, 66},
    {FailureReason::kFolderNotMade, 67},
    {FailureReason::kTermComma, 75},
    {FailureReason::kTermTwice, 76},
    {FailureReason::kDrumNameComma, 77},
    {FailureReason::kMidiWhilePlaying, 82},
    {FailureReason::kMusicXmlUnread, 83},
    {FailureReason::kMidiNoHeader, 84},
    {FailureReason::kMidiHeaderCut, 85},
};

int TextOf(FailureReason reason) {
  for (const ReasonText& known : kReasonTexts)
    if (known.reason == reason) return known.text;
  // A reason without a row gives -1; kOwnWords never gets here, because FailureMessage returns for
  // it first.
  return -1;
}

std::string Named(std::string_view name, std::string_view words) {
  // For example, name "a.mid" and words "Bad header" give "a.mid: Bad header", and an empty name
  // gives the words alone.
  return name.empty() ? std::string(words) : std::string(name) + ": " + std::string(words);
}

}  // namespace

std::string FailureMessage(const Failure& failure, std::string_view name, const FormTexts& texts) {
  // The failure's own name takes precedence over what the caller worked on.
  const std::string_view named = failure.name.empty() ? name : std::string_view(failure.name);
  if (failure.reason == FailureReason::kOwnWords) return Named(named, failure.words);
  const std::string text = texts.GetString(form_key::kMainWindow, TextOf(failure.reason));
  // Without its text the language file is older than the program: the
  // English words still say why.
  if (text.empty()) return Named(named, failure.words);
  // The name fills the first "%s" and the values fill the later ones in order: for
  // kPictureOverFormat the arguments are name, width, height, format, limit.
  std::vector<std::string_view> arguments{named};
  arguments.insert(arguments.end(), failure.values.begin(), failure.values.end());
  // A text without "%s" is kept whole, since FormatTextWith would otherwise append the name after
  // a blank.
  std::string message = text.find("%s") == std::string::npos ? text : FormatTextWith(text, arguments);
  if (!failure.systemWords.empty()) message += " " + failure.systemWords;
  return message;
}

std::string FailureMessage(const std::exception& error, std::string_view name, const FormTexts& texts) {
  if (const auto* failure = dynamic_cast<const EFailure*>(&error))
    return FailureMessage(failure->Failed(), name, texts);
  return Named(name, error.what());
}

}  // namespace nv::platform
