/*
 * Registers score commands in a CommandRegistry for a host without windows of its own. Key-table
 * commands each run their key on the document active() returns, while save, save as, play and stop
 * call the document directly. The table's rules then set every command's state from DocumentState
 * over the same active().
 */
#include "document/score_commands.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "document/main_commands.h"
#include "document/score_document.h"
#include "editing/key_commands.h"

namespace nv::document {

CommandState DocumentState(const ScoreDocument* document) {
  CommandState state;
  // With no document the state stays default-constructed.
  if (document == nullptr) return state;
  const TECMusicScore& score = document->Score();
  state.HasDocument = true;
  state.Modified = document->Modified();
  state.CanCopy = score.CanCopy();
  state.CanPaste = score.CanPaste();
  state.CanUndo = score.CanUndo();
  state.CanRedo = score.CanRedo();
  state.Playing = document->Playing();
  state.Recording = document->Recording();
  return state;
}

void AddScoreKeyCommands(CommandRegistry& registry, std::function<ScoreDocument*()> active) {
  const auto keys = nv::editing::ScoreKeyCommands();
  for (std::size_t place = 0; place < keys.size(); ++place) {
    const nv::editing::KeyCommand& key = keys[place];
    Command command;
    command.Id = key.Id;
    command.Caption = key.Caption;
    // Captions are numbered from 1 in key-table order.
    command.CaptionText = static_cast<int>(place) + 1;
    command.DefaultShortcut = {key.Key, key.Modifiers};
    const bool history = key.Id == std::string_view("edit.undo") || key.Id == std::string_view("edit.redo");
    command.Run = [active, &key, history](const CommandArgs&) {
      // A take in progress ends first, so that it is undone as its one step.
      if (history) active()->StopRecording();
      nv::editing::RunKeyCommand(active()->Score(), key);
    };
    // Enabled only while active() gives a document.
    command.Enabled = [active] { return active() != nullptr; };
    registry.Add(std::move(command));
  }
}

void AddScoreCommands(CommandRegistry& registry, std::function<ScoreDocument*()> active) {
  AddScoreKeyCommands(registry, active);
  // on adapts a document action into a command body that looks up active() each time it runs, so
  // the commands follow whichever document is active.
  auto on = [active](std::function<void(ScoreDocument&, const CommandArgs&)> run) {
    return [active, run = std::move(run)](const CommandArgs& args) { run(*active(), args); };
  };
  const auto state = [active] { return DocumentState(active()); };
  AddMainCommands(registry,
                  {{"file.save", on([](ScoreDocument& d, const CommandArgs&) { d.Save(); })},
                   // The file name is the first argument.
                   {"file.save_as", on([](ScoreDocument& d, const CommandArgs& args) {
                      // An empty argument list raises before anything is written.
                      if (args.empty()) throw std::invalid_argument("Save As needs a file name");
                      d.SaveAs(args.front());
                    })},
                   {"score.play", on([](ScoreDocument& d, const CommandArgs&) { d.Play(); })},
                   {"score.stop", on([](ScoreDocument& d, const CommandArgs&) { d.Stop(); })}},
                  state);
  // The table's rules, read through the same state function, are applied to the commands just
  // added.
  TakeStatesFromTable(registry, state);
}

}  // namespace nv::document
