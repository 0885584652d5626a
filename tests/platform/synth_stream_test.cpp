// The built-in synthesizer's streams, heard through test sinks with no
// sound server: timed messages keep their distance, and Close lets the
// last notes ring out before the stream stops.
#include "platform/sound/synth_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/midi_ports.h"
#include "platform/sound/system_midi_ports.h"
#include "platform/sound/test_audio_sink.h"

namespace {

namespace np = nv::platform;

constexpr int kRate = np::GmSynthesizer::kSampleRate;
constexpr int kWindow = kRate / 100;  // 10 ms

std::uint32_t Packed(int status, int data1, int data2) {
  return static_cast<std::uint32_t>(status | data1 << 8 | data2 << 16);
}

// The time the streams have been pulled for, which their clock tells.
std::atomic<std::int64_t> pulledNs{0};

// The peak of each 10 ms window of a stream, pulled chunk by chunk.
std::vector<float> PullLevels(np::TestAudioSinks& sinks, int stream, int windows) {
  std::vector<float> levels;
  std::vector<float> left, right;
  for (int w = 0; w < windows; ++w) {
    sinks.Pull(stream, kWindow, left, right);
    pulledNs += 10'000'000;
    float peak = 0;
    for (int i = 0; i < kWindow; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    levels.push_back(peak);
  }
  return levels;
}

bool HaveSoundfont() { return !np::GmSynthesizer::FindSoundfont().empty(); }

constexpr int kChord[] = {48, 60, 64, 67, 72};

struct RingOutCase {
  const char* name;
  bool timed;        // a score's playback, else a note played live
  bool sustainHeld;  // Stop came with the pedal down and the chord held
};

class RingOut : public testing::TestWithParam<RingOutCase> {};

// Stop mid-chord, the end of a score and the piano page's timer all close
// the output right after the note-offs (or with the chord still held).
TEST_P(RingOut, TheLastChordDiesAwayWithinTwoSecondsAndThenTheStreamStops) {
  if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI sound font installed";
  const RingOutCase& c = GetParam();
  np::TestAudioSinks sinks;
  np::SystemMidiPorts ports(sinks.Maker(), [] { return pulledNs.load(); });
  std::unique_ptr<np::MidiOutPort> port;
  ASSERT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
  const int stream = c.timed ? 0 : 1;
  const auto send = [&](std::uint32_t packed) { return c.timed ? port->SendShortTimed(packed) : port->SendShort(packed); };
  if (c.sustainHeld) send(Packed(0xB0, 64, 127));
  for (int key : kChord) send(Packed(0x90, key, 100));
  // The chord sounds for a second (after the timed delay, for a score's).
  const int delayWindows = static_cast<int>(port->TimedDelayNs() / 10'000'000) * c.timed;
  std::vector<float> music = PullLevels(sinks, stream, delayWindows + 100);
  const float musicLevel = *std::max_element(music.begin() + delayWindows, music.end());
  ASSERT_GT(musicLevel, 0.05f);
  if (!c.sustainHeld)
    for (int key : kChord) send(Packed(0x80, key, 64));
  ASSERT_EQ(port->Close(), np::midi_error::kNone);

  std::vector<float> levels = music;
  const std::vector<float> tail = PullLevels(sinks, stream, delayWindows + 300);
  levels.insert(levels.end(), tail.begin(), tail.end());
  ASSERT_TRUE(sinks.WaitForStops(stream, 1));
  const std::vector<float> after = PullLevels(sinks, stream, 10);
  EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0.0f) << "a stopped stream is silent";

  // The close brings the note-offs forward: they are heard at once, not
  // after the timed delay.
  const auto heardOffs = levels.begin() + static_cast<long>(music.size());
  const auto silent = std::find(heardOffs, levels.end(), 0.0f);
  ASSERT_NE(silent, levels.end()) << "silent within the ring-out";
  const long ringing = silent - heardOffs;
  EXPECT_GE(ringing, 30) << "at least 300 ms of release";
  EXPECT_LE(ringing, 200) << "silent 2 s after the note-offs";
  // No step, neither at the note-offs nor to zero: no 10 ms falls to less
  // than a fifth of the one before, and the last 10 ms before silence is
  // below a tenth of the music's level.
  for (auto w = heardOffs - 2; w < silent; ++w) EXPECT_GT(*w, *(w - 1) / 5) << w - heardOffs;
  EXPECT_LT(*(silent - 1), musicLevel / 10);
}

INSTANTIATE_TEST_SUITE_P(
    StopEndOrTimer, RingOut,
    testing::Values(RingOutCase{"ScoreNoteOffs", true, false}, RingOutCase{"ScoreStoppedWithPedalDown", true, true},
                    RingOutCase{"LiveNoteOffs", false, false}, RingOutCase{"LiveKeyHeld", false, true}),
    [](const testing::TestParamInfo<RingOutCase>& info) { return std::string(info.param.name); });

// Play again within the tail: the same stream carries on, and what it
// plays is what it would have played without the Close.
TEST(SynthStream, OpeningAgainDuringTheRingOutCutsNothingAndStartsNoSecondStream) {
  if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI sound font installed";
  const auto run = [](bool closeAndReopen) {
    np::TestAudioSinks sinks;
    np::SystemMidiPorts ports(sinks.Maker(), [] { return pulledNs.load(); });
    std::unique_ptr<np::MidiOutPort> port;
    EXPECT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
    for (int key : kChord) port->SendShort(Packed(0x90, key, 100));
    std::vector<float> levels = PullLevels(sinks, 1, 50);
    for (int key : kChord) port->SendShort(Packed(0x80, key, 64));
    if (closeAndReopen) {
      port->Close();
      port.reset();
    }
    const std::vector<float> tail = PullLevels(sinks, 1, 30);
    levels.insert(levels.end(), tail.begin(), tail.end());
    if (closeAndReopen) {
      EXPECT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
    }
    port->SendShort(Packed(0x90, 62, 100));
    const std::vector<float> next = PullLevels(sinks, 1, 50);
    levels.insert(levels.end(), next.begin(), next.end());
    for (const np::TestAudioSinks::Stream& s : sinks.Streams()) {
      EXPECT_EQ(s.Starts, 1);
      EXPECT_EQ(s.Stops, 0);
    }
    return levels;
  };
  EXPECT_EQ(run(true), run(false));
}

TEST(SynthStream, WithNoSoundServerTheSynthesizerSaysWhyAndNothingHangs) {
  if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI sound font installed";
  np::TestAudioSinks sinks(true);
  np::SystemMidiPorts ports(sinks.Maker(), [] { return pulledNs.load(); });
  std::unique_ptr<np::MidiOutPort> port;
  EXPECT_EQ(ports.OpenOutput(0, port), np::midi_error::kNoAudioDevice);
  EXPECT_FALSE(port);
  EXPECT_EQ(ports.OpenOutput(-1, port), np::midi_error::kNoAudioDevice);
}

// The cluster is held for a second: no 10 ms drops out while it sounds,
// and none reaches full scale.
TEST(SynthStream, AHundredNotesAtOnceStayOffFullScaleWithNoDropOut) {
  if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI sound font installed";
  np::TestAudioSinks sinks;
  np::SystemMidiPorts ports(sinks.Maker(), [] { return pulledNs.load(); });
  std::unique_ptr<np::MidiOutPort> port;
  ASSERT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
  for (int i = 0; i < 100; ++i) port->SendShort(Packed(0x90 | (i % 8), 24 + i % 80, 127));
  const std::vector<float> levels = PullLevels(sinks, 1, 100);
  const float peak = *std::max_element(levels.begin(), levels.end());
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(peak, 0.995f);
  for (std::size_t w = 1; w < levels.size(); ++w) EXPECT_GT(levels[w], levels[w - 1] / 5) << w * 10 << " ms";
}

// A fake clock and one synthesizer: the frame each timed note starts on.
class TimedStream : public testing::Test {
 protected:
  static constexpr std::int64_t kDelayNs = 300'000'000;
  void SetUp() override {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI sound font installed";
    ASSERT_EQ(synth_.Load(), np::midi_error::kNone);
    stream_ = std::make_unique<np::SynthStream>(synth_, sinks_.Maker(), np::AudioBuffering{8192, 512}, kDelayNs,
                                                [this] { return now_; });
    ASSERT_EQ(stream_->Open(), np::midi_error::kNone);
    // No reverb or chorus, so a note ends in digital silence.
    for (const std::uint8_t effect : {91, 93}) {
      const std::uint8_t off[] = {0xB0, effect, 0};
      stream_->PlayNow(off, 3);
    }
  }
  // A note of 20 ms sent at `timeNs`, cut off by "all sound off".
  void BlipAt(std::int64_t timeNs, int key) {
    now_ = timeNs;
    const std::uint8_t on[] = {0x90, static_cast<std::uint8_t>(key), 110};
    stream_->PlayTimed(on, 3);
    now_ = timeNs + 20'000'000;
    const std::uint8_t cut[] = {0xB0, 120, 0};
    stream_->PlayTimed(cut, 3);
  }
  // An organ note, which sounds until its note-off, sent now; returns now.
  std::int64_t SendOrganNote() {
    const std::uint8_t organ[] = {0xC0, 19};
    stream_->PlayNow(organ, 2);
    const std::uint8_t on[] = {0x90, 60, 110};
    stream_->PlayTimed(on, 3);
    return now_;
  }
  // The peak of each 10 ms pulled while the clock moves on with the sound
  // up to `untilNs`, appended to `levels_`.
  void PullLevelsUntil(std::int64_t untilNs) {
    std::vector<float> left, right;
    for (; now_ < untilNs; now_ += 10'000'000) {
      sinks_.Pull(0, kWindow, left, right);
      float peak = 0;
      for (int i = 0; i < kWindow; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
      levels_.push_back(peak);
    }
  }
  // Pulls `frames` frames; the frames, from `from` on, where a note
  // strikes after at least 10 ms of no more than the effects' tail.
  std::vector<long> Onsets(int frames, long from) {
    std::vector<float> left, right;
    sinks_.Pull(0, frames, left, right);
    return OnsetsIn(left, right, from);
  }
  static std::vector<long> OnsetsIn(const std::vector<float>& left, const std::vector<float>& right, long from) {
    std::vector<long> onsets;
    long quiet = kWindow;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const float level = std::max(std::fabs(left[i]), std::fabs(right[i]));
      if (level < 0.02f) {
        ++quiet;
        continue;
      }
      if (quiet >= kWindow) onsets.push_back(from + static_cast<long>(i));
      quiet = 0;
    }
    return onsets;
  }
  np::TestAudioSinks sinks_;
  np::GmSynthesizer synth_;
  std::int64_t now_ = 1'000'000'000;
  std::unique_ptr<np::SynthStream> stream_;
  std::vector<float> levels_;
};

TEST_F(TimedStream, EachTimedNoteSoundsTheSameDelayAfterItsSend) {
  const std::int64_t start = now_;
  BlipAt(start, 60);
  BlipAt(start + 50'000'000, 60);
  // However late the sink asks, the notes keep their distance.
  const std::vector<long> onsets = Onsets(kRate, 0);
  ASSERT_EQ(onsets.size(), 2u);
  const long delay = kDelayNs * kRate / 1'000'000'000;
  // The attack takes a few milliseconds to reach the onset's level.
  EXPECT_GE(onsets[0], delay);
  EXPECT_LE(onsets[0], delay + kRate / 200);
  // FluidSynth starts a voice at its next block of 64 frames.
  EXPECT_NEAR(onsets[1] - onsets[0], kRate / 20, 64);
}

TEST_F(TimedStream, AfterAStallLongerThanTheBufferLaterNotesAreNotDelayedByIt) {
  (void)Onsets(kRate / 2, 0);
  // The sink stalled for two seconds of the clock, then two notes come.
  const std::int64_t resumed = now_ + 2'000'000'000;
  BlipAt(resumed, 60);
  BlipAt(resumed + 100'000'000, 60);
  const std::vector<long> onsets = Onsets(kRate, kRate / 2);
  ASSERT_EQ(onsets.size(), 2u);
  EXPECT_LE(onsets[0] - kRate / 2, kDelayNs * kRate / 1'000'000'000 + kRate / 200);
  EXPECT_NEAR(onsets[1] - onsets[0], kRate / 10, 64);
}

// Three notes 100 ms apart are sent while the sink asks for nothing for
// 1.2 s: they keep their distances rather than sounding at once.
TEST_F(TimedStream, NotesSentWhileTheSinkStallsKeepTheirDistances) {
  const std::int64_t start = now_;
  for (int i = 0; i < 3; ++i) BlipAt(start + i * 100'000'000, 60);
  now_ = start + 1'200'000'000;
  const std::vector<long> onsets = Onsets(kRate, 0);
  ASSERT_EQ(onsets.size(), 3u);
  EXPECT_NEAR(onsets[1] - onsets[0], kRate / 10, 64);
  EXPECT_NEAR(onsets[2] - onsets[1], kRate / 10, 64);
}

// The sink asks for each 10 ms 150 ms late, inside its 186 ms buffer, and
// the music pauses 400 ms between two notes, longer than the delay: the
// second note still comes 400 ms after the first.
TEST_F(TimedStream, ASinkAskingLateWithinItsBufferMovesNoNoteAfterAPause) {
  const std::int64_t start = now_;
  const std::int64_t blips[] = {start, start + 400'000'000};
  std::size_t sent = 0;
  std::vector<float> left, right, allLeft, allRight;
  for (int w = 0; w < 100; ++w) {
    const std::int64_t clock = start + w * 10'000'000 + 150'000'000;
    for (; sent < std::size(blips) && blips[sent] <= clock; ++sent) BlipAt(blips[sent], 60);
    now_ = clock;
    sinks_.Pull(0, kWindow, left, right);
    allLeft.insert(allLeft.end(), left.begin(), left.end());
    allRight.insert(allRight.end(), right.begin(), right.end());
  }
  const std::vector<long> onsets = OnsetsIn(allLeft, allRight, 0);
  ASSERT_EQ(onsets.size(), 2u);
  EXPECT_NEAR(onsets[1] - onsets[0], kRate * 2 / 5, 64);
}

// An organ note is held for 1.2 s while the sink, 0.5 s in, asks for
// nothing for 0.5 s, longer than its 186 ms buffer but not three times as
// long, with nothing waiting: the note still lasts 1.2 s, and the stall is
// told in the delay instead.
TEST_F(TimedStream, AStallDuringAHeldNoteLeavesItsLength) {
  const std::int64_t start = SendOrganNote();
  PullLevelsUntil(start + 500'000'000);
  now_ += 500'000'000;
  PullLevelsUntil(start + 1'200'000'000);
  EXPECT_NEAR(static_cast<double>(stream_->TimedDelayNs()), static_cast<double>(kDelayNs + 500'000'000), 11e6);
  const std::uint8_t off[] = {0x80, 60, 64};
  stream_->PlayTimed(off, 3);
  PullLevelsUntil(start + 2'500'000'000);
  const float held = *std::max_element(levels_.begin(), levels_.end());
  const auto sounding = [&](float level) { return level > held / 2; };
  const auto first = std::find_if(levels_.begin(), levels_.end(), sounding);
  const auto last = std::find_if(levels_.rbegin(), levels_.rend(), sounding).base();
  ASSERT_NE(first, levels_.end());
  EXPECT_NEAR(static_cast<double>(last - first), 120.0, 3.0) << "10 ms windows heard";
}

// Stop pressed while the sound is behind: a note sent before the Stop but
// not begun yet is never heard, and the Stop's note-off is heard at once
// rather than the timed delay later.
TEST_F(TimedStream, AtCloseNotesNotBegunAreDroppedAndTheRestIsHeardAtOnce) {
  const std::int64_t start = SendOrganNote();
  PullLevelsUntil(start + 600'000'000);
  const float held = levels_.back();
  ASSERT_GT(held, 0.05f) << "the organ note sounds from 300 ms on";
  // A second note of the music, then the Stop's note-offs and the close.
  const std::uint8_t next[] = {0x90, 72, 110};
  stream_->PlayTimed(next, 3);
  const std::uint8_t offs[][3] = {{0x80, 60, 64}, {0x80, 72, 64}};
  for (const auto& off : offs) stream_->PlayTimed(off, 3);
  stream_->Close();
  const std::size_t closed = levels_.size();
  PullLevelsUntil(start + 3'000'000'000);
  // Heard without the delay, the release falls below half the held level
  // well before the 300 ms the timed note-off would have waited; the
  // dropped note would have struck at 900 ms and held the level up.
  const auto halved = std::find_if(levels_.begin() + static_cast<long>(closed), levels_.end(),
                                   [&](float level) { return level < held / 2; });
  ASSERT_NE(halved, levels_.end());
  EXPECT_LT(halved - (levels_.begin() + static_cast<long>(closed)), 25) << "10 ms windows after the close";
  for (auto w = levels_.begin() + static_cast<long>(closed) + 1; w != levels_.end(); ++w)
    EXPECT_LE(*w, *(w - 1) * 1.05f + 1e-4f) << "a note struck after the close, " << (w - levels_.begin()) * 10 << " ms";
}

struct LateCase {
  const char* name;
  // When the sink first asks for sound, after the note's send.
  std::int64_t firstRequestNs;
  // How long the sink holds what it asked for before it is heard.
  std::int64_t heardInNs;
};

class SoundHeardLate : public TimedStream, public testing::WithParamInterface<LateCase> {};

// A note is sent as playback starts. However late the sink starts and
// however long it holds the sound, the delay the stream tells is the one
// after which the note is heard, which the play cursor and the end of a
// score wait for.
TEST_P(SoundHeardLate, TheToldDelayIsTheOneHeard) {
  const LateCase& c = GetParam();
  const std::int64_t sent = now_;
  BlipAt(sent, 60);
  now_ = sent + c.firstRequestNs;
  std::vector<float> left, right;
  sinks_.Pull(0, kRate, left, right, c.heardInNs);
  const std::vector<long> onsets = OnsetsIn(left, right, 0);
  ASSERT_EQ(onsets.size(), 1u);
  // The stream opened as the note was sent, so the note lies the fixed
  // delay into its sound, whose first frame is heard when the sink tells.
  const std::int64_t heardNs = now_ + c.heardInNs + std::int64_t{onsets[0]} * 1'000'000'000 / kRate;
  EXPECT_NEAR(static_cast<double>(heardNs - sent),
              static_cast<double>(kDelayNs + c.firstRequestNs + c.heardInNs), 5'000'000.0);
  EXPECT_NEAR(static_cast<double>(stream_->TimedDelayNs()), static_cast<double>(heardNs - sent), 5'000'000.0);
}

INSTANTIATE_TEST_SUITE_P(
    StartsLateOrHolds, SoundHeardLate,
    testing::Values(LateCase{"OnTime", 20'000'000, 0}, LateCase{"StartsLateWithinTheBuffer", 150'000'000, 0},
                    LateCase{"StartsLaterThanTheBufferCovers", 1'200'000'000, 0},
                    LateCase{"ServerHoldsMoreThanTheBuffer", 20'000'000, 350'000'000},
                    LateCase{"StartsLateAndServerHolds", 600'000'000, 350'000'000}),
    [](const testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

}  // namespace
