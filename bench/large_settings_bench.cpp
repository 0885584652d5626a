// The main window's settings over a settings file grown large by damage:
// the file read at start, the session's settings written into it at close
// and the file saved. Range 0 picks the file: one-key sections ("[S1]",
// "k=v", as many as range 1), or one section of that many keys, [Tools],
// where the window adds most of its own keys; (0, 0) is the window over an
// empty file. The time should grow with the file's size alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/process_services.h"
#include "app/program_module.h"
#include "dense_score.h"
#include "document/settings_file.h"
#include "platform/sound/test_midi_ports.h"

namespace {

namespace fs = std::filesystem;

std::string LargeSettings(bool sections, int count) {
  std::string text = sections ? "" : "[Tools]\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    text += sections ? "[S" + n + "]\nk=v\n" : "Foreign" + n + "=" + n + "\n";
  }
  return text;
}

void BM_MainWindowSettingsOverALargeFile(benchmark::State& state) {
  dense_score::EnsureApplication();
  nv::app::InstallProcessServices();
  const fs::path path =
      fs::temp_directory_path() / ("notavistra-bench-" + std::to_string(::getpid()) + "-ProgramSetting.ini");
  const std::string text = LargeSettings(state.range(0) == 0, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    state.ResumeTiming();
    nv::document::SettingsFile settings(path.string());
    nv::app::ProgramServices services;
    services.settings = &settings;
    services.ports = std::make_unique<nv::platform::TestMidiPorts>(
        nv::platform::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"}, std::vector<std::string>{});
    // Started and closed: the destructor writes the settings and saves.
    std::make_unique<nv::app::TFProgramModule>(std::move(services)).reset();
  }
  state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
  fs::remove(path);
}
BENCHMARK(BM_MainWindowSettingsOverALargeFile)
    ->ArgNames({"keys_in_one_section", "count"})
    ->Args({0, 0})
    ->Args({0, 250000})
    ->Args({0, 500000})
    ->Args({0, 1000000})
    ->Args({0, 2000000})
    ->Args({1, 25000})
    ->Args({1, 50000})
    ->Args({1, 100000})
    ->Args({1, 200000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
