/*
 * Fakes the platform's audio streams for tests. Maker hands out Sinks that share one Shared
 * record, each indexed by the order it was made, and a test drives them through Pull, End and
 * WaitForStops with that index. Start and Stop only count calls and store or clear the stream's
 * render and end callbacks under the shared lock, notifying Changed. Each Sink and each maker copy
 * holds the Shared record, so it stays alive as long as any of them does.
 */
#include "platform/sound/test_audio_sink.h"

#include <chrono>

#include "platform/sound/midi_ports.h"

namespace nv::platform {

class TestAudioSinks::Sink final : public AudioSink {
 public:
  Sink(std::shared_ptr<Shared> shared, std::size_t index) : shared_(std::move(shared)), index_(index) {}
  // When the stream is still running, destruction counts as one more Stop, which WaitForStops
  // sees.
  ~Sink() override { Stop(); }

  int Start(Render render, Ended ended) override {
    std::lock_guard<std::mutex> lock(shared_->Lock);
    // A refused start leaves the counters, Running and the stored callbacks as they were.
    if (shared_->FailStart) return midi_error::kNoAudioDevice;
    Stream& stream = shared_->Streams[index_];
    ++stream.Starts;
    stream.Running = true;
    shared_->Renders[index_] = std::move(render);
    shared_->Ends[index_] = std::move(ended);
    shared_->Changed.notify_all();
    return midi_error::kNone;
  }

  void Stop() override {
    std::lock_guard<std::mutex> lock(shared_->Lock);
    Stream& stream = shared_->Streams[index_];
    // A second Stop, or one before any Start, changes nothing, so Stops counts only stops of a
    // running stream.
    if (!stream.Running) return;
    ++stream.Stops;
    stream.Running = false;
    shared_->Renders[index_] = nullptr;
    shared_->Ends[index_] = nullptr;
    shared_->Changed.notify_all();
  }

 private:
  std::shared_ptr<Shared> shared_;
  std::size_t index_;
};

TestAudioSinks::TestAudioSinks(bool failStart) : shared_(std::make_shared<Shared>()) {
  shared_->FailStart = failStart;
}

void TestAudioSinks::FailStarts(bool fail) {
  std::lock_guard<std::mutex> lock(shared_->Lock);
  shared_->FailStart = fail;
}

AudioSinkMaker TestAudioSinks::Maker() {
  return [shared = shared_](const AudioBuffering& buffering) -> std::unique_ptr<AudioSink> {
    std::lock_guard<std::mutex> lock(shared->Lock);
    // The Sink's index is its position in these three parallel vectors, which grow together here
    // and never shrink.
    shared->Streams.push_back(Stream{buffering});
    shared->Renders.emplace_back();
    shared->Ends.emplace_back();
    return std::make_unique<Sink>(shared, shared->Streams.size() - 1);
  };
}

std::vector<TestAudioSinks::Stream> TestAudioSinks::Streams() const {
  std::lock_guard<std::mutex> lock(shared_->Lock);
  return shared_->Streams;
}

void TestAudioSinks::Pull(int index, int frames, std::vector<float>& left, std::vector<float>& right,
                          std::int64_t heardInNs) {
  // The channels are zeroed first, so a stream with no render still yields silence of the
  // requested length.
  left.assign(static_cast<std::size_t>(frames), 0.0f);
  right.assign(left.size(), 0.0f);
  // Held while rendering, as a real stream's Stop waits for its thread.
  std::lock_guard<std::mutex> lock(shared_->Lock);
  const AudioSink::Render& render = shared_->Renders.at(static_cast<std::size_t>(index));
  if (render) render(left.data(), right.data(), frames, heardInNs);
}

bool TestAudioSinks::WaitForStops(int index, int stops) {
  std::unique_lock<std::mutex> lock(shared_->Lock);
  // Every Start and Stop notifies Changed, so the predicate is checked again on each change.
  return shared_->Changed.wait_for(lock, std::chrono::seconds(10), [&] {
    return shared_->Streams.at(static_cast<std::size_t>(index)).Stops >= stops;
  });
}

void TestAudioSinks::End(int index) {
  AudioSink::Ended ended;
  {
    std::lock_guard<std::mutex> lock(shared_->Lock);
    const auto i = static_cast<std::size_t>(index);
    // Later Pulls are silent, but Running stays true, so a Stop after End is still counted.
    shared_->Renders.at(i) = nullptr;
    ended = std::move(shared_->Ends.at(i));
    shared_->Ends[i] = nullptr;
  }
  // Told outside the lock, as a real stream tells from its own thread.
  if (ended) ended();
}

}  // namespace nv::platform
