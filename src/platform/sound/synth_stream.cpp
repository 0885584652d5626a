#include "platform/sound/synth_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sound/midi_ports.h"

namespace nv::platform {

namespace {

constexpr std::int64_t FramesOf(std::int64_t ns) { return ns * GmSynthesizer::kSampleRate / 1'000'000'000; }

// What still sounds this long after Close fades to silence by the end of
// the ring-out, so the stream never stops on a step.
constexpr std::int64_t kFadeFrames = FramesOf(500'000'000);
constexpr std::int64_t kFadeFromFrames = FramesOf(SynthStream::kRingOutNs) - kFadeFrames;
// A stream opened again during the fade comes back up this quickly.
constexpr std::int64_t kRiseFrames = FramesOf(10'000'000);
// The ring-out is over once no voice sounds and the effects' tail has
// stayed below about -80 dBFS for this long.
constexpr float kQuiet = 1e-4f;
constexpr std::int64_t kQuietFrames = FramesOf(100'000'000);

}  // namespace

SynthStream::SynthStream(GmSynthesizer& synth, const AudioSinkMaker& makeSink, const AudioBuffering& buffering,
                         std::int64_t timedDelayNs, std::function<std::int64_t()> clock)
    : synth_(synth),
      sink_(makeSink(buffering)),
      timedDelayNs_(timedDelayNs),
      timedDelayFrames_(FramesOf(timedDelayNs)),
      bufferFrames_(buffering.BufferFrames),
      clock_(std::move(clock)) {}

SynthStream::~SynthStream() {
  {
    std::lock_guard<PriorityMutex> lock(lock_);
    quitting_ = true;
    changed_.notify_all();
  }
  if (stopper_.joinable()) stopper_.join();
  if (running_) sink_->Stop();
}

int SynthStream::Open() {
  if (stopper_.joinable()) {
    {
      std::lock_guard<PriorityMutex> lock(lock_);
      open_ = true;
      changed_.notify_all();
    }
    stopper_.join();
  }
  // A stream that ended by itself (its sound server went away) is started
  // anew, on a new connection.
  bool ended = false;
  {
    std::lock_guard<PriorityMutex> lock(lock_);
    ended = running_ && sinkEnded_;
  }
  if (ended) StopSink();
  std::lock_guard<PriorityMutex> lock(lock_);
  open_ = true;
  ringOutFrom_ = -1;
  gainGoal_ = 1.0f;
  // Nothing sounds once the ring-out is over, so the gain may jump back.
  if (rungOut_) gain_ = 1.0f;
  rungOut_ = false;
  if (running_) return midi_error::kNone;
  anchorNs_ = clock_();
  anchorFrame_ = rendered_;
  lateNs_ = 0;
  gain_ = 1.0f;
  const int error = sink_->Start(
      [this](float* left, float* right, int frames, std::int64_t heardInNs) { Render(left, right, frames, heardInNs); },
      [this] {
        std::lock_guard<PriorityMutex> ending(lock_);
        sinkEnded_ = true;
        changed_.notify_all();
      });
  if (error != midi_error::kNone) {
    open_ = false;
    return error;
  }
  running_ = true;
  return midi_error::kNone;
}

void SynthStream::Close() {
  {
    std::lock_guard<PriorityMutex> lock(lock_);
    if (!open_) return;
    open_ = false;
    DropUnheard();
  }
  if (!stopper_.joinable()) stopper_ = std::thread([this] { StopAfterRingOut(); });
}

void SynthStream::PlayNow(const std::uint8_t* bytes, std::size_t length) { synth_.Play(bytes, length); }

void SynthStream::PlayTimed(const std::uint8_t* bytes, std::size_t length) {
  Timed message;
  message.DueNs = clock_() + timedDelayNs_;
  message.Length = static_cast<std::uint8_t>(std::min<std::size_t>(length, sizeof message.Bytes));
  std::memcpy(message.Bytes, bytes, message.Length);
  std::lock_guard<PriorityMutex> lock(lock_);
  // Messages keep the order they were sent in.
  if (!timed_.empty()) message.DueNs = std::max(message.DueNs, timed_.back().DueNs);
  timed_.push_back(message);
}

void SynthStream::DropUnheard() {
  std::erase_if(timed_, [](const Timed& m) { return (m.Bytes[0] & 0xF0) == 0x90 && m.Length == 3 && m.Bytes[2] > 0; });
  const std::int64_t headNs = anchorNs_ + (rendered_ - anchorFrame_) * 1'000'000'000 / GmSynthesizer::kSampleRate;
  for (Timed& message : timed_) message.DueNs = std::min(message.DueNs, headNs);
}

std::int64_t SynthStream::FrameOf(std::int64_t timeNs) const {
  return anchorFrame_ + FramesOf(timeNs - anchorNs_);
}

void SynthStream::Render(float* left, float* right, int frames, std::int64_t heardInNs) {
  std::lock_guard<PriorityMutex> lock(lock_);
  if (rungOut_) {
    rendered_ += frames;
    return;
  }
  if (!open_ && timed_.empty() && ringOutFrom_ < 0) {
    ringOutFrom_ = rendered_;
    quietFrames_ = 0;
    synth_.ReleaseAll();
  }
  RenderDue(left, right, frames, heardInNs);
  FollowRingOut(left, right, frames);
  rendered_ += frames;
  if (rungOut_) changed_.notify_all();
}

void SynthStream::RenderDue(float* left, float* right, int frames, std::int64_t heardInNs) {
  // A sink asking later than its buffer covers stalled: the timing carries
  // on from here rather than adding the stall to every later note, at once
  // when nothing waits, else by bringing the next message to the delay, so
  // that those sent meanwhile keep their distances. While a note is held it
  // moves only once the sound is more than three buffers behind, so that a
  // note held through a short stall keeps its length and stalls in a long
  // legato do not pile up the delay. A request late within the buffer is
  // the buffer at work and moves no note, however long the music paused
  // between two of them.
  const std::int64_t now = clock_();
  const std::int64_t behind = FrameOf(now) - rendered_;
  if (behind > bufferFrames_ && (behind > 3 * bufferFrames_ || synth_.HeldVoices() == 0)) {
    if (timed_.empty())
      anchorFrame_ -= behind;
    else if (const std::int64_t ahead = FrameOf(timed_.front().DueNs) - rendered_ - timedDelayFrames_; ahead > 0)
      anchorFrame_ -= std::min(ahead, behind);
  }
  // The first frame asked for now was due at `now` less the time it is
  // behind, and is heard `heardInNs` from now. The delay is never told
  // shorter than the fixed one, so what follows it comes late rather than
  // early when a sink plays sooner than its buffer says.
  const std::int64_t lateNs = heardInNs + (FrameOf(now) - rendered_) * 1'000'000'000 / GmSynthesizer::kSampleRate;
  lateNs_ = std::max<std::int64_t>(0, lateNs);
  int done = 0;
  while (done < frames) {
    const std::int64_t at = rendered_ + done;
    std::int64_t run = frames - done;
    while (!timed_.empty()) {
      const std::int64_t due = FrameOf(timed_.front().DueNs);
      if (due > at) {
        run = std::min(run, due - at);
        break;
      }
      synth_.Play(timed_.front().Bytes, timed_.front().Length);
      timed_.pop_front();
    }
    synth_.Mix(left + done, right + done, static_cast<int>(run));
    done += static_cast<int>(run);
  }
}

void SynthStream::FollowRingOut(float* left, float* right, int frames) {
  if (ringOutFrom_ >= 0 && rendered_ + frames - ringOutFrom_ >= kFadeFromFrames) gainGoal_ = 0.0f;
  float peak = 0;
  float* channels[2] = {left, right};
  for (int i = 0; i < frames; ++i) {
    if (gain_ > gainGoal_)
      gain_ = std::max(gainGoal_, gain_ - 1.0f / kFadeFrames);
    else if (gain_ < gainGoal_)
      gain_ = std::min(gainGoal_, gain_ + 1.0f / kRiseFrames);
    for (float* channel : channels) {
      channel[i] *= gain_;
      peak = std::max(peak, std::fabs(channel[i]));
    }
  }
  if (ringOutFrom_ < 0) return;
  quietFrames_ = peak < kQuiet && synth_.ActiveVoices() == 0 ? quietFrames_ + frames : 0;
  rungOut_ = quietFrames_ >= kQuietFrames || (gain_ == 0.0f && gainGoal_ == 0.0f);
}

void SynthStream::StopAfterRingOut() {
  {
    std::unique_lock<PriorityMutex> lock(lock_);
    // A stream that ended renders no more, so its ring-out never ends.
    changed_.wait(lock, [this] { return open_ || rungOut_ || sinkEnded_ || quitting_; });
    if (open_) return;
  }
  StopSink();
}

void SynthStream::StopSink() {
  sink_->Stop();
  std::lock_guard<PriorityMutex> lock(lock_);
  running_ = false;
  sinkEnded_ = false;
  rungOut_ = false;
  lateNs_ = 0;
  ringOutFrom_ = -1;
  timed_.clear();
  synth_.Reset();
}

}  // namespace nv::platform
