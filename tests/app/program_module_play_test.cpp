// The main window with a document it hosts: undo of an edit made with the
// keys, and playback through the program's one MIDI output.
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/program_module.h"
#include "answering_dialogs.h"
#include "app/music_editor_page.h"
#include "document/command_registry.h"
#include "formats/external_tools.h"
#include "model/instrument.h"
#include "model/memory_stream.h"
#include "model/row.h"
#include "model/score_builder.h"
#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/synth_wav_render.h"
#include "platform/sound/test_midi_ports.h"
#include "playback/fake_play_clock.h"
#include "support/drawn_places.h"
#include "support/saved_score.h"
#include "support/window_waits.h"
#include "widgets/command_actions.h"
#include "widgets/language.h"
#include "widgets/page_control.h"
#include "widgets/popup_menu.h"
#include "widgets/status_panels.h"
#include "widgets/score_control.h"

namespace {

namespace np = nv::platform;

// A score of one row of two whole-note measures (the score builder's): C, E
// and G quarters, then a half-note C.
std::string FixtureFile(const std::string& name) {
  // MakeScore(1, 2) gives one instrument whose row holds two measures. The loop adds three notes
  // of length 32 at starts 0, 32 and 64 in the first measure. The undo tests find the note at
  // start 32 with NoteAt. The second measure gets one note of length 64 at start 0.
  auto score = score_builder::MakeScore(1, 2);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  for (int i = 0; i < 3; ++i) score_builder::AddNote(*row.GetMeasure(0), 1 + 2 * i, 5, 32, 32 * i);
  score_builder::AddNote(*row.GetMeasure(1), 1, 5, 64, 0);
  score->SetTempo(120);
  MemoryStream stream;
  score->SaveToStream(stream);
  // The score is serialised in memory and written to a temporary file under `name`. Each test
  // passes its own name, so fixtures from different tests do not share a file.
  return external_tools::WriteTemporary(name, stream.Data()).string();
}

nv::app::MusicEditorPage& Page(nv::app::TFProgramModule& window) {
  // The cast to a reference throws std::bad_cast if the active editor is not a MusicEditorPage.
  // The callers open a document first, so ActiveEditor is not dereferenced while empty.
  return dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor());
}

nv::widgets::ScoreControl& View(nv::app::TFProgramModule& window) { return Page(window).Editor().ScoreView(); }

// An ASSERT inside this void helper returns only from the helper, so a caller goes on after a
// failed wait.
void ShowAndPaint(nv::app::TFProgramModule& window) {
  // Room for the score's first page below the tool pages.
  window.resize(1400, 1100);
  window.show();
  ASSERT_TRUE(WaitForWindowExposed(&window));
  QApplication::processEvents();
  // repaint paints at once instead of waiting for the event loop, so the view has been drawn
  // before the caller goes on.
  View(window).repaint();
}

// The window with the ports and the clock of the first document's playback.
nv::app::ProgramServices Playing(std::unique_ptr<np::MidiPortSystem> ports, std::unique_ptr<IPlayClock> clock) {
  nv::app::ProgramServices services;
  services.ports = std::move(ports);
  // std::function needs a copyable callable, so the move-only clock is parked in a shared_ptr. The
  // first call of playClock moves it out; any later call gets a null pointer.
  auto shared = std::make_shared<std::unique_ptr<IPlayClock>>(std::move(clock));
  services.playClock = [shared] { return std::move(*shared); };
  return services;
}

// Only the first measure of row 0 of the current instrument is searched. The first note with that
// start is returned, and nullptr when none has it.
TECNote* NoteAt(TECMusicScore& score, int start) {
  for (const auto& note : score.CurrentInstrument()->GetRow(0)->GetMeasure(0)->Notes)
    if (note->Start == start) return note.get();
  return nullptr;
}

TEST(MainWindowUndo, CtrlZPutsBackTheNoteMovedWithCtrlUp) {
  // The file as the window lays it out and saves it.
  const std::string built = FixtureFile("undo-fixture.sfd");
  // The saved copy goes next to the built fixture. Removing it first keeps a file from an earlier
  // run from standing in for this save.
  const std::string path = built + ".laid-out.sfd";
  std::filesystem::remove(path);
  {
    // The dialog answers Save As with `path` instead of asking. The block ends the first window
    // before the file is read back and the second window opens.
    AnsweringSaveDialog dialog;
    dialog.path = path;
    nv::app::ProgramServices services;
    services.saveDialog = &dialog;
    nv::app::TFProgramModule window(std::move(services));
    ASSERT_NE(window.OpenDocument(built, false), nullptr);
    ShowAndPaint(window);
    ASSERT_TRUE(window.Commands().Run("file.save_as"));
  }
  TECMusicScore file;
  file.LoadFromFile(path);

  nv::app::TFProgramModule window;
  ASSERT_NE(window.OpenDocument(path, false), nullptr);
  ShowAndPaint(window);
  TECMusicScore& score = View(window).Score();
  // The reopened score equals the file loaded apart from the window. This is the baseline that the
  // undo must return to.
  ASSERT_EQ(SavedScore(score), SavedScore(file));
  TECNote* e = NoteAt(score, 32);
  ASSERT_NE(e, nullptr);
  const int kind = e->Kind;
  const TECPoint centre = drawn_places::Centre(e->Box());
  const int rulers = score.RulerSize();
  // The note's centre is in score coordinates. Adding the rulers and subtracting the scroll
  // positions gives widget coordinates. For example, a centre of (200, 150) with rulers of 20 and
  // no scrolling gives a click at (220, 170).
  const QPoint click(centre.X + rulers - score.HorzScrollBar.Position,
                     centre.Y + rulers - score.VertScrollBar.Position);
  QTest::mouseClick(&View(window), Qt::LeftButton, Qt::NoModifier, click);
  ASSERT_EQ(score.Selection.size(), 1u) << "the click did not select the E";

  QTest::keyClick(&View(window), Qt::Key_Up, Qt::ControlModifier);
  // Ctrl+Up raises the selected note's Kind by one.
  ASSERT_EQ(NoteAt(score, 32)->Kind, kind + 1);
  EXPECT_TRUE(Page(window).Document().Modified());
  EXPECT_TRUE(window.Actions().Action("edit.undo").isEnabled());

  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier);
  // Undo back to the saved state restores the Kind and the saved form, and clears Modified.
  EXPECT_EQ(NoteAt(score, 32)->Kind, kind);
  EXPECT_EQ(SavedScore(score), SavedScore(file));
  EXPECT_FALSE(Page(window).Document().Modified());
  EXPECT_TRUE(window.Actions().Action("edit.redo").isEnabled());
}

// An edit made through the score is what Save writes, and the history list
// under Undo takes back several steps at once.
TEST(MainWindowUndo, TheEditIsSavedAndTheHistoryListUndoesBothSteps) {
  // The window edits the fixture file itself, so Save writes back into `path`.
  const std::string path = FixtureFile("history-fixture.sfd");
  nv::app::TFProgramModule window;
  ASSERT_NE(window.OpenDocument(path, false), nullptr);
  ShowAndPaint(window);
  TECMusicScore& score = View(window).Score();
  TECNote* e = NoteAt(score, 32);
  ASSERT_NE(e, nullptr);
  const int kind = e->Kind;
  const TECPoint centre = drawn_places::Centre(e->Box());
  const int rulers = score.RulerSize();
  QTest::mouseClick(&View(window), Qt::LeftButton, Qt::NoModifier,
                    QPoint(centre.X + rulers - score.HorzScrollBar.Position,
                           centre.Y + rulers - score.VertScrollBar.Position));
  ASSERT_EQ(score.Selection.size(), 1u) << "the click did not select the E";
  QTest::keyClick(&View(window), Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClick(&View(window), Qt::Key_Up, Qt::ControlModifier);
  ASSERT_EQ(NoteAt(score, 32)->Kind, kind + 2);

  ASSERT_TRUE(window.Commands().Run("file.save"));
  // After the save the document is unmodified, which disables Save.
  EXPECT_FALSE(window.Actions().Action("file.save").isEnabled());
  {
    // A separate score is loaded from disk, so the check reads what Save wrote and not the
    // window's copy.
    TECMusicScore saved;
    saved.LoadFromFile(path);
    ASSERT_NE(NoteAt(saved, 32), nullptr);
    EXPECT_EQ(NoteAt(saved, 32)->Kind, kind + 2);
  }

  // TBUndoList is the arrow beside Undo that opens the history popup.
  auto* arrow = window.findChild<QToolButton*>("TBUndoList");
  ASSERT_NE(arrow, nullptr);
  ASSERT_TRUE(arrow->isEnabled());
  arrow->click();
  auto* list = window.findChild<nv::widgets::TECPopupMenu*>();
  ASSERT_NE(list, nullptr);
  // One history item for each of the two Ctrl+Up presses.
  ASSERT_EQ(list->Model().Items().size(), 2u);
  // Clicking the second item, index 1, takes back both steps: the Kind returns from kind + 2 to
  // kind, and nothing is left to undo.
  list->onClick(1);
  // The keys' refresh comes once the event loop has handled them.
  QApplication::processEvents();
  EXPECT_EQ(NoteAt(score, 32)->Kind, kind);
  EXPECT_FALSE(window.Actions().Action("edit.undo").isEnabled());
  EXPECT_TRUE(window.Actions().Action("edit.redo").isEnabled());
  EXPECT_TRUE(window.findChild<QToolButton*>("TBRedoList")->isEnabled());
  // The popup is closed by hand because the test picked its item without a mouse click.
  list->CloseUp();
}

// Output 0 is the synthesizer rendering into a WAV file in the virtual time
// of `clock`.
class WavPorts final : public np::MidiPortSystem {
 public:
  // There is one output and no inputs. Port numbers are ignored, since output 0 is the only one.
  WavPorts(std::filesystem::path file, std::function<std::int64_t()> clock)
      : file_(std::move(file)), clock_(std::move(clock)) {}
  int OutputCount() override { return 1; }
  int OutputCaps(int, np::MidiDeviceCaps& caps) override {
    caps.Name = "WAV";
    return np::midi_error::kNone;
  }
  // `port` is assigned whether or not Open failed; the caller gets the error code.
  int OpenOutput(int, std::unique_ptr<np::MidiOutPort>& port) override {
    std::unique_ptr<np::SynthWavRender> render;
    const int error = np::SynthWavRender::Open(file_, clock_, render);
    port = std::move(render);
    return error;
  }
  // The volume is accepted and ignored.
  int SetOutputVolume(int, std::uint32_t) override { return np::midi_error::kNone; }
  int InputCount() override { return 0; }
  // With no inputs, every input request is refused with kBadDeviceId.
  int InputCaps(int, np::MidiDeviceCaps&) override { return np::midi_error::kBadDeviceId; }
  int OpenInput(int, np::MidiInputCallback, std::unique_ptr<np::MidiInPort>&) override {
    return np::midi_error::kBadDeviceId;
  }

 private:
  std::filesystem::path file_;
  std::function<std::int64_t()> clock_;
};

// sox's figure `name` ("RMS     amplitude", ...) of a sound file.
double SoxStat(const std::filesystem::path& file, const std::string& name) {
  // sox's `stat` output has lines of the form "name: value". The figure is the number after the
  // colon; stod skips the spaces before it. The padded spaces in names such as "RMS     amplitude"
  // must match sox's text. If the name is absent, for example when sox did not run, the result is
  // -1.
  const external_tools::Result stat = external_tools::Run("sox '" + file.string() + "' -n stat");
  const auto at = stat.output.find(name + ":");
  if (at == std::string::npos) return -1;
  return std::stod(stat.output.substr(at + name.size() + 1));
}

TEST(MainWindowPlay, AScorePlayedThroughTheDocumentSounds) {
  // Without a General MIDI sound font the synthesizer has nothing to render with, so the test is
  // skipped.
  if (np::GmSynthesizer::FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / ("notavistra-" + std::to_string(getpid()) + "-played.wav");
  auto clock = std::make_unique<FakePlayClock>();
  // The reference is taken before the clock is moved into the window. The WAV render reads its
  // virtual time through it.
  FakePlayClock& time = *clock;
  nv::app::TFProgramModule window(
      Playing(std::make_unique<WavPorts>(wav, [&] { return time.Now(); }), std::move(clock)));
  ASSERT_NE(window.OpenDocument(FixtureFile("play-fixture.sfd"), false), nullptr);
  ShowAndPaint(window);
  const int activeInstrument = View(window).Score().GetActiveInstrument();

  ASSERT_TRUE(window.Commands().Run("score.play"));
  // The poll waits up to 1000 × 5 ms = 5 s of real time for playback to end.
  for (int i = 0; i < 1000 && Page(window).Document().Playing(); ++i) QTest::qWait(5);
  ASSERT_FALSE(Page(window).Document().Playing());
  QApplication::processEvents();
  // The end came to the GUI thread: Play is offered again.
  EXPECT_TRUE(window.Actions().Action("score.play").isEnabled());
  EXPECT_EQ(View(window).Score().GetActiveInstrument(), activeInstrument);
  // The output is closed here, before sox reads the WAV.
  window.MidiOutput().Close();

  // Two whole-note measures of 2 s at tempo 120 and the render's tail.
  EXPECT_NEAR(SoxStat(wav, "Length (seconds)"), 5.0, 0.01);
  // Silence is all zeros; the synthesizer's default gain puts a piano at
  // velocity 64 about 33 dB below full scale.
  EXPECT_GT(SoxStat(wav, "Maximum amplitude"), 0.01);
  EXPECT_GT(SoxStat(wav, "RMS     amplitude"), 0.001);
  std::filesystem::remove(wav);
}

TEST(MainWindowPlay, StopIsOfferedWhilePlayingAndPlayAgainAfterTheStop) {
  auto clock = std::make_unique<FakePlayClock>();
  // Held in the second measure.
  clock->HoldFrom(2'100'000'000);
  FakePlayClock& time = *clock;
  // Null mode with one output named "Synth" and no inputs. The ports record each message sent,
  // which `sent` reads back.
  auto ports = std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"},
                                                   std::vector<std::string>{});
  np::TestMidiPorts& sent = *ports;
  nv::app::TFProgramModule window(Playing(std::move(ports), std::move(clock)));
  ASSERT_NE(window.OpenDocument(FixtureFile("stop-fixture.sfd"), false), nullptr);
  ShowAndPaint(window);
  QAction& play = window.Actions().Action("score.play");
  QAction& stop = window.Actions().Action("score.stop");
  EXPECT_TRUE(play.isEnabled());
  EXPECT_FALSE(stop.isEnabled());

  play.trigger();
  // WaitUntilHeld returns once playback has reached the hold. The checks below therefore run while
  // the score is still playing.
  time.WaitUntilHeld();
  EXPECT_FALSE(play.isEnabled());
  EXPECT_TRUE(stop.isEnabled());
  // The status bar's playing panel animates on the main timer.
  using nv::widgets::StatusPanel;
  EXPECT_TRUE(window.StatusBar().Animation().Active(StatusPanel::Playing));
  EXPECT_FALSE(window.StatusBar().Animation().Active(StatusPanel::Printing));
  // Half a second of main-timer ticks advances the playing panel past frame 0.
  QTest::qWait(500);
  EXPECT_GT(window.StatusBar().Animation().Frame(StatusPanel::Playing), 0);
  // The cursor follows playback into the second measure.
  for (int i = 0; i < 200 && View(window).Score().CursorMeasure() != 1; ++i) QTest::qWait(5);
  EXPECT_EQ(View(window).Score().CursorMeasure(), 1);

  stop.trigger();
  EXPECT_FALSE(Page(window).Document().Playing());
  QApplication::processEvents();
  EXPECT_TRUE(play.isEnabled());
  EXPECT_FALSE(stop.isEnabled());
  EXPECT_FALSE(window.StatusBar().Animation().Active(StatusPanel::Playing));
  // The C of the second measure was sounding; the stop ended it.
  const auto calls = sent.Calls();
  ASSERT_FALSE(calls.empty());
  // In MIDI, 0x80 0x3C 0x40 is note-off on channel 1 for key 60, middle C, at velocity 64.
  EXPECT_EQ(calls.back().Bytes, (std::vector<std::uint8_t>{0x80, 0x3C, 0x40}));
}

TEST(MainWindowPlay, RecordRunsTheInputUntilStopClosesItAndTheOutput) {
  // One output and one input named "Keys", so recording has an input to open.
  auto ports = std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"},
                                                   std::vector<std::string>{"Keys"});
  np::TestMidiPorts& devices = *ports;
  nv::app::TFProgramModule window(Playing(std::move(ports), std::make_unique<FakePlayClock>()));
  ASSERT_NE(window.OpenDocument(FixtureFile("record-fixture.sfd"), false), nullptr);
  ShowAndPaint(window);
  QAction& play = window.Actions().Action("score.play");
  QAction& record = window.Actions().Action("score.record");
  QAction& stop = window.Actions().Action("score.stop");
  EXPECT_TRUE(record.isEnabled());
  EXPECT_FALSE(devices.InputOpen(0));

  record.trigger();
  EXPECT_TRUE(window.Playback().Recording());
  EXPECT_TRUE(devices.InputOpen(0));
  EXPECT_TRUE(window.MidiOutput().IsOpen());
  // The input was started: a key pressed on it arrives.
  EXPECT_TRUE(devices.Receive(0, 0x403C90));
  EXPECT_FALSE(play.isEnabled());
  EXPECT_FALSE(record.isEnabled());
  EXPECT_TRUE(stop.isEnabled());
  using nv::widgets::StatusPanel;
  EXPECT_TRUE(window.StatusBar().Animation().Active(StatusPanel::Recording));
  EXPECT_FALSE(window.StatusBar().Animation().Active(StatusPanel::Playing));

  stop.trigger();
  QApplication::processEvents();
  EXPECT_FALSE(window.Playback().Recording());
  EXPECT_FALSE(devices.InputOpen(0));
  EXPECT_FALSE(window.MidiOutput().IsOpen());
  // The same key is refused once Stop has closed the input.
  EXPECT_FALSE(devices.Receive(0, 0x403C90));
  EXPECT_TRUE(play.isEnabled());
  EXPECT_TRUE(record.isEnabled());
  EXPECT_FALSE(stop.isEnabled());
  EXPECT_FALSE(window.StatusBar().Animation().Active(StatusPanel::Recording));
}

TEST(MainWindowPlay, StopAfterPlayClosesTheOutput) {
  auto clock = std::make_unique<FakePlayClock>();
  // The hold at 1e9 clock units falls inside the first 2 s measure, so playback is still running
  // when the checks come.
  clock->HoldFrom(1'000'000'000);
  FakePlayClock& time = *clock;
  nv::app::TFProgramModule window(Playing(
      std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"},
                                          std::vector<std::string>{}),
      std::move(clock)));
  ASSERT_NE(window.OpenDocument(FixtureFile("close-fixture.sfd"), false), nullptr);
  ShowAndPaint(window);
  window.Actions().Action("score.play").trigger();
  time.WaitUntilHeld();
  EXPECT_TRUE(window.Playback().Playing());
  EXPECT_TRUE(window.MidiOutput().IsOpen());
  // Record is withheld while playback runs.
  EXPECT_FALSE(window.Actions().Action("score.record").isEnabled());

  window.Actions().Action("score.stop").trigger();
  EXPECT_FALSE(window.Playback().Playing());
  EXPECT_FALSE(window.MidiOutput().IsOpen());
  EXPECT_TRUE(window.Actions().Action("score.record").isEnabled());
}

TEST(MainWindowPlay, ClosingTheDocumentThatPlaysStopsIt) {
  auto clock = std::make_unique<FakePlayClock>();
  clock->HoldFrom(1'000'000'000);
  FakePlayClock& time = *clock;
  nv::app::TFProgramModule window(Playing(
      std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"},
                                          std::vector<std::string>{}),
      std::move(clock)));
  ASSERT_NE(window.OpenDocument(FixtureFile("closed-playing.sfd"), false), nullptr);
  ShowAndPaint(window);
  window.Actions().Action("score.play").trigger();
  time.WaitUntilHeld();
  ASSERT_TRUE(window.Playback().Playing());

  window.Actions().Action("file.close").trigger();
  // Closing the only document leaves none, and its playback and the output end with it.
  ASSERT_TRUE(window.Documents().empty());
  EXPECT_FALSE(window.Playback().Playing());
  EXPECT_FALSE(window.MidiOutput().IsOpen());
  // The next score is offered Play.
  ASSERT_NE(window.OpenDocument(FixtureFile("after-closed.sfd"), false), nullptr);
  EXPECT_TRUE(window.Actions().Action("score.play").isEnabled());
}

TEST(MainWindowPlay, TheTempoBarSetsTheActiveScoresScaleAndFollowsTheTabs) {
  auto ports = std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"},
                                                   std::vector<std::string>{});
  np::TestMidiPorts& devices = *ports;
  nv::app::TFProgramModule window(Playing(std::move(ports), std::make_unique<FakePlayClock>()));
  ASSERT_NE(window.OpenDocument(FixtureFile("tempo-first.sfd"), false), nullptr);
  TECMusicScore& first = Page(window).Document().Score();
  const QString word =
      QString::fromStdString(nv::widgets::LanguageTexts().GetString(nv::platform::form_key::kMainWindow, 22));
  QSlider& tempo = window.TempoBar();
  EXPECT_EQ(tempo.value(), 100);
  EXPECT_EQ(tempo.toolTip(), word + " = 100% * 120 = 120");

  // Slider 150 gives a scale of 225%, and the tooltip shows 225% of tempo 120 as 270.
  tempo.setValue(150);
  EXPECT_EQ(first.GetTempoScale(), 225);
  EXPECT_EQ(tempo.value(), 150);
  EXPECT_EQ(tempo.toolTip(), word + " = 225% * 120 = 270");

  // Another score in its own tab shows its own scale, and the first its own
  // again when its tab comes back.
  ASSERT_NE(window.OpenDocument(FixtureFile("tempo-second.sfd"), false), nullptr);
  EXPECT_EQ(Page(window).Document().Score().GetTempoScale(), 100);
  EXPECT_EQ(tempo.value(), 100);
  // SheetOf finds the tab that holds the first document's widget, which makes the first score
  // active again.
  window.Files().SetActivePage(window.Files().SheetOf(&window.Documents().front()->Widget()));
  EXPECT_EQ(tempo.value(), 158);
  EXPECT_EQ(tempo.toolTip(), word + " = 225% * 120 = 270");
  EXPECT_EQ(first.GetTempoScale(), 225);
  // A change of the score itself moves the bar.
  first.SetTempoScale(400);
  QApplication::processEvents();
  EXPECT_EQ(tempo.value(), 200);

  // The volume goes to both channels of the output.
  window.VolumeBar().setValue(40000);
  // Each channel's 16-bit half carries 40000: (40000 << 16) | 40000 is 2,621,480,000.
  EXPECT_EQ(devices.LastVolume(), (40000u << 16) | 40000u);
}

}  // namespace
