// Seeded random sessions on scores of many pages: edits, the score's key
// commands (cursor, selection, page turns, clipboard), page turns, page
// breaks and space after bars, undo and redo. Each lays the score out again
// from the page it chooses; what that leaves must be what a full layout
// from page 0 of the same score gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "editing/key_commands.h"
#include "model/stave_settings.h"
#include "render/page_layout.h"
#include "support/edit_harness.h"
#include "support/layout_state.h"
#include "support/random_edits.h"

using edit_harness::EditFixture;

namespace {

// The first line where two layout texts differ, with its number.
std::string FirstDifference(const std::string& relaid, const std::string& full) {
  std::istringstream a(relaid);
  std::istringstream b(full);
  std::string x;
  std::string y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || x != y)
      return "line " + std::to_string(line) + "\n  relaid: " + (moreA ? x : "(none)") +
             "\n  full:   " + (moreB ? y : "(none)");
  }
}

std::string CorpusFile() {
  return (std::filesystem::path(NOTAVISTRA_TESTS_DIR) / "formats" / "corpus" / "full.sfd").string();
}

class Session {
 public:
  explicit Session(unsigned seed) : edits_(seed) {}

  // Starts from the corpus's score of every kind of element (two rows, its
  // own page) or from one or two rows on the new score's page (two systems a
  // page with one row, one with two), and fills the rows with random notes
  // up to 40 measures.
  void Run(int actions, bool fromCorpus) {
    fixture_ = std::make_unique<EditFixture>(1 + edits_.Pick(2), 1);
    TECMusicScore& s = fixture_->score();
    if (fromCorpus) s.LoadFromFile(CorpusFile());
    s.SetMaxUndo(20);
    TECInstrument& instrument = *s.CurrentInstrument();
    for (int r = 0; r < instrument.GetRowCount(); ++r)
      for (int m = fromCorpus ? instrument.GetRow(r)->MeasureCount() : 0; m < 40; ++m)
        for (int tick = 0; tick < 128; tick += 16)
          if (edits_.Pick(3) != 0) fixture_->Enter(r, m, tick, 1 + edits_.Pick(7), 4 + edits_.Pick(3), 16);
    s.LayoutScore(0, false);
    ASSERT_GE(instrument.PageCount(), 3);
    for (int i = 0; i < actions; ++i) {
      const std::string what = Act(s, i);
      const std::string relaid = layout_state::Everything(s);
      nv::render::LayoutScoreInFull(s);
      const std::string difference = FirstDifference(relaid, layout_state::Everything(s));
      ASSERT_EQ(difference, "") << what << " on page " << s.GetActivePage();
    }
  }

 private:
  std::string Act(TECMusicScore& s, int index) {
    const int what = edits_.Pick(99);
    if (what >= 89) {
      // Undo and redo put back the page count of their step, which may cut
      // pages that the music fills.
      const bool undo = edits_.Pick(2) != 0;
      undo ? s.Undo(1) : s.Redo(1);
      return undo ? "undo" : "redo";
    }
    if (what < 55) return edits_.Change(s, index);
    if (what < 65) {
      // A command of the score's keys: cursor moves and selecting, page
      // turns, the commands on the selection, deleting, the clipboard.
      const auto commands = nv::editing::ScoreKeyCommands();
      const auto& command = commands[edits_.Pick(static_cast<int>(commands.size()))];
      nv::editing::RunKeyCommand(s, command);
      return std::string("key command ") + command.Id;
    }
    if (what < 73) {
      const int page = edits_.Pick(s.PageCount());
      s.SetActivePage(page);
      return "page " + std::to_string(page);
    }
    if (what < 81) {
      edits_.PlaceCursor(s);
      const bool add = edits_.Pick(3) != 0;
      s.SetPageBreak(add);
      return std::string(add ? "page break" : "no page break") + " after measure " +
             std::to_string(s.CursorMeasure());
    }
    edits_.PlaceCursor(s);
    const int delta = edits_.Sign() * (1 + edits_.Pick(40));
    s.ChangeSpaceAfterBar(delta);
    return "space after measure " + std::to_string(s.CursorMeasure()) + " by " + std::to_string(delta);
  }

  random_edits::RandomEdits edits_;
  std::unique_ptr<EditFixture> fixture_;
};

TEST(RelayoutAfterAnEdit, ASelectionOnAnEarlierPageIsLaidOutFromItsPage) {
  // A quarter of measure 0 halved while page 2 is shown (a whole row may be
  // selected from any page).
  EditFixture f(1, 30);
  for (int m = 0; m < 30; ++m)
    for (int tick = 0; tick < 128; tick += 32) f.Note(0, m, 1 + (m + tick / 32) % 7, 5, 32, tick);
  TECMusicScore& s = f.score();
  s.LayoutScore(0, false);
  s.SetActivePage(2);
  ASSERT_EQ(s.GetActivePage(), 2);
  s.SelectElement(f.measure(0).Notes[1].get(), 0);
  s.ResizeSelection(-1);
  ASSERT_EQ(f.measure(0).Notes[1]->Value, 16);
  const std::string relaid = layout_state::Everything(s);
  nv::render::LayoutScoreInFull(s);
  EXPECT_EQ(FirstDifference(relaid, layout_state::Everything(s)), "");
}

TEST(RelayoutAfterAnEdit, ARowsNewNameLaysOutTheFirstSystemWhoseIndentHoldsTheNames) {
  // Three rows over several pages, page 0 shown; a row named through its
  // properties, the name taken back and given again, then a page taken away
  // (a pass from a later page, which keeps the first system as it is).
  EditFixture f(3, 40);
  TECMusicScore& s = f.score();
  for (int r = 0; r < 3; ++r)
    for (int m = 0; m < 40; ++m)
      for (int tick = 0; tick < 128; tick += 32) f.Note(r, m, 1 + (r + m + tick / 32) % 7, 5, 32, tick);
  s.SetMaxUndo(20);
  s.LayoutScore(0, false);
  ASSERT_GE(s.PageCount(), 3);
  ASSERT_EQ(s.GetActivePage(), 0);
  const auto difference = [&] {
    const std::string relaid = layout_state::Everything(s);
    nv::render::LayoutScoreInFull(s);
    return FirstDifference(relaid, layout_state::Everything(s));
  };
  TECRow& row = f.row(1);
  EditStaveSettings(s, row, [&] { row.SetName("904"); });
  ASSERT_EQ(difference(), "") << "named";
  s.Undo(1);
  ASSERT_EQ(row.Name(), "");
  ASSERT_EQ(difference(), "") << "undone";
  s.Redo(1);
  ASSERT_EQ(row.Name(), "904");
  ASSERT_EQ(difference(), "") << "redone";
  s.SetPageCount(s.PageCount() - 1);
  ASSERT_EQ(difference(), "") << "a page taken away";
}

// Shards of seeds that CTest runs side by side, two seeds each so that a
// shard stays well under a minute even on a machine loaded several times
// over (a seed takes about four seconds of processor time with the
// sanitizers); NOTAVISTRA_SEED repeats one seed.
constexpr unsigned kSeeds = 200;
constexpr unsigned kSeedsPerShard = 2;
constexpr int kActions = 40;

class RelayoutEquivalence : public testing::TestWithParam<unsigned> {};

TEST_P(RelayoutEquivalence, EveryRelayoutGivesWhatAFullLayoutGives) {
  const char* given = std::getenv("NOTAVISTRA_SEED");
  for (unsigned seed = GetParam(); seed < GetParam() + kSeedsPerShard; ++seed) {
    if (given != nullptr && seed != std::strtoul(given, nullptr, 10)) continue;
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (NOTAVISTRA_SEED=" << seed << " repeats it)");
    Session(seed).Run(kActions, seed % 3 == 0);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RelayoutEquivalence, testing::Range(1u, kSeeds + 1, kSeedsPerShard),
                         [](const auto& info) {
                           return "From" + std::to_string(info.param) + "To" +
                                  std::to_string(info.param + kSeedsPerShard - 1);
                         });

}  // namespace
