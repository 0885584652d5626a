// The PulseAudio stream against a private sound server with a null sink:
// it is fed at the speaker's pace with the buffer held ahead, tells how far
// ahead, stops at once however the server goes away and says that it
// ended, and the synthesizer is heard again once the server is back.
#include "platform/sound/pulse_audio_sink.h"

#include <gtest/gtest.h>
#include <pulse/simple.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/midi_ports.h"
#include "platform/sound/system_midi_ports.h"
#include "support/scoped_env.h"

namespace {

namespace np = nv::platform;
namespace fs = std::filesystem;

constexpr np::AudioBuffering kScoreBuffering = np::SystemMidiPorts::kTimedBuffering;
constexpr np::AudioBuffering kLiveBuffering = np::SystemMidiPorts::kLiveBuffering;

std::int64_t NsOfFrames(std::int64_t frames) { return frames * 1'000'000'000 / np::GmSynthesizer::kSampleRate; }

// A sound server of its own for the test, in a folder of its own.
class PrivateSoundServer {
 public:
  PrivateSoundServer()
      : folder_(fs::temp_directory_path() / ("notavistra-pulse-" + std::to_string(getpid()))),
        socket_(folder_ / "native") {
    // The process's client library is pointed at it while it lives.
    address_.set("PULSE_SERVER", ("unix:" + socket_.string()).c_str());
    fs::create_directories(folder_);
  }
  ~PrivateSoundServer() {
    Kill();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static bool Installed() { return access("/usr/bin/pulseaudio", X_OK) == 0; }

  // Starts the server and waits for its socket; false when it does not come.
  bool Start() {
    const std::string home = folder_.string();
    const std::string sink = "module-null-sink sink_name=speaker rate=44100";
    const std::string native = "module-native-protocol-unix auth-anonymous=1 socket=" + socket_.string();
    pid_ = fork();
    if (pid_ == 0) {
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
      setenv("PULSE_RUNTIME_PATH", home.c_str(), 1);
      freopen("/dev/null", "w", stderr);
      execl("/usr/bin/pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
            "--use-pid-file=false", "--disallow-exit", "-L", sink.c_str(), "-L", native.c_str(), nullptr);
      _exit(127);
    }
    for (int i = 0; i < 200 && pid_ > 0; ++i) {
      if (fs::exists(socket_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Its socket goes with it, so that a Start after it waits for the next.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    std::error_code ignored;
    fs::remove(socket_, ignored);
  }

 private:
  fs::path folder_;
  fs::path socket_;
  ScopedEnv address_;
  pid_t pid_ = -1;
};

// Records what the null sink plays, 10 ms at a time, until destroyed.
class SpeakerRecording {
 public:
  SpeakerRecording() {
    const pa_sample_spec spec{PA_SAMPLE_S16NE, np::GmSynthesizer::kSampleRate, 2};
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.fragsize = kBlockFrames * 4;
    stream_ = pa_simple_new(nullptr, "test", PA_STREAM_RECORD, "speaker.monitor", "Recording", &spec, nullptr,
                            &attributes, nullptr);
    if (stream_) thread_ = std::thread([this] { Run(); });
  }
  ~SpeakerRecording() { Finish(); }

  bool Recording() const { return stream_ != nullptr; }
  // The loudest sample recorded so far.
  int Peak() const { return peak_; }
  // Stops recording; the samples, left and right by turns.
  const std::vector<std::int16_t>& Finish() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(stream_);
    stream_ = nullptr;
    return samples_;
  }

 private:
  static constexpr int kBlockFrames = np::GmSynthesizer::kSampleRate / 100;
  void Run() {
    std::vector<std::int16_t> block(2 * kBlockFrames);
    while (running_ && pa_simple_read(stream_, block.data(), block.size() * sizeof block[0], nullptr) >= 0) {
      samples_.insert(samples_.end(), block.begin(), block.end());
      for (std::int16_t sample : block) peak_ = std::max(peak_.load(), std::abs(int{sample}));
    }
  }
  pa_simple* stream_ = nullptr;
  std::atomic<bool> running_{true};
  std::atomic<int> peak_{0};
  std::thread thread_;
  std::vector<std::int16_t> samples_;
};

// The longest run of silent frames between the first sound and the last.
int LongestSilenceWithin(const std::vector<std::int16_t>& samples) {
  const std::size_t frames = samples.size() / 2;
  const auto silent = [&](std::size_t f) { return samples[2 * f] == 0 && samples[2 * f + 1] == 0; };
  std::size_t first = 0, last = frames;
  while (first < frames && silent(first)) ++first;
  while (last > first && silent(last - 1)) --last;
  int longest = 0, run = 0;
  for (std::size_t f = first; f < last; ++f) {
    run = silent(f) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// What the sink asked of the renderer.
struct Asked {
  std::atomic<std::int64_t> Frames{0};
  std::atomic<std::int64_t> LastHeardInNs{-1};
  std::atomic<bool> Stopped{false};
  std::atomic<bool> AskedAfterStop{false};
  std::atomic<int> Ends{0};
};

np::AudioSink::Render Counting(Asked& asked) {
  return [&asked](float* left, float* right, int frames, std::int64_t heardInNs) {
    for (int i = 0; i < frames; ++i) left[i] = right[i] = 0.25f;
    asked.Frames += frames;
    asked.LastHeardInNs = heardInNs;
    if (asked.Stopped) asked.AskedAfterStop = true;
  };
}

np::AudioSink::Ended CountingEnds(Asked& asked) {
  return [&asked] { ++asked.Ends; };
}

std::int64_t FramesOfSeconds(double seconds) {
  return static_cast<std::int64_t>(seconds * np::GmSynthesizer::kSampleRate);
}

class PulseAudioSink : public testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateSoundServer::Installed()) GTEST_SKIP() << "no PulseAudio server installed";
    ASSERT_TRUE(server_.Start());
  }
  PrivateSoundServer server_;
};

struct PaceCase {
  const char* name;
  np::AudioBuffering buffering;
  std::int64_t leastHeardInNs;
  std::int64_t mostHeardInNs;
};

class FedAtPace : public PulseAudioSink, public testing::WithParamInterface<PaceCase> {};

// The whole buffer waits in the server, where it outlasts a stall of the
// feeding thread; a live stream is heard within about 30 ms.
TEST_P(FedAtPace, TheServerHoldsTheWholeBufferAndTheStreamStopsAtOnce) {
  const PaceCase& c = GetParam();
  Asked asked;
  auto sink = np::MakePulseAudioSink(c.buffering);
  ASSERT_EQ(sink->Start(Counting(asked), CountingEnds(asked)), np::midi_error::kNone);
  // An idle null sink may take a while to take up a new stream.
  for (int i = 0; i < 100 && asked.Frames <= c.buffering.BufferFrames + 2 * c.buffering.ChunkFrames; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t framesAtStart = asked.Frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The server plays in real time, and asks for what it played.
  const std::int64_t asks = asked.Frames - framesAtStart;
  EXPECT_GE(asks, FramesOfSeconds(elapsed - 0.3));
  EXPECT_LE(asks, FramesOfSeconds(elapsed + 0.3));
  EXPECT_GE(asked.LastHeardInNs, c.leastHeardInNs);
  EXPECT_LE(asked.LastHeardInNs, c.mostHeardInNs);
  sink->Stop();
  asked.Stopped = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(asked.AskedAfterStop);
  EXPECT_EQ(asked.Ends, 0) << "a stream stopped did not end by itself";
}

INSTANTIATE_TEST_SUITE_P(
    ScoreAndLive, FedAtPace,
    testing::Values(PaceCase{"Score", kScoreBuffering,
                             NsOfFrames(kScoreBuffering.BufferFrames - 3 * kScoreBuffering.ChunkFrames),
                             NsOfFrames(kScoreBuffering.BufferFrames + 4 * kScoreBuffering.ChunkFrames)},
                    PaceCase{"Live", kLiveBuffering, 0, 30'000'000}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// The feeding thread stalls for three quarters of the buffer, as it may
// on a loaded machine: the server plays on from what it holds.
TEST_F(PulseAudioSink, AStallShorterThanTheBufferIsNotHeard) {
  SpeakerRecording recording;
  ASSERT_TRUE(recording.Recording());
  const std::int64_t stallFrom = 2 * kScoreBuffering.BufferFrames + FramesOfSeconds(0.5);
  std::atomic<std::int64_t> frames{0};
  auto sink = np::MakePulseAudioSink(kScoreBuffering);
  const auto stallingOnce = [&](float* left, float* right, int count, std::int64_t) {
    for (int i = 0; i < count; ++i) left[i] = right[i] = 0.25f;
    if (frames < stallFrom && frames + count >= stallFrom)
      std::this_thread::sleep_for(std::chrono::nanoseconds(NsOfFrames(3 * kScoreBuffering.BufferFrames / 4)));
    frames += count;
  };
  ASSERT_EQ(sink->Start(stallingOnce, [] {}), np::midi_error::kNone);
  for (int i = 0; i < 200 && frames < stallFrom + FramesOfSeconds(1.0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  sink->Stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::vector<std::int16_t>& samples = recording.Finish();
  ASSERT_GT(samples.size(), 2u * FramesOfSeconds(1.0));
  EXPECT_LT(LongestSilenceWithin(samples), FramesOfSeconds(0.005));
}

TEST_F(PulseAudioSink, AServerThatGoesAwayEndsTheStreamAndStopStillReturns) {
  Asked asked;
  auto sink = np::MakePulseAudioSink(kScoreBuffering);
  ASSERT_EQ(sink->Start(Counting(asked), CountingEnds(asked)), np::midi_error::kNone);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  server_.Kill();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::int64_t framesAfterTheEnd = asked.Frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(asked.Frames, framesAfterTheEnd);
  EXPECT_EQ(asked.Ends, 1) << "the stream told that it ended";
  sink->Stop();
  // A later Start finds no server and says so.
  EXPECT_EQ(sink->Start(Counting(asked), CountingEnds(asked)), np::midi_error::kNoAudioDevice);
}

// Output 0 plays, the server is killed while the output is open, and once
// the server is back the next open is heard.
TEST_F(PulseAudioSink, AfterTheServerRestartsTheSynthesizerIsHeardAgain) {
  if (np::GmSynthesizer::FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  np::SystemMidiPorts ports;
  std::unique_ptr<np::MidiOutPort> port;
  const auto sendChord = [&](int status, int velocity) {
    for (int key : {60, 64, 67}) port->SendShortTimed(static_cast<std::uint32_t>(status | key << 8 | velocity << 16));
  };
  ASSERT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
  sendChord(0x90, 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  server_.Kill();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  port.reset();
  ASSERT_TRUE(server_.Start());

  SpeakerRecording recording;
  ASSERT_TRUE(recording.Recording());
  ASSERT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
  sendChord(0x90, 100);
  // A chord plays at a few percent of full scale or more, and the null
  // sink's silence is exactly zero. The sink takes a while to pass a new
  // stream on to its monitor, so the chord is waited for, up to a bound it
  // never needs.
  constexpr int kHeard = 1000;
  for (int i = 0; i < 100 && recording.Peak() <= kHeard; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GT(recording.Peak(), kHeard) << "the second play is heard";
  sendChord(0x80, 64);
}

TEST(PulseAudioSinkWithoutServer, StartSaysThereIsNoDevice) {
  ScopedEnv nowhere;
  nowhere.set("PULSE_SERVER", "unix:/nonexistent/notavistra/native");
  Asked asked;
  auto sink = np::MakePulseAudioSink(kScoreBuffering);
  EXPECT_EQ(sink->Start(Counting(asked), CountingEnds(asked)), np::midi_error::kNoAudioDevice);
  EXPECT_EQ(asked.Frames, 0);
  sink->Stop();
}

}  // namespace
