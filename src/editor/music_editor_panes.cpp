// The document window's panes below the score (piano roll and velocity
// view), their button bars, and the wheel over the score.
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <string_view>

#include "document/tool_state.h"
#include "editor/music_editor.h"
#include "editor/music_sequence.h"
#include "editor/music_velocity.h"
#include "editor/note_value_wheel.h"
#include "model/measure.h"
#include "model/note_records.h"
#include "model/row.h"
#include "platform/edit_phases.h"
#include "widgets/event_hook.h"
#include "widgets/logic/click_repeater.h"
#include "widgets/qt_one_shot_timer.h"
#include "widgets/score_control.h"

namespace nv::editor {
namespace {

// Handed with kSequencePanelWidth to the piano roll's constructor in ShowSequenceMap.
constexpr int kSequenceNoteHeight = 12;
constexpr int kSequencePanelWidth = 12;
// Sets the button bars' sizes: a bar is kBarWidth + 2 wide with a margin of 1 on each side, and
// its buttons are kBarWidth - 2 square, so 24 gives bars of 26 and buttons of 22.
constexpr int kBarWidth = 24;

// The value buttons whole .. 1/64 that the wheel steps through.
constexpr std::array<std::string_view, 7> kNoteValues = {"CBNote",   "CBNote2",  "CBNote4", "CBNote8",
                                                         "CBNote16", "CBNote32", "CBNote64"};
// Same order as kNoteValues: index 0 is the whole value and 6 the 1/64.
constexpr std::array<std::string_view, 7> kRestValues = {"CBPause",   "CBPause2",  "CBPause4", "CBPause8",
                                                         "CBPause16", "CBPause32", "CBPause64"};

// Steps the value down among `buttons`; false when none is down.
bool StepValue(document::ToolState& tools, const std::array<std::string_view, 7>& buttons, int delta) {
  // Only the first button found down counts; its index in `buttons` is what WheelNoteValue steps
  // from.
  const auto down = std::ranges::find_if(buttons, [&](std::string_view name) { return tools.IsDown(name); });
  // The next line returns false when WheelNoteValue gives no next index, so nothing is pressed.
  if (down == buttons.end()) return false;
  const std::optional<int> next = WheelNoteValue(static_cast<int>(down - buttons.begin()), delta);
  if (!next) return false;
  tools.Press(buttons[static_cast<std::size_t>(*next)]);
  return true;
}

}  // namespace

// True when a value button was stepped. Note values are tried first, so the rest values step only
// when no note value is down; without the tool state the wheel is never taken.
bool TFMusicEditor::ScoreWheel(int delta) {
  if (services_.Tools == nullptr) return false;
  document::ToolState& tools = *services_.Tools;
  // Pressing the value runs its click, which also shows its tool's cursor.
  return StepValue(tools, kNoteValues, delta) || StepValue(tools, kRestValues, delta);
}

// The bar must already have a layout, since the button is added to it. Buttons take no focus, so
// clicking one leaves the focus in the pane.
QToolButton* TFMusicEditor::PaneButton(QWidget* bar, const char* name, const QString& text, const QString& tip) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(kBarWidth - 2, kBarWidth - 2);
  bar->layout()->addWidget(button);
  return button;
}

// `step` is moved into `run`, and `run` is copied into both the pressed and the clicked
// connections, so a repeat and the final click call the same step.
void TFMusicEditor::RepeatButton(QToolButton* button, std::function<void(bool held)> step) {
  // A held button repeats on the timer; its click (at the release) makes
  // the one step of a short click, or the last of a hold. The steps of one
  // hold after its first join the first one's undo step.
  const auto run = [this, step = std::move(step)] {
    // The timer lives for the one step, marking it as a command phase.
    const platform::EditPhaseTimer timer(platform::EditPhase::Command);
    step(paneRepeat_->HeldSteps() > 0);
  };
  connect(button, &QToolButton::pressed, this, [this, run] { paneRepeat_->Press(run); });
  connect(button, &QToolButton::released, this, [this] { paneRepeat_->Release(); });
  connect(button, &QToolButton::clicked, this, run);
}

void TFMusicEditor::BuildPaneBars() {
  // The window's own timer must exist before the repeater below, which keeps a reference to it;
  // ownClickTimer_ owns it.
  if (services_.ClickTimer == nullptr) {
    ownClickTimer_ = std::make_unique<widgets::QtOneShotTimer>();
    services_.ClickTimer = ownClickTimer_.get();
  }
  paneRepeat_ = std::make_unique<widgets::ClickRepeater>(*services_.ClickTimer);
  // Every wheel event over the score goes to ScoreWheel, whose answer is handed back to the hook.
  new widgets::EventHook(*this, *MSScore, QEvent::Wheel,
                         [this](QEvent& event) { return ScoreWheel(static_cast<QWheelEvent&>(event).angleDelta().y()); });

  // The pane holder is the splitter's second child: a row with the two bars first, then whichever
  // pane ShowPane adds at the right.
  PPane = new QWidget(SCenter);
  PPane->setObjectName("PPane");
  auto* row = new QHBoxLayout(PPane);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Each bar starts hidden; ShowPane shows the one of the pane it opens.
  const auto bar = [&](const char* name) {
    auto* frame = new QFrame(PPane);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(kBarWidth + 2);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(1);
    row->addWidget(frame);
    frame->hide();
    return frame;
  };
  PSequence = bar("PSequence");
  SBCloseSequence = PaneButton(PSequence, "SBCloseSequence", QStringLiteral("×"), "Close the playback editor");
  SBIncSize = PaneButton(PSequence, "SBIncSize", QStringLiteral("+"), "Play longer");
  SBDecSize = PaneButton(PSequence, "SBDecSize", QStringLiteral("−"), "Play shorter");
  SBShiftRight = PaneButton(PSequence, "SBShiftRight", QStringLiteral("→"), "Play later");
  SBShiftLeft = PaneButton(PSequence, "SBShiftLeft", QStringLiteral("←"), "Play earlier");
  // The stretch keeps the buttons packed at the top of the bar.
  static_cast<QVBoxLayout*>(PSequence->layout())->addStretch(1);
  PVelocity = bar("PVelocity");
  SBCloseVelocity = PaneButton(PVelocity, "SBCloseVelocity", QStringLiteral("×"), "Close the velocity editor");
  SBIncVelocity = PaneButton(PVelocity, "SBIncVelocity", QStringLiteral("+"), "Louder");
  SBDecVelocity = PaneButton(PVelocity, "SBDecVelocity", QStringLiteral("−"), "Softer");
  SBAlignVelocity = PaneButton(PVelocity, "SBAlignVelocity", QStringLiteral("/"), "Even out between the first and the last selected note");
  static_cast<QVBoxLayout*>(PVelocity->layout())->addStretch(1);
  SCenter->addWidget(PPane);
  // The score takes any growth of the splitter, and neither part can be collapsed to nothing.
  SCenter->setStretchFactor(0, 1);
  SCenter->setChildrenCollapsible(false);
  PPane->hide();

  // The close buttons call the toggle; their pane is shown, so the toggle closes it.
  connect(SBCloseSequence, &QToolButton::clicked, this, [this] { ShowSequenceMap(); });
  connect(SBCloseVelocity, &QToolButton::clicked, this, [this] { ShowVelocityMap(); });
  // Each edit button acts on its pane while that pane is shown.
  const auto paneEdit = [this]<typename Pane>(QToolButton* button, Pane* TFMusicEditor::*pane,
                                              void (Pane::*edit)(bool)) {
    // The pane member is read at each step, so a step arriving after its pane closed does nothing.
    RepeatButton(button, [this, pane, edit](bool held) {
      if (Pane* shown = this->*pane) (shown->*edit)(held);
    });
  };
  paneEdit(SBIncSize, &TFMusicEditor::sequence_, &TECMusicSequence::IncSize);
  paneEdit(SBDecSize, &TFMusicEditor::sequence_, &TECMusicSequence::DecSize);
  paneEdit(SBShiftRight, &TFMusicEditor::sequence_, &TECMusicSequence::ShiftRight);
  paneEdit(SBShiftLeft, &TFMusicEditor::sequence_, &TECMusicSequence::ShiftLeft);
  paneEdit(SBIncVelocity, &TFMusicEditor::velocity_, &TECMusicVelocity::IncVelocity);
  paneEdit(SBDecVelocity, &TFMusicEditor::velocity_, &TECMusicVelocity::DecVelocity);
  // Evening out is a single action with no repeat.
  connect(SBAlignVelocity, &QToolButton::clicked, this, [this] {
    if (velocity_ != nullptr) velocity_->AlignVelocity();
  });
  // Moving the splitter stores the height of the pane that is open.
  connect(SCenter, &QSplitter::splitterMoved, this, [this] { PaneMoved(); });
}

// Stops any running repeat, deletes whichever pane exists, hides both bars and the holder, and
// sets the score's velocity mode back to 0.
void TFMusicEditor::ClosePane() {
  paneRepeat_->Release();
  delete sequence_;
  sequence_ = nullptr;
  delete velocity_;
  velocity_ = nullptr;
  PSequence->hide();
  PVelocity->hide();
  PPane->hide();
  document_->Score().SetVelocityMode(0);
}

// Sizes the splitter so the pane gets `height`. With a splitter 600 high and height 200 the sizes
// are 400 and 200; with a splitter only 150 high they become 1 and 200.
void TFMusicEditor::ShowPane(RowPane* pane, QFrame* bar, int height) {
  bar->show();
  PPane->layout()->addWidget(pane);
  PPane->show();
  // The splitter stands just above the pane.
  const int total = std::max(SCenter->height(), height + 1);
  SCenter->setSizes({total - height, height});
  pane->show();
  pane->setFocus(Qt::OtherFocusReason);
}

// A toggle: any open pane is closed first, so opening the velocity view closes the piano roll, and
// calling it while the view is open leaves both closed.
void TFMusicEditor::ShowVelocityMap() {
  const bool shown = velocity_ != nullptr;
  ClosePane();
  if (shown) return;
  velocity_ = new TECMusicVelocity(*document_, PPane);
  velocity_->setObjectName("MVVelocity");
  ShowPane(velocity_, PVelocity, velocityHeight_);
  // The score stays in velocity mode 1 while this pane is open; ClosePane resets it.
  document_->Score().SetVelocityMode(1);
}

void TFMusicEditor::ShowSequenceMap() {
  const bool shown = sequence_ != nullptr;
  ClosePane();
  if (shown) return;
  sequence_ = new TECMusicSequence(*document_, PPane, kSequenceNoteHeight, kSequencePanelWidth);
  sequence_->setObjectName("MSSequence");
  // Clicks into the piano roll insert notes through SequenceNote.
  sequence_->OnSequenceNote = [this](int measure, int position, int key) { SequenceNote(measure, position, key); };
  // A length set while the pane was closed takes effect when it opens.
  sequence_->SetInsertLength(sequenceLength_);
  ShowPane(sequence_, PSequence, sequenceHeight_);
}

// Each pane keeps its own height, which ShowPane uses the next time it opens.
void TFMusicEditor::PaneMoved() {
  if (sequence_ != nullptr) sequenceHeight_ = PPane->height();
  else if (velocity_ != nullptr) velocityHeight_ = PPane->height();
}

void TFMusicEditor::SetSequenceNoteLength(int length) {
  // A negative length is stored as 0, meaning no note length.
  sequenceLength_ = std::max(0, length);
  if (sequence_ != nullptr) sequence_->SetInsertLength(sequenceLength_);
}

// Does nothing without click-to-insert. Moves the cursor to the clicked measure and position,
// inserts `key` there, then selects only the inserted note.
void TFMusicEditor::SequenceNote(int measure, int position, int key) {
  if (!toolInput_) return;
  TECMusicScore& score = document_->Score();
  score.GoToMeasure(measure);
  score.SetCursorPosition(position);
  const auto cursorMeasure = [&score]() -> TECMeasure* {
    TECRow* row = score.CurrentRow();
    return row != nullptr ? row->GetMeasure(score.CursorMeasure()) : nullptr;
  };
  // The addresses of the cursor measure's notes before the insertion; the new note is the one not
  // among them.
  std::vector<const TECNote*> before;
  if (TECMeasure* target = cursorMeasure())
    for (const auto& note : target->Notes) before.push_back(note.get());
  // A failed insertion leaves the selection as it was.
  if (!toolInput_->Inserter().InsertKeyAtCursor(key)) return;
  // The new note is selected.
  if (TECMeasure* now = cursorMeasure())
    for (const auto& note : now->Notes)
      if (std::ranges::find(before, note.get()) == before.end()) {
        // Only the first note not in `before` is selected.
        score.ClearSelection();
        score.SelectElement(note.get(), 0);
        break;
      }
}

}  // namespace nv::editor
