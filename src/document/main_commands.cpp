/*
 * Registers the main window's commands from the command table and ties each command's enabled and
 * checked states to UpdateActions over a state getter. One HeldState is shared by the commands
 * bound in a call. It caches the CommandState for the registry's current hold id, so every query
 * during one hold shares a single evaluation. With no hold, each query calls the getter again.
 */
#include "document/main_commands.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nv::document {

namespace {

// What the table's rules read, evaluated once for all the commands while
// the registry holds the states, afresh at every other question.
class HeldState {
 public:
  HeldState(const CommandRegistry& registry, std::function<CommandState()> state)
      : registry_(registry), state_(std::move(state)) {}

  // A hold id of 0 means no hold, and each call asks the getter afresh. For ids 5, 5, 5 and then
  // 6, the getter runs once for 5 and once again for 6.
  CommandState Get() {
    const std::uint64_t hold = registry_.HoldId();
    if (hold == 0) return state_();
    if (hold != heldIn_) {
      held_ = state_();
      heldIn_ = hold;
    }
    return held_;
  }

 private:
  const CommandRegistry& registry_;
  std::function<CommandState()> state_;
  std::uint64_t heldIn_ = 0;
  CommandState held_;
};

// The command's states from its row of the table.
void FollowTable(Command& command, const std::shared_ptr<HeldState>& state) {
  const std::string id = command.Id;
  command.Enabled = [state, id] { return UpdateActions(id, state->Get())->Enabled; };
  // Checked is bound only when the row's rule gives a Checked value over a default state; for
  // other commands Checked is cleared.
  if (UpdateActions(id, {})->Checked)
    command.Checked = [state, id] { return *UpdateActions(id, state->Get())->Checked; };
  else
    command.Checked = nullptr;
}

}  // namespace

std::span<const CommandRow> MainCommands() {
  static const std::vector<CommandRow> commands = [] {
    std::vector<CommandRow> main;
    // Only rows with a caption are kept; the list is built once, on the first call.
    std::ranges::copy_if(CommandTable(), std::back_inserter(main), [](const CommandRow& row) { return row.Caption; });
    return main;
  }();
  return commands;
}

void AddMainCommands(CommandRegistry& registry, const CommandHandlers& handlers, std::function<CommandState()> state) {
  const auto main = MainCommands();
  // Every handler id is checked before anything is added, so an unknown id throws with the
  // registry untouched.
  for (const auto& [id, run] : handlers)
    if (std::ranges::none_of(main, [&id](const CommandRow& c) { return id == c.Id; }))
      throw std::invalid_argument("No main command \"" + id + "\"");
  const auto held = std::make_shared<HeldState>(registry, std::move(state));
  for (const CommandRow& entry : main) {
    const auto handler = handlers.find(entry.Id);
    if (handler == handlers.end()) {
      Command* registered = registry.Find(entry.Id);
      // A command with no handler here but already registered takes the row's shortcut, and only
      // when that shortcut has a key.
      if (registered != nullptr && entry.DefaultShortcut.Key != 0) registered->DefaultShortcut = entry.DefaultShortcut;
      continue;
    }
    Command command;
    command.Id = entry.Id;
    command.Caption = entry.Caption;
    command.CaptionText = CaptionTextOf(entry);
    command.DefaultShortcut = entry.DefaultShortcut;
    command.Run = handler->second;
    FollowTable(command, held);
    registry.Add(std::move(command));
  }
}

void TakeStatesFromTable(CommandRegistry& registry, const std::function<CommandState()>& state) {
  const auto held = std::make_shared<HeldState>(registry, state);
  for (const CommandRow& rule : CommandRules())
    if (Command* command = registry.Find(rule.Id)) FollowTable(*command, held);
}

}  // namespace nv::document
