/*
 * Carries out the library code's dialogs with the main window's numbered texts. It offers a file
 * chooser for templates, a yes/no question about replacing one, and warning boxes for problems.
 * Every report goes through Say, which shows it at once or, while holding_ is set, queues it until
 * Release shows the queue in order. Each queued message is a lambda holding copies of its
 * arguments.
 */
#include "app/program_library_ui.h"

#include <QFileDialog>

#include <utility>

#include "platform/failure.h"
#include "platform/form_texts.h"
#include "platform/format_text.h"
#include "platform/message_prompt.h"
#include "widgets/file_dialog_filter.h"
#include "widgets/language.h"
#include "widgets/message_block.h"

namespace nv::app {
namespace {

namespace nk = nv::platform::form_key;
using nv::library::LibraryKind;

// The main window's numbered texts of the libraries.
constexpr int kImportCaptionText = 9;
constexpr int kUnreadableChordText = 10;
constexpr int kMissingFileText = 11;
constexpr int kReplaceChordText = 12;
constexpr int kUnreadableSymbolText = 17;
constexpr int kReplaceSymbolText = 18;
constexpr int kChordFilterText = 19;
constexpr int kSymbolFilterText = 20;
constexpr int kErrorCaptionText = 21;
constexpr int kSeedProblemsText = 70;
constexpr int kDroppedChordsText = 71;
constexpr int kDroppedSymbolsText = 72;
constexpr int kDroppedDrumsText = 73;
constexpr int kDuplicateTermsText = 74;

// The main window's text number n in the interface language.
std::string Text(int n) { return nv::widgets::LanguageTexts().GetString(nk::kMainWindow, n); }

std::string TextWith(int n, const std::string& argument) { return nv::platform::FormatText(Text(n), argument); }

void Warn(const std::string& text) {
  nv::widgets::CurrentMessagePrompt().ShowMessageBlock(Text(kErrorCaptionText), text,
                                                       nv::platform::message_kind::kWarning,
                                                       nv::platform::message_button::kOk);
}

std::string Said(const nv::platform::Failure& failure, const std::string& name) {
  return nv::platform::FailureMessage(failure, name, nv::widgets::LanguageTexts());
}

// Symbols and drums have their own dropped-templates text; every other kind gets text 71.
int DroppedText(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Symbols:
      return kDroppedSymbolsText;
    case LibraryKind::Drums:
      return kDroppedDrumsText;
    default:
      return kDroppedChordsText;
  }
}

}  // namespace

// Only the symbols library has its own filter text, and every other kind uses the chord filter.
// Returns the chosen paths, which are empty when the dialog is cancelled.
std::vector<std::string> ProgramLibraryUi::ChooseTemplateFiles(LibraryKind kind) {
  const QStringList filters =
      nv::widgets::FileDialogFilters(Text(kind == LibraryKind::Symbols ? kSymbolFilterText : kChordFilterText));
  const QStringList files = QFileDialog::getOpenFileNames(
      parent_, QString::fromStdString(Text(kImportCaptionText)), QString(), filters.join(QStringLiteral(";;")));
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  return paths;
}

// While holding, a message is queued in arrival order instead of shown.
void ProgramLibraryUi::Say(std::function<void()> message) {
  if (holding_)
    held_.push_back(std::move(message));
  else
    message();
}

void ProgramLibraryUi::Release() {
  holding_ = false;
  // std::exchange empties held_ before any message runs. Since holding_ is already false, a
  // message that calls Say again is shown at once rather than added to the list being walked.
  for (const std::function<void()>& message : std::exchange(held_, {})) message();
}

void ProgramLibraryUi::ReportMissingFile(const std::string& path) {
  Say([path] { Warn(TextWith(kMissingFileText, path)); });
}

void ProgramLibraryUi::ReportUnreadableTemplate(LibraryKind kind, const std::string& path,
                                                const nv::platform::Failure& reason) {
  Say([kind, path, reason] {
    std::string text = TextWith(kind == LibraryKind::Symbols ? kUnreadableSymbolText : kUnreadableChordText, path);
    // A damaged file is what the text says already; any other reason is added.
    if (reason.reason != nv::platform::FailureReason::kFileDamaged) text += "\n" + Said(reason, path);
    Warn(text);
  });
}

// Never held, since the caller needs the answer now; only Yes counts as consent to replace.
bool ProgramLibraryUi::AskReplaceTemplate(LibraryKind kind, const std::string& name) {
  const int answer = nv::widgets::CurrentMessagePrompt().ShowMessageBlock(
      Text(kImportCaptionText), TextWith(kind == LibraryKind::Symbols ? kReplaceSymbolText : kReplaceChordText, name),
      nv::platform::message_kind::kQuestion, nv::platform::message_button::kYes | nv::platform::message_button::kNo);
  return answer == nv::platform::message_result::kYes;
}

void ProgramLibraryUi::ReportDroppedTemplates(LibraryKind kind,
                                              const std::vector<nv::library::TemplateProblem>& problems) {
  Say([kind, problems] {
    std::string text = Text(DroppedText(kind));
    // Each problem adds a line naming the template and its failure under the kind's heading.
    for (const nv::library::TemplateProblem& problem : problems) text += "\n" + Said(problem.failure, problem.name);
    Warn(text);
  });
}

void ProgramLibraryUi::ReportDuplicateTerms(const std::vector<std::string>& names) {
  Say([names] {
    std::string text = Text(kDuplicateTermsText);
    for (const std::string& name : names) text += "\n" + name;
    Warn(text);
  });
}

void ProgramLibraryUi::ReportError(const nv::platform::Failure& failure) {
  // The failure's message has no file name to put in.
  Say([failure] { Warn(Said(failure, {})); });
}

void ProgramLibraryUi::ReportSeedProblems(const std::string& folder,
                                          const std::vector<nv::platform::Failure>& problems) {
  Say([folder, problems] {
    std::string text = TextWith(kSeedProblemsText, folder);
    // One line per failure under the heading that names the folder.
    for (const nv::platform::Failure& problem : problems) text += "\n" + Said(problem, {});
    Warn(text);
  });
}

void ProgramLibraryUi::PaletteChanged(LibraryKind kind) {
  // Does nothing when no handler is set.
  if (onPaletteChanged) onPaletteChanged(kind);
}

}  // namespace nv::app
