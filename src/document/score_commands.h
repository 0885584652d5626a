#pragma once

#include <functional>

#include "document/command_registry.h"
#include "document/command_states.h"

namespace nv::document {

class ScoreDocument;

// What the command table's rules read of `document` alone (none: no
// document): a host without windows of its own is never locked, printing,
// or with a clipboard beside the score's.
CommandState DocumentState(const ScoreDocument* document);

// Adds the commands on a score to the registry as a host without windows
// has them: every key of the score control's key table and the document's
// own save, save as, play and stop, each acting on the document `active`
// gives, then every command's states from the table over DocumentState(active()),
// the same rules the main window's commands follow.
void AddScoreCommands(CommandRegistry& registry, std::function<ScoreDocument*()> active);
// Only the commands of the key table, disabled while `active` gives no
// document: a host whose document windows save and play themselves adds its
// own save, save as, play and stop, and the table's states over its own.
void AddScoreKeyCommands(CommandRegistry& registry, std::function<ScoreDocument*()> active);

}  // namespace nv::document
