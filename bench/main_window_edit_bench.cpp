// From one input to the main window to the score control's repaint, on a
// score of 20 rows of 1,000 measures: the time an edit takes to show, and
// the questions it asks the clipboard (each a round trip under X11).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/music_editor_page.h"
#include "app/process_services.h"
#include "app/program_module.h"
#include "dense_score.h"
#include "document/score_document.h"
#include "editor/music_editor.h"
#include "large_score.h"
#include "widgets/score_control.h"
#include "platform/sound/test_midi_ports.h"
#include "support/counting_clipboard.h"
#include "support/recorded_messages.h"

namespace {

namespace fs = std::filesystem;

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The main window, offscreen, with test MIDI ports and no settings file,
// 1500 x 950, with the score of one staff of 20 rows of 1,000 measures open.
struct EditHost {
  EditHost() {
    dense_score::EnsureApplication();
    nv::app::InstallProcessServices();
    file = fs::temp_directory_path() / ("notavistra-bench-" + std::to_string(::getpid()) + "-edit.sfd");
    large_score::MakeScore(1, 20)->SaveToFile(file.string());
    system = nv::platform::installedClipboard();
    nv::platform::installClipboard(&clipboard);
    nv::app::ProgramServices services;
    services.ports = std::make_unique<nv::platform::TestMidiPorts>(
        nv::platform::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"}, std::vector<std::string>{});
    window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
    window->OpenDocument(file.string(), false);
    window->resize(1500, 950);
    window->show();
    view = &dynamic_cast<nv::app::MusicEditorPage&>(*window->ActiveEditor()).Editor().ScoreView();
    counter = std::make_unique<PaintCounter>(*view);
    view->setFocus();
    Settle();
  }
  ~EditHost() {
    counter.reset();
    window.reset();
    nv::platform::installClipboard(system);
    fs::remove(file);
  }

  TECMusicScore& Score() { return window->ActiveEditor()->Document().Score(); }

  // Handles events until the score control has painted and nothing is left
  // pending.
  void UntilPainted() {
    const int before = counter->paints;
    while (counter->paints == before) QApplication::processEvents(QEventLoop::AllEvents);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  void SelectFirstNote() {
    TECMusicScore& score = Score();
    score.SelectElement(score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes[0].get(), 0);
    Settle();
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
};

// One host for the benchmarks of a run, gone before the program's exit
// (the layout's per-thread scratch must outlive the window).
std::unique_ptr<EditHost>& HostSlot() {
  static std::unique_ptr<EditHost> host;
  return host;
}

EditHost& TheEditHost() {
  if (!HostSlot()) HostSlot() = std::make_unique<EditHost>();
  return *HostSlot();
}

void ReleaseEditHost(const benchmark::State&) { HostSlot().reset(); }

// One action: what puts the score where the action starts, the input, and
// what puts the score back; only the input and its handling are timed.
struct EditAction {
  std::function<void(EditHost&)> Before;
  std::function<void(EditHost&)> Input;
  std::function<void(EditHost&)> After;
};

void RunEdit(benchmark::State& state, const EditAction& action) {
  EditHost& host = TheEditHost();
  int queries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    action.Before(host);
    host.clipboard.queries = 0;
    state.ResumeTiming();
    action.Input(host);
    host.UntilPainted();
    state.PauseTiming();
    queries += host.clipboard.queries;
    action.After(host);
    EditHost::Settle();
    state.ResumeTiming();
  }
  state.counters["clipboard_queries"] = benchmark::Counter(queries, benchmark::Counter::kAvgIterations);
}

void Nothing(EditHost&) {}
void Undo(EditHost& host) { host.Score().Undo(1); }

void BM_EditToRepaint_delete(benchmark::State& state) {
  RunEdit(state, {[](EditHost& host) { host.SelectFirstNote(); },
                  [](EditHost& host) { QTest::keyClick(host.view, Qt::Key_Delete); }, Undo});
}
BENCHMARK(BM_EditToRepaint_delete)->Name("BM_EditToRepaint/delete")->Unit(benchmark::kMillisecond)
    ->Teardown(ReleaseEditHost);

void BM_EditToRepaint_undo(benchmark::State& state) {
  RunEdit(state, {[](EditHost& host) {
                    host.SelectFirstNote();
                    host.Score().DeleteSelection();
                  },
                  [](EditHost& host) { QTest::keyClick(host.view, Qt::Key_Z, Qt::ControlModifier); }, Nothing});
}
BENCHMARK(BM_EditToRepaint_undo)->Name("BM_EditToRepaint/undo")->Unit(benchmark::kMillisecond)
    ->Teardown(ReleaseEditHost);

void BM_EditToRepaint_redo(benchmark::State& state) {
  RunEdit(state, {[](EditHost& host) {
                    host.SelectFirstNote();
                    host.Score().DeleteSelection();
                    host.Score().Undo(1);
                  },
                  [](EditHost& host) {
                    QTest::keyClick(host.view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                  },
                  Undo});
}
BENCHMARK(BM_EditToRepaint_redo)->Name("BM_EditToRepaint/redo")->Unit(benchmark::kMillisecond)
    ->Teardown(ReleaseEditHost);

void BM_EditToRepaint_key_note(benchmark::State& state) {
  RunEdit(state, {Nothing,
                  [](EditHost& host) {
                    QTest::keyClick(host.view, Qt::Key_Return);
                    QTest::keyClick(host.view, Qt::Key_3);
                  },
                  Undo});
}
BENCHMARK(BM_EditToRepaint_key_note)->Name("BM_EditToRepaint/key_note")->Unit(benchmark::kMillisecond)
    ->Teardown(ReleaseEditHost);

}  // namespace
