#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

#include "platform/sound/audio_sink.h"
#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/priority_mutex.h"

namespace nv::platform {

// One synthesizer sounding through one audio stream. A message played
// "timed" sounds a fixed delay after it was sent, to the sample, so a stream
// whose buffer covers the delay keeps every note's distance through stalls;
// a message played now sounds at the next chunk. The delay grows by what the
// sound falls behind (a sink that started late or ran dry, a server holding
// more than the buffer), and TimedDelayNs tells the delay heard now.
//
// Close returns at once: notes sent but not yet begun are dropped and the
// other messages still due play at once, so a Stop is heard when pressed
// however far behind the sound had fallen; then every note is released and
// the stream stops once the release has died away, fading out whatever
// still sounds after `kRingOutNs`; an Open before then carries on with the
// same stream. A stream that ended by itself (its sound server went away)
// stops at Close, and the next Open starts a new one.
class SynthStream {
 public:
  static constexpr std::int64_t kRingOutNs = 2'000'000'000;

  // `clock` gives nanoseconds of the machine's steady clock; `timedDelayNs`
  // must cover the sink's buffer.
  SynthStream(GmSynthesizer& synth, const AudioSinkMaker& makeSink, const AudioBuffering& buffering,
              std::int64_t timedDelayNs, std::function<std::int64_t()> clock);
  ~SynthStream();
  SynthStream(const SynthStream&) = delete;
  SynthStream& operator=(const SynthStream&) = delete;

  // Starts the stream unless it still plays from before, or starts it anew
  // when it ended by itself; the sink's result.
  int Open();
  void Close();
  void PlayNow(const std::uint8_t* bytes, std::size_t length);
  // A short message of at most three bytes.
  void PlayTimed(const std::uint8_t* bytes, std::size_t length);
  std::int64_t TimedDelayNs() const { return timedDelayNs_ + lateNs_; }

 private:
  struct Timed {
    std::int64_t DueNs = 0;
    std::uint8_t Bytes[3] = {};
    std::uint8_t Length = 0;
  };
  // The sink's request; runs on its thread.
  void Render(float* left, float* right, int frames, std::int64_t heardInNs);
  // Renders up to the frame each message falls on, then plays it.
  void RenderDue(float* left, float* right, int frames, std::int64_t heardInNs);
  // Applies the fade and counts the ring-out after Close.
  void FollowRingOut(float* left, float* right, int frames);
  std::int64_t FrameOf(std::int64_t timeNs) const;
  // At Close: drops the notes not begun yet and brings every other message
  // still due to the frame rendered next.
  void DropUnheard();
  void StopAfterRingOut();
  // Stops the sink (never with `lock_` held: its thread may be telling that
  // it ended) and leaves the stream as before its first Open.
  void StopSink();

  GmSynthesizer& synth_;
  std::unique_ptr<AudioSink> sink_;
  const std::int64_t timedDelayNs_;
  const std::int64_t timedDelayFrames_;
  const std::int64_t bufferFrames_;
  std::function<std::int64_t()> clock_;

  // Taken by the senders and the sound thread alike.
  PriorityMutex lock_;
  std::condition_variable_any changed_;
  bool open_ = false;
  bool running_ = false;
  bool quitting_ = false;
  bool rungOut_ = false;
  // The sink's stream ended by itself while running.
  bool sinkEnded_ = false;
  std::deque<Timed> timed_;
  // The steady-clock time that frame `anchorFrame_` of the stream stands for.
  std::int64_t anchorNs_ = 0;
  std::int64_t anchorFrame_ = 0;
  std::int64_t rendered_ = 0;
  // How much later than its time the sound is heard, as the sink last told.
  std::atomic<std::int64_t> lateNs_{0};
  // The frame where the ring-out began, or -1 while open or still due.
  std::int64_t ringOutFrom_ = -1;
  std::int64_t quietFrames_ = 0;
  float gain_ = 1.0f;
  float gainGoal_ = 1.0f;
  std::thread stopper_;
};

}  // namespace nv::platform
