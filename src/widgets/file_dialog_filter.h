#pragma once

#include <QStringList>

#include <string_view>

namespace nv::widgets {

// A file filter of the language files, "caption|patterns|caption|patterns",
// as the name filters a file dialog takes, one per choice in order
// (platform::NameFilters).
QStringList FileDialogFilters(std::string_view filter);

}  // namespace nv::widgets
