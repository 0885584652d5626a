/*
 * Drives QPrinter for one paged document, either into a PDF file or onto a native printer, and
 * hands out a QtCanvas that paints on it. The factories choose the output. beginDoc checks that
 * this output can start, lays the sheet out as the whole page and opens the canvas. newPage
 * flushes the canvas before QPrinter moves on, and endDoc drops the canvas. canvas() has a canvas
 * only between a successful beginDoc and endDoc.
 */
#include "platform/qt/qt_paged_target.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

namespace nv::platform {

// HighResolution mode comes first, then setResolution replaces its resolution, so device pixels
// follow `dpi`.
QtPagedTarget::QtPagedTarget(int dpi) : printer_(QPrinter::HighResolution) { printer_.setResolution(dpi); }

std::unique_ptr<QtPagedTarget> QtPagedTarget::pdfFile(const QString& fileName, int dpi) {
  std::unique_ptr<QtPagedTarget> target(new QtPagedTarget(dpi));
  target->printer_.setOutputFormat(QPrinter::PdfFormat);
  target->printer_.setOutputFileName(fileName);
  return target;
}

std::unique_ptr<QtPagedTarget> QtPagedTarget::printer(const QString& printerName, int dpi) {
  std::unique_ptr<QtPagedTarget> target(new QtPagedTarget(dpi));
  target->printer_.setOutputFormat(QPrinter::NativeFormat);
  target->toPrinter_ = true;
  // An empty name leaves QPrinter's own choice, the default printer.
  if (!printerName.isEmpty()) target->printer_.setPrinterName(printerName);
  return target;
}

std::vector<std::string> QtPagedTarget::printerNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

bool QtPagedTarget::beginDoc(const Sheet& sheet, Failure& failure) {
  // Without a print system QPrinter falls back to writing a PDF file.
  if (toPrinter_ && (printer_.outputFormat() != QPrinter::NativeFormat || !printer_.isValid())) {
    failure = {FailureReason::kNoPrinter, "No printer is available", printer_.printerName().toStdString(), {}, {}};
    return false;
  }
  // Sheet sizes are in tenths of a millimetre: a width of 2100 becomes 210 mm.
  const QPageSize size(QSizeF(sheet.width / 10.0, sheet.height / 10.0), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyOrientationMatch);
  const QPageLayout layout(size, sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                           QPageLayout::Millimeter);
  // Full-page mode with zero margins puts the canvas origin at the sheet's corner.
  printer_.setFullPage(true);
  printer_.setPageLayout(layout);
  printer_.setCopyCount(1);
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    const QFileInfo file(printer_.outputFileName());
    // This is checked before the canvas opens, so the failure names the missing folder and not a
    // general start failure.
    if (!file.absoluteDir().exists()) {
      const std::string file = printer_.outputFileName().toStdString();
      failure = {FailureReason::kFolderMissing, "Cannot write " + file + ": the folder does not exist", file, {}, {}};
      return false;
    }
  }
  canvas_ = std::make_unique<QtCanvas>(printer_, pagedDeviceCaps(printer_));
  // An inactive canvas means painting could not start. It is dropped so canvas_ stays empty after
  // the failure.
  if (!canvas_->isActive()) {
    canvas_.reset();
    const std::string device =
        (printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : printer_.printerName())
            .toStdString();
    failure = {FailureReason::kPrintNotStarted, "Cannot start printing on " + device, device, {}, {}};
    return false;
  }
  return true;
}

void QtPagedTarget::newPage() {
  // Held glyphs belong to the sheet that ends here.
  if (canvas_) canvas_->flush();
  printer_.newPage();
}

// Dropping the canvas is the only step here; no other call is made to the printer.
void QtPagedTarget::endDoc() { canvas_.reset(); }

}  // namespace nv::platform
