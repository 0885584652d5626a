/*
 * Binds buttons to registry commands: a click runs the bound command, and each registry state
 * change, or each new binding, sets every bound button's enabled state from its command.
 */
#include "widgets/command_buttons.h"

#include <QAbstractButton>

namespace nv::widgets {

CommandButtons::CommandButtons(nv::document::CommandRegistry& registry) : registry_(registry) {
  statesChanged_ = registry_.StatesChanged.Subscribe([this] { Refresh(); });
}

void CommandButtons::Bind(QAbstractButton& button, std::string id) {
  QObject::connect(&button, &QAbstractButton::clicked, &button, [&registry = registry_, id] { registry.Run(id); });
  buttons_.emplace_back(&button, std::move(id));
  Refresh();
}

void CommandButtons::Refresh() {
  registry_.HoldStates([this] {
    for (const auto& [button, id] : buttons_)
      if (button) button->setEnabled(registry_.IsEnabled(id));
  });
}

}  // namespace nv::widgets
