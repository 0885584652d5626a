/*
 * Keeps the program's commands in a vector searched by id and answers their enabled and checked
 * states from each command's optional predicates. Run, RequestRefresh and ReleaseRefreshes all
 * mark a refresh as pending. Refresh clears the mark and raises StatesChanged inside HoldStates.
 * The refresh waits while running_ counts a command in progress, and a plain request also waits
 * while refreshes are held.
 */
#include "document/command_registry.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/edit_phases.h"

namespace nv::document {

void CommandRegistry::Add(Command command) {
  if (Find(command.Id) != nullptr) throw std::invalid_argument("The command \"" + command.Id + "\" exists already");
  commands_.push_back(std::move(command));
}

const Command* CommandRegistry::Find(const std::string& id) const {
  const auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.Id == id; });
  return it == commands_.end() ? nullptr : &*it;
}

Command* CommandRegistry::Find(const std::string& id) {
  return const_cast<Command*>(std::as_const(*this).Find(id));
}

bool CommandRegistry::IsEnabled(const std::string& id) const {
  const Command* command = Find(id);
  return command != nullptr && (!command->Enabled || command->Enabled());
}

std::optional<bool> CommandRegistry::IsChecked(const std::string& id) const {
  const Command* command = Find(id);
  if (command == nullptr || !command->Checked) return std::nullopt;
  return command->Checked();
}

bool CommandRegistry::Run(const std::string& id, const CommandArgs& args) {
  // IsEnabled is true only for a found command, so the Find below never returns null.
  if (!IsEnabled(id)) return false;
  const Command& command = *Find(id);
  bool ran = false;
  {
    // What the command changes is refreshed once, when it has run.
    ++running_;
    // Undoes the count on every way out, a rethrown error included, so a failing command does not
    // block later refreshes.
    struct Done {
      int& running;
      ~Done() { --running; }
    } done{running_};
    try {
      const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
      command.Run(args);
      ran = true;
    } catch (const std::exception& error) {
      // Without a reporter the caller gets the error.
      if (reporter_ == nullptr) throw;
      reporter_->Report(id, error);
    }
  }
  // Refreshed at once, held or not: the command's caller sees its states.
  pending_ = true;
  // Only the outermost Run refreshes: an inner one sees running_ above zero and leaves pending_
  // set for it.
  if (running_ == 0) Refresh();
  return ran;
}

void CommandRegistry::RequestRefresh() {
  pending_ = true;
  if (running_ == 0 && !held_) Refresh();
}

void CommandRegistry::ReleaseRefreshes() {
  held_ = false;
  Refresh();
}

void CommandRegistry::Refresh() {
  if (!std::exchange(pending_, false)) return;
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::States);
  HoldStates([this] { StatesChanged(); });
}

void CommandRegistry::HoldStates(const std::function<void()>& read) const {
  if (holdId_ != 0) {
    read();
    return;
  }
  // Each outer hold takes a fresh id from lastHold_, so two holds in a row never share one;
  // Release sets it back to zero even when read throws.
  holdId_ = ++lastHold_;
  struct Release {
    std::uint64_t& id;
    ~Release() { id = 0; }
  } release{holdId_};
  read();
}

}  // namespace nv::document
