// An imported score lays out the same whatever the screen's scale: its pages
// come from the paper and the score, never from the screen the window shows
// them on. CTest runs these at 1x and, with QT_SCALE_FACTOR=2, at 2x.
#include <QTest>

#include <sstream>

#include "formats/midi_export.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/score_page.h"
#include "program_module_fixture.h"
#include "render/layout_dump.h"
#include "widgets/command_actions.h"

namespace {

// Three staves on channels 1 to 3, a quarter note in each of 24 measures,
// which export as three note tracks.
void WriteThreeTrackMidi(const fs::path &path) {
  constexpr int kMeasures = 24;
  auto score = score_builder::MakeScore(3, kMeasures);
  for (int i = 0; i < 3; ++i) {
    TECInstrument &instrument = *score->GetInstrumentAt(i);
    instrument.SetChannel(i + 1);
    for (int m = 0; m < kMeasures; ++m)
      score_builder::AddNote(*instrument.GetRow(0)->GetMeasure(m), 1 + 2 * i, 5,
                             32, 0);
  }
  ExportMidiFile(*score, path.string(), false);
}

// The systems of the first page in a layout dump: the page's line (its
// system count, interval and bar numbers) and the records of the measures
// that start or end a system on it, with their places.
std::string FirstPageSystems(const std::string &dump) {
  std::istringstream lines(dump);
  std::string systems;
  for (std::string line; std::getline(lines, line);) {
    const bool bound = line.find(" S") != std::string::npos ||
                       line.find(" E ") != std::string::npos;
    if (line.starts_with("active page 0:") ||
        (line.starts_with("m") && line.find(" page=0 ") != std::string::npos &&
         bound))
      systems += line + "\n";
  }
  return systems;
}

// The systems of the first page of `midi` read into a score of no window,
// on the A4 page an import starts on.
std::string
FirstPageSystemsWithoutAWindow(const fs::path &midi,
                               const nv::document::MidiImportChoices &choices) {
  TECMusicScore score;
  score.MidiSeparateSheets = choices.TracksOnSeparateSheets;
  score.MidiImportGrid = choices.QuantizeDuration;
  score.LoadFromFile(midi.string());
  score.Page().SetOrientation(TPrinterOrientation::poPortrait);
  score.Page().SetPaperSize(TECPaperSize::A4);
  score.LayoutScore(0, false);
  return FirstPageSystems(nv::render::DumpLayout(score));
}

class ScaledLayout : public ProgramModuleTest {};

// Three staves, as one staff with a row per track or a staff per track,
// opened through File > Open and shown at the screen's scale: no page is
// told to be overrun, and the first page holds the systems, measures and
// places the same file has laid out with no window at all.
TEST_F(ScaledLayout, AThreeTrackMidiFileLaysOutAsWithoutAWindow) {
  const fs::path midi = root_ / "trio.mid";
  WriteThreeTrackMidi(midi);
  for (const bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "a staff per track" : "a row per track");
    const nv::document::MidiImportChoices choices{.TracksOnSeparateSheets =
                                                      separate};
    nv::app::TFProgramModule window(Services());
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(WaitForWindowExposed(&window));
    dialogs_.midiImport = choices;
    openDialog_.paths = {midi.string()};
    prompt_.shown.clear();
    window.Actions().Action("file.open").trigger();
    ASSERT_NE(window.ActiveEditor(), nullptr);
    // The warning of an overrun page waits for the opening to end.
    QTest::qWait(50);
    Settle();
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{});
    const std::string systems = FirstPageSystems(
        nv::render::DumpLayout(window.ActiveEditor()->Document().Score()));
    EXPECT_NE(systems, "");
    EXPECT_EQ(systems, FirstPageSystemsWithoutAWindow(midi, choices));
  }
}

} // namespace
