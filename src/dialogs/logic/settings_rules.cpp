/*
 * Derives the settings dialog's control states from the ticked options and chooses the page the
 * dialog opens on.
 */
#include "dialogs/logic/settings_rules.h"

namespace nv::dialogs {

SettingsControlStates SettingsRules(const nv::document::ProgramOptions& options) {
  SettingsControlStates states;
  states.BackupCountVisible = options.SaveBackUp;
  states.BackupCountEnabled = options.LimitBackUp;
  states.IntervalVisible = options.AutoSave;
  states.NewsAtStartupEnabled = options.GetNews;
  return states;
}

int SettingsPageIndex(int stored, int pageCount, int hiddenPage, int designed) {
  // Examples: with pageCount 3, a stored 3, a stored -1, or a stored value equal to hiddenPage all
  // give designed.
  if (stored < 0 || stored >= pageCount || stored == hiddenPage) return designed;
  return stored;
}

}  // namespace nv::dialogs
