/*
 * Asks for a save path in a modal Qt dialog that proposes `fileName`. It returns the path and the
 * 1-based number of the chosen filter, or nothing on cancel.
 */
#include "editor/save_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "widgets/file_dialog_filter.h"

namespace nv::editor {

std::optional<document::SaveChoice> FileSaveDialog::Ask(std::string_view filter, std::string_view fileName) {
  const QStringList names = widgets::FileDialogFilters(filter);
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(names);
  dialog.selectFile(QString::fromStdString(std::string(fileName)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  document::SaveChoice choice;
  choice.path = dialog.selectedFiles().front().toStdString();
  // indexOf's -1, when no filter matches, becomes 0. The second filter gives 2.
  choice.filterIndex = static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1;
  return choice;
}

}  // namespace nv::editor
