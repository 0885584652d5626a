/*
 * Turns each name filter from platform::NameFilters into a QString, keeping their order.
 */
#include "widgets/file_dialog_filter.h"

#include <string>

#include "platform/file_filter.h"

namespace nv::widgets {

QStringList FileDialogFilters(std::string_view filter) {
  QStringList filters;
  for (const std::string& name : nv::platform::NameFilters(filter)) filters << QString::fromStdString(name);
  return filters;
}

}  // namespace nv::widgets
