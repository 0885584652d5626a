// What a user hears from Play and Stop in the main window, through output 0
// (the built-in synthesizer) on test sinks, with no sound server. The test
// pulls the score's stream 10 ms at a time and lets the play clock run only
// as far as the sound pulled, as a sound server would.
//
//   case                               what the user gets
//   no sound server                    Play names the output and says why; nothing hangs
//   a server that never answers        Play says so within a few seconds (the machine's own sound)
//   the server goes away mid-play      the next Play is heard once it is back, else says why once
//   the end of the score               Play is offered when the last chord is heard, which then rings out
//   Stop pressed mid-chord             the chord dies away, and Play again starts at once
//   Play again within the tail         nothing is cut, no second stream
//   the piano page's 2 s timer         the note rings out
//   the sound starts late or is held   the cursor and the end follow what is heard
//
// A cluster of 100 notes is heard through the same streams in
// SynthStream's tests.
#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/program_module.h"
#include "document/note_preview.h"
#include "document/score_document.h"
#include "editor/music_keyboard.h"
#include "model/instrument.h"
#include "model/row.h"
#include "model/score_builder.h"
#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/system_midi_ports.h"
#include "platform/sound/test_audio_sink.h"
#include "playback/fake_play_clock.h"
#include "program_module_fixture.h"
#include "support/scoped_env.h"
#include "widgets/command_actions.h"

namespace {

namespace np = nv::platform;

constexpr std::int64_t kWindowNs = 10'000'000;
constexpr int kWindow = np::GmSynthesizer::kSampleRate / 100;
constexpr std::int64_t kMeasureNs = 2'000'000'000;  // a 4/4 measure at tempo 120

const std::string kNoAudioMessage =
    "Error: The operation could not be completed.\nThe MIDI output \"Notavistra GM Synthesizer\" does not open.\nNo "
    "audio output could be opened: no PulseAudio sound server answered (PipeWire serves as one too), and ALSA's "
    "default device did not open.";

// A sound server that takes connections and never answers, as a hung one,
// named to the process's sound library while it lives. Should a client
// still wait for it after half a minute, it goes away, which ends the wait.
class SilentSoundServer {
 public:
  SilentSoundServer() : path_(fs::temp_directory_path() / ("notavistra-silent-" + std::to_string(getpid()))) {
    fs::remove(path_);
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    // Connections wait in the backlog, accepted by the system and never read.
    const bool listening = bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                           listen(listener_, 16) == 0;
    EXPECT_TRUE(listening) << path_;
    address_.set("PULSE_SERVER", ("unix:" + path_.string()).c_str());
    watchdog_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(lock_);
      if (!done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; })) GoAway();
    });
  }
  ~SilentSoundServer() {
    {
      std::lock_guard<std::mutex> lock(lock_);
      finished_ = true;
      done_.notify_all();
    }
    watchdog_.join();
    GoAway();
    fs::remove(path_);
  }
  bool WentAway() {
    std::lock_guard<std::mutex> lock(lock_);
    return wentAway_;
  }

 private:
  // Closing the socket resets the connections waiting on it.
  void GoAway() {
    if (listener_ < 0) return;
    close(listener_);
    listener_ = -1;
    wentAway_ = true;
  }
  fs::path path_;
  ScopedEnv address_;
  int listener_ = -1;
  std::mutex lock_;
  std::condition_variable done_;
  bool finished_ = false;
  bool wentAway_ = false;
  std::thread watchdog_;
};

class MainWindowSound : public ProgramModuleTest {
 protected:
  void SetUp() override {
    ProgramModuleTest::SetUp();
    if (np::GmSynthesizer::FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  }
  // The window goes while its settings folder and prompt are still there.
  void TearDown() override {
    window_.reset();
    ProgramModuleTest::TearDown();
  }

  enum class Sound { kTestSinks, kNoServer, kMachine };

  // A shown window whose output 0 sounds through test sinks (which do not
  // start with `kNoServer`) or the machine's own sound, over a score of
  // `measures` measures, each a whole-note C major chord of `program`.
  void Open(int measures, int program, Sound sound = Sound::kTestSinks) {
    window_.reset();
    sinks_ = std::make_unique<np::TestAudioSinks>(sound == Sound::kNoServer);
    auto clock = std::make_unique<FakePlayClock>();
    time_ = clock.get();
    // Play sends the first tick at once.
    time_->HoldFrom(1);
    nv::app::ProgramServices services = Services();
    if (sound == Sound::kMachine)
      services.ports = std::make_unique<np::SystemMidiPorts>();
    else
      services.ports = std::make_unique<np::SystemMidiPorts>(sinks_->Maker(), [time = time_] { return time->Now(); });
    auto shared = std::make_shared<std::unique_ptr<IPlayClock>>(std::move(clock));
    services.playClock = [shared] { return std::move(*shared); };
    window_ = std::make_unique<nv::app::TFProgramModule>(std::move(services));

    auto score = score_builder::MakeScore(1, measures);
    score->GetInstrumentAt(0)->SetMidiInstrument(program);
    TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
    for (int m = 0; m < measures; ++m)
      for (int step : {1, 3, 5}) score_builder::AddNote(*row.GetMeasure(m), step, 5, 128, 0);
    score->SetTempo(120);
    const fs::path file = root_ / "chords.sfd";
    score->SaveToFile(file.string());
    OpenShown(*window_, file);
  }

  QAction& Action(const char* id) { return window_->Actions().Action(id); }
  bool Playing() { return window_->ActiveEditor()->Document().Playing(); }
  int CursorMeasure() { return window_->ActiveEditor()->Document().Score().CursorMeasure(); }
  std::int64_t PulledNs() const { return static_cast<std::int64_t>(levels_.size()) * kWindowNs; }
  // The play clock: the sound pulled, and the time the sound's thread lost.
  std::int64_t ClockNs() const { return PulledNs() + lostNs_; }

  // Presses Play; the output's delay from a send to the sound, read while it is open.
  void Play() {
    Action("score.play").trigger();
    if (Playing()) delayNs_ = window_->MidiOutput().TimedDelayNs();
  }

  // The peak of the next 10 ms of `stream`: the score's (the sinks' first)
  // or the live notes'.
  void Pull(int stream) {
    std::vector<float> left, right;
    sinks_->Pull(stream, kWindow, left, right, heardInNs_);
    float peak = 0;
    for (int i = 0; i < kWindow; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    levels_.push_back(peak);
  }
  // The next 10 ms of the score's stream, then the play clock up to the
  // sound pulled and the GUI thread's turn.
  void Step() {
    Pull(0);
    RunClock();
    QApplication::processEvents();
  }
  // The play thread sends up to the clock's time, which then stands there.
  void RunClock() {
    time_->HoldFrom(ClockNs());
    while (Playing() && !time_->WaitUntilHeld(5)) {
    }
    time_->AdvanceTo(ClockNs());
  }
  // The machine is busy: the play thread goes on sending while the sound's
  // thread asks for nothing for `ns`.
  void StallSound(std::int64_t ns) {
    lostNs_ += ns;
    RunClock();
  }
  void StepFor(std::int64_t ns) {
    for (const std::int64_t end = PulledNs() + ns; PulledNs() < end;) Step();
  }
  // Steps until the window offers Play again; the clock's time then.
  std::int64_t StepUntilPlayIsOffered() {
    while (!Action("score.play").isEnabled() && PulledNs() < 10 * kMeasureNs) Step();
    return ClockNs();
  }

  // From the window of `heardNs` (the note-offs heard), the sound dies away
  // over 0.3 to 2 s with no step: no 10 ms falls below a fifth of the one
  // before, and the last before silence is below a tenth of the music.
  void ExpectDiesAway(std::int64_t heardNs) const {
    const auto heard = levels_.begin() + heardNs / kWindowNs;
    ASSERT_LT(heard, levels_.end());
    const float music = *std::max_element(levels_.begin(), heard);
    const auto silent = std::find(heard, levels_.end(), 0.0f);
    ASSERT_NE(silent, levels_.end()) << "silent within the ring-out";
    EXPECT_GE(silent - heard, 30) << "at least 300 ms of release";
    EXPECT_LE(silent - heard, 200) << "silent 2 s after the note-offs";
    for (auto w = heard - 2; w < silent; ++w) EXPECT_GT(*w, *(w - 1) / 5) << (w - heard) * 10 << " ms";
    EXPECT_LT(*(silent - 1), music / 10);
  }

  std::unique_ptr<np::TestAudioSinks> sinks_;
  FakePlayClock* time_ = nullptr;
  std::unique_ptr<nv::app::TFProgramModule> window_;
  std::int64_t delayNs_ = 0;
  // The peak of each 10 ms of the score's stream.
  std::vector<float> levels_;
  std::int64_t lostNs_ = 0;
  // How long the sinks hold what they give before it is heard.
  std::int64_t heardInNs_ = 0;
};

TEST_F(MainWindowSound, WithNoSoundServerPlayNamesTheOutputAndSaysWhy) {
  Open(1, 0, Sound::kNoServer);
  Play();
  EXPECT_EQ(prompt_.shown, std::vector<std::string>{kNoAudioMessage});
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(Action("score.play").isEnabled());
  // The second Play fails the same way without saying it again.
  Play();
  EXPECT_EQ(prompt_.shown.size(), 1u);
  EXPECT_TRUE(Action("score.play").isEnabled());
  for (const np::TestAudioSinks::Stream& stream : sinks_->Streams()) EXPECT_EQ(stream.Starts, 0);
}

// The server takes the connection and never answers: Play gives up within
// a few seconds with the no-server message, and tries no output behind the
// same server (ALSA's default device may be that server too).
TEST_F(MainWindowSound, ASoundServerThatNeverAnswersHoldsPlayOnlyAFewSeconds) {
  SilentSoundServer server;
  Open(1, 0, Sound::kMachine);
  Play();
  EXPECT_FALSE(server.WentAway()) << "Play waited for the server until it went away";
  EXPECT_EQ(prompt_.shown, std::vector<std::string>{kNoAudioMessage});
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(Action("score.play").isEnabled());
}

struct RestartCase {
  const char* name;
  // The server is back by the next Play.
  bool serverBack;
};

class SoundServerRestart : public MainWindowSound, public testing::WithParamInterface<RestartCase> {};

// The sound server goes away while a score plays, ending both streams; the
// user presses Stop, then Play: the new streams are heard once the server
// is back, and when it is not, Play says why, once however often pressed.
TEST_P(SoundServerRestart, PlayAfterwardsIsHeardOrSaysWhyOnce) {
  const RestartCase& c = GetParam();
  Open(1, 48);
  Play();
  ASSERT_TRUE(Playing());
  StepFor(delayNs_ + 500'000'000);
  const float music = *std::max_element(levels_.begin(), levels_.end());
  ASSERT_GT(music, 0.0f);
  sinks_->End(0);
  sinks_->End(1);
  StepFor(200'000'000);
  Action("score.stop").trigger();
  sinks_->FailStarts(!c.serverBack);
  Action("score.go_to_begin").trigger();
  const std::size_t before = levels_.size();
  Play();
  if (c.serverBack) {
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(prompt_.shown.empty());
    StepFor(delayNs_ + 500'000'000);
    // As loud as the first play was over as long.
    const float again = *std::max_element(levels_.begin() + static_cast<std::ptrdiff_t>(before), levels_.end());
    EXPECT_GT(again, music / 2) << "the chord is heard";
    Action("score.stop").trigger();
  } else {
    EXPECT_FALSE(Playing());
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{kNoAudioMessage});
    Play();
    EXPECT_EQ(prompt_.shown.size(), 1u);
    EXPECT_TRUE(Action("score.play").isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(
    BackOrGone, SoundServerRestart,
    testing::Values(RestartCase{"ServerBack", true}, RestartCase{"ServerGone", false}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// Strings hold their level, so the chord is heard at full strength up to
// its note-offs.
TEST_F(MainWindowSound, TheEndComesWhenTheLastChordIsHeardAndThenItRingsOut) {
  Open(1, 48);
  Play();
  ASSERT_GT(delayNs_, 300'000'000) << "a score plays through the long buffer";
  const std::int64_t heardEndNs = kMeasureNs + delayNs_;
  const std::int64_t offeredNs = StepUntilPlayIsOffered();
  EXPECT_GE(offeredNs, heardEndNs);
  EXPECT_LT(offeredNs, heardEndNs + 2 * kWindowNs);
  EXPECT_FALSE(Playing());
  const float music = *std::max_element(levels_.begin(), levels_.end());
  EXPECT_GT(levels_[static_cast<std::size_t>(heardEndNs / kWindowNs) - 1], music / 2) << "the chord sounded to then";
  // The end closed the output.
  StepFor(2'500'000'000);
  EXPECT_TRUE(sinks_->WaitForStops(0, 1));
  ExpectDiesAway(heardEndNs);
}

// A key of the piano page sounds through the live stream (the sinks'
// second) until the key-release timer ends it and closes the output.
TEST_F(MainWindowSound, ThePianoPagesTimerLetsTheNoteRingOut) {
  Open(1, 0);
  ASSERT_TRUE(window_->Commands().Run("tools.piano"));
  auto* keyboard = window_->findChild<nv::editor::TECMusicKeyboard*>(QStringLiteral("MKKeyboard"));
  ASSERT_NE(keyboard, nullptr);
  keyboard->Model().OnKeyClick(5, 0, 0);
  ASSERT_TRUE(window_->MidiOutput().IsOpen());
  for (int i = 0; i < 30; ++i) Pull(1);
  const std::int64_t releasedNs = PulledNs();
  QTest::qWait(nv::document::NotePreview::kReleaseMs + 200);
  EXPECT_FALSE(window_->MidiOutput().IsOpen()) << "the timer closed the output";
  for (int i = 0; i < 250; ++i) Pull(1);
  EXPECT_TRUE(sinks_->WaitForStops(1, 1));
  ExpectDiesAway(releasedNs);
}

struct LateCase {
  const char* name;
  // The sound's thread first asks for sound this long after Play.
  std::int64_t startStallNs;
  // The server holds the sound this long before it is heard.
  std::int64_t heardInNs;
};

class SoundHeardLate : public MainWindowSound, public testing::WithParamInterface<LateCase> {};

// Two measures of a held string chord, heard late by the case's stall
// (shorter than the buffer, so the stream keeps its timing) and hold: the
// cursor moves to the second measure when its chord is heard, and
// Play is offered again when the final note-offs are heard.
TEST_P(SoundHeardLate, TheCursorAndTheEndFollowWhatIsHeard) {
  const LateCase& c = GetParam();
  Open(2, 48);
  heardInNs_ = c.heardInNs;
  Play();
  StallSound(c.startStallNs);
  const std::int64_t lateNs = c.startStallNs + c.heardInNs;
  const std::int64_t secondHeardNs = kMeasureNs + delayNs_ + lateNs;
  // The cursor is moved by the window's timer, which runs while the clock stands.
  const auto cursorAt = [&](std::int64_t clockNs) {
    StepFor(clockNs - ClockNs());
    QTest::qWait(3 * window_->ActiveEditor()->Document().Score().GetTempo());
    return CursorMeasure();
  };
  EXPECT_EQ(cursorAt(secondHeardNs - 100'000'000), 0) << "the second chord is not heard yet";
  EXPECT_EQ(cursorAt(secondHeardNs + 100'000'000), 1);

  const std::int64_t heardEndNs = 2 * kMeasureNs + delayNs_ + lateNs;
  const std::int64_t offeredNs = StepUntilPlayIsOffered();
  EXPECT_GE(offeredNs, heardEndNs);
  EXPECT_LT(offeredNs, heardEndNs + 2 * kWindowNs);
  // The chord still sounded in the last 10 ms heard before the end.
  const float music = *std::max_element(levels_.begin(), levels_.end());
  const auto lastPulledBeforeEnd = static_cast<std::size_t>((heardEndNs - lostNs_ - c.heardInNs) / kWindowNs) - 1;
  ASSERT_LT(lastPulledBeforeEnd, levels_.size());
  EXPECT_GT(levels_[lastPulledBeforeEnd], music / 2);
}

INSTANTIATE_TEST_SUITE_P(
    StartsLateOrHolds, SoundHeardLate,
    testing::Values(LateCase{"StallWithinTheBuffer", 300'000'000, 0},
                    LateCase{"ServerHoldsMoreThanTheBuffer", 0, 350'000'000},
                    LateCase{"StallAndServerHolds", 200'000'000, 150'000'000}),
    [](const testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

struct AfterCase {
  const char* name;
  // Stop pressed when this much has been heard, or -1: the score plays to
  // its end.
  std::int64_t stopNs;
  // Play pressed again this long after the Stop or the end, while the last
  // chord still sounds or after its stream stopped.
  std::int64_t playAgainNs;
  bool withinTail;
};

class SoundAfterStopOrEnd : public MainWindowSound, public testing::WithParamInterface<AfterCase> {
 protected:
  // Plays the two-measure piano score until the case's Stop or end; the
  // time the final note-offs are heard.
  std::int64_t PlayToStopOrEnd() {
    Open(2, 0);
    Play();
    const AfterCase& c = GetParam();
    if (c.stopNs < 0) {
      StepUntilPlayIsOffered();
      return 2 * kMeasureNs + delayNs_;
    }
    StepFor(delayNs_ + c.stopNs);
    const std::int64_t sentNs = time_->Now();
    Action("score.stop").trigger();
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(Action("score.play").isEnabled()) << "Stop gives Play back at once";
    // The output's close brings the Stop's note-offs forward to the sound
    // rendered next, so they are heard at once, not the timed delay later.
    return sentNs;
  }
};

TEST_P(SoundAfterStopOrEnd, TheLastChordDiesAwayAndPlayAgainStartsAtOnceCuttingNothing) {
  const AfterCase& c = GetParam();
  const std::int64_t heardOffsNs = PlayToStopOrEnd();
  const std::int64_t endedNs = PulledNs();
  // Heard with no Play again: the reference.
  StepFor(2'500'000'000);
  ASSERT_TRUE(sinks_->WaitForStops(0, 1));
  ExpectDiesAway(heardOffsNs);
  const std::vector<float> alone = levels_;

  levels_.clear();
  PlayToStopOrEnd();
  ASSERT_EQ(PulledNs(), endedNs);
  StepFor(c.playAgainNs);
  if (!c.withinTail) {
    ASSERT_TRUE(sinks_->WaitForStops(0, 1));
  }
  ASSERT_EQ(sinks_->Streams()[0].Stops, c.withinTail ? 0 : 1);
  // From the start again, wherever the cursor stopped.
  Action("score.go_to_begin").trigger();
  Play();
  EXPECT_TRUE(Playing()) << "Play starts at once";
  EXPECT_FALSE(Action("score.play").isEnabled());
  const std::int64_t againHeardNs = PulledNs() + delayNs_;
  StepFor(delayNs_ + 500'000'000);
  if (c.withinTail) {
    EXPECT_EQ(sinks_->Streams()[0].Starts, 1) << "no second stream";
    EXPECT_EQ(sinks_->Streams()[0].Stops, 0);
    // Up to the new chord the sound is the tail heard alone.
    const auto until = static_cast<std::ptrdiff_t>(againHeardNs / kWindowNs);
    EXPECT_TRUE(std::equal(levels_.begin(), levels_.begin() + until, alone.begin())) << "the tail was cut";
  }
  // The new chord is heard.
  const float music = *std::max_element(alone.begin(), alone.end());
  EXPECT_GT(levels_[static_cast<std::size_t>(againHeardNs / kWindowNs) + 20], music / 4);
  Action("score.stop").trigger();
}

INSTANTIATE_TEST_SUITE_P(
    StopOrEnd, SoundAfterStopOrEnd,
    testing::Values(AfterCase{"StopMidChordPlayAfterTheRingOut", 1'000'000'000, 3'000'000'000, false},
                    AfterCase{"StopMidChordPlayWithinTheTail", 1'000'000'000, 200'000'000, true},
                    AfterCase{"EndPlayWithinTheTail", -1, 300'000'000, true}),
    [](const testing::TestParamInfo<AfterCase>& info) { return std::string(info.param.name); });

}  // namespace
