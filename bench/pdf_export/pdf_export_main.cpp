// The whole-process PDF export, for measuring its CPU time from the outside
// (e.g. /usr/bin/time), startup and file loading included:
//   notavistra_pdf_export SCORE.sfd OUT.pdf   loads the score and prints every
//                                             page to the PDF file through the
//                                             program's PDF target (the program
//                                             prints a copy of the score);
//   notavistra_pdf_export --make STAVES MEASURES SCORE.sfd
//                                             writes the benchmarks' large score
//                                             (one instrument, A4) to SCORE.sfd.
#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/print_job.h"
#include "app/process_services.h"
#include "large_score.h"
#include "model/music_score.h"
#include "model/print_settings.h"
#include "platform/qt/qt_font_faces.h"

namespace {

int Usage() {
  std::fputs("usage: notavistra_pdf_export SCORE.sfd OUT.pdf\n"
             "       notavistra_pdf_export --make STAVES MEASURES SCORE.sfd\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  nv::app::InstallProcessServices();
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--make") {
    if (argc != 5) return Usage();
    large_score::MakeScore(1, std::atoi(argv[2]), std::atoi(argv[3]))->SaveToFile(argv[4]);
    return 0;
  }
  if (argc != 3) return Usage();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  nv::platform::ensureMusicFontLoaded();
  try {
    TECMusicScore score;
    score.LoadFromFile(argv[1]);
    auto target = nv::app::PdfPrintFile(QString::fromLocal8Bit(argv[2]));
    score.Print(*target, TECPrintSettings{});
    // The program warns of these; their lower rows are not printed.
    if (!score.PageLayout.OverfullPages.empty()) {
      std::fprintf(stderr, "%zu pages hold a system that does not fit\n", score.PageLayout.OverfullPages.size());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
