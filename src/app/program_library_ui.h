#pragma once

#include <functional>
#include <string>
#include <vector>

#include "library/library_ui.h"

class QWidget;

namespace nv::app {

// What the libraries ask of the program: the import file dialog, the
// replace question and the messages, in the main window's texts.
//
// The libraries load before the program has chosen its language; their
// messages wait until Release and are then said in the language chosen.
class ProgramLibraryUi : public nv::library::LibraryUi {
 public:
  explicit ProgramLibraryUi(QWidget* parent) : parent_(parent) {}

  std::vector<std::string> ChooseTemplateFiles(nv::library::LibraryKind kind) override;
  void ReportMissingFile(const std::string& path) override;
  void ReportUnreadableTemplate(nv::library::LibraryKind kind, const std::string& path,
                                const nv::platform::Failure& reason) override;
  bool AskReplaceTemplate(nv::library::LibraryKind kind, const std::string& name) override;
  void ReportDroppedTemplates(nv::library::LibraryKind kind,
                              const std::vector<nv::library::TemplateProblem>& problems) override;
  void ReportDuplicateTerms(const std::vector<std::string>& names) override;
  void ReportError(const nv::platform::Failure& failure) override;
  void PaletteChanged(nv::library::LibraryKind kind) override;
  // The library folder could not all be filled from the shipped defaults.
  void ReportSeedProblems(const std::string& folder, const std::vector<nv::platform::Failure>& problems);

  // Says the messages held so far, and each later one at once.
  void Release();

  // Rebuilds a library's palette (the tool pages that show the libraries).
  std::function<void(nv::library::LibraryKind)> onPaletteChanged;

 private:
  void Say(std::function<void()> message);

  QWidget* parent_;
  bool holding_ = true;
  std::vector<std::function<void()>> held_;
};

}  // namespace nv::app
