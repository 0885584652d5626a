/*
 * Asks which files to open with Qt's multi-file dialog, using main-window texts 3 and 6 for its
 * caption and its file types. The chosen paths come back as std::string, and the list is empty
 * when the dialog is cancelled.
 */
#include "app/open_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/form_texts.h"
#include "widgets/file_dialog_filter.h"
#include "widgets/language.h"

namespace nv::app {

namespace {

// The main window's texts of the dialog: its caption and its file types.
constexpr int kCaptionText = 3;
constexpr int kFilterText = 6;

}  // namespace

std::vector<std::string> QtOpenFileDialog::Ask() {
  const auto& texts = nv::widgets::LanguageTexts();
  namespace nk = nv::platform::form_key;
  const QStringList files = QFileDialog::getOpenFileNames(
      parent_, QString::fromStdString(texts.GetString(nk::kMainWindow, kCaptionText)), QString(),
      nv::widgets::FileDialogFilters(texts.GetString(nk::kMainWindow, kFilterText)).join(QStringLiteral(";;")));
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  return paths;
}

}  // namespace nv::app
