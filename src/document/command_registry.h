#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/notice.h"
#include "model/input_state.h"

namespace nv::document {

using CommandArgs = std::vector<std::string>;

// A key with the modifiers held (ssShift, ssAlt, ssCtrl); key 0 is none.
struct Shortcut {
  std::uint16_t Key = 0;
  TECShiftState Modifiers = 0;
  bool operator==(const Shortcut&) const = default;
};

// One command of the program: what keys, menus, toolbars and palette
// buttons run.
struct Command {
  // Plain words joined by dots: "edit.undo", "score.play".
  std::string Id;
  // The English caption; the language files translate it by CaptionText.
  std::string Caption;
  int CaptionText = 0;
  Shortcut DefaultShortcut;
  std::function<void(const CommandArgs&)> Run;
  // Empty: always enabled.
  std::function<bool()> Enabled;
  // Empty for a command without a checked state.
  std::function<bool()> Checked;
};

// Where a command's failure is shown: a message box in the program, saying
// a reason of the program's in the interface language, a recorder in the
// tests.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void Report(const std::string& commandId, const std::exception& error) = 0;
};

// The program's one table of commands, by id, in the order they were added.
class CommandRegistry {
 public:
  // Raises std::invalid_argument for an id already taken.
  void Add(Command command);
  const Command* Find(const std::string& id) const;
  // To change a command's predicates after it was added (null when unknown).
  Command* Find(const std::string& id);
  const std::vector<Command>& Commands() const { return commands_; }

  // False for an unknown id.
  bool IsEnabled(const std::string& id) const;
  // None for an unknown id or a command without a checked state.
  std::optional<bool> IsChecked(const std::string& id) const;

  // Runs the command when it is enabled. A raised error goes to the
  // reporter, once; true only when the command ran to its end. The states
  // are refreshed once when the outermost command has run, whatever it
  // requested meanwhile.
  bool Run(const std::string& id, const CommandArgs& args = {});
  void SetReporter(ErrorReporter* reporter) { reporter_ = reporter; }

  // Called by whoever changes what the predicates answer (the document's
  // notices), so that menus and buttons ask again: at once, or once for
  // all the requests made while a command runs or while refreshes are held.
  void RequestRefresh();
  // From an input until it has been handled: requests wait, and
  // ReleaseRefreshes makes one refresh for all of them.
  void HoldRefreshes() { held_ = true; }
  void ReleaseRefreshes();
  bool RefreshesHeld() const { return held_; }
  // Raises StatesChanged when a refresh was requested, with the states held.
  void Refresh();

  // Runs `read` with the states held: predicates built on one evaluation of
  // what they depend on (see TakeStatesFromTable) make it once for all of
  // them. Nested holds are the outer one.
  void HoldStates(const std::function<void()>& read) const;
  // Nonzero, and the same, throughout one hold.
  std::uint64_t HoldId() const { return holdId_; }

  // Raised once for a refresh, with the states held, so that menus and
  // buttons ask again.
  Notice<> StatesChanged;

 private:
  std::vector<Command> commands_;
  ErrorReporter* reporter_ = nullptr;
  bool pending_ = false;
  bool held_ = false;
  // Commands running, one inside another.
  int running_ = 0;
  mutable std::uint64_t holdId_ = 0;
  mutable std::uint64_t lastHold_ = 0;
};

}  // namespace nv::document
