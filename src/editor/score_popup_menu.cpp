/*
 * Builds the score's popup menu again on each opening from ScoreMenuItems. Only commands found in
 * the registry get QActions, through one CommandActions object per build. The menu's actions are
 * replaced on each build, so ActionOf answers for the last build only.
 */
#include "editor/score_popup_menu.h"

#include <vector>

#include "document/command_registry.h"
#include "widgets/command_actions.h"
#include "widgets/language.h"

namespace nv::editor {

TECScoreMenu::TECScoreMenu(nv::document::CommandRegistry& registry, QWidget* parent)
    : QMenu(parent), registry_(registry) {
  setObjectName(QStringLiteral("PMScore"));
}

TECScoreMenu::~TECScoreMenu() = default;

void TECScoreMenu::Build(const TECMusicScore& score, const ToolPagesState& tools, const std::string& pointCaption) {
  clear();
  // durations_ is reset, so a build whose submenu is hidden leaves it null.
  delete durations_;
  durations_ = nullptr;
  const std::vector<ScoreMenuItem> items = ScoreMenuItems(score, tools);
  std::vector<std::string> ids;
  for (const ScoreMenuItem& item : items)
    if (item.kind == ScoreMenuItem::kCommand && registry_.Find(item.id)) ids.push_back(item.id);
  // A new CommandActions object replaces the old one after clear(), so the menu no longer holds
  // the old actions.
  actions_ = std::make_unique<nv::widgets::CommandActions>(registry_, ids);
  QMenu* into = this;
  bool shown = true;
  for (const ScoreMenuItem& item : items) {
    switch (item.kind) {
      case ScoreMenuItem::kSubmenu:
        // While the submenu is hidden, `shown` keeps its commands out until the end marker.
        // Separators still go to `into`.
        shown = item.visible;
        if (shown) into = durations_ = addMenu(QString::fromStdString(nv::widgets::LanguageTexts().GetString(
                                         nv::platform::form_key::kDocumentWindow, item.captionText)));
        break;
      case ScoreMenuItem::kEndSubmenu:
        into = this;
        shown = true;
        break;
      case ScoreMenuItem::kSeparator:
        // Qt folds separators that would stand together or at an end.
        if (item.visible) into->addSeparator();
        break;
      case ScoreMenuItem::kCommand:
        // Commands missing from the registry are skipped, matching the ids given to
        // CommandActions.
        if (!shown || !item.visible || !registry_.Find(item.id)) break;
        QAction& action = actions_->Action(item.id);
        // A non-empty caption overrides the point action's text.
        if (item.id == score_menu::kPoint && !pointCaption.empty())
          action.setText(QString::fromStdString(pointCaption));
        into->addAction(&action);
        break;
    }
  }
}

void TECScoreMenu::Open(const TECMusicScore& score, const ToolPagesState& tools, const QPoint& globalPos,
                        const std::string& pointCaption) {
  Build(score, tools, pointCaption);
  popup(globalPos);
}

QAction* TECScoreMenu::ActionOf(const std::string& id) const {
  if (!actions_ || !registry_.Find(id)) return nullptr;
  QAction& action = actions_->Action(id);
  // An action that was not placed in this build, such as a hidden item, counts as absent.
  return action.associatedObjects().isEmpty() ? nullptr : &action;
}

}  // namespace nv::editor
