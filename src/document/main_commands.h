#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>

#include "document/command_registry.h"
#include "document/command_states.h"
#include "document/command_table.h"

namespace nv::document {

// The rows of the command table that the main window registers with a
// handler of its own, in menu order.
std::span<const CommandRow> MainCommands();

// A handler per command id.
using CommandHandlers = std::map<std::string, std::function<void(const CommandArgs&)>>;

// Adds the command of every handler to the registry, enabled and checked as
// UpdateActions says over what `state` gives at the time of asking, asked
// once for all of them while the registry holds the states. A
// handler whose id is no main command raises std::invalid_argument; the
// main commands without a handler are left to whoever registers them, but
// one registered already (a score key command) takes the main key, which
// its menu entry shows: Delete is Ctrl+D there, the score keeps its own key.
void AddMainCommands(CommandRegistry& registry, const CommandHandlers& handlers, std::function<CommandState()> state);

// Every command of the registry that the state table holds, whoever added
// it (the score's key table, the document window), takes its enabled and
// checked states from UpdateActions over what `state` gives, asked once for
// all of them while the registry holds the states.
void TakeStatesFromTable(CommandRegistry& registry, const std::function<CommandState()>& state);

}  // namespace nv::document
