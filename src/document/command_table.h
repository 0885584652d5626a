#pragma once

#include <span>

#include "document/command_registry.h"

namespace nv::document {

struct CommandState;

// One row per command of the program: all it says of a command apart from
// what running it does. The main window gives a handler per id of the rows
// with a caption (AddMainCommands); the others are registered by the layer
// that runs them (the score's key table, the document window's commands,
// the program's own) and take their name and rules from here.
struct CommandRow {
  const char* Id;
  // The action's name in the language files ("ANew" translates
  // "ANew.text"); null for a command without a caption there.
  const char* Name;
  // The English caption of a main command; null for a command registered
  // elsewhere, which keeps the caption it is registered with.
  const char* Caption = nullptr;
  // The main window's key: a command registered elsewhere shows it in place
  // of its own when it has one (Delete is Ctrl+D in the menu).
  Shortcut DefaultShortcut;
  // Null for a command whose states are not the table's: it keeps the rules
  // it is registered with.
  bool (*Enabled)(const CommandState&) = nullptr;
  // Null for a command without a checked state.
  bool (*Checked)(const CommandState&) = nullptr;
};

// Every row, main commands in menu order.
std::span<const CommandRow> CommandTable();

// The caption's text number of a main command, from its place among them;
// raises std::invalid_argument for a row of no main command.
int CaptionTextOf(const CommandRow& row);

}  // namespace nv::document
