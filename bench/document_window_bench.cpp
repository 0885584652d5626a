// A score of 20 staves of 1,000 measures in a document window: opening it
// (load, layout and the first paint of the window) and saving it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "dense_score.h"
#include "document/command_registry.h"
#include "document/program_settings.h"
#include "editor/music_editor.h"
#include "large_score.h"
#include "platform/message_prompt.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/sound/test_midi_ports.h"
#include "playback/midi_output.h"
#include "widgets/score_control.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStaves = 20;

// Every message box is answered with cancel at once, so nothing waits for a click during a run.
class NoAnswers : public nv::platform::MessagePrompt {
 public:
  int ShowMessageBlock(std::string_view, std::string_view, int, int) override {
    return nv::platform::message_result::kCancel;
  }
};

// Every form text lookup yields an empty string.
class NoTexts : public nv::platform::FormTexts {
 public:
  std::string GetString(std::string_view, int) const override { return {}; }
};

// The program around the window, and the score file it opens.
struct Host {
  // The application must exist before any window or font is made; the score file is written once
  // here and every iteration of both benchmarks reads it.
  Host() {
    dense_score::EnsureApplication();
    // The process id keeps the folders of parallel runs apart.
    folder = fs::temp_directory_path() / ("notavistra-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    file = (folder / "large.sfd").string();
    large_score::MakeScore(kStaves, 1)->SaveToFile(file);
    // Turned off in the settings that every window built by Window() shares.
    settings.SaveBackUp = false;
  }
  // Removes the score file together with anything the save benchmark left in the folder.
  ~Host() { fs::remove_all(folder); }
  // Each call builds a new editor over the same shared output, UI thread, registry, prompt, texts
  // and settings; the services left null or empty are not used here.
  std::unique_ptr<nv::editor::TFMusicEditor> Window() {
    return std::make_unique<nv::editor::TFMusicEditor>(nv::editor::MusicEditorServices{.Output = output,
                                                                                       .Ui = ui,
                                                                                       .Commands = registry,
                                                                                       .Prompt = prompt,
                                                                                       .Texts = texts,
                                                                                       .Settings = settings,
                                                                                       .FormSettings = nullptr,
                                                                                       .SaveDialog = nullptr,
                                                                                       .ExportDialog = nullptr,
                                                                                       .NewStaff = nullptr,
                                                                                       .Tracks = nullptr,
                                                                                       .MeasureText = {},
                                                                                       .Preview = nullptr,
                                                                                       .ApplyDrumStyles = {},
                                                                                       .DrumHead = {},
                                                                                       .MakeClock = {}});
  }

  fs::path folder;
  std::string file;
  nv::platform::TestMidiPorts ports{nv::platform::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"},
                                    std::vector<std::string>{}};
  nv::platform::QtUiThread ui;
  TMidiOutput output{ports, ui};
  nv::document::CommandRegistry registry;
  NoAnswers prompt;
  NoTexts texts;
  nv::document::ProgramSettings settings;
};

// Built on the first benchmark's first call and shared by both, so the file is made once;
// destroyed at process exit.
Host& TheHost() {
  static Host host;
  return host;
}

void BM_OpenLargeScoreInAWindow(benchmark::State& state) {
  Host& host = TheHost();
  // Allocated once outside the loop; each window is resized to it so every render covers the same
  // 1200 x 800 area.
  QImage target(1200, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    // The window goes out of scope at the end of each iteration, so its teardown is timed along
    // with the open.
    auto window = host.Window();
    window->resize(target.size());
    // A non-empty result is treated as a failed load.
    if (!window->OpenDocument(host.file).isEmpty()) state.SkipWithError("did not load");
    // Paints the whole window into the image, which times the first paint after the load.
    window->render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
}
BENCHMARK(BM_OpenLargeScoreInAWindow)->Unit(benchmark::kMillisecond);

void BM_SaveLargeScoreFromAWindow(benchmark::State& state) {
  Host& host = TheHost();
  // Opened once before timing, so the loop times only Save, which writes the same document each
  // iteration.
  auto window = host.Window();
  if (!window->OpenDocument(host.file).isEmpty()) state.SkipWithError("did not load");
  for (auto _ : state)
    if (!window->Save()) state.SkipWithError("did not save");
}
BENCHMARK(BM_SaveLargeScoreFromAWindow)->Unit(benchmark::kMillisecond);

}  // namespace
