/*
 * Exercises the record path, from its timing arithmetic to whole takes. ComputeRecordTiming and
 * QuantizedPosition are checked as pure functions of tempo, metre and settings, and MidiKeyToPitch
 * is checked on single keys. The Take fixture builds a Recorder over an eight-measure score. It
 * also builds a FakePlayClock that can be held at a chosen time, a callback that logs every
 * outgoing message with the clock's millisecond, and a ManualUiThread whose queued cursor notices
 * run only when a test calls RunPending. A take starts with StartRecord, is fed through
 * MidiInEvent with explicit millisecond times, and ends with StopRecord or an undo; the score's
 * notes, undo history and cursor are read afterwards.
 */
#include "document/recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include "document/command_registry.h"
#include "document/midi_pitch.h"
#include "document/score_commands.h"
#include "document/score_document.h"
#include "document_fixture.h"
#include "playback/fake_play_clock.h"
#include "playback/play_clock.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "support/edit_harness.h"
#include "support/manual_ui_thread.h"
#include "support/saved_score.h"

namespace nv::document {
namespace {

// Nanoseconds per millisecond: the play clocks are given and read in nanoseconds, so times are
// scaled by this before they are held or logged against the millisecond tables.
constexpr std::int64_t kMs = 1'000'000;

TEST(RecordTiming, TempoAndMetre) {
  struct Case {
    int tempo, numerator, denominator;
    // Expected outputs per case: milliseconds between clicks, milliseconds per quantize step,
    // click length and clicks per measure. In every row ClickLength is StepTime / 8 rounded down
    // (250 → 31, 125 → 15).
    int beatInterval, stepTime, clickLength, beats;
  } cases[] = {
      {60, 4, 4, 1000, 250, 31, 4},  {120, 4, 4, 500, 125, 15, 4},
      {60, 2, 2, 2000, 250, 31, 2},  // a beat of a half note
      {60, 1, 1, 1000, 250, 31, 4},  {60, 6, 8, 500, 250, 31, 6},
  };
  // The 1/1 case still clicks four 1000 ms beats, a quarter each at tempo 60, while 2/2 clicks two
  // half-note beats of 2000 ms and 6/8 clicks six beats of 500 ms.
  for (const Case& c : cases) {
    RecordMetre metre;
    metre.Tempo = c.tempo;
    metre.Numerator = c.numerator;
    metre.Denominator = c.denominator;
    // Ticks per measure at 128 to a whole note: 4/4 gives 128 and 6/8 gives 96.
    metre.MeasureLength = c.numerator * 128 / c.denominator;
    // Default settings: each expected StepTime is a quarter's duration divided by four (1000 ms at
    // tempo 60 → 250).
    const RecordTiming t = ComputeRecordTiming(metre, {});
    EXPECT_EQ(std::make_tuple(t.BeatInterval, t.StepTime, t.ClickLength, t.BeatsPerMeasure),
              std::make_tuple(c.beatInterval, c.stepTime, c.clickLength, c.beats))
        << c.tempo << " " << c.numerator << "/" << c.denominator;
  }
}

// Zero tempo, numerator, measure length, quantize and duration must not produce a zero divisor or
// an empty bar: every derived field stays at least 1.
TEST(RecordTiming, BadSettingsStayInBounds) {
  RecordMetre metre;
  metre.Tempo = 0;
  metre.Numerator = 0;
  metre.MeasureLength = 0;
  RecordSettings settings;
  settings.Quantize = 0;
  settings.Duration = 0;
  const RecordTiming t = ComputeRecordTiming(metre, settings);
  EXPECT_GE(t.Quantize, 1);
  EXPECT_GE(t.StepTime, 1);
  EXPECT_GE(t.BeatsPerMeasure, 1);
  EXPECT_GE(t.BeatInterval, 1);
  EXPECT_GE(t.ClickLength, 1);
}

TEST(RecordTiming, QuantizedPositions) {
  RecordTiming t;
  t.Quantize = 8;
  t.StepTime = 250;
  // The event's distance from the third argument, in 250 ms steps, is multiplied by 8 ticks and
  // added to the start tick: 1500 − 1000 = 500 ms = 2 steps → 16.
  EXPECT_EQ(QuantizedPosition(t, 0, 1000, 1500, true), 16);
  EXPECT_EQ(QuantizedPosition(t, 0, 1000, 1375, true), 16);  // 1.5 steps: to even
  EXPECT_EQ(QuantizedPosition(t, 0, 1000, 1125, true), 0);   // 0.5 steps: to even
  // An event 100 ms before that reference time is held at the start tick 64 instead of getting a
  // negative offset.
  EXPECT_EQ(QuantizedPosition(t, 64, 1000, 900, true), 64);  // before the first click
  // With the last argument false, the same early event yields 0 rather than the start tick.
  EXPECT_EQ(QuantizedPosition(t, 64, 1000, 900, false), 0);
}

TEST(MidiPitch, BlackKeysAreSharps) {
  const MidiPitch c = MidiKeyToPitch(60);
  const MidiPitch cs = MidiKeyToPitch(61);
  const MidiPitch b = MidiKeyToPitch(71);
  // Key 60 is octave 60 / 12 = 5 at step 1, and key 71, eleven keys higher, is step 7 of the same
  // octave, so steps number the seven naturals from 1.
  EXPECT_EQ(std::make_tuple(c.octave, c.step, c.sharp), std::make_tuple(5, 1, false));
  EXPECT_EQ(std::make_tuple(cs.octave, cs.step, cs.sharp), std::make_tuple(5, 1, true));
  EXPECT_EQ(std::make_tuple(b.octave, b.step, b.sharp), std::make_tuple(5, 7, false));
}

// A score of one row of eight measures at tempo 60 in 4/4, a recorder on a
// fake clock, and the messages it sent with the clock's time.
struct Take {
  edit_harness::EditFixture fixture{1, 8};
  ManualUiThread ui;
  // Non-owning pointer to the fake clock, taken before the unique_ptr is moved into the Recorder
  // that owns it from then on.
  FakePlayClock* clock = nullptr;
  // Guards sent, since the callback runs on the recorder's clicking thread while the test reads
  // the log.
  std::mutex lock;
  std::vector<std::tuple<std::int64_t, int, int, int>> sent;  // ms, status, key, velocity
  std::unique_ptr<Recorder> recorder;
  RecordSettings settings;

  Take() {
    // Tempo 60 makes a quarter, and a 4/4 beat, last 1000 ms, the base of every time in the tests
    // below.
    fixture.score().SetTempo(60);
    auto fake = std::make_unique<FakePlayClock>();
    clock = fake.get();
    recorder = std::make_unique<Recorder>(
        fixture.score(), std::move(fake),
        [this](std::uint8_t s, std::uint8_t k, std::uint8_t v) {
          std::lock_guard<std::mutex> hold(lock);
          // Stamps each message with the fake clock's time in whole milliseconds, the unit of the
          // expected tables.
          sent.emplace_back(clock->Now() / kMs, s, k, v);
        },
        ui);
    // Eight ticks per quantize step; FirstVelocity and OtherVelocity reappear as the accented
    // (127) and plain (100) click velocities in the log.
    settings.Quantize = 8;
    settings.Duration = 1;
    settings.FirstVelocity = 127;
    settings.OtherVelocity = 100;
  }
  // Records until the metronome reaches `holdMs`, where it waits.
  void Start(std::int64_t holdMs) {
    // The hold must be set before StartRecord so the clicking thread cannot run past holdMs;
    // WaitUntilHeld returns once it has arrived, so the log up to that time is complete and fixed.
    clock->HoldFrom(holdMs * kMs);
    recorder->StartRecord(0, settings);
    clock->WaitUntilHeld();
  }
  std::vector<std::tuple<std::int64_t, int, int, int>> Sent() {
    // Returns a copy made under the lock, so the comparison sees one snapshot while messages may
    // still be added.
    std::lock_guard<std::mutex> hold(lock);
    return sent;
  }
  const TECNote* NoteAt(int measure, int start) {
    // Only the first note at that tick in Notes order is returned; nullptr when none starts there.
    for (const auto& note : fixture.measure(measure).Notes)
      if (note->Start == start) return note.get();
    return nullptr;
  }
};

using Message = std::tuple<std::int64_t, int, int, int>;

TEST(Recorder, ClicksTheBeatsAndAccentsTheFirst) {
  Take take;
  take.Start(5001);
  take.recorder->StopRecord();
  // At tempo 60 each click is a note-on (0x99) on a whole second with its note-off 30 ms later,
  // and the first beat of each measure, 1000 and 5000 ms, gets velocity 127. Held at 5001, the
  // thread stops inside the fifth click, so StopRecord must send its note-off and the closing 0xFF
  // message itself.
  const std::vector<Message> expected = {
      {1000, 0x99, 42, 127}, {1030, 0x89, 42, 60}, {2000, 0x99, 42, 100}, {2030, 0x89, 42, 60},
      {3000, 0x99, 42, 100}, {3030, 0x89, 42, 60}, {4000, 0x99, 42, 100}, {4030, 0x89, 42, 60},
      {5000, 0x99, 42, 127}, {5000, 0x89, 42, 60},  // Stop ends the sounding click
      {5000, 0xFF, 0x2F, 0x00},                     // and the take
  };
  EXPECT_EQ(take.Sent(), expected);
  // After the stop the recorder reports no take, and the cursor is back to a row cursor.
  EXPECT_FALSE(take.recorder->Recording());
  EXPECT_EQ(take.fixture.score().GetCursorType(), TECCursorType::ctRow);
}

TEST(Recorder, APickupClicksItsOwnBeatsFirst) {
  Take take;
  // A pickup of one eighth, 500 ms at tempo 60, is clicked at 500 ms with the accent, and the
  // first full measure then starts at 1000 ms with its own accent.
  take.fixture.score().SetAufTakt(1, 8);
  take.Start(2001);
  take.recorder->StopRecord();
  std::vector<Message> onsets;
  for (const Message& m : take.Sent())
    if (std::get<1>(m) == 0x99) onsets.push_back(m);
  EXPECT_EQ(onsets, (std::vector<Message>{{500, 0x99, 42, 127}, {1000, 0x99, 42, 127}, {2000, 0x99, 42, 100}}));
}

TEST(Recorder, TheCursorFollowsWithOneNoticeAtATime) {
  Take take;
  take.Start(2001);  // held inside the second click, after one notice
  // Runs the pending cursor notice; 32 ticks is one quarter, the 1000 ms between the first two
  // clicks at tempo 60.
  take.ui.RunPending();
  EXPECT_EQ(take.fixture.score().GetAbsolutePosition(), 32);  // 1000 ms past the first click
  take.recorder->StopRecord();
  // A notice still queued at the stop is dropped.
  Take late;
  late.Start(2001);
  // Moves the cursor to 0 so that a late notice, if it ran, would show as a change.
  late.fixture.score().SetAbsolutePosition(0);
  late.recorder->StopRecord();
  late.ui.RunPending();
  EXPECT_EQ(late.fixture.score().GetAbsolutePosition(), 0);
}

TEST(Recorder, NotesLandOnTheGrid) {
  Take take;
  // Held at 0, before any click, so no metronome messages interleave, and each event is placed by
  // arithmetic alone: the first click at 1000 ms is tick 0, and each 250 ms step is 8 ticks.
  take.Start(0);
  Recorder& r = *take.recorder;
  // Key 61 at 1500 ms: 2 steps → tick 16.
  r.MidiInEvent(0x90, 61, 1500, 90);
  r.MidiInEvent(0xC0, 61, 1600, 0);  // a program change ends nothing
  // Released 400 ms after the press, 1.6 steps, which rounds to 2 steps, a length of 16.
  r.MidiInEvent(0x80, 61, 1900, 0);
  r.MidiInEvent(0x90, 60, 2375, 80);  // 5.5 steps: to 6
  // A note-on with velocity 0 ends the note; 75 ms is under one step, yet the length is still 8,
  // one step.
  r.MidiInEvent(0x90, 60, 2450, 0);  // held 75 ms
  // Two presses of one key: the first release ends the first note.
  r.MidiInEvent(0x91, 64, 3000, 70);
  // Presses at 3000 and 4000 ms land on ticks 64 and 96 (8 and 12 steps after the first click).
  r.MidiInEvent(0x91, 64, 4000, 70);
  // Each release is 500 ms after its press, so both notes get 2 steps = 16 ticks.
  r.MidiInEvent(0x81, 64, 3500, 0);
  r.MidiInEvent(0x81, 64, 4500, 0);
  r.StopRecord();
  const TECNote* cs = take.NoteAt(0, 16);
  ASSERT_NE(cs, nullptr);
  // Key 61 comes out as a C kind, with the sharp carried as an attribute of kind 105.
  EXPECT_EQ(cs->Kind, ek::NoteC);
  EXPECT_EQ(cs->Octave, 5);
  EXPECT_EQ(cs->Length, 16);
  ASSERT_FALSE(cs->Attributes.empty());
  EXPECT_EQ(cs->Attributes[0]->Kind, 105);
  const TECNote* c = take.NoteAt(0, 48);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Length, 8);
  const TECNote* e1 = take.NoteAt(0, 64);
  const TECNote* e2 = take.NoteAt(0, 96);
  ASSERT_NE(e1, nullptr);
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(e1->Length, 16);
  EXPECT_EQ(e2->Length, 16);
}

// A take of six notes must add exactly one undo step of kind 1, and undoing it must give back the
// score equal to the snapshot taken before the take.
TEST(Recorder, TheTakeIsOneUndoStep) {
  Take take;
  TECMusicScore& score = take.fixture.score();
  const SavedScore before(score);
  const int steps = score.UndoCount();
  take.Start(0);
  for (int i = 0; i < 6; ++i) {
    take.recorder->MidiInEvent(0x90, static_cast<std::uint8_t>(60 + i), 1000 + 500 * i, 90);
    take.recorder->MidiInEvent(0x80, static_cast<std::uint8_t>(60 + i), 1400 + 500 * i, 0);
  }
  take.recorder->StopRecord();
  const SavedScore after(score);
  ASSERT_FALSE(after == before);
  ASSERT_EQ(score.UndoCount(), steps + 1);
  EXPECT_EQ(score.GetUndoStep(score.UndoCount() - 1)->Kind, 1);
  score.Undo(1);
  EXPECT_EQ(SavedScore(score), before);
  score.Redo(1);
  EXPECT_EQ(SavedScore(score), after);
}

TEST(Recorder, ATakePlaysBackOnTheClicks) {
  // At tempo 120 a quarter lasts 500 ms, the beat interval: quarters played
  // on the clicks land one quarter (32 ticks) apart.
  Take take;
  take.fixture.score().SetTempo(120);
  take.Start(0);
  EXPECT_EQ(take.recorder->Timing().BeatInterval, 500);
  // TimeOffset is the time of the first click, so events at it and every 500 ms after fall on
  // beats.
  const std::int64_t first = take.recorder->TimeOffset();
  for (int i = 0; i < 4; ++i) {
    take.recorder->MidiInEvent(0x90, 67, first + 500 * i, 90);
    // 480 ms is 3.84 steps of 125 ms, which rounds to 4 steps of 8 ticks, one quarter of 32.
    take.recorder->MidiInEvent(0x80, 67, first + 500 * i + 480, 0);
  }
  take.recorder->StopRecord();
  for (int i = 0; i < 4; ++i) {
    const TECNote* note = take.NoteAt(0, 32 * i);
    ASSERT_NE(note, nullptr) << i;
    EXPECT_EQ(note->Length, 32) << i;
  }
}

// Runs on the steady real clock, stopping 200 takes at random moments, and requires every click
// note-on to be matched by a note-off once StopRecord returns.
TEST(Recorder, StopsAtAnyMomentOnTheRealClock) {
  edit_harness::EditFixture fixture(1, 4);
  fixture.score().SetTempo(512);
  fixture.score().SetTimeSignature(1, 16, 0, true);  // a beat every 29 ms
  ManualUiThread ui;
  std::mutex lock;
  // Note-ons minus note-offs seen by the callback, guarded by lock because clicks arrive from the
  // recorder's thread.
  int sounding = 0;
  Recorder recorder(
      fixture.score(), std::make_unique<SteadyPlayClock>(),
      [&](std::uint8_t status, std::uint8_t, std::uint8_t) {
        std::lock_guard<std::mutex> hold(lock);
        if (status == 0x99) ++sounding;
        if (status == 0x89) --sounding;
      },
      ui);
  RecordSettings settings;
  settings.Duration = 2;
  // Fixed seed, so the sequence of stop times, and any failure, repeats from run to run.
  std::mt19937 random(47);
  for (int i = 0; i < 200; ++i) {
    recorder.StartRecord(recorder.NowMs(), settings);
    // Keeps the premise true: sleeps of up to 60 ms must span several beats.
    ASSERT_LT(recorder.Timing().BeatInterval, 40);
    // Before the first click, inside one, or after a few.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    // Running notices on only some takes mixes stops that have notices pending with stops that
    // have none.
    if (i % 3 == 0) ui.RunPending();
    recorder.StopRecord();
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(sounding, 0) << i;
  }
  // Runs the notices left queued by the last take.
  ui.RunPending();
}

// An undo run through the command registry during a take must end the take and remove everything
// recorded, and input after that must change nothing.
TEST(Recorder, UndoWhileRecordingEndsTheTakeAndUndoesIt) {
  ManualUiThread ui;  // outlives the document's recorder
  const std::unique_ptr<ScoreDocument> loaded = document_fixture::LoadedDocument();
  ScoreDocument& document = *loaded;
  TECMusicScore& score = document.Score();
  score.SetTempo(60);
  auto fake = std::make_unique<FakePlayClock>();
  // Held at 0, before any click, so the take is fed only through MidiInEvent.
  fake->HoldFrom(0);
  FakePlayClock& clock = *fake;
  // The document builds its own Recorder on the fake clock; the sink discards the clicks, which
  // are not checked here.
  document.ConnectRecording(std::move(fake), [](std::uint8_t, std::uint8_t, std::uint8_t) {}, ui);
  CommandRegistry registry;
  // Registers the score commands for this document so that edit.undo can be run by name.
  AddScoreCommands(registry, [&] { return &document; });
  const SavedScore before(score);
  Recorder& recorder = *document.GetRecorder();
  score.SetCursorPosition(0);
  recorder.StartRecord(0, {});
  clock.WaitUntilHeld();
  recorder.MidiInEvent(0x90, 60, 1000, 90);
  recorder.MidiInEvent(0x90, 64, 1250, 90);  // still held at the undo
  recorder.MidiInEvent(0x80, 60, 1500, 0);
  ASSERT_TRUE(document.Recording());
  // The undo must end the recording and leave the score equal to the snapshot from before
  // StartRecord, the note still held included.
  EXPECT_TRUE(registry.Run("edit.undo"));
  EXPECT_FALSE(document.Recording());
  EXPECT_EQ(SavedScore(score), before);
  recorder.MidiInEvent(0x80, 64, 1750, 0);  // after the stop: nothing
  EXPECT_EQ(SavedScore(score), before);
}

}  // namespace
}  // namespace nv::document
