/*
 * Drives each dialog of MainStandIns through a real modal run. A zero-delay timer is queued before
 * the blocking call and fires once the dialog's own event loop is running. It then finds the
 * active modal widget, reads or fills its fields, and presses OK or Cancel. The call returns the
 * value it built from the form: a staff setup, a bar count, MIDI import choices, print choices or
 * a printer choice. A cancelled or closed dialog gives std::nullopt. The timer must be queued
 * before each call, because the call does not return until its dialog is dismissed.
 */
#include "dialogs/main_stand_ins.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/form_dialog.h"

namespace nv::dialogs {
namespace {

// Runs `answer` on the modal form once it shows.
void WhenShown(std::function<void(FormDialog&)> answer) {
  // A zero-delay timer runs only when control is back in an event loop. Here that loop is the
  // modal loop the dialog under test starts, so WhenShown must be called before the dialog-opening
  // call.
  QTimer::singleShot(0, [answer] {
    // The active modal widget is the dialog the pending call opened. A failed ASSERT inside this
    // lambda returns only from the lambda, not from the test.
    auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

TEST(MainStandIns, TheNewCompositionGivesItsLinesStaffAndTempo) {
  MainStandIns dialogs(nullptr, nullptr);
  WhenShown([](FormDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Musical staff properties");
    // MTitle holds plain text, and each of its lines becomes one entry of Title: "Sonata\nin C"
    // gives two entries.
    d.findChild<QPlainTextEdit*>(QStringLiteral("MTitle"))->setPlainText(QStringLiteral("Sonata\nin C"));
    // SetValues addresses fields by object name. Timbre 40 also sets the staff name, which the
    // checks below expect to be Violin.
    d.SetValues({{"EInstrument", 40}, {"UDTempo", 96}});
    d.OkButton()->click();
  });
  // Blocks in the modal loop until the queued answer presses OK.
  const std::optional<nv::document::NewStaffSetup> setup = dialogs.NewComposition();
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->Title, (std::vector<std::string>{"Sonata", "in C"}));
  // An author field left untouched comes back as an empty string.
  EXPECT_TRUE(setup->Author.empty());
  EXPECT_EQ(setup->Timbre, 40);
  EXPECT_EQ(setup->Name, "Violin");
  EXPECT_EQ(setup->Tempo, 96);
}

TEST(MainStandIns, TheBarCountStaysInItsRangeAndCancelGivesNone) {
  MainStandIns dialogs(nullptr, nullptr);
  WhenShown([](FormDialog& d) {
    // The bar count field starts at 1.
    EXPECT_EQ(d.Values().Int("UDCount"), 1);
    d.SetValues({{"UDCount", 5000}});
    d.OkButton()->click();
  });
  // 5000 was entered, but the returned count is kMaxBarCount, so the result never leaves its
  // range.
  EXPECT_EQ(dialogs.BarCount(), nv::document::kMaxBarCount);
  // Each call opens a fresh dialog, so this second answer must be queued again.
  WhenShown([](FormDialog& d) { d.CancelButton()->click(); });
  EXPECT_EQ(dialogs.BarCount(), std::nullopt);
}

TEST(MainStandIns, TheMidiImportGivesItsTwoChoices) {
  MainStandIns dialogs(nullptr, nullptr);
  WhenShown([](FormDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Import MIDI");
    // Quantisation starts at 8 before any change.
    EXPECT_EQ(d.Values().Int("GBQuantize"), 8);
    d.SetValues({{"RGTracks", 1}, {"GBQuantize", 16}});
    d.OkButton()->click();
  });
  // RGTracks index 1 comes back as true in the first field, and quantisation 16 comes back
  // unchanged.
  EXPECT_EQ(dialogs.MidiImport("song.mid"), (nv::document::MidiImportChoices{true, 16}));
}

// Qt's print dialog offers the pages and a PDF file; what is chosen there
// comes back, the file in place of a printer.
TEST(MainStandIns, PrintOffersThePagesAndAPdfFile) {
  MainStandIns dialogs(nullptr, nullptr);
  // Pages 1 to 3 are offered with the whole range chosen, and the dialog's from and to boxes must
  // start from these.
  const nv::document::PrintChoices offer{.MinPage = 1, .MaxPage = 3, .FromPage = 1, .ToPage = 3};
  // This is Qt's own QPrintDialog rather than a FormDialog, so WhenShown does not apply. Its
  // controls are reached by the object names Qt gives them.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    EXPECT_GE(printers->findText(QStringLiteral("Print to File (PDF)")), 0);
    EXPECT_EQ(d->findChild<QSpinBox*>(QStringLiteral("from"))->value(), 1);
    EXPECT_EQ(d->findChild<QSpinBox*>(QStringLiteral("to"))->value(), 3);
    EXPECT_EQ(d->findChild<QSpinBox*>(QStringLiteral("copies"))->value(), 1);
    printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
    d->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(QStringLiteral("/tmp/notavistra-print-choice.pdf"));
    // The from and to boxes only count once the page-range radio button is checked.
    d->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
    d->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
    d->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
    d->accept();
  });
  const std::optional<nv::document::PrintChoices> chosen = dialogs.Print(offer);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->FromPage, 2);
  EXPECT_EQ(chosen->ToPage, 3);
  EXPECT_EQ(chosen->Copies, 2);
  EXPECT_EQ(chosen->OutputFile, "/tmp/notavistra-print-choice.pdf");
  // With a file chosen in place of a printer, Printer comes back empty.
  EXPECT_EQ(chosen->Printer, "");
  // Closing the dialog instead of accepting it gives no choices, just as Cancel does.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(dialogs.Print(offer), std::nullopt);
}

TEST(MainStandIns, ThePrinterSetUpOffersTheDefaultAndEachPrinterAndCancelGivesNone) {
  MainStandIns dialogs(nullptr, nullptr);
  const nv::document::PrinterChoice offer{{"Office", "Lab"}, "Lab"};
  WhenShown([](FormDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Print settings");
    // The system's default first, then the printers; the one in use chosen.
    EXPECT_EQ(d.Values().Int("Printer"), 2);
    // Index 1 picks Office.
    d.SetValues({{"Printer", 1}});
    d.OkButton()->click();
  });
  EXPECT_EQ(dialogs.PrinterSetup(offer), (nv::document::PrinterChoice{{"Office", "Lab"}, "Office"}));
  WhenShown([](FormDialog& d) {
    // Choosing the default at index 0 comes back as an empty printer name.
    d.SetValues({{"Printer", 0}});
    d.OkButton()->click();
  });
  EXPECT_EQ(dialogs.PrinterSetup(offer), (nv::document::PrinterChoice{{"Office", "Lab"}, ""}));
  // A printer no longer there is offered as the default.
  WhenShown([](FormDialog& d) {
    // Gone is not among the offered printers, so the list opens on index 0, the default.
    EXPECT_EQ(d.Values().Int("Printer"), 0);
    d.CancelButton()->click();
  });
  EXPECT_EQ(dialogs.PrinterSetup({{"Office"}, "Gone"}), std::nullopt);
}

}  // namespace
}  // namespace nv::dialogs
