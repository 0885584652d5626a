// Seeded random edit sessions: the editing layer's commands on random
// selections and at the cursor, pickup and time-signature changes, tuplets,
// dots, accidentals and repeat signs, mixed with undo and redo of one to
// five steps and with save and load checkpoints. The saved bytes are known
// for every position of the history, and every undo and redo must land on
// the bytes of its position; a load must give the bytes it was saved from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/score_stream.h"
#include "model/memory_stream.h"
#include "support/edit_harness.h"
#include "support/random_edits.h"

using edit_harness::EditFixture;

namespace {

// A score file stores its layout records and page count, and the beam
// groups are numbered from the time signatures those records hold: a
// relayout, a load or an undo can leave other records than the edit did
// without any change to the music. Every comparison therefore lays the score
// out from fresh records, rebuilds the beams and saves with one page.

class Session {
 public:
  explicit Session(unsigned seed) : edits_(seed) {}

  int Pick(int n) { return edits_.Pick(n); }

  // Runs one seed: `actions` actions from a random score of two rows.
  void Run(int actions) {
    fixture_ = std::make_unique<EditFixture>(2, 4);
    score_ = &fixture_->score();
    score_->SetMaxUndo(99);
    for (int r = 0; r < 2; ++r)
      for (int m = 0; m < 4; ++m)
        for (int tick = 0; tick < 128; tick += 16)
          if (Pick(3) != 0) fixture_->Enter(r, m, tick, 1 + Pick(7), 4 + Pick(3), 16 * (1 + Pick(2)));
    Restart();
    for (int i = 0; i < actions; ++i) {
      Act(i);
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << "action " << i << ": " << last_;
        return;
      }
    }
  }

 private:
  TECMusicScore& score() { return *score_; }
  TECInstrument& instrument() { return *score_->CurrentInstrument(); }

  // Leaves the score in the state every comparison is made in: laid out
  // from page 0 with the first page active.
  void Settle() {
    ScopedUndoLock lock(score());
    score().SetActivePage(0);
    {
      // No pass for one page: the records it would lay out are cleared.
      const ScopedLayoutSuspension suspended(score());
      instrument().SetPageCount(1);
    }
    instrument().Layouts().clear();
    score().LayoutScore(0, false);
    score().RebuildAllUnions(0, false, false);
    // The groups are made for the time laid out, and change the widths.
    score().LayoutScore(0, false);
  }

  SavedScore Saved() {
    Settle();
    // How many pages the pass appends depends on its carry-over lists and
    // counters from the passes before: the bytes are taken with one page
    // (without the pass that would append the pages again), and the edits
    // go on with the pages Settle laid out, whose records are untouched
    // (a pass to lay them out again would be a third pass over the score).
    const int pages = instrument().PageCount();
    const ScopedLayoutSuspension suspended(score());
    instrument().SetPageCount(1);
    SavedScore saved(score());
    instrument().SetPageCount(pages);
    return saved;
  }

  // The history starts again at the present score, both lists empty.
  void Restart() {
    score().ClearUndoLists();
    history_.clear();
    history_.push_back(Saved());
    labels_.assign(1, "");
    position_ = 0;
  }

  const TECUndoStep* Newest() const {
    return score_->UndoCount() > 0 ? score_->GetUndoStep(score_->UndoCount() - 1) : nullptr;
  }

  void Act(int index) {
    const int what = Pick(100);
    if (what < 14) return Undo(1 + Pick(5));
    if (what < 24) return Redo(1 + Pick(5));
    if (what < 27) return Checkpoint();
    Edit(index);
  }

  void Undo(int count) {
    last_ = "undo " + std::to_string(count) + " of kinds" + Kinds(false, count);
    const int before = score().UndoCount();
    score().Undo(count);
    edit_harness::ExpectSelectionHeld(score());
    position_ -= before - score().UndoCount();
    Expect();
  }

  void Redo(int count) {
    last_ = "redo " + std::to_string(count) + " of kinds" + Kinds(true, count);
    const int before = score().RedoCount();
    score().Redo(count);
    edit_harness::ExpectSelectionHeld(score());
    position_ += before - score().RedoCount();
    Expect();
  }

  // The edits that led to each position, for the failure message.
  std::string Edits() const {
    std::string edits;
    for (std::size_t i = 1; i < labels_.size(); ++i) edits += "\n  position " + std::to_string(i) + ": " + labels_[i];
    return edits;
  }

  // The kinds of the newest `count` steps of a list, newest first.
  std::string Kinds(bool redo, int count) const {
    std::string kinds;
    const int size = redo ? score_->RedoCount() : score_->UndoCount();
    for (int i = size - 1; i >= std::max(0, size - count); --i)
      kinds += " " + std::to_string((redo ? score_->GetRedoStep(i) : score_->GetUndoStep(i))->Kind);
    return kinds;
  }

  // The history position must hold the bytes known for it.
  void Expect() {
    ASSERT_EQ(static_cast<int>(history_.size()), score().UndoCount() + score().RedoCount() + 1);
    ASSERT_EQ(position_, score().UndoCount());
    if (history_[position_]) {
      ASSERT_EQ(Saved(), *history_[position_]) << last_ << " at position " << position_ << Edits();
    }
  }

  // Saves, loads into a new score and goes on there: the loaded score must
  // save the same bytes, and edits after it start a new history.
  void Checkpoint() {
    last_ = "save and load";
    const SavedScore saved = Saved();
    MemoryStream stream;
    SaveScoreToStream(score(), stream);
    stream.SetPosition(0);
    auto loaded = std::make_unique<EditFixture>(1, 1);
    LoadScoreFromStream(loaded->score(), stream);
    loaded->score().SetMaxUndo(99);
    fixture_ = std::move(loaded);
    score_ = &fixture_->score();
    Restart();
    ASSERT_EQ(*history_.front(), saved) << "the loaded score";
  }

  // One edit; the history follows the steps it recorded.
  void Edit(int index) {
    const int undoBefore = score().UndoCount();
    const TECUndoStep* newest = Newest();
    const std::optional<SavedScore>& known = history_[position_];
    last_ = edits_.Change(score(), index);
    edit_harness::ExpectSelectionHeld(score());
    if (testing::Test::HasFailure()) return;
    if (Newest() == newest && score().UndoCount() == undoBefore) {
      // Nothing recorded: nothing may have changed.
      if (known) {
        ASSERT_EQ(Saved(), *known) << last_ << " changed the score without a step";
      }
      return;
    }
    ASSERT_EQ(score().RedoCount(), 0) << last_ << " kept the redo list";
    // Steps the edit began; older ones may have fallen off the front.
    int added = score().UndoCount();
    for (int i = score().UndoCount() - 1; i >= 0; --i)
      if (score().GetUndoStep(i) == newest) {
        added = score().UndoCount() - 1 - i;
        break;
      }
    history_.resize(static_cast<std::size_t>(position_) + 1);
    labels_.resize(history_.size());
    // A command of several steps leaves the states between them unknown.
    for (int i = 1; i < added; ++i) {
      history_.emplace_back();
      labels_.push_back(last_ + " (part)");
    }
    history_.push_back(Saved());
    labels_.push_back(last_);
    while (static_cast<int>(history_.size()) > score().UndoCount() + 1) {
      history_.erase(history_.begin());
      labels_.erase(labels_.begin());
    }
    position_ = score().UndoCount();
  }

  random_edits::RandomEdits edits_;
  std::unique_ptr<EditFixture> fixture_;
  TECMusicScore* score_ = nullptr;
  // The saved bytes of every position of the history, none where unknown;
  // the position is the undo count.
  std::vector<std::optional<SavedScore>> history_;
  std::vector<std::string> labels_;
  int position_ = 0;
  std::string last_;
};

// Shards of seeds that CTest runs side by side, two seeds each so that a
// shard stays well under a minute even on a machine loaded several times
// over (a seed takes about two seconds of processor time with the
// sanitizers); NOTAVISTRA_SEED repeats one seed.
constexpr unsigned kSeeds = 1300;
constexpr unsigned kSeedsPerShard = 2;
constexpr int kActions = 200;

class RandomEditHistory : public testing::TestWithParam<unsigned> {};

TEST_P(RandomEditHistory, EveryUndoAndRedoLandsOnTheSavedBytesOfItsPosition) {
  const char* given = std::getenv("NOTAVISTRA_SEED");
  for (unsigned seed = GetParam(); seed < GetParam() + kSeedsPerShard; ++seed) {
    if (given != nullptr && seed != std::strtoul(given, nullptr, 10)) continue;
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (NOTAVISTRA_SEED=" << seed << " repeats it)");
    Session(seed).Run(kActions);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditHistory, testing::Range(1u, kSeeds + 1, kSeedsPerShard),
                         [](const auto& info) {
                           return "From" + std::to_string(info.param) + "To" +
                                  std::to_string(info.param + kSeedsPerShard - 1);
                         });

}  // namespace
