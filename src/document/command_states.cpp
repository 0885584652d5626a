/*
 * Answers command states from the shared command table. CommandRules keeps the rows that have an
 * Enabled rule, built once, and UpdateActions evaluates one row's rules against a CommandState.
 */
#include "document/command_states.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace nv::document {

std::span<const CommandRow> CommandRules() {
  static const std::vector<CommandRow> rules = [] {
    std::vector<CommandRow> ruled;
    std::ranges::copy_if(CommandTable(), std::back_inserter(ruled), [](const CommandRow& row) { return row.Enabled; });
    return ruled;
  }();
  return rules;
}

std::optional<CommandStatus> UpdateActions(std::string_view id, const CommandState& state) {
  const auto table = CommandTable();
  const auto row = std::ranges::find_if(table, [id](const CommandRow& r) { return id == r.Id; });
  // A row with a null Enabled rule gets no status, just as an unknown id does.
  if (row == table.end() || row->Enabled == nullptr) return std::nullopt;
  CommandStatus status;
  status.Enabled = row->Enabled(state);
  if (row->Checked != nullptr) status.Checked = row->Checked(state);
  return status;
}

}  // namespace nv::document
