/*
 * Registers one command per tool page, each bound to Alt with the page's letter. Run makes the
 * page active, Enabled asks whether a tool state exists, and Checked marks the active page. Every
 * lambda calls `state` anew, so the commands follow whatever tool state it gives at that moment.
 */
#include "document/tool_commands.h"

#include "document/main_commands.h"
#include "document/tool_state.h"
#include "model/input_state.h"

namespace nv::document {

void AddToolPageCommands(CommandRegistry& registry, std::function<ToolState*()> state) {
  struct PageCommand {
    const char* Id;
    const char* Caption;
    char Key;
    ToolPage Page;
  };
  static constexpr PageCommand kCommands[] = {
      {"tools.notes", "Notes page", 'N', ToolPage::Notes},
      {"tools.symbols", "Symbols page", 'S', ToolPage::Symbols},
      {"tools.expanded", "Expanded page", 'E', ToolPage::Expanded},
      {"tools.expressions", "Expressions page", 'T', ToolPage::Expressions},
      {"tools.chords", "Chords page", 'C', ToolPage::Chords},
      {"tools.design", "Design page", 'D', ToolPage::Design},
      {"tools.piano", "Piano page", 'P', ToolPage::Piano},
      {"tools.guitar", "Guitar page", 'G', ToolPage::Guitar},
      {"tools.modify", "Modify page", 'M', ToolPage::Modify},
      {"tools.navigator", "Navigator page", 'V', ToolPage::Navigator},
  };
  // Caption text numbers follow the main commands'.
  int captionText = CaptionTextOf(MainCommands().back());
  for (const PageCommand& entry : kCommands) {
    Command command;
    command.Id = entry.Id;
    command.Caption = entry.Caption;
    command.CaptionText = ++captionText;
    command.DefaultShortcut = {static_cast<std::uint16_t>(entry.Key), ssAlt};
    // Activating the page that is already active still chooses its tool again.
    command.Run = [state, page = entry.Page](const CommandArgs&) { state()->SetActivePage(page); };
    // With no tool state the command is disabled and unchecked.
    command.Enabled = [state] { return state() != nullptr; };
    command.Checked = [state, page = entry.Page] {
      const ToolState* tools = state();
      return tools != nullptr && tools->ActivePage() == page;
    };
    registry.Add(std::move(command));
  }
}

}  // namespace nv::document
