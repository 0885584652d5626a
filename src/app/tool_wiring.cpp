/*
 * Ties the tool notebook, the document tabs and the keyboard to one shared tool state. The
 * constructor builds palette pages and instrument pages on that state and gives it a sink that
 * reaches the active editor. It then keeps the notebook's page and the state's active page in step
 * in both directions. A change of document tab refreshes the active-document flag and the editor's
 * tool. An application-wide event filter passes key presses and releases of the main window's
 * focused widget to the key commands. All other lookups find the active editor afresh on each
 * call, so they yield null or do nothing when no score tab is open.
 */
#include "app/tool_wiring.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <array>

#include "app/instrument_pages.h"
#include "app/notation_palette_page.h"
#include "document/command_registry.h"
#include "document/program_settings.h"
#include "editing/key_commands.h"
#include "editor/music_editor.h"
#include "editor/music_keyboard.h"
#include "platform/edit_phases.h"
#include "widgets/input_mapping.h"
#include "widgets/page_control.h"
#include "widgets/score_control.h"

namespace nv::app {

namespace {

// The tool pages that hold a palette of the tool state, by their object names.
struct PalettePlace {
  const char* pageName;
  nv::document::ToolPage page;
};
// A page the notebook lacks is skipped in the constructor, so only object names found there gain a
// palette.
constexpr std::array<PalettePlace, 2> kPalettes = {{
    {"TSNotes", nv::document::ToolPage::Notes},
    {"TSSymbols", nv::document::ToolPage::Symbols},
}};

}  // namespace

ToolWiring::ToolWiring(nv::document::ProgramSettings& settings, nv::document::CommandRegistry& registry,
                       nv::widgets::TECPageControl& tools, nv::widgets::TECPageControl& files, ActiveDocument active,
                       nv::library::LibraryStore* library)
    : tools_(tools),
      active_(std::move(active)),
      state_(settings),
      opener_(nullptr, library),
      sink_({[this] { return ActiveScore(); },
             [this]() -> QWidget* { return instruments_ ? &instruments_->Keyboard() : nullptr; },
             [this](int length) {
               // The sequence note length goes only to the active editor; with no editor open it
               // is dropped.
               if (nv::editor::TFMusicEditor* editor = ActiveEditor()) editor->SetSequenceNoteLength(length);
             }}),
      keys_(state_, *this) {
  // The sink is set before the pages are built on the state, and the destructor clears it again
  // before the members it captures are destroyed.
  state_.SetSink(&sink_);
  for (const PalettePlace& place : kPalettes) {
    auto* page = tools_.findChild<QWidget*>(place.pageName);
    if (page == nullptr) continue;
    // The layout takes the tool page as its parent and the palette page as its child, so both live
    // as long as the tool page does.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new NotationPalettePage(state_, place.page, opener_, library, page));
  }
  instruments_ = std::make_unique<InstrumentPages>(state_, registry, tools_, static_cast<NoteEntryHost&>(*this));
  // Brings the notebook to the state's stored page before the two are linked both ways.
  ShowActivePage();
  // The notebook and the state name the same page, whichever of them changed it.
  connect(&tools_, &nv::widgets::TECPageControl::PageChanged, this, [this] {
    const int index = tools_.IndexOf(tools_.ActivePage());
    // The range check ignores notebook pages past the state's tool pages. The inequality check
    // keeps the state's Changed signal from going back and forth with the notebook, as
    // ShowActivePage also sets only a different page.
    if (index >= 0 && index < nv::document::kToolPageCount && index != static_cast<int>(state_.ActivePage()))
      state_.SetActivePage(static_cast<nv::document::ToolPage>(index));
  });
  // changed_ holds the subscription for as long as the wiring lives.
  changed_ = state_.Changed.Subscribe([this] { ShowActivePage(); });
  connect(&files, &nv::widgets::TECPageControl::PageChanged, this, [this] { DocumentChanged(); });
  // Runs once now, so the state reflects whatever tab is already open at construction.
  DocumentChanged();
  // Every event in the application now passes through eventFilter; the destructor removes the
  // filter before anything else.
  qApp->installEventFilter(this);
}

ToolWiring::~ToolWiring() {
  qApp->removeEventFilter(this);
  state_.SetSink(nullptr);
  // The pages are children of the notebook, which may outlive the wiring.
  instruments_.reset();
}

void ToolWiring::ShowActivePage() {
  const int index = static_cast<int>(state_.ActivePage());
  // An index at or past the notebook's page count is left alone, and so is a page already shown.
  if (index < tools_.PageCount() && tools_.IndexOf(tools_.ActivePage()) != index)
    tools_.SetActivePage(tools_.Pages(index));
}

void ToolWiring::DocumentChanged() {
  nv::editor::TFMusicEditor* editor = ActiveEditor();
  state_.SetDocumentActive(editor != nullptr);
  // With no editor, only the inactive flag is recorded, and the tool is not taken from the
  // palette.
  if (editor == nullptr) return;
  editor->DocumentSwitched();
  state_.ToolFromPalette();
}

nv::editor::TFMusicEditor* ToolWiring::ActiveEditor() const {
  // An empty callback, or a tab whose widget is not a TFMusicEditor, counts as no editor.
  return qobject_cast<nv::editor::TFMusicEditor*>(active_ ? active_() : nullptr);
}

nv::widgets::ScoreControl* ToolWiring::ActiveScore() const {
  nv::editor::TFMusicEditor* editor = ActiveEditor();
  return editor != nullptr ? &editor->ScoreView() : nullptr;
}

bool ToolWiring::eventFilter(QObject* watched, QEvent* event) {
  const bool down = event->type() == QEvent::KeyPress;
  if (!down && event->type() != QEvent::KeyRelease) return false;
  // Only the main window's keys, and each once: a key the focused widget
  // leaves goes on to its parents, and the application sees it each time.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != tools_.window()) return false;
  const QWidget* focused = QApplication::focusWidget();
  // With a focused widget, only the event sent to that widget counts; with no focus, only the
  // event sent to a top-level window counts.
  if (focused != nullptr ? widget != focused : !widget->isWindow()) return false;
  // What is typed into a text field (a staff's name in the tracks grid) chooses no tool.
  if (qobject_cast<const QLineEdit*>(focused) != nullptr || qobject_cast<const QAbstractSpinBox*>(focused) != nullptr ||
      qobject_cast<const QTextEdit*>(focused) != nullptr || qobject_cast<const QPlainTextEdit*>(focused) != nullptr)
    return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // Auto-repeated releases are dropped, while auto-repeated presses still reach KeyDown.
  if (key.isAutoRepeat() && !down) return false;
  const std::optional<std::uint16_t> code = nv::widgets::VirtualKeyOf(key);
  // Keys without a virtual key code pass on untouched.
  if (!code) return false;
  const TECShiftState shift = nv::widgets::ShiftStateOf(key.modifiers(), Qt::NoButton);
  // The timer lives until the handler returns, so it spans the key command below.
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
  if (!down) {
    keys_.KeyUp(*code, shift);
    // Releases are never consumed, so widgets still receive them after the key commands see them.
    return false;
  }
  // A press is consumed only when KeyDown reports that it handled it; the state's EditingText flag
  // goes with it.
  return keys_.KeyDown(*code, shift, state_.EditingText());
}

nv::document::ClickInserter* ToolWiring::ActiveInserter() {
  nv::editor::TFMusicEditor* editor = ActiveEditor();
  nv::document::DocumentToolInput* input = editor != nullptr ? editor->ToolInput() : nullptr;
  // Null when there is no editor or the editor has no tool input.
  return input != nullptr ? &input->Inserter() : nullptr;
}

bool ToolWiring::PianoKeyboardHasFocus() const { return instruments_ && instruments_->Keyboard().hasFocus(); }

// 0 while the instrument pages do not exist.
int ToolWiring::PianoDurationPosition() const {
  return instruments_ ? instruments_->Keyboard().Model().DurationPosition() : 0;
}

nv::document::ScoreEdits* ToolWiring::ActiveEdits() {
  nv::editor::TFMusicEditor* editor = ActiveEditor();
  nv::document::DocumentToolInput* input = editor != nullptr ? editor->ToolInput() : nullptr;
  return input != nullptr ? &input->Edits() : nullptr;
}

void ToolWiring::PreviewNote(int key, int length, int mode) {
  if (nv::editor::TFMusicEditor* editor = ActiveEditor()) editor->PreviewNote(key, length, mode);
}

void ToolWiring::ShowPlayedNote(const nv::document::PlayedNote& note) {
  if (instruments_) instruments_->ShowPlayedNote(note);
}

void ToolWiring::CallKeyDown(std::uint16_t key, TECShiftState shift) {
  // Without an active score, the key goes nowhere.
  if (nv::widgets::ScoreControl* score = ActiveScore()) nv::editing::CallKeyDown(score->Score(), key, shift);
}

}  // namespace nv::app
