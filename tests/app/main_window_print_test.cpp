// Print through the real command and Qt's print dialog: the printers and a
// PDF file, a page range, Cancel, and a file that cannot be written.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "dialogs/main_stand_ins.h"
#include "program_module_fixture.h"
#include "widgets/command_actions.h"

namespace {

// The main window's dialogs with Qt's print dialog in place of the scripted answer.
class QtPrintDialogs : public AnsweringMainDialogs {
 public:
  std::optional<nv::document::PrintChoices> Print(const nv::document::PrintChoices& offer) override {
    printOffers.push_back(offer);
    return nv::dialogs::MainStandIns(parent, nullptr).Print(offer);
  }
  QWidget* parent = nullptr;
};

// Once the print dialog shows, `answer` fills it in and closes it.
void WhenPrintDialogShows(std::function<void(QPrintDialog&)> answer) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(*dialog);
  });
  timer->start(20);
}

template <typename T>
T& Field(QPrintDialog& dialog, const char* name) {
  T* field = dialog.findChild<T*>(name);
  if (field == nullptr) throw std::runtime_error(std::string("the print dialog has no ") + name);
  return *field;
}

// Chooses "Print to File (PDF)" with `file`, pages `from` to `to`.
void PrintToFile(QPrintDialog& dialog, const fs::path& file, int from, int to) {
  auto& printers = Field<QComboBox>(dialog, "printers");
  printers.setCurrentIndex(printers.findText(QStringLiteral("Print to File (PDF)")));
  Field<QLineEdit>(dialog, "filename").setText(QString::fromStdString(file.string()));
  Field<QRadioButton>(dialog, "printRange").setChecked(true);
  Field<QSpinBox>(dialog, "from").setValue(from);
  Field<QSpinBox>(dialog, "to").setValue(to);
  dialog.accept();
}

// The page size pdfinfo reads, as it prints it ("595.28 x 841.89 pts (A4)").
std::string PdfPageSize(const fs::path& file) {
  const external_tools::Result info = external_tools::Run("pdfinfo '" + file.string() + "'");
  std::smatch match;
  if (!std::regex_search(info.output, match, std::regex("Page size: *([^\n]*)"))) return "";
  return match[1];
}

class MainWindowPrint : public ProgramModuleTest {
 protected:
  // A new three-page score on A4 in a window whose prints go where the dialog says.
  std::unique_ptr<nv::app::TFProgramModule> Open() {
    nv::app::ProgramServices services = Services();
    services.dialogs = &qtDialogs_;
    services.printTarget = nullptr;
    auto window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
    qtDialogs_.parent = window.get();
    window->NewDocument().Document().Score().SetPageCount(3);
    return window;
  }
  static bool PrintEnabled(nv::app::TFProgramModule& window) {
    return window.Actions().Action("file.print").isEnabled() && window.Actions().Action("file.preview").isEnabled();
  }
  void WaitForTheJob(nv::app::TFProgramModule& window) {
    for (int i = 0; i < 500 && !PrintEnabled(window); ++i) QTest::qWait(10);
  }

  QtPrintDialogs qtDialogs_;
};

TEST_F(MainWindowPrint, PagesTwoToThreeGoToATwoPageA4PdfAndThePdfIsOfferedAgain) {
  auto window = Open();
  const fs::path pdf = root_ / "pages.pdf";
  std::vector<std::string> printers;
  int from = 0, to = 0, copies = 0;
  WhenPrintDialogShows([&](QPrintDialog& dialog) {
    auto& list = Field<QComboBox>(dialog, "printers");
    for (int i = 0; i < list.count(); ++i) printers.push_back(list.itemText(i).toStdString());
    from = Field<QSpinBox>(dialog, "from").value();
    to = Field<QSpinBox>(dialog, "to").value();
    copies = Field<QSpinBox>(dialog, "copies").value();
    PrintToFile(dialog, pdf, 2, 3);
  });
  ASSERT_TRUE(window->Commands().Run("file.print"));
  EXPECT_EQ(std::count(printers.begin(), printers.end(), "Print to File (PDF)"), 1);
  for (const std::string& installed : np::QtPagedTarget::printerNames())
    EXPECT_EQ(std::count(printers.begin(), printers.end(), installed), 1) << installed;
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_EQ(copies, 1);
  // Print and Preview wait for the job.
  EXPECT_FALSE(PrintEnabled(*window));
  WaitForTheJob(*window);
  EXPECT_TRUE(PrintEnabled(*window));
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(PdfPageSize(pdf).find("(A4)"), std::string::npos) << PdfPageSize(pdf);
  EXPECT_TRUE(prompt_.shown.empty());

  WhenPrintDialogShows([](QPrintDialog& dialog) { dialog.reject(); });
  ASSERT_TRUE(window->Commands().Run("file.print"));
  ASSERT_EQ(qtDialogs_.printOffers.size(), 2u);
  EXPECT_EQ(qtDialogs_.printOffers[1].OutputFile, pdf.string());
}

// "Print to File (PDF)" proposes the score's name with ".pdf" beside it,
// "Untitled.pdf" for a new score; the job is titled with the window's caption.
TEST_F(MainWindowPrint, ThePdfFileProposedIsTheScoresNameBesideIt) {
  auto window = Open();
  fs::create_directories(root_ / "dir");
  struct Proposal {
    QString file;
    QString title;
  };
  auto proposed = [&] {
    Proposal shown;
    WhenPrintDialogShows([&](QPrintDialog& dialog) {
      auto& printers = Field<QComboBox>(dialog, "printers");
      printers.setCurrentIndex(printers.findText(QStringLiteral("Print to File (PDF)")));
      shown = {Field<QLineEdit>(dialog, "filename").text(), dialog.printer()->docName()};
      dialog.reject();
    });
    EXPECT_TRUE(window->Commands().Run("file.print"));
    return shown;
  };
  const Proposal untitled = proposed();
  EXPECT_EQ(untitled.file, QStringLiteral("Untitled.pdf"));
  EXPECT_EQ(untitled.title, window->ActiveEditor()->Widget().windowTitle());
  EXPECT_FALSE(untitled.title.isEmpty());

  saveDialog_.path = (root_ / "dir" / "minuet.sfd").string();
  ASSERT_TRUE(window->Commands().Run("file.save_as"));
  const Proposal saved = proposed();
  EXPECT_EQ(saved.file.toStdString(), (root_ / "dir" / "minuet.pdf").string());
  EXPECT_EQ(saved.title, QStringLiteral("minuet"));
  EXPECT_FALSE(fs::exists(root_ / "dir" / "minuet.pdf"));
}

TEST_F(MainWindowPrint, CancelWritesNothingAndSaysNothing) {
  auto window = Open();
  const fs::path pdf = root_ / "cancelled.pdf";
  WhenPrintDialogShows([&](QPrintDialog& dialog) {
    Field<QLineEdit>(dialog, "filename").setText(QString::fromStdString(pdf.string()));
    dialog.reject();
  });
  prompt_.shown.clear();
  ASSERT_TRUE(window->Commands().Run("file.print"));
  QApplication::processEvents();
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_TRUE(prompt_.shown.empty());
  EXPECT_TRUE(PrintEnabled(*window));
}

// The folder goes between the dialog and the job: the job says so in the
// generic error, and Print is offered again.
TEST_F(MainWindowPrint, AFileThatCannotBeWrittenGivesTheErrorAndPrintingEnds) {
  auto window = Open();
  const fs::path folder = root_ / "gone";
  fs::create_directories(folder);
  WhenPrintDialogShows([&](QPrintDialog& dialog) { PrintToFile(dialog, folder / "out.pdf", 1, 3); });
  prompt_.shown.clear();
  ASSERT_TRUE(window->Commands().Run("file.print"));
  fs::remove_all(folder);
  WaitForTheJob(*window);
  EXPECT_TRUE(PrintEnabled(*window));
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_NE(prompt_.shown[0].find("out.pdf"), std::string::npos) << prompt_.shown[0];
  EXPECT_FALSE(fs::exists(folder / "out.pdf"));
}

}  // namespace
