#include "widgets/help_opener.h"

#include <QDesktopServices>
#include <QString>

#include <cstdio>

namespace nv::widgets {

bool DesktopHelpOpener::OpenPage(const std::filesystem::path& page) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

UrlOpener DesktopUrlOpener() {
  return [](const QUrl& url) {
    if (!QDesktopServices::openUrl(url))
      std::fprintf(stderr, "notavistra: cannot open %s\n", qPrintable(url.toDisplayString()));
  };
}

}  // namespace nv::widgets
