#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

namespace nv::app {

// Qt's own texts (the file dialogs, the edit fields' context menus) in the
// interface language, from the translations of Qt the system installs.
// English needs none; a language whose Qt translation is missing leaves
// Qt's English.
class QtTranslations {
 public:
  QtTranslations() = default;
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;
  ~QtTranslations();

  // Replaces the translation in force by the one of `code` ("ENU", "RUS",
  // "DEU"). True when one for that language is installed now.
  bool Follow(const QString& code);

 private:
  void Remove();

  std::unique_ptr<QTranslator> translator_;
};

}  // namespace nv::app
