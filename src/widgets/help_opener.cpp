#include "widgets/help_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>

#include <cstdio>

namespace nv::widgets {

namespace {

// How long the desktop's opener is given to say it found no browser.
constexpr int kVerdictMs = 2000;

}  // namespace

bool DesktopHelpOpener::OpenPage(const std::filesystem::path& page) {
  // The desktop's opener is run and waited for a moment: one without a
  // browser ends at once with a failure. One that is still running then has
  // started a browser, and frees itself when it ends.
  auto* opener = new QProcess;
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) opener->deleteLater();
  });
  opener->start("xdg-open", {QUrl::fromLocalFile(QString::fromStdString(page.string())).toString()});
  if (!opener->waitForStarted()) return false;
  if (!opener->waitForFinished(kVerdictMs)) return true;
  return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}

UrlOpener DesktopUrlOpener() {
  return [](const QUrl& url) {
    if (!QDesktopServices::openUrl(url))
      std::fprintf(stderr, "notavistra: cannot open %s\n", qPrintable(url.toDisplayString()));
  };
}

}  // namespace nv::widgets
