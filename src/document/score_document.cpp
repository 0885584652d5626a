/*
 * Owns one score and turns its events into document notices. Connect points every score event at
 * Deliver, which drops the event while suspended_ is non-zero. The change, undo and redo events
 * also pass through HistoryMoved, which compares the history with the save point and announces
 * only flips of the modified flag. Saves route through Write, which informs the backup keeper and
 * moves the save point only on success. Recording, playback and the MIDI input are torn down
 * before the score.
 */
#include "document/score_document.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "document/document_playback.h"
#include "document/recorder.h"
#include "playback/midi_input.h"
#include "playback/play_clock.h"
#include "model/undo_step.h"
#include "platform/failure.h"

namespace nv::document {

namespace {

// Holds a document's notices back for its lifetime.
class Suspension {
 public:
  // Suspensions nest, and notices flow again only when the last one ends.
  explicit Suspension(int& count) : count_(count) { ++count_; }
  ~Suspension() { --count_; }
  Suspension(const Suspension&) = delete;
  Suspension& operator=(const Suspension&) = delete;

 private:
  int& count_;
};

bool Writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

// A save refused before anything is written.
platform::EFailure Refused(platform::FailureReason reason, const std::string& words, const std::string& path) {
  return platform::EFailure(platform::Failure{reason, words, path, {}, {}});
}

}  // namespace

ScoreDocument::ScoreDocument() : score_(std::make_unique<TECMusicScore>()) {
  // A score starts with undo locked, for the code that builds it; a
  // document's score is the user's to edit.
  score_->SetLockUndo(false);
  Connect();
}

ScoreDocument::~ScoreDocument() {
  // The recorder and playback hold references to the score, so they go first, and detaching the
  // input keeps its callback from reaching this document.
  recorder_.reset();
  playback_.reset();
  ListenTo(nullptr);
  // The score's last events reach no listener.
  ++suspended_;
  score_.reset();
}

template <typename... Args>
auto ScoreDocument::Deliver(Notice<Args...>& notice) {
  // The sender argument is dropped, so listeners get only the event's own arguments.
  return [this, &notice](TECModelObject*, Args... args) {
    if (suspended_ == 0) notice(args...);
  };
}

void ScoreDocument::Connect() {
  TECMusicScore& s = *score_;
  s.OnChanged = [this, changed = Deliver(notices_.Changed)](TECModelObject* sender) {
    // An edit that records no undo step modifies the score all the same.
    HistoryMoved();
    changed(sender);
  };
  s.OnSelectedChanged = Deliver(notices_.SelectedChanged);
  s.OnPositionChanged = Deliver(notices_.PositionChanged);
  s.OnStaveChanged = Deliver(notices_.StaveChanged);
  s.OnUndoChanged = [this, undo = Deliver(notices_.UndoChanged)](TECModelObject* sender) {
    HistoryMoved();
    undo(sender);
  };
  s.OnRedoChanged = [this, redo = Deliver(notices_.RedoChanged)](TECModelObject* sender) {
    HistoryMoved();
    redo(sender);
  };
  s.OnActivePageChanged = Deliver(notices_.ActivePageChanged);
  s.OnPageCountChanged = Deliver(notices_.PageCountChanged);
  s.OnNoteClick = Deliver(notices_.NoteClick);
  s.OnSetCursor = Deliver(notices_.SetCursor);
  s.OnScoreClick = Deliver(notices_.ScoreClick);
  s.OnPageClick = Deliver(notices_.PageClick);
  s.OnMouseDown = Deliver(notices_.MouseDown);
  s.OnMouseMove = Deliver(notices_.MouseMove);
  s.OnMouseUp = Deliver(notices_.MouseUp);
  s.OnKeyDown = Deliver(notices_.KeyDown);
  s.OnPlayError = Deliver(notices_.PlayError);
  s.OnOverfullPages = Deliver(notices_.OverfullPages);
}

bool ScoreDocument::Modified() const {
  // Two counters are compared, so a change that leaves no undo step, such as one taking
  // ChangesWithoutStep from 3 to 4, reads as modified even with the history back at the save
  // point.
  return UndoHistoryState(*score_) != savePoint_ || score_->ChangesWithoutStep != changesAtSave_;
}

void ScoreDocument::HistoryMoved() {
  if (suspended_ > 0) return;
  const bool modified = Modified();
  // Only a flip of the flag is announced, so edits after the first stay silent.
  if (modified == wasModified_) return;
  wasModified_ = modified;
  notices_.ModifiedChanged();
}

void ScoreDocument::MarkSaved() {
  savePoint_ = UndoHistoryState(*score_);
  changesAtSave_ = score_->ChangesWithoutStep;
  HistoryMoved();
}

void ScoreDocument::Load(const std::string& path) {
  {
    // The suspension ends before the notices below, so they are heard. A throwing load leaves the
    // block before path_ and the flags change.
    const Suspension quiet(suspended_);
    score_->LoadFromFile(path);
  }
  path_ = path;
  readOnly_ = !Writable(path);
  MarkSaved();
  notices_.FileChanged();
  notices_.Changed();
}

void ScoreDocument::Save() {
  using platform::FailureReason;
  // Checks run in this order: no name, then read-only, then a name that is not a score file, and
  // each refusal comes before any write.
  if (path_.empty()) throw Refused(FailureReason::kNoFileYet, "The score has no file yet: save it under a name", {});
  if (readOnly_)
    throw Refused(FailureReason::kReadOnlyFile, "\"" + path_ + "\" is read-only: save it under another name", path_);
  if (Kind() != FileKind::Score)
    throw Refused(FailureReason::kNotScoreName,
                  "\"" + path_ + "\" is not a score file: save it under a name ending in \".sfd\"", path_);
  Write(path_);
}

void ScoreDocument::SaveAs(const std::string& path) {
  if (KindOfFileName(path) != FileKind::Score)
    throw Refused(platform::FailureReason::kNotScoreName,
                  "\"" + path + "\" is not a score file name: it must end in \".sfd\"", path);
  // The write comes first, so a failed write keeps the old name.
  Write(path);
  path_ = path;
  readOnly_ = false;
  notices_.FileChanged();
}

void ScoreDocument::Write(const std::string& path) {
  // The keeper is told only when one is set and a file already stands at path.
  BackupKeeper* const keeper = backups_ != nullptr && std::filesystem::exists(path) ? backups_ : nullptr;
  if (keeper) keeper->BeforeReplace(path);
  try {
    score_->SaveToFile(path);
  } catch (...) {
    // The failure is reported to the keeper before rethrowing, and the save point stays where it
    // was.
    if (keeper) keeper->AfterReplace(path, false);
    throw;
  }
  if (keeper) keeper->AfterReplace(path, true);
  MarkSaved();
}

void ScoreDocument::ConnectPlayback(TMidiOutput& output, nv::platform::UiThread& ui,
                                    std::unique_ptr<IPlayClock> clock, PlayForwarder::Played played) {
  // The old playback is destroyed before the new one is made, so two never exist at once.
  playback_.reset();
  playback_ = std::make_unique<DocumentPlayback>(*score_, output, ui, std::move(clock),
                                                 [this] { notices_.PlayEnded(); }, std::move(played));
}

void ScoreDocument::ConnectRecording(std::unique_ptr<IPlayClock> clock, TRecordThread::Send send,
                                     nv::platform::UiThread& ui) {
  recorder_.reset();
  recorder_ = std::make_unique<Recorder>(*score_, std::move(clock), std::move(send), ui);
}

bool ScoreDocument::Recording() const { return recorder_ != nullptr && recorder_->Recording(); }

void ScoreDocument::StopRecording() {
  if (recorder_ != nullptr) recorder_->StopRecord();
}

void ScoreDocument::ListenTo(TMidiInput* input) {
  // The previous input loses its callback, so it no longer reaches this document.
  if (input_ != nullptr) input_->OnMidiInput = nullptr;
  input_ = input;
  if (input_ == nullptr) return;
  // Each callback drains every queued event, not just one.
  input_->OnMidiInput = [this](TMidiInput* sender) {
    while (auto event = sender->TakeEvent()) notices_.MidiIn(event->MidiMessage, event->Data1, event->Time, event->Data2);
  };
}

}  // namespace nv::document
