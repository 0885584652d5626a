/*
 * Turns the registry's commands into QActions and keeps them in step with it. The constructor
 * makes one action per id, names it after the id so that Refresh and TakeCaptions can find its
 * command again, and makes triggering run that command by id. Each StatesChanged from the
 * registry, and the end of construction, calls Refresh, which reads every action's enabled and
 * checked state back from the registry.
 */
#include "widgets/command_actions.h"

#include <stdexcept>

#include "widgets/input_mapping.h"

namespace nv::widgets {

CommandActions::CommandActions(nv::document::CommandRegistry& registry, const std::vector<std::string>& ids,
                               QObject* parent)
    : QObject(parent), registry_(registry) {
  for (const std::string& id : ids) {
    const nv::document::Command* command = registry.Find(id);
    if (command == nullptr) throw std::invalid_argument("No command \"" + id + "\"");
    auto* action = new QAction(QString::fromStdString(command->Caption), this);
    action->setObjectName(QString::fromStdString(id));
    const nv::document::Shortcut& key = command->DefaultShortcut;
    // A zero key means the command has no default shortcut; the action then gets none.
    if (key.Key != 0) action->setShortcut(KeySequenceOf(key.Key, key.Modifiers));
    action->setCheckable(static_cast<bool>(command->Checked));
    connect(action, &QAction::triggered, this, [this, id] { registry_.Run(id); });
    actions_.push_back(action);
    byId_[id] = action;
  }
  statesChanged_ = registry.StatesChanged.Subscribe([this] { Refresh(); });
  Refresh();
}

QAction& CommandActions::Action(const std::string& id) const { return *byId_.at(id); }

void CommandActions::Refresh() {
  registry_.HoldStates([this] {
    for (QAction* action : actions_) {
      const std::string id = action->objectName().toStdString();
      action->setEnabled(registry_.IsEnabled(id));
      // An empty answer from IsChecked leaves the action's checked state as it is.
      if (const auto checked = registry_.IsChecked(id)) action->setChecked(*checked);
    }
  });
}

void CommandActions::TakeCaptions() {
  for (QAction* action : actions_)
    action->setText(QString::fromStdString(registry_.Find(action->objectName().toStdString())->Caption));
}

}  // namespace nv::widgets
