/*
 * Implements the main window's dialogs with Qt dialogs modal over parent_. Most methods run their
 * dialog with exec and return nullopt when it is not accepted. The property, drum and settings
 * dialogs get the settings file and parent; the composition and drum-map dialogs also get the
 * library that library_ gives, when library_ is set.
 */
#include "dialogs/main_stand_ins.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "dialogs/composition_dialog.h"
#include "dialogs/drum_dialogs.h"
#include "dialogs/file_option_dialogs.h"
#include "dialogs/form_dialog.h"
#include "dialogs/new_staff_dialog.h"
#include "dialogs/property_dialogs.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/text_input_dialog.h"

namespace nv::dialogs {

// The true argument asks AskNewStaff to show the title panel.
std::optional<nv::document::NewStaffSetup> MainStandIns::NewComposition() {
  PropertyDialogServices services;
  services.Settings = settings_;
  services.Parent = parent_;
  return AskNewStaff(services, true);
}

std::optional<int> MainStandIns::BarCount() {
  PropertyDialogServices services;
  services.Settings = settings_;
  services.Parent = parent_;
  return AskMeasuresCount(services);
}

// The program's own import dialog.
std::optional<nv::document::MidiImportChoices> MainStandIns::MidiImport(const std::string&) {
  // The path is not used; the dialog returns only the separate-sheets choice and the quantize
  // duration.
  TFImportMIDI dialog(settings_, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return nv::document::MidiImportChoices{dialog.GetTracksOnSeparateSheets(), dialog.GetQuantizeDuration()};
}

// The desktop's print dialog: the installed printers and a PDF file.
std::optional<nv::document::PrintChoices> MainStandIns::Print(const nv::document::PrintChoices& offer) {
  QPrinter printer;
  printer.setDocName(QString::fromStdString(offer.Title));
  // A given OutputFile forces PDF output to that file, and the system printer is not set.
  if (!offer.OutputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(offer.OutputFile));
  } else {
    // The file "Print to File (PDF)" proposes; the printer stays chosen
    // when there is one.
    printer.setOutputFileName(QString::fromStdString(offer.ProposedFile));
    // Setting a file name ending in ".pdf" switches a QPrinter to PDF, so the native format is set
    // again after it.
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!offer.Printer.empty()) printer.setPrinterName(QString::fromStdString(offer.Printer));
  }
  // The offer's range and copy settings are set on the printer first, so the dialog opens showing
  // them.
  printer.setFromTo(offer.FromPage, offer.ToPage);
  printer.setCopyCount(offer.Copies);
  printer.setCollateCopies(offer.Collate);
  QPrintDialog dialog(&printer, parent_);
  dialog.setMinMax(offer.MinPage, offer.MaxPage);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  nv::document::PrintChoices choices = offer;
  // When the user did not choose a page range, the whole MinPage..MaxPage span is returned, not
  // the offer's From and To.
  const bool range = printer.printRange() == QPrinter::PageRange;
  choices.FromPage = range ? printer.fromPage() : offer.MinPage;
  choices.ToPage = range ? printer.toPage() : offer.MaxPage;
  choices.Copies = printer.copyCount();
  choices.Collate = printer.collateCopies();
  // The result names a file only for PDF output and a printer only for native output, so at most
  // one of the two is non-empty.
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  choices.OutputFile = toFile ? printer.outputFileName().toStdString() : std::string();
  choices.Printer = toFile ? std::string() : printer.printerName().toStdString();
  return choices;
}

bool MainStandIns::CompositionProperties(nv::document::ScoreDocument& document) {
  DrumMapServices services;
  services.Settings = settings_;
  services.Parent = parent_;
  // When library_ is empty, the dialog gets a null library.
  services.Library = library_ ? library_() : nullptr;
  return EditCompositionProperties(document, services);
}

std::optional<nv::document::ProgramOptions> MainStandIns::Settings(const nv::document::ProgramOptions& offer) {
  TFSettingsModule dialog(offer, settings_, parent_);
  if (dialog.exec() != 1) return std::nullopt;
  return dialog.Options();
}

std::optional<nv::document::PrinterChoice> MainStandIns::PrinterSetup(const nv::document::PrinterChoice& offer) {
  FormDialog dialog({"PrinterSetupDialog", {300, 120}, "PrinterSetupForm", BoundsMode::Position, {}, 0}, settings_,
                    parent_);
  dialog.setWindowTitle(QStringLiteral("Print settings"));
  // The first item is the system's default printer.
  QStringList items{QStringLiteral("Default printer")};
  // current counts the "Default printer" item, so printer i of the offer sits at item i+1. If the
  // offer's printer is not in the list, item 0 stays selected. If a name appears twice, the last
  // match wins.
  int current = 0;
  for (const std::string& printer : offer.Printers) {
    if (printer == offer.Printer) current = static_cast<int>(items.size());
    items << QString::fromStdString(printer);
  }
  dialog.Fields().AddCombo(QStringLiteral("Printer"), QStringLiteral("Printer"), items, current);
  if (dialog.exec() != 1) return std::nullopt;
  const int chosen = dialog.Values().Int("Printer");
  nv::document::PrinterChoice choice = offer;
  // Item 0, or any index past the printers, gives an empty name, which stands for the default
  // printer. Example: with printers {A, B}, item 2 gives B.
  choice.Printer = chosen > 0 && chosen <= static_cast<int>(offer.Printers.size())
                       ? offer.Printers[static_cast<std::size_t>(chosen - 1)]
                       : std::string();
  return choice;
}

void MainStandIns::DrumMap(std::function<void(int pitch)> testSound) {
  DrumMapServices services;
  services.Settings = settings_;
  services.Parent = parent_;
  services.Library = library_ ? library_() : nullptr;
  // The callback is moved into the services, and the dialog receives those services.
  services.TestSound = std::move(testSound);
  TFDrumMap dialog(services);
  // The drum map's result is not reported back.
  dialog.exec();
}

bool MainStandIns::TermFont(nv::document::TextInputValues& values) {
  return AskTextInput(values, true, settings_, parent_);
}

}  // namespace nv::dialogs
