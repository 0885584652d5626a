/*
 * Plays a session on its own thread, sending each tick's MIDI messages at that tick's deadline.
 * The constructor copies the row mutes, raises the shared playing flag, starts Run and asks for
 * real-time priority. For each tick, Run sleeps until the pacer's deadline, then publishes the
 * position and calls PlayTick while holding the play lock. PlayTick attacks notes, extends tied
 * notes, sends pedal controllers and counts down sounding notes to send their note-offs. Publish
 * fills a ring of timed positions that HeardPosition reads from other threads. Finish releases the
 * notes that still sound, sends the end marker and clears the flag; Stop makes the loop end early.
 */
#include "playback/play_thread.h"

#include <algorithm>

#include "platform/thread_priority.h"

namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kController = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kVolume = 7;
constexpr std::uint8_t kPan = 10;
// The General MIDI sustain pedal, which every synthesizer follows.
constexpr std::uint8_t kSustain = 64;
constexpr std::uint8_t kReleaseVelocity = 64;

// Clamps to the MIDI data byte range, so 200 becomes 127 and -1 becomes 0.
std::uint8_t DataByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 127)); }

// Set by Run, so Stop and Current can tell when a call comes from the play thread, for example
// from a handler reached through the sender.
thread_local TPlayThread* current = nullptr;

}  // namespace

TPlayThread* TPlayThread::Current() { return current; }

TPlayThread::TPlayThread(std::shared_ptr<const PlaySession> session, IPlayClock& clock,
                         std::atomic<bool>& playing, std::mutex& playLock, Sender send, const Start& start,
                         std::function<std::int64_t()> heardDelay)
    : session_(std::move(session)),
      clock_(clock),
      playing_(playing),
      playLock_(playLock),
      send_(std::move(send)),
      start_(start),
      heardDelay_(std::move(heardDelay)),
      tempo_(start.Tempo),
      scale_(start.TempoScale),
      mutes_(std::make_unique<std::atomic<bool>[]>(session_->Rows.size())) {
  // Mutes are copied into atomics so SetMute can change them during playback without touching the
  // const session.
  for (std::size_t i = 0; i < session_->Rows.size(); ++i) mutes_[i] = session_->Rows[i].Mute;
  // -1 means no program has been sent on the channel yet, so the first event that carries a
  // program always sends a program change.
  std::fill(std::begin(programs_), std::end(programs_), -1);
  sent_.reserve(kSentKept);
  // Raised before the thread starts, so Run's check under the lock cannot find it still clear.
  playing_ = true;
  thread_ = std::thread([this] { Run(); });
  // Timing is the thread's whole job.
  nv::platform::AskRealTimePriority(thread_.native_handle(), 10);
}

TPlayThread::~TPlayThread() { Stop(); }

void TPlayThread::SetMute(std::size_t row, bool mute) {
  if (row < session_->Rows.size()) mutes_[row] = mute;
}

void TPlayThread::Stop() {
  // From the play thread, the play lock is already held and the thread cannot join itself, so this
  // path only drops the flag.
  if (current == this) {
    // A handler on this thread holds the play lock already; the loop sees
    // the flag before its next tick.
    playing_ = false;
    clock_.Interrupt();
    return;
  }
  {
    // Dropping the flag under the lock lets a tick that is in progress finish its sends; the
    // loop's next check then sees the flag clear.
    std::lock_guard<std::mutex> lock(playLock_);
    playing_ = false;
  }
  clock_.Interrupt();
  if (thread_.joinable()) thread_.join();
}

void TPlayThread::Publish(int step, int tick) {
  // The step goes in the high 32 bits and the tick in the low 32 bits, so step 3, tick 5 becomes
  // 0x0000000300000005. The unsigned cast keeps a tick from sign-extending into the step.
  position_ = std::int64_t{step} << 32 | static_cast<std::uint32_t>(tick);
  const Sent sent{clock_.Now(), {step, tick}};
  std::lock_guard<std::mutex> lock(sentLock_);
  // The buffer grows to kSentKept entries, then overwrites the oldest entry at sentNext_, so it is
  // not in time order after it wraps.
  if (sent_.size() < kSentKept) {
    sent_.push_back(sent);
  } else {
    sent_[sentNext_] = sent;
    sentNext_ = (sentNext_ + 1) % kSentKept;
  }
}

TPlayThread::Position TPlayThread::HeardPosition(std::int64_t delayNs) const {
  const std::int64_t heard = clock_.Now() - delayNs;
  std::lock_guard<std::mutex> lock(sentLock_);
  Position position;
  std::int64_t latest = 0;
  for (const Sent& sent : sent_) {
    // Keeps the latest entry sent no later than `heard`. With sends at 10, 20 and 30 ms, a clock
    // reading of 35 ms and a 10 ms delay give 25 ms, so the position sent at 20 ms is picked.
    if (sent.TimeNs > heard || (position.Step >= 0 && sent.TimeNs < latest)) continue;
    latest = sent.TimeNs;
    position = sent.At;
  }
  return position;
}

void TPlayThread::Run() {
  current = this;
  const std::vector<TECPlayStep>& steps = session_->Steps;
  const int count = static_cast<int>(steps.size());
  int step = start_.Step;
  int tick = start_.Tick;
  pacer_.Anchor(clock_.Now());
  while (step >= 0 && step < count) {
    if (!clock_.SleepUntil(pacer_.Deadline())) break;
    // For example, waking 80 ms late re-anchors the pacer at now, so later ticks are spaced from
    // the wake-up instead of going out at once.
    if (clock_.Now() - pacer_.Deadline() > kStallNs) pacer_.Anchor(clock_.Now());
    int listTempo = 0;
    {
      std::lock_guard<std::mutex> lock(playLock_);
      if (!playing_) break;
      Publish(step, tick);
      listTempo = PlayTick(steps[step], tick);
    }
    // A list tempo replaces the current one only at a tick that has a change; after the tick, it
    // sets the spacing to the next tick.
    if (listTempo != 0) tempo_ = listTempo;
    if (++tick >= steps[step].Length) {
      tick = 0;
      ++step;
      // With Reverce, playback wraps to step 0 and loops until stopped; without it, step equals
      // count and the loop ends.
      if (step >= count && start_.Reverce) step = 0;
    }
    // The rate is recomputed every tick, so SetTempo and SetTempoScale calls from other threads
    // take effect at the next tick.
    pacer_.SetRate(tempo_, scale_);
    pacer_.Next();
  }
  // The end of the score sounds to the end of its last tick.
  const bool atEnd = step >= count && clock_.SleepUntil(pacer_.Deadline());
  Finish(atEnd);
}

int TPlayThread::PlayTick(const TECPlayStep& step, int tick) {
  int tempo = 0;
  for (const TECPlayList& list : step.Lists) {
    for (const TECPlayEvent& event : list.Events) {
      if (event.Start != tick) continue;
      // Pedal events ignore the mutes and become sustain controller messages that carry the
      // Velocity value.
      if (event.Key == kPedalDown || event.Key == kPedalUp) {
        SendShort(kController | event.Channel, kSustain, DataByte(event.Velocity));
      } else if (event.Row < session_->Rows.size() && mutes_[event.Row]) {
        continue;
      } else if (event.Continuation != 0) {
        // A tie continues the note that still sounds by adding ticks to it; when nothing sounds,
        // for example when playback started inside the tie, the note is attacked.
        const auto held = std::find_if(sounding_.begin(), sounding_.end(), [&](const Sounding& s) {
          return s.Channel == event.Channel && s.Key == event.Key;
        });
        if (held != sounding_.end())
          held->Remaining += event.Duration;
        else
          Attack(event, true);
      } else {
        Attack(event, false);
      }
    }
  }
  // When two changes share a tick, the later one in the list wins.
  for (const TECTempoChange& change : step.Tempos)
    if (change.Start == tick) tempo = change.Tempo;
  // The loop runs backwards so that erasing an entry does not skip the next one.
  for (std::size_t i = sounding_.size(); i-- > 0;) {
    if (--sounding_[i].Remaining > 0) continue;
    SendShort(kNoteOff | sounding_[i].Channel, sounding_[i].Key, kReleaseVelocity);
    sounding_.erase(sounding_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return tempo;
}

void TPlayThread::Attack(const TECPlayEvent& event, bool continued) {
  const std::uint8_t channel = event.Channel & 15;
  const auto same = std::find_if(sounding_.begin(), sounding_.end(),
                                 [&](const Sounding& s) { return s.Channel == channel && s.Key == event.Key; });
  // Ends the same key on the channel first, so the old note's countdown cannot cut off the new
  // one.
  if (same != sounding_.end()) {
    SendShort(kNoteOff | channel, event.Key, 0);
    sounding_.erase(same);
  }
  // Program, volume and pan go out only when the channel's program changes; a tied continuation
  // gets the program but not volume or pan.
  if (event.Program >= 0 && event.Program <= 127 && programs_[channel] != event.Program) {
    SendShort(kProgramChange | channel, static_cast<std::uint8_t>(event.Program), 0);
    if (!continued && event.Row < session_->Rows.size()) {
      const PlayRow& row = session_->Rows[event.Row];
      if (row.Volume >= 0) SendShort(kController | channel, kVolume, DataByte(row.Volume));
      if (row.Pan >= 0) SendShort(kController | channel, kPan, DataByte(row.Pan));
    }
    programs_[channel] = event.Program;
  }
  SendShort(kNoteOn | channel, DataByte(event.Key), DataByte(event.Velocity));
  // The extra tick covers the decrement in this same tick. A duration of 2 attacked at tick 0 has
  // 3 ticks left; this drops to 2, then 1, then 0 at tick 2, when the note-off goes out.
  sounding_.push_back({channel, event.Key, event.Duration + 1});
}

void TPlayThread::Finish(bool atEnd) {
  {
    std::lock_guard<std::mutex> lock(playLock_);
    for (const Sounding& s : sounding_) SendShort(kNoteOff | s.Channel, s.Key, kReleaseVelocity);
    sounding_.clear();
  }
  // Stop cuts the wait short; the lock is free meanwhile so it can. The
  // delay is asked again after the wait, as the sound may have fallen
  // further behind meanwhile.
  if (atEnd && heardDelay_) {
    const std::int64_t sent = clock_.Now();
    // The delay is asked for again after each sleep. Waiting stops once the clock passes the send
    // time plus the delay, or when a sleep fails.
    for (std::int64_t heard = sent + heardDelay_(); clock_.Now() < heard; heard = sent + heardDelay_())
      if (!clock_.SleepUntil(heard)) break;
  }
  std::lock_guard<std::mutex> lock(playLock_);
  // The end marker goes out under the lock, like every other send.
  SendShort(0xFF, 47, 0);
  // The flag drops last, so whoever sees playback over can rely on the
  // final note-offs and the end marker having gone out.
  playing_ = false;
}
