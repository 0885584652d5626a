/*
 * Prepares print jobs. It makes targets for a named printer or a PDF file, both at 600 dpi, and a
 * separate copy of a score to print from. It then prints that copy with the chosen pages and
 * copies.
 */
#include "app/print_job.h"

#include "model/music_score.h"
#include "model/print_settings.h"
#include "platform/qt/qt_paged_target.h"

namespace nv::app {

namespace {

// The printer's resolution the pages are drawn at.
constexpr int kPrintDpi = 600;

}  // namespace

std::unique_ptr<nv::platform::PagedTarget> SystemPrinter(const QString& title, const QString& printer) {
  auto target = nv::platform::QtPagedTarget::printer(printer, kPrintDpi);
  target->setDocName(title);
  return target;
}

std::unique_ptr<nv::platform::PagedTarget> PdfPrintFile(const QString& path) {
  return nv::platform::QtPagedTarget::pdfFile(path, kPrintDpi);
}

std::unique_ptr<TECMusicScore> MakePrintCopy(const TECMusicScore& score) {
  auto copy = std::make_unique<TECMusicScore>();
  // The page setup is given before Assign copies the whole score.
  copy->SetPage(score.Page());
  copy->Assign(score);
  return copy;
}

void PrintCopy(TECMusicScore& copy, nv::platform::PagedTarget& target, const nv::document::PrintChoices& choices) {
  // A page range is asked for only when the chosen pages differ from the full span. Choosing pages
  // 1 to 5 of 1 to 5 prints with no range.
  const bool range = choices.FromPage != choices.MinPage || choices.ToPage != choices.MaxPage;
  copy.Print(target, TECPrintSettings{.PageRange = range,
                                      .FromPage = choices.FromPage,
                                      .ToPage = choices.ToPage,
                                      .Copies = choices.Copies,
                                      .Collate = choices.Collate});
}

}  // namespace nv::app
