/*
 * Records a take from a MIDI keyboard into the row under the cursor when it starts. StartRecord
 * reads the metre from the score, derives the timing, opens the undo take and starts the metronome
 * thread. Each click wakes the GUI thread, which moves the cursor with the elapsed time. A note-on
 * inserts a note one quantum long and remembers it in pending_, and the matching note-off
 * stretches it. Each change first saves the measures it touches into the take.
 */
#include "document/recorder.h"

#include <algorithm>

#include "document/midi_pitch.h"
#include "playback/play_clock.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/row.h"
#include "platform/ui_thread.h"

namespace nv::document {

namespace {
constexpr std::int64_t kMillisecond = 1'000'000;
constexpr std::uint8_t kTakeUndoKind = 1;
constexpr std::uint8_t kSharpKind = 105;
constexpr std::int32_t kRecordingCursor = 0xFFFF00;
constexpr std::int32_t kEditingCursor = 0x00FFFF;
}  // namespace

// send_ is declared before metronome_, so it copies `send` before the parameter is moved into the
// metronome. cursorNotice_ is made after metronome_, and the click callback that uses it first
// runs only once Start is called.
Recorder::Recorder(TECMusicScore& score, std::unique_ptr<IPlayClock> clock, TRecordThread::Send send,
                   nv::platform::UiThread& ui)
    : score_(score),
      clock_(std::move(clock)),
      send_(send),
      metronome_(*clock_, std::move(send), [this] { cursorNotice_->Wake(); }),
      cursorNotice_(ui.MakeWakeSignal([this] { MoveCursorToNow(); })) {}

// Stopping joins the metronome thread while cursorNotice_ still exists, since members are
// destroyed in reverse order and cursorNotice_ goes before metronome_.
Recorder::~Recorder() { StopRecord(); }

std::int64_t Recorder::NowMs() { return clock_->Now() / kMillisecond; }

void Recorder::StartRecord(std::int64_t commandTick, const RecordSettings& settings) {
  StopRecord();
  score_.SetCursorPosition(0);
  score_.SetCursorType(TECCursorType::ctInstrument);
  score_.SetCursorColor(kRecordingCursor);
  RecordMetre metre;
  metre.Tempo = score_.GetTempo();
  metre.Numerator = score_.GetNumerator();
  metre.Denominator = score_.GetDenominator();
  metre.PickupLength = score_.GetMeasureLength(0);
  metre.MeasureLength = score_.GetMeasureLength(1);
  metre.PickupNotes = score_.GetAufTaktNotes();
  metre.CursorInPickup = score_.CursorMeasure() == 0;
  timing_ = ComputeRecordTiming(metre, settings);
  startPosition_ = score_.GetAbsolutePosition();
  row_ = score_.CurrentRow();
  take_.emplace(&score_, kTakeUndoKind);
  pending_.clear();
  const std::int64_t now = NowMs();
  // opening is the time the command spent before now, and a commandTick later than now counts as
  // zero. With now 1000, commandTick 960 and BeatInterval 500, opening is 40, the first click is
  // due at 1540 ms and timeOffset_ is 540, so elapsed time in MoveCursorToNow is zero at that
  // click.
  const std::int64_t opening = std::max<std::int64_t>(0, now - commandTick);
  startTick_ = now;
  timeOffset_ = opening + timing_.BeatInterval;
  recording_ = true;
  metronome_.Start(timing_, settings, (now + timing_.BeatInterval + opening) * kMillisecond);
}

void Recorder::StopRecord() {
  // recording_ drops first, so notices and MIDI events that arrive during the shutdown return at
  // once.
  if (!recording_) return;
  recording_ = false;
  metronome_.Stop();
  // The end of the take, straight to the output after the last click.
  send_(0xFF, 0x2F, 0x00);
  pending_.clear();
  row_ = nullptr;
  take_.reset();
  score_.SetCursorType(TECCursorType::ctRow);
  score_.SetCursorColor(kEditingCursor);
}

void Recorder::MoveCursorToNow() {
  // A notice that arrives after the stop is dropped.
  if (!recording_) return;
  // The position grows from startPosition_ by one Quantize per StepTime after the first click.
  // Before that click elapsed is negative, so the cursor stays at the start.
  const std::int64_t elapsed = NowMs() - startTick_ - timeOffset_;
  const std::int64_t position = startPosition_ + std::max<std::int64_t>(0, elapsed) * timing_.Quantize /
                                                     timing_.StepTime;
  score_.SetAbsolutePosition(static_cast<int>(position));
}

void Recorder::MidiInEvent(std::uint8_t status, std::uint8_t key, std::int64_t time, std::uint8_t velocity) {
  if (!recording_) return;
  // The low nibble is the channel, and a note-on with velocity 0 counts as a note-off.
  const int kind = status & 0xF0;
  if (kind == 0x90 && velocity > 0)
    NoteOn(key, time, velocity);
  else if (kind == 0x80 || kind == 0x90)
    NoteOff(key, time);
}

void Recorder::NoteOn(std::uint8_t key, std::int64_t time, std::uint8_t velocity) {
  const int position = QuantizedPosition(timing_, startPosition_, timeOffset_, time, true);
  score_.SetAbsolutePosition(position);
  TECRow* row = score_.CurrentRow();
  // A quantised position that lands outside the take's row drops the note.
  if (row == nullptr || row != row_) return;
  // Saving before the insert lets the take restore the measures as they were.
  SaveSpan(position, timing_.Quantize);
  const MidiPitch pitch = MidiKeyToPitch(key);
  score_.ClearSelection();
  TECNote* note = row->InsertPitchedNote(pitch.step, pitch.octave, 0, 0, 0, pitch.sharp ? kSharpKind : 0,
                                         timing_.Quantize);
  if (note == nullptr) return;
  pending_.push_back({note, key, velocity, position, time});
  score_.InvalidateScore();
  score_.DoChanged();
}

void Recorder::SaveSpan(int from, int length) {
  int first = 0;
  while (from >= score_.GetMeasureLength(first)) from -= score_.GetMeasureLength(first++);
  int last = first;
  int end = from + length - 1;
  while (end >= score_.GetMeasureLength(last)) end -= score_.GetMeasureLength(last++);
  for (int m = first; m <= last; ++m) {
    while (row_->MeasureCount() <= m) row_->AddMeasure();
    take_->Save(row_->GetMeasure(m));
  }
}

bool Recorder::Holds(const TECRow& row, const TECNote* note) {
  for (int m = 0; m < row.MeasureCount(); ++m)
    if (const TECMeasure* measure = row.GetMeasure(m))
      for (const auto& held : measure->Notes)
        if (held.get() == note) return true;
  return false;
}

void Recorder::NoteOff(std::uint8_t key, std::int64_t time) {
  // The earliest pending note of the key ends, and a note-off with none pending is ignored.
  const auto it = std::find_if(pending_.begin(), pending_.end(), [key](const PendingNote& p) { return p.key == key; });
  if (it == pending_.end()) return;
  const PendingNote held = *it;
  pending_.erase(it);
  // The note may have gone (an edit while recording): its record goes with it.
  if (row_ == nullptr || !Holds(*row_, held.note)) return;
  const int position = QuantizedPosition(timing_, startPosition_, timeOffset_, time, false);
  // A release in the same quantum as the press still leaves one Quantize of length.
  const int duration = std::max(position - held.position, timing_.Quantize);
  SaveSpan(held.position, duration);
  score_.ReleaseSelection();
  row_->ReflowNote(held.note, duration, 0, held.velocity);
  score_.InvalidateScore();
  score_.DoChanged();
}

}  // namespace nv::document
