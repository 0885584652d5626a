/*
 * Plays one score: Play builds a play session, derives the start step, tick and tempo, and starts
 * a play thread on it, which Stop, the next Play or the destructor release by resetting thread_.
 * Calls made on the play thread itself only signal that thread. FollowPlayback copies the row
 * mutes to the thread and moves the cursor to the position being heard.
 */
#include "playback/score_player.h"

#include "playback/play_list_builder.h"
#include "model/instrument.h"
#include "model/row.h"

ScorePlayer::ScorePlayer(TECMusicScore& score, std::unique_ptr<IPlayClock> clock,
                         std::function<std::int64_t()> heardDelay)
    : score_(score), clock_(std::move(clock)), heardDelay_(std::move(heardDelay)) {}

ScorePlayer::~ScorePlayer() { thread_.reset(); }

int TempoInForce(const PlaySession& session, int step, int tick, int tempo) {
  // Steps before `step` apply all their changes, and `step` applies only those starting before
  // `tick`; the last one applied wins. E.g. step 2, tick 480: changes at ticks 0 and 240 of step 2
  // count, one at 480 does not. With no steps the given tempo comes back.
  const int end = std::min(step, static_cast<int>(session.Steps.size()) - 1);
  for (int p = 0; p <= end; ++p)
    for (const TECTempoChange& change : session.Steps[p].Tempos)
      if (p < step || change.Start < tick) tempo = change.Tempo;
  return tempo;
}

void ScorePlayer::Play() {
  // A handler on the play thread cannot start playback: that would wait
  // for its own thread.
  if (score_.Playing || !score_.OnPlayShort || TPlayThread::Current()) return;
  // Playback that ended by itself is joined here.
  thread_.reset();
  std::shared_ptr<const PlaySession> session = BuildPlayEvents(score_);
  // A non-positive result starts nothing and leaves the previous session_ in place.
  if (session->Result <= 0) return;
  session_ = session;
  TPlayThread::Start start;
  start.Step = session->StartStep;
  start.Tick = score_.CursorTick();
  start.Tempo = TempoInForce(*session, start.Step, start.Tick, score_.GetTempo());
  start.TempoScale = score_.GetTempoScale();
  start.Reverce = score_.Reverce;
  // Rearmed before the new thread starts reading it.
  clock_->Rearm();
  thread_ = std::make_unique<TPlayThread>(session, *clock_, score_.Playing, playLock_, score_.OnPlayShort, start,
                                          heardDelay_);
}

void ScorePlayer::Stop() {
  // On the play thread only that thread is told; the GUI thread, which
  // alone holds it, joins it later.
  if (TPlayThread* self = TPlayThread::Current()) {
    self->Stop();
    return;
  }
  thread_.reset();
}

void ScorePlayer::TempoChanged() {
  // From a handler on the play thread, that thread is changed; otherwise the one this player
  // holds, if any.
  TPlayThread* thread = TPlayThread::Current() ? TPlayThread::Current() : thread_.get();
  if (!thread) return;
  thread->SetTempo(score_.GetTempo());
  thread->SetTempoScale(score_.GetTempoScale());
}

void ScorePlayer::RefreshMutes() {
  for (std::size_t i = 0; i < session_->Rows.size(); ++i) {
    const PlayRow& place = session_->Rows[i];
    const TECInstrument* instrument = score_.GetInstrumentAt(place.Instrument);
    const TECRow* row = instrument ? instrument->GetRow(place.Row) : nullptr;
    if (row) thread_->SetMute(i, row->Mute() || instrument->Mute());
  }
}

void ScorePlayer::FollowPlayback() {
  if (!score_.Playing || !thread_) return;
  RefreshMutes();
  const TECInstrument* instrument = score_.CurrentInstrument();
  const TPlayThread::Position heard = thread_->HeardPosition(heardDelay_ ? heardDelay_() : 0);
  const int step = heard.Step;
  // Positions outside the session's steps, such as before the first, move nothing.
  if (!instrument || step < 0 || step >= static_cast<int>(session_->Steps.size())) return;
  const int tick = heard.Tick;
  const int active = score_.GetActiveInstrument();
  for (const TECPlayList& list : session_->Steps[step].Lists) {
    if (list.Row >= session_->Rows.size() || session_->Rows[list.Row].Instrument != active) continue;
    // The caret is hidden while the measure changes and shown again after.
    if (list.Measure != score_.CursorMeasure()) {
      score_.ShowCaret(false);
      score_.GoToMeasure(list.Measure);
      score_.ShowCaret(true);
    }
    score_.SetCursorPosition(tick);
    return;
  }
  // A position where the active instrument has no measure: the end.
  const TECRow* first = instrument->GetRow(0);
  // The index after the last measure of the first row, or 0 when there is no row.
  const int end = first ? first->MeasureCount() : 0;
  if (end != score_.CursorMeasure()) score_.GoToMeasure(end);
  score_.SetCursorPosition(0);
}

void InstallPlayback(TECMusicScore& score, std::unique_ptr<IPlayClock> clock,
                     std::function<std::int64_t()> heardDelay) {
  if (!clock) clock = std::make_unique<SteadyPlayClock>();
  score.Playback = std::make_unique<ScorePlayer>(score, std::move(clock), std::move(heardDelay));
}
