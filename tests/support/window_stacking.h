#pragma once

#include <QProcess>
#include <QString>
#include <QWidget>

#include <vector>

// The window manager's client windows from the bottom of the stacking order
// to its top, as xprop reads them from the root window.
inline std::vector<WId> WindowStacking() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  xprop.waitForFinished();
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600003"
  const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
  std::vector<WId> ids;
  for (const QString& id : out.section('#', 1).split(',', Qt::SkipEmptyParts))
    ids.push_back(id.trimmed().toULongLong(nullptr, 16));
  return ids;
}
