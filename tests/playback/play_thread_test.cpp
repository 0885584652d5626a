/*
 * Tests the play thread and its tick pacer by playing sessions built here from steps and notes, or
 * whole scores through InstallPlayback, on FakePlayClock, then comparing what PlayRecorder wrote:
 * one line per message, the clock time in milliseconds and three hex bytes. ThreadRun bundles the
 * clock, recorder, playing flag and lock that the thread shares, and resets the thread before the
 * text is read. Tests that act in mid-play first call HoldFrom, then WaitUntilHeld, so Stop or a
 * new delay lands while the thread is blocked in a clock wait.
 */
#include "playback/play_thread.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "fake_play_clock.h"
#include "playback/score_player.h"
#include "play_fixtures.h"
#include "play_recorder.h"

namespace {

// Velocity is always 64, the 40 in every note line below; with the default program of -1, the
// outputs below carry no program change for that note.
TECPlayEvent Note(int start, int key, int duration, int program = -1, bool continued = false, int channel = 0) {
  TECPlayEvent event;
  event.Start = start;
  event.Key = static_cast<std::uint8_t>(key);
  event.Duration = duration;
  event.Velocity = 64;
  event.Program = static_cast<std::int16_t>(program);
  event.Continuation = continued ? 1 : 0;
  event.Channel = static_cast<std::uint8_t>(channel);
  return event;
}

// Step and list share one length; 128 ticks at tempo 120 is 128 × 15.625 ms = the 2000 ms measures
// below. A tempo of 0 adds no tempo entry.
TECPlayStep Step(std::vector<TECPlayEvent> events, int tempo = 0, int length = 128) {
  TECPlayStep step;
  step.Length = length;
  TECPlayList list;
  list.Length = length;
  if (tempo != 0) step.Tempos.push_back({0, tempo});
  list.Events = std::move(events);
  step.Lists.push_back(std::move(list));
  return step;
}

// Gives exactly one default row, so Rows[0] is the row the tests alter for volume, pan or mute.
std::shared_ptr<PlaySession> Session(std::vector<TECPlayStep> steps) {
  auto session = std::make_shared<PlaySession>();
  session->Result = 1;
  session->Rows.push_back(PlayRow{});
  session->Steps = std::move(steps);
  return session;
}

// Plays a session to its end on the fake clock and returns what was sent.
struct ThreadRun {
  FakePlayClock clock;
  PlayRecorder recorder{clock};
  std::atomic<bool> playing{false};
  std::mutex lock;
  std::unique_ptr<TPlayThread> thread;

  // Heard `heardDelayNs` after its send, as through the synthesizer's buffer.
  std::int64_t heardDelayNs = 0;

  // The delay goes in as a lambda over the field rather than a value, so a test may change
  // heardDelayNs while the thread runs.
  void Start(std::shared_ptr<const PlaySession> session, TPlayThread::Start start = {}) {
    thread = std::make_unique<TPlayThread>(std::move(session), clock, playing, lock, recorder.Handler(), start,
                                           [this] { return heardDelayNs; });
  }
  // Waits for the thread to clear the playing flag, then resets the thread, so the recorded text
  // is complete when read.
  std::string ToEnd(std::shared_ptr<const PlaySession> session, TPlayThread::Start start = {}) {
    Start(std::move(session), start);
    EXPECT_TRUE(WaitUntilClear(playing));
    thread.reset();
    return recorder.Text();
  }
};

// The expected values fit 6·10¹² / (tempo × scale × 32), truncated: 120 at 100 gives 6·10¹² /
// 384,000 = 15,625,000; 512 at 100 gives 3,662,109.375, kept as 3,662,109.
TEST(TickPacer, TickLengthsInExactNanoseconds) {
  struct Case {
    int Tempo, Scale;
    std::int64_t Ns;
  };
  const Case cases[] = {
      {120, 100, 15'625'000}, {8, 100, 234'375'000}, {512, 100, 3'662'109},
      {120, 200, 7'812'500},  {60, 50, 62'500'000},  {512, 400, 915'527},
  };
  for (const Case& c : cases) EXPECT_EQ(TickPacer::TickNs(c.Tempo, c.Scale), c.Ns) << c.Tempo << " at " << c.Scale;
}

// Adding the truncated 3,662,109 ns ten thousand times would land 3,750 ns short of the exact
// deadline, so the pacer has to carry the dropped fraction.
TEST(TickPacer, CarriesTheRemainderSoTickTenThousandIsExact) {
  TickPacer pacer;
  pacer.Anchor(1000);
  pacer.SetRate(512, 100);
  for (int i = 0; i < 10000; ++i) pacer.Next();
  // 10,000 × 6·10¹² / 1,638,400 = 36,621,093,750 exactly.
  EXPECT_EQ(pacer.Deadline(), 1000 + 36'621'093'750);
}

// The score sends program 0 first; the quarter C5 (3C) ends after 32 ticks at 500 ms and the end
// marker comes at the measure's end, 2000 ms.
TEST(PlayThread, AQuarterC5AtTempo120FromTheScore) {
  auto score = score_builder::MakeScore(1, 1);
  score_builder::AddNote(play_fixtures::MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  score->SetTempo(120);
  auto clock = std::make_unique<FakePlayClock>();
  PlayRecorder recorder(*clock);
  InstallPlayback(*score, std::move(clock));
  score->OnPlayShort = recorder.Handler();
  score->Play();
  EXPECT_TRUE(WaitUntilClear(score->Playing));
  score->Stop();
  EXPECT_EQ(recorder.Text(),
            "0.000 C0 00 00\n"
            "0.000 90 3C 40\n"
            "500.000 80 3C 40\n"
            "2000.000 FF 2F 00\n");
}

TEST(PlayThread, ATempoMarkInsideAMeasurePacesFromItsTick) {
  // C D E F in quarters at 120, with a mark of 60 on the D: the C lasts
  // 500 ms, each later quarter a second.
  auto score = score_builder::MakeScore(1, 1);
  TECMeasure& measure = play_fixtures::MeasureOf(*score, 0, 0, 0);
  for (int q = 0; q < 4; ++q) score_builder::AddNote(measure, q + 1, 5, 32, 32 * q);
  score->SetTempo(120);
  // The mark is added at tick 32, then the cursor goes back to 0 so playback starts at the
  // measure's first note.
  score->SetCursorPosition(32);
  score->GetInstrumentAt(0)->AddTempoMark(32, 60);
  score->SetCursorPosition(0);
  auto clock = std::make_unique<FakePlayClock>();
  PlayRecorder recorder(*clock);
  InstallPlayback(*score, std::move(clock));
  score->OnPlayShort = recorder.Handler();
  score->Play();
  EXPECT_TRUE(WaitUntilClear(score->Playing));
  score->Stop();
  EXPECT_EQ(recorder.Text(),
            "0.000 C0 00 00\n"
            "0.000 90 3C 40\n"
            "500.000 90 3E 40\n"
            "500.000 80 3C 40\n"
            "1500.000 90 40 40\n"
            "1500.000 80 3E 40\n"
            "2500.000 90 41 40\n"
            "2500.000 80 40 40\n"
            "3500.000 80 41 40\n"
            "3500.000 FF 2F 00\n");
}

// With no OnPlayShort handler, Play leaves Playing false.
TEST(PlayThread, PlayDoesNothingWithoutAHandler) {
  auto score = score_builder::MakeScore(1, 1);
  score_builder::AddNote(play_fixtures::MeasureOf(*score, 0, 0, 0), 1, 5, 32, 0);
  InstallPlayback(*score, std::make_unique<FakePlayClock>());
  score->Play();
  EXPECT_FALSE(score->Playing);
}

// The continuation at tick 32 sends no second note-on; the single note-off comes at (32 + 64) ×
// 15.625 = 1500 ms.
TEST(PlayThread, ATiedPairGivesOneAttack) {
  ThreadRun run;
  EXPECT_EQ(run.ToEnd(Session({Step({Note(0, 60, 32), Note(32, 60, 64, -1, true)})})),
            "0.000 90 3C 40\n"
            "1500.000 80 3C 40\n"
            "2000.000 FF 2F 00\n");
}

// The second attack first cuts the sounding note with velocity 00; the first note's own note-off,
// also due at 1000 ms, is not sent a second time.
TEST(PlayThread, ARepeatedKeyCutsTheSoundingNote) {
  ThreadRun run;
  EXPECT_EQ(run.ToEnd(Session({Step({Note(0, 60, 64), Note(32, 60, 32)})})),
            "0.000 90 3C 40\n"
            "500.000 80 3C 00\n"
            "500.000 90 3C 40\n"
            "1000.000 80 3C 40\n"
            "2000.000 FF 2F 00\n");
}

// Volume 100 and pan 20 go out as controllers 7 and 10 with 64 and 14; the second note on channel
// 0 repeats none of them.
TEST(PlayThread, ProgramVolumeAndPanOnlyBeforeAChannelsFirstNote) {
  auto session = Session({Step({Note(0, 60, 32, 5), Note(32, 62, 32, 5), Note(64, 64, 32, 5, false, 1),
                                Note(96, 65, 16, 7, true, 2)})});
  session->Rows[0].Volume = 100;
  session->Rows[0].Pan = 20;
  ThreadRun run;
  EXPECT_EQ(run.ToEnd(session),
            "0.000 C0 05 00\n"
            "0.000 B0 07 64\n"
            "0.000 B0 0A 14\n"
            "0.000 90 3C 40\n"
            "500.000 90 3E 40\n"
            "500.000 80 3C 40\n"
            "1000.000 C1 05 00\n"
            "1000.000 B1 07 64\n"
            "1000.000 B1 0A 14\n"
            "1000.000 91 40 40\n"
            "1000.000 80 3E 40\n"
            // A continuation with nothing to continue attacks, without
            // volume or pan.
            "1500.000 C2 07 00\n"
            "1500.000 92 41 40\n"
            "1500.000 81 40 40\n"
            "1750.000 82 41 40\n"
            "2000.000 FF 2F 00\n");
}

// The muted row's note is dropped while the pedal controller, 40, still goes out at tick 0 and at
// tick 64, 1000 ms.
TEST(PlayThread, MutedRowsAreSilentButThePedalIsSustain) {
  TECPlayEvent pedal = Note(0, kPedalDown, 0);
  pedal.Velocity = 127;
  TECPlayEvent release = Note(64, kPedalUp, 0);
  release.Velocity = 0;
  auto session = Session({Step({pedal, Note(0, 60, 32), release})});
  session->Rows[0].Mute = true;
  ThreadRun run;
  EXPECT_EQ(run.ToEnd(session),
            "0.000 B0 40 7F\n"
            "1000.000 B0 40 00\n"
            "2000.000 FF 2F 00\n");
}

// From the second step on, ticks last 31.25 ms: its tick 64 falls at 2000 + 64 × 31.25 = 4000 ms
// and its end at 6000 ms.
TEST(PlayThread, ATempoMarkPacesFromItsStep) {
  ThreadRun run;
  EXPECT_EQ(run.ToEnd(Session({Step({Note(0, 60, 1)}), Step({Note(0, 62, 1), Note(64, 64, 1)}, 60)})),
            "0.000 90 3C 40\n"
            "15.625 80 3C 40\n"
            "2000.000 90 3E 40\n"
            "2031.250 80 3E 40\n"
            "4000.000 90 40 40\n"
            "4031.250 80 40 40\n"
            "6000.000 FF 2F 00\n");
}

// A mark of step s counts only from a second argument above zero: (1, 0) and (3, 0) still give the
// tempo before, (1, 1) gives 90.
TEST(PlayThread, PlayingFromTheCursorStartsAtTheTempoInForceThere) {
  const auto session = Session({Step({}), Step({}, 90), Step({}), Step({}, 72), Step({})});
  EXPECT_EQ(TempoInForce(*session, 0, 0, 120), 120);
  EXPECT_EQ(TempoInForce(*session, 1, 0, 120), 120);
  EXPECT_EQ(TempoInForce(*session, 1, 1, 120), 90);
  EXPECT_EQ(TempoInForce(*session, 3, 0, 120), 90);
  EXPECT_EQ(TempoInForce(*session, 4, 0, 120), 72);
}

// Tick 0 wakes 100 ms late; each later tick follows 15.625 ms on from there, and the three-tick
// step ends at 100 + 3 × 15.625 = 146.875 ms.
TEST(PlayThread, AStallOverFiftyMillisecondsReanchorsTheTicks) {
  ThreadRun late;
  late.clock.StallNext(100'000'000);
  EXPECT_EQ(late.ToEnd(Session({Step({Note(0, 60, 0), Note(1, 61, 0), Note(2, 62, 0)}, 0, 3)})),
            // Tick 0 is due at once and woke 100 ms late: the ticks count
            // from then, not from the missed deadline.
            "100.000 90 3C 40\n"
            "100.000 80 3C 40\n"
            "115.625 90 3D 40\n"
            "115.625 80 3D 40\n"
            "131.250 90 3E 40\n"
            "131.250 80 3E 40\n"
            "146.875 FF 2F 00\n");
}

// Tempo 8 makes each tick 234.375 ms, and a hold from 1 ns blocks the first wait after tick 0's
// note-ons; Stop must end that wait with the clock still at 0.
TEST(PlayThread, StopInALongTickReturnsAtOnceWithEveryNoteOff) {
  ThreadRun run;
  run.clock.HoldFrom(1);
  TPlayThread::Start start;
  start.Tempo = 8;
  run.Start(Session({Step({Note(0, 60, 128), Note(0, 64, 128)})}), start);
  run.clock.WaitUntilHeld();
  run.thread->Stop();
  EXPECT_FALSE(run.playing);
  EXPECT_EQ(run.clock.Now(), 0);
  EXPECT_EQ(run.recorder.Text(),
            "0.000 90 3C 40\n"
            "0.000 90 40 40\n"
            "0.000 80 3C 40\n"
            "0.000 80 40 40\n"
            "0.000 FF 2F 00\n");
  // Destroying the thread after Stop must add no second end marker, so no second FF is found.
  run.thread.reset();
  EXPECT_EQ(run.recorder.Text().find("FF", run.recorder.Text().find("FF") + 1), std::string::npos);
}

// Through an output heard 400 ms after the send, a whole C held to the end
// of its 2 s measure is heard ending at 2.4 s: the end marker and the
// playing flag wait for that, or longer when the sound falls behind during
// the wait, while Stop during the wait ends at once.
TEST(PlayThread, TheEndComesWhenTheFinalNoteOffsAreHeard) {
  // sent is the whole expected text, including the end marker's time.
  struct EndCase {
    const char* name;
    bool stopInTheWait;
    // The output's delay once the wait has begun.
    std::int64_t laterDelayNs;
    const char* sent;
  };
  const EndCase cases[] = {
      {"to the end", false, 400'000'000, "0.000 90 3C 40\n2000.000 80 3C 40\n2400.000 FF 2F 00\n"},
      {"the sound falls 200 ms further behind meanwhile", false, 600'000'000,
       "0.000 90 3C 40\n2000.000 80 3C 40\n2600.000 FF 2F 00\n"},
      {"stopped while the end is still to be heard", true, 400'000'000,
       "0.000 90 3C 40\n2000.000 80 3C 40\n2000.000 FF 2F 00\n"},
  };
  for (const EndCase& c : cases) {
    ThreadRun run;
    run.heardDelayNs = 400'000'000;
    // The note-off's wait at 2,000,000,000 ns passes; the next wait, for the end heard at 2.4 s,
    // is the one held.
    run.clock.HoldFrom(2'000'000'001);
    run.Start(Session({Step({Note(0, 60, 128)})}));
    ASSERT_TRUE(run.clock.WaitUntilHeld(10'000)) << c.name << ": the thread ended without waiting";
    EXPECT_TRUE(run.playing) << c.name << ": the note-offs are not heard yet";
    EXPECT_EQ(run.recorder.Text(), "0.000 90 3C 40\n2000.000 80 3C 40\n") << c.name;
    // Changed before the hold is released, so the 600 ms case proves the delay is read again after
    // the note-offs.
    run.heardDelayNs = c.laterDelayNs;
    if (c.stopInTheWait)
      run.thread->Stop();
    else
      run.clock.HoldFrom(std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(WaitUntilClear(run.playing)) << c.name;
    run.thread.reset();
    EXPECT_EQ(run.recorder.Text(), c.sent) << c.name;
  }
}

// One 2 s measure, played again with no gap: note-ons at 0, 2000 and 4000 ms.
TEST(PlayThread, ReverceLoopsWithoutAPause) {
  ThreadRun run;
  TPlayThread::Start start;
  start.Reverce = true;
  run.Start(Session({Step({Note(0, 60, 32)})}), start);
  // Three note-ons prove two loops took place before Stop.
  ASSERT_TRUE(run.recorder.WaitForNoteOns(3));
  run.thread->Stop();
  const std::string text = run.recorder.Text();
  // 18 is the length of "4000.000 90 3C 40" and its newline, so the compared text ends with the
  // third note-on.
  EXPECT_EQ(text.substr(0, text.find("4000.000 90") + 18),
            "0.000 90 3C 40\n"
            "500.000 80 3C 40\n"
            "2000.000 90 3C 40\n"
            "2500.000 80 3C 40\n"
            "4000.000 90 3C 40\n");
}

}  // namespace
