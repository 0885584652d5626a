#include "platform/sound/pulse_audio_sink.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/midi_ports.h"
#include "platform/thread_priority.h"

namespace nv::platform {

namespace {

constexpr std::uint32_t kFrameBytes = 2 * sizeof(float);
// A server that takes the connection but does not answer within this long
// is given up, so that a hung server never holds Play.
constexpr std::chrono::seconds kConnectTimeout{3};

using Clock = std::chrono::steady_clock;

// The stream's target fill is the whole buffer, so the server holds that
// much sound through any stall of ours. The connection's events are handled
// on the feeding thread itself rather than on a helper thread of the client
// library: under load a helper at normal priority would leave the server
// waiting for data the real-time thread has long rendered.
class PulseAudioSink final : public AudioSink {
 public:
  explicit PulseAudioSink(const AudioBuffering& buffering) : buffering_(buffering) {}
  ~PulseAudioSink() override { Stop(); }

  int Start(Render render, Ended ended) override {
    if (const int error = Connect(); error != midi_error::kNone) {
      Disconnect();
      return error;
    }
    running_ = true;
    thread_ = std::thread([this, render = std::move(render), ended = std::move(ended)] {
      Run(render);
      // Left with no Stop: the stream ended by itself.
      if (running_) ended();
    });
    return midi_error::kNone;
  }

  void Stop() override {
    running_ = false;
    if (thread_.joinable()) {
      pa_mainloop_wakeup(loop_);
      thread_.join();
    }
    Disconnect();
  }

 private:
  // A new connection and stream each time: the server may have restarted
  // since the last one.
  int Connect() {
    const Clock::time_point deadline = Clock::now() + kConnectTimeout;
    loop_ = pa_mainloop_new();
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "Notavistra");
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
      return midi_error::kNoAudioDevice;
    const bool contextSettled = RunUntil([this] { return Settled(pa_context_get_state(context_)); }, deadline);
    if (!contextSettled && Clock::now() >= deadline) return midi_error::kNotReady;
    if (!contextSettled || pa_context_get_state(context_) != PA_CONTEXT_READY) return midi_error::kNoAudioDevice;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, GmSynthesizer::kSampleRate, 2};
    stream_ = pa_stream_new(context_, "Music", &spec, nullptr);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(buffering_.BufferFrames) * kFrameBytes;
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(buffering_.ChunkFrames) * kFrameBytes;
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    // The server asks for each chunk as soon as it has room, and the device
    // behind it runs a chunk ahead: the whole buffer waits in the stream,
    // where it outlasts a stall of ours. Asked to adjust the latency
    // instead, the server keeps only about half the buffer in the stream
    // and asks for data in large steps, so a stall of half the buffer
    // already runs it dry.
    constexpr auto kFlags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                                           PA_STREAM_EARLY_REQUESTS);
    if (!stream_ || pa_stream_connect_playback(stream_, nullptr, &attributes, kFlags, nullptr, nullptr) < 0)
      return midi_error::kNoAudioDevice;
    const bool streamSettled = RunUntil([this] { return Settled(pa_stream_get_state(stream_)); }, deadline);
    if (!streamSettled && Clock::now() >= deadline) return midi_error::kNotReady;
    return streamSettled && pa_stream_get_state(stream_) == PA_STREAM_READY ? midi_error::kNone
                                                                            : midi_error::kNoAudioDevice;
  }

  void Disconnect() {
    if (stream_) {
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
    }
    if (context_) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_) pa_mainloop_free(loop_);
    stream_ = nullptr;
    context_ = nullptr;
    loop_ = nullptr;
  }

  static bool Settled(pa_context_state_t state) { return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state); }
  static bool Settled(pa_stream_state_t state) { return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state); }

  // Handles the connection's events, waiting for them, until `done`; false
  // when the connection is lost meanwhile or `deadline` passes first.
  template <typename Done>
  bool RunUntil(const Done& done, Clock::time_point deadline = Clock::time_point::max()) {
    while (!done()) {
      int waitUs = -1;
      if (deadline != Clock::time_point::max()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        waitUs = static_cast<int>(left);
      }
      if (pa_mainloop_prepare(loop_, waitUs) < 0 || pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
        return false;
    }
    return true;
  }

  // What the server still holds, and how long its own output takes.
  bool Latency(pa_usec_t& latency) {
    int negative = 0;
    bool known = false;
    const bool alive = RunUntil([&] {
      const int result = pa_stream_get_latency(stream_, &latency, &negative);
      known = result >= 0;
      return known || result != -PA_ERR_NODATA || !running_;
    });
    if (!known || negative) latency = 0;
    return alive;
  }

  void Run(const Render& render) {
    // Above the play thread that sends its notes; the buffer is sized to
    // get by without it.
    AskRealTimePriority(pthread_self(), 20);
    const std::size_t chunkFrames = static_cast<std::size_t>(buffering_.ChunkFrames);
    std::vector<float> left(chunkFrames), right(chunkFrames), interleaved(2 * chunkFrames);
    while (running_) {
      // The server asks for what it misses in amounts of its own choosing;
      // each is rendered, a chunk at most at a time.
      std::size_t writable = 0;
      if (!RunUntil([&] { return !running_ || (writable = pa_stream_writable_size(stream_)) >= kFrameBytes; })) break;
      pa_usec_t latency = 0;
      if (!running_ || writable == static_cast<std::size_t>(-1) || !Latency(latency)) break;
      const std::size_t frames = std::min(writable / kFrameBytes, chunkFrames);
      std::fill(left.begin(), left.end(), 0.0f);
      std::fill(right.begin(), right.end(), 0.0f);
      render(left.data(), right.data(), static_cast<int>(frames), static_cast<std::int64_t>(latency) * 1000);
      for (std::size_t i = 0; i < frames; ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
      }
      if (pa_stream_write(stream_, interleaved.data(), frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) break;
    }
  }

  AudioBuffering buffering_;
  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioSink> MakePulseAudioSink(const AudioBuffering& buffering) {
  return std::make_unique<PulseAudioSink>(buffering);
}

}  // namespace nv::platform
