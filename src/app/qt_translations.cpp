/*
 * Keeps at most one Qt translator installed. Follow first removes the translator in force, then
 * maps the language code to a Qt locale and loads "qtbase_" plus that locale from Qt's
 * translations folder. Only a translator that loads is installed and kept. The destructor removes
 * whatever is still installed.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace nv::app {

namespace {

// Qt's locale name of an interface language; empty for English.
QString QtLocaleOf(const QString& code) {
  // The match ignores case, so "rus" and "Rus" also give "ru"; "ENU" and any unknown code give an
  // empty locale.
  if (code.compare(QLatin1String("RUS"), Qt::CaseInsensitive) == 0) return QStringLiteral("ru");
  if (code.compare(QLatin1String("DEU"), Qt::CaseInsensitive) == 0) return QStringLiteral("de");
  return {};
}

}  // namespace

QtTranslations::~QtTranslations() { Remove(); }

void QtTranslations::Remove() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
}

bool QtTranslations::Follow(const QString& code) {
  Remove();
  const QString locale = QtLocaleOf(code);
  if (locale.isEmpty()) return false;
  auto translator = std::make_unique<QTranslator>();
  // A failed load returns false with the old translator already removed, so Qt falls back to its
  // English texts.
  if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  return true;
}

}  // namespace nv::app
