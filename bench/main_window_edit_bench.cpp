// From one input to the main window to the score control's repaint, on a
// score of 20 rows of 1,000 measures: the time an edit takes to show, where
// it goes phase by phase, and the questions it asks the clipboard (each a
// round trip under X11). Each action runs with no pane open, then with the
// piano roll and with the velocity view open; the note entries once more
// with a dynamic mark in every measure.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/music_editor_page.h"
#include "app/process_services.h"
#include "app/program_module.h"
#include "dense_score.h"
#include "document/score_document.h"
#include "document/tool_state.h"
#include "editor/music_editor.h"
#include "large_score.h"
#include "platform/edit_phases.h"
#include "platform/sound/test_midi_ports.h"
#include "support/counting_clipboard.h"
#include "support/paint_counter.h"
#include "support/recorded_messages.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A dynamic mark in every measure of the first row, "p" and "f" in turn:
// each note entry's velocities then read the mark of its own measure.
void MarkEveryMeasure(TECMusicScore& score) {
  TECRow& row = *score.GetInstrumentAt(0)->GetRow(0);
  for (int m = 0; m < row.MeasureCount(); ++m) {
    TECMeasure& measure = *row.GetMeasure(m);
    measure.Items.push_back(MakeMeasureItem(m % 2 == 0 ? 161 : 165, &measure));
  }
}

// The main window, offscreen, with test MIDI ports and no settings file,
// 1500 x 950, with the score of one staff of 20 rows of 1,000 measures open,
// and the pane of `paneCommand` open below it (none for ""), with a mark in
// every measure when `marked`.
struct EditHost {
  EditHost(const std::string& paneCommand, bool marked) {
    dense_score::EnsureApplication();
    nv::app::InstallProcessServices();
    file = fs::temp_directory_path() / ("notavistra-bench-" + std::to_string(::getpid()) + "-edit.sfd");
    const std::unique_ptr<TECMusicScore> score = large_score::MakeScore(1, 20);
    if (marked) MarkEveryMeasure(*score);
    score->SaveToFile(file.string());
    system = nv::platform::installedClipboard();
    nv::platform::installClipboard(&clipboard);
    nv::app::ProgramServices services;
    services.ports = std::make_unique<nv::platform::TestMidiPorts>(
        nv::platform::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"}, std::vector<std::string>{});
    window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
    window->OpenDocument(file.string(), false);
    window->resize(1500, 950);
    window->show();
    view = &Editor().ScoreView();
    counter = std::make_unique<PaintCounter>(*view);
    if (!paneCommand.empty()) Run(paneCommand);
    view->setFocus();
    Settle();
  }
  ~EditHost() {
    counter.reset();
    window.reset();
    nv::platform::installClipboard(system);
    fs::remove(file);
  }

  nv::editor::TFMusicEditor& Editor() {
    return dynamic_cast<nv::app::MusicEditorPage&>(*window->ActiveEditor()).Editor();
  }
  TECMusicScore& Score() { return window->ActiveEditor()->Document().Score(); }
  void Run(const std::string& command) { window->Actions().Action(command).trigger(); }

  // Handles events until the score control has painted and nothing is left
  // pending; false when it did not paint within five seconds.
  bool UntilPainted() {
    const int before = counter->paints;
    const auto limit = Clock::now() + std::chrono::seconds(5);
    while (counter->paints == before) {
      if (Clock::now() > limit) return false;
      QApplication::processEvents(QEventLoop::AllEvents);
    }
    Settle();
    return true;
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  TECNote& FirstNote() { return *Score().CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0]; }
  void SelectFirstNote() {
    Score().SelectElement(&FirstNote(), 0);
    Settle();
  }
  // The first note's head in the control's pixels.
  QPoint FirstNoteHead() {
    TECMusicScore& score = Score();
    const TECNote& note = FirstNote();
    const int shift = score.RulerSize();
    return {note.Box().Left + 3 + shift - score.HorzScrollBar.Position,
            (note.Box().Top + note.Box().Bottom) / 2 + shift - score.VertScrollBar.Position};
  }

  fs::path file;
  // Twenty rows overflow an A4 page: the window's message about it is
  // answered here instead of waiting for a click.
  RecordedMessages messages;
  CountingClipboard clipboard;
  nv::platform::Clipboard* system = nullptr;
  std::unique_ptr<nv::app::TFProgramModule> window;
  QWidget* view = nullptr;
  std::unique_ptr<PaintCounter> counter;
  // When the input that is being timed really began, if not at the call
  // (a dialog's OK, once the dialog shows).
  std::optional<Clock::time_point> started;
};

// One host for the benchmarks of a run, gone before the program's exit
// (the layout's per-thread scratch must outlive the window).
std::unique_ptr<EditHost>& HostSlot() {
  static std::unique_ptr<EditHost> host;
  return host;
}

void ReleaseEditHost(const benchmark::State&) { HostSlot().reset(); }

// One action: what puts the score where the action starts, the input, and
// what puts the score back; only the input and its handling are timed.
struct EditAction {
  std::string Name;
  std::function<void(EditHost&)> Before;
  std::function<void(EditHost&)> Input;
  std::function<void(EditHost&)> After;
  // The pane the action needs open when none is ("" none).
  std::string NeedsPane;
};

constexpr const char* kPhaseNames[nv::platform::kEditPhaseCount] = {"command_ms", "layout_ms", "states_ms",
                                                                    "panes_ms", "paint_ms"};

void RunEdit(benchmark::State& state, const EditAction& action, const std::string& pane, bool marked) {
  if (!HostSlot()) HostSlot() = std::make_unique<EditHost>(pane.empty() ? action.NeedsPane : pane, marked);
  EditHost& host = *HostSlot();
  int queries = 0;
  nv::platform::EditPhaseTotals phases{};
  for (auto _ : state) {
    action.Before(host);
    host.clipboard.queries = 0;
    host.started.reset();
    nv::platform::ResetEditPhaseTimes();
    const Clock::time_point start = Clock::now();
    action.Input(host);
    if (!host.UntilPainted()) {
      state.SkipWithError("the score control did not paint");
      break;
    }
    const Clock::time_point end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - host.started.value_or(start)).count());
    for (std::size_t p = 0; p < phases.size(); ++p) phases[p] += nv::platform::EditPhaseTimes()[p];
    queries += host.clipboard.queries;
    action.After(host);
    EditHost::Settle();
  }
  state.counters["clipboard_queries"] = benchmark::Counter(queries, benchmark::Counter::kAvgIterations);
  for (std::size_t p = 0; p < phases.size(); ++p)
    state.counters[kPhaseNames[p]] = benchmark::Counter(
        std::chrono::duration<double, std::milli>(phases[p]).count(), benchmark::Counter::kAvgIterations);
}

void Nothing(EditHost&) {}
void Undo(EditHost& host) { host.Score().Undo(1); }

// Answers the row dialog once it shows with three staff lines; the time
// starts right before OK.
void AnswerWhenShown(EditHost& host) {
  QTimer::singleShot(0, [&host] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    if (auto* lines = dialog->findChild<QSpinBox*>("UDLineCount")) lines->setValue(3);
    auto* ok = dialog->findChild<QPushButton*>("BOk");
    nv::platform::ResetEditPhaseTimes();
    host.started = Clock::now();
    if (ok != nullptr)
      ok->click();
    else
      dialog->accept();
  });
}

// The step button of the open pane: louder in the velocity view, longer in
// the piano roll.
QToolButton* PaneStep(EditHost& host) {
  const char* name = host.Editor().VelocityPane() != nullptr ? "SBIncVelocity" : "SBIncSize";
  return host.Editor().findChild<QToolButton*>(name);
}

std::vector<EditAction> Actions() {
  return {
      {"click_note", [](EditHost& host) { host.window->InsertionTools().Press("CBNote4"); },
       [](EditHost& host) { QTest::mouseClick(host.view, Qt::LeftButton, {}, host.FirstNoteHead()); }, Undo, ""},
      {"key_note", Nothing,
       [](EditHost& host) {
         QTest::keyClick(host.view, Qt::Key_Return);
         QTest::keyClick(host.view, Qt::Key_3);
       },
       Undo, ""},
      {"delete", [](EditHost& host) { host.SelectFirstNote(); },
       [](EditHost& host) { QTest::keyClick(host.view, Qt::Key_Delete); }, Undo, ""},
      {"undo",
       [](EditHost& host) {
         host.SelectFirstNote();
         host.Score().DeleteSelection();
       },
       [](EditHost& host) { QTest::keyClick(host.view, Qt::Key_Z, Qt::ControlModifier); }, Nothing, ""},
      {"redo",
       [](EditHost& host) {
         host.SelectFirstNote();
         host.Score().DeleteSelection();
         host.Score().Undo(1);
       },
       [](EditHost& host) { QTest::keyClick(host.view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
       Undo, ""},
      // The first row's staff lines changed in its properties dialog;
      // timed from OK.
      {"dialog_ok", Nothing,
       [](EditHost& host) {
         AnswerWhenShown(host);
         host.Run("row.properties");
       },
       Undo, ""},
      {"pane_step", [](EditHost& host) { host.SelectFirstNote(); },
       [](EditHost& host) { QTest::mouseClick(PaneStep(host), Qt::LeftButton); }, Undo, "view.velocity"},
  };
}

// BM_EditToRepaint/<action>, BM_EditToRepaintWithPanes/<pane>/<action> and
// BM_EditToRepaintMarked/<note entry>.
[[maybe_unused]] const bool registered = [] {
  const struct {
    std::string Prefix;
    std::string Command;
    bool Marked;
  } hosts[] = {{"BM_EditToRepaint/", "", false},
               {"BM_EditToRepaintWithPanes/piano_roll/", "view.piano_roll", false},
               {"BM_EditToRepaintWithPanes/velocity/", "view.velocity", false},
               {"BM_EditToRepaintMarked/", "", true}};
  for (const auto& host : hosts)
    for (const EditAction& action : Actions()) {
      if (host.Marked && action.Name != "click_note" && action.Name != "key_note") continue;
      benchmark::RegisterBenchmark((host.Prefix + action.Name).c_str(),
                                   [action, command = host.Command, marked = host.Marked](benchmark::State& state) {
                                     RunEdit(state, action, command, marked);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Teardown(ReleaseEditHost);
    }
  return true;
}();

}  // namespace
