/*
 * Checks that the score's undo and redo lists give back the exact score state around each edit.
 * Most tests build a score with MakeUndoScore or MakeLaidOutScore, take a SavedScore snapshot,
 * make an edit, and then compare snapshots after Undo and Redo. The EditCase table drives one
 * parameterized test, and helper functions record inserted or deleted measures and instruments by
 * hand through BeginUndoStep and the SaveUndo writers. Other tests cover list depth, locking,
 * dropping of the redo list, the byte layout of entries, writers that fail, and damaged entries.
 * RandomEdits makes seeded random edits in batches, settles page counts so snapshots stay
 * comparable, then undoes and redoes everything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "formats/score_stream.h"
#include "model/element_kinds.h"
#include "model/measure_stream.h"
#include "model/memory_stream.h"
#include "model/model_dump.h"
#include "model/score_builder.h"
#include "model/undo_entries.h"
#include "support/saved_score.h"

using namespace score_builder;

namespace {

using Bytes = std::vector<std::uint8_t>;

using Saved = SavedScore;

// Two instruments; the first has two rows with notes, rests, items, a tie
// over the bar line, symbols-row items and page objects, and its second
// row has settings that differ from a new row's.
std::unique_ptr<TECMusicScore> MakeUndoScore() {
  auto score = std::make_unique<TECMusicScore>();
  // 4/4 for the whole score, so a measure is 128 ticks and a quarter is 32. The durations below
  // use these units, for example the 128-tick note that fills measure 2 of the upper row.
  score->SetTimeSignature(4, 4, 0, true);
  TECInstrument* first = score->AppendInstrument();
  first->SetName("Flute");
  TECRow* upper = first->AppendRow();
  TECRow* lower = first->AppendRow();
  // Both rows get the same three measures so that measure indexes line up across rows.
  // DeleteMeasuresRecorded and the row edits rely on this.
  for (int m = 0; m < 3; ++m) {
    upper->AddMeasure();
    lower->AddMeasure();
  }
  TECMeasure& m0 = *upper->GetMeasure(0);
  // A silent note: undo gives its velocity back as it was.
  AddNote(m0, 1, 5, 32, 0)->Velocity = 0;
  // The fourth argument is the duration and the fifth the start tick, so measure 0 holds notes at
  // ticks 0 (32 long), 32 (64 long) and 96 (32 long), which fill the 128 ticks.
  AddNote(m0, 3, 5, 64, 32);
  // The last note of measure 0 is tied to the first note of measure 1, which gives the tie over
  // the bar line that the DeleteATiedNote case and the "delete the tied one" measure edit take
  // apart.
  TECNote* tiedFrom = AddNote(m0, 5, 5, 32, 96);
  TECNote* tiedTo = AddNote(*upper->GetMeasure(1), 5, 5, 32, 0);
  AddAttribute(*tiedTo, ek::Dot);
  LinkNotes(tiedFrom, tiedTo, ek::LinkAbove);
  AddRest(*upper->GetMeasure(1), 64, 64);
  AddNote(*upper->GetMeasure(2), 2, 4, 128, 0);
  upper->GetMeasure(2)->Items.push_back(MakeMeasureItem(112, upper->GetMeasure(2)));
  AddNote(*lower->GetMeasure(0), 1, 3, 128, 0);
  AddNote(*lower->GetMeasure(1), 4, 3, 64, 0, 1);
  lower->SetName("Bass");
  lower->SetMidiInstrument(33);
  lower->SetChannel(5);
  lower->SetVolume(90);
  lower->SetPan(20);
  lower->SetMute(true);
  lower->SetUnited(true);
  lower->SetVoiceMode(1);
  lower->SetFiveLineStaff(false);
  // The bar-number item sits on the symbols-row entry of measure 1. Its owning entry is passed in,
  // so the item is tied to that entry.
  first->GetSymbolMeasure(1, false)->Items.push_back(
      std::make_unique<TECSymbolItem>(ek::SymbolBarNumber, first->SymbolsRow().At(1)));
  // The text is added before the line, yet RedoOfAPageObjectMove asserts that the line is
  // Objects[0] of the texts row. That test checks this order rather than assuming it.
  first->AddPageText(10, 20, {"Title"}, "Arial", 14, 1, 0);
  first->AddPageLine(0, 0, 100, 50, 1, 0, 0);
  TECInstrument* second = score->AppendInstrument();
  TECRow* only = second->AppendRow();
  AddNote(*only->AddMeasure(), 6, 4, 64, 0);
  only->AddMeasure();
  // Laid out, as a score is once each instrument has been shown.
  for (int i = score->InstrumentCount() - 1; i >= 0; --i) {
    score->SetActiveInstrument(i);
    score->LayoutScore(0, false);
  }
  // A new score starts with undo locked, as LockedUndoBeginsNothing shows, so nothing above was
  // recorded. This one unlock lets the tests' edits record steps.
  score->SetLockUndo(false);
  return score;
}

// Both helpers dereference without checks, so the score must have an instrument with at least one
// row.
TECInstrument& First(TECMusicScore& score) { return *score.GetInstrumentAt(0); }
TECRow& Upper(TECMusicScore& score) { return *First(score).GetRow(0); }

// Each case is run on a new MakeUndoScore score. Its edit must record exactly one step and change
// the snapshot, as asserted in UndoGivesBackTheScoreBefore.
struct EditCase {
  const char* name;
  std::function<void(TECMusicScore&)> edit;
  // Sets the scene without recording anything, before the edit.
  std::function<void(TECMusicScore&)> prepare = {};
};

// The lock makes whatever prepare does part of the starting state instead of an undo step. The
// before snapshot is taken after this call returns.
void Prepare(TECMusicScore& score, const EditCase& c) {
  if (!c.prepare) return;
  ScopedUndoLock lock(score);
  c.prepare(score);
}

// Puts the cursor at a measure and tick of the first instrument.
std::function<void(TECMusicScore&)> At(int measure, int tick) {
  return [measure, tick](TECMusicScore& s) {
    s.SetActiveInstrument(0);
    s.GoToMeasure(measure);
    s.SetCursorPosition(tick);
  };
}

// Index n is not checked against the measure's note count.
TECNote* NoteOf(TECMusicScore& s, int measure, int n) { return Upper(s).GetMeasure(measure)->Notes[n].get(); }

// SetChordSymbol takes this by address, so it lives at namespace scope and outlives every call
// that uses it.
const std::vector<std::uint8_t> kChordCode = {1, 0, 7};

// Cases with At run their edit at that measure and tick of the upper row. For example,
// DeleteAtCursor at tick 32 of measure 0 reaches the 64-tick note that starts there. SetClef takes
// a measure index first, so SetClefPastTheRow at 5 lies beyond the three measures.
// DeleteRowWithoutMeasures deletes the "Empty" row its prepare appended as index 2.
const EditCase kEdits[] = {
    {"InsertNote", [](TECMusicScore& s) { Upper(s).InsertNote(4, 5, false, 0, 0, 0, {}, 96); }, At(1, 64)},
    {"InsertRest", [](TECMusicScore& s) { Upper(s).InsertRest(32, 0); }, At(1, 32)},
    {"InsertRepeatSign", [](TECMusicScore& s) { Upper(s).InsertRepeatSign(ek::RepeatNotes, 1); }, At(1, 32)},
    {"LinkNotes", [](TECMusicScore& s) { Upper(s).LinkNotes(NoteOf(s, 0, 0), NoteOf(s, 0, 1), 2); }},
    {"ChordSymbol", [](TECMusicScore& s) { Upper(s).SetChordSymbol(&kChordCode, nullptr, true); }, At(0, 32)},
    {"MeasureSymbol", [](TECMusicScore& s) { Upper(s).AddMeasureSymbol(60, 1, 2, 3, 4); }, At(0, 0)},
    {"TextItems", [](TECMusicScore& s) { Upper(s).AddTextItems({"a", "b", "c"}, "Arial", {1, 2, 3, 4, 5}, 7, 1); },
     At(0, 0)},
    {"DeleteAtCursor", [](TECMusicScore& s) { Upper(s).DeleteAtCursor(false); }, At(0, 32)},
    {"DeleteATiedNote", [](TECMusicScore& s) { Upper(s).DeleteAtCursor(true); }, At(1, 40)},
    {"ChordFromKeyboard", [](TECMusicScore& s) { Upper(s).ReplaceWithChordNotes({{60}, {63}, {67}}, true, 32); },
     At(0, 0)},
    {"SetClef", [](TECMusicScore& s) { Upper(s).SetClef(1, 2); }},
    {"SetKey", [](TECMusicScore& s) { Upper(s).SetKeySignature(2, 43); }},
    {"SetClefPastTheRow", [](TECMusicScore& s) { Upper(s).SetClef(5, 3); }},
    {"TimeSignatureWholeScore", [](TECMusicScore& s) { s.SetTimeSignature(3, 4, 1, true); }},
    {"TimeSignatureFromCursor", [](TECMusicScore& s) { s.SetTimeSignature(3, 4, 0, false); },
     [](TECMusicScore& s) { s.GoToMeasure(1); }},
    {"AddRowWithHeaders", [](TECMusicScore& s) { First(s).AddRow(true); },
     [](TECMusicScore& s) { Upper(s).SetKeySignature(1, 33); }},
    {"DuplicateRow", [](TECMusicScore& s) { First(s).DuplicateRow(1); }},
    {"DeleteRow", [](TECMusicScore& s) { First(s).DeleteRow(1); }},
    {"DeleteRowWithoutMeasures", [](TECMusicScore& s) { First(s).DeleteRow(2); },
     [](TECMusicScore& s) { First(s).AppendRow()->SetName("Empty"); }},
    {"AddPageText", [](TECMusicScore& s) { First(s).AddPageText(5, 5, {"a", "b"}, "Times", 12, 0, 255); }},
    {"AddPageShape", [](TECMusicScore& s) { First(s).AddPageShape(ek::PageEllipse, 1, 2, 30, 40, 2, 0, 0, 9, 1); }},
    {"AddPageArc", [](TECMusicScore& s) { First(s).AddArcObject(ek::PagePie, 1, 2, 30, 40, 2, 0, 0, 9, 1); }},
    {"AddSymbol", [](TECMusicScore& s) { First(s).AddSymbol(ek::SymbolRehearsal, 3, 1); }},
    {"AddTempoMark", [](TECMusicScore& s) { First(s).AddTempoMark(4, 120); }},
};

class UndoEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(UndoEdit, UndoGivesBackTheScoreBeforeAndRedoTheScoreAfter) {
  auto score = MakeUndoScore();
  Prepare(*score, GetParam());
  const Saved before(*score);
  GetParam().edit(*score);
  // Exactly one step, so that Undo(1) takes back the whole edit and nothing from the setup.
  ASSERT_EQ(score->UndoCount(), 1);
  const Saved after(*score);
  // An edit that changed nothing would make every later comparison pass trivially.
  ASSERT_NE(after, before);
  score->Undo(1);
  EXPECT_EQ(Saved(*score), before);
  // Undo moves the step across, leaving the undo list empty and one step to redo.
  EXPECT_EQ(score->UndoCount(), 0);
  ASSERT_EQ(score->RedoCount(), 1);
  score->Redo(1);
  EXPECT_EQ(Saved(*score), after);
  EXPECT_EQ(score->RedoCount(), 0);
  // The step that redo recorded takes the edit back again.
  score->Undo(1);
  EXPECT_EQ(Saved(*score), before);
}

// Each case's name becomes the test name, so names must stay unique and valid as test identifiers.
INSTANTIATE_TEST_SUITE_P(Edits, UndoEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, SeveralStepsAtOnceAndOneByOne) {
  auto score = MakeUndoScore();
  // The depth of 99 is above the 24 cases, so no step falls off the front while they all record.
  score->SetMaxUndo(99);
  // All prepares run first, under the lock. The edits then run wherever the last prepares left the
  // cursor and rows, not at each case's own place.
  for (const EditCase& c : kEdits) Prepare(*score, c);
  std::vector<Saved> states{Saved(*score)};
  for (const EditCase& c : kEdits) {
    const int steps = score->UndoCount();
    c.edit(*score);
    // Edits after a row deletion may find nothing to change.
    if (score->UndoCount() != steps) states.emplace_back(*score);
  }
  const int count = score->UndoCount();
  ASSERT_EQ(count + 1, static_cast<int>(states.size()));
  // A request ends after taking back an added row; the next one goes on.
  for (int calls = 0; score->CanUndo(); ++calls) {
    ASSERT_LT(calls, count);
    score->Undo(count);
  }
  EXPECT_EQ(Saved(*score), states.front());
  while (score->CanRedo()) score->Redo(count);
  EXPECT_EQ(Saved(*score), states.back());
  // Undoing one step at a time from the newest must pass back through every recorded snapshot in
  // reverse.
  for (int i = count - 1; i >= 0; --i) {
    score->Undo(1);
    EXPECT_EQ(Saved(*score), states[i]) << "after undoing step " << i;
  }
}

TEST(Undo, ListsKeepTheNewestStepsUpToTheDepth) {
  TECMusicScore score;
  score.SetLockUndo(false);
  score.SetMaxUndo(3);
  // Four steps at depth 3 drop the oldest one, kind 1, so indexes 0 to 2 hold kinds 2 to 4 and
  // index 3 is out of range.
  for (std::uint8_t kind = 1; kind <= 4; ++kind) score.BeginUndoStep(kind);
  ASSERT_EQ(score.UndoCount(), 3);
  EXPECT_EQ(score.GetUndoStep(0)->Kind, 2);
  EXPECT_EQ(score.GetUndoStep(2)->Kind, 4);
  EXPECT_EQ(score.GetUndoStep(3), nullptr);
  // Lowering the depth takes effect at the next step. Only kind 7 remains after it.
  score.SetMaxUndo(1);
  score.BeginUndoStep(7);
  ASSERT_EQ(score.UndoCount(), 1);
  EXPECT_EQ(score.GetUndoStep(0)->Kind, 7);
}

TEST(Undo, LockedUndoBeginsNothingAndReportsNothing) {
  TECMusicScore score;
  int events = 0;
  // Counts undo-list change reports. A locked score must fire none.
  score.OnUndoChanged = [&](TECModelObject*) { ++events; };
  EXPECT_EQ(score.BeginUndoStep(1), nullptr);
  score.SetLockUndo(false);
  // Unlocking and then locking again returns to locked, so begin still returns nullptr.
  score.SetLockUndo(true);
  EXPECT_EQ(score.BeginUndoStep(1), nullptr);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(score.CanUndo());
}

TEST(Undo, ANewEditDropsTheRedoListButRedoKeepsIt) {
  auto score = MakeUndoScore();
  // Three clef steps at measures 0, 1 and 2, all undone together next.
  Upper(*score).SetClef(0, 2);
  Upper(*score).SetClef(1, 3);
  Upper(*score).SetClef(2, 4);
  score->Undo(3);
  ASSERT_EQ(score->RedoCount(), 3);
  // Redo's own step in the undo list leaves the rest to be redone.
  score->Redo(1);
  EXPECT_EQ(score->RedoCount(), 2);
  EXPECT_EQ(score->UndoCount(), 1);
  int redoEvents = 0;
  score->OnRedoChanged = [&](TECModelObject*) { ++redoEvents; };
  // A new edit empties the redo list with one report and adds its step next to redo's step.
  Upper(*score).SetKeySignature(0, 31);
  EXPECT_EQ(score->RedoCount(), 0);
  EXPECT_EQ(score->UndoCount(), 2);
  EXPECT_EQ(redoEvents, 1);
}

TEST(Undo, ReplacingTheInstrumentsEmptiesBothListsAndReportsIt) {
  // Three ways to replace a score's instruments. Each must empty both lists and report both lists.
  const std::vector<std::pair<const char*, std::function<void(TECMusicScore&)>>> replacements = {
      {"ClearInstruments", [](TECMusicScore& s) { s.ClearInstruments(); }},
      {"Assign", [](TECMusicScore& s) { s.Assign(*MakeUndoScore()); }},
      {"Load",
       [](TECMusicScore& s) {
         MemoryStream stream;
         SaveScoreToStream(*MakeUndoScore(), stream);
         // The save leaves the stream at its end, so it is rewound for the load to read what was
         // just written.
         stream.SetPosition(0);
         LoadScoreFromStream(s, stream);
       }},
  };
  // Before each replacement both lists hold one step: a clef step in each.
  for (const auto& [name, replace] : replacements) {
    auto score = MakeUndoScore();
    Upper(*score).SetClef(0, 2);
    Upper(*score).SetClef(1, 3);
    score->Undo(1);
    ASSERT_TRUE(score->CanUndo() && score->CanRedo());
    std::vector<std::string> events;
    score->OnUndoChanged = [&](TECModelObject*) { events.push_back("undo"); };
    score->OnRedoChanged = [&](TECModelObject*) { events.push_back("redo"); };
    replace(*score);
    EXPECT_FALSE(score->CanUndo()) << name;
    EXPECT_FALSE(score->CanRedo()) << name;
    EXPECT_NE(std::find(events.begin(), events.end(), "undo"), events.end()) << name;
    EXPECT_NE(std::find(events.begin(), events.end(), "redo"), events.end()) << name;
  }
}

TEST(Undo, EachEntryEndsWhereTheNextBegins) {
  auto score = MakeUndoScore();
  // Three entries of different kinds in one step, so the layout of each can be read back in turn.
  TECUndoStep* step = score->BeginUndoStep(1);
  score->SaveUndoMeasure(step, Upper(*score).GetMeasure(0), -1);
  score->SaveUndoAttachment(step, First(*score).SymbolsRow().At(1), -1);
  score->SaveUndoPageObject(step, First(*score).TextsRow().Objects[1].get());
  ASSERT_EQ(step->EntryCount, 3u);
  MemoryStream& s = step->Stream;
  s.SetPosition(0);
  // Each entry starts with a 32-bit end offset followed by three 32-bit indexes. The first index
  // is the instrument, and the second differs between a row's measure, a symbols-row attachment
  // and a texts-row object.
  const std::vector<std::vector<std::uint32_t>> paths = {{0, 0, 0}, {0, 254, 1}, {0, 255, 1}};
  for (const auto& path : paths) {
    const std::uint32_t end = s.ReadU32();
    for (std::uint32_t index : path) EXPECT_EQ(s.ReadU32(), index);
    // The end offset must lie past the indexes just read, so every entry has a body after its
    // path.
    ASSERT_GT(end, s.Position());
    s.SetPosition(end);
  }
  // The last end offset equals the stream size, so the entries follow one another with no gap or
  // tail.
  EXPECT_EQ(s.Position(), s.Size());
}

TEST(Undo, AWriterThatFailsLeavesNoHalfEntry) {
  auto score = MakeUndoScore();
  TECUndoStep* step = score->BeginUndoStep(1);
  score->SaveUndoMeasure(step, Upper(*score).GetMeasure(0), 0);
  const std::int64_t size = step->Stream.Size();
  // More notes than a measure block can hold.
  TECMeasure& crowded = *Upper(*score).GetMeasure(2);
  // The loop runs from 0 to 10000 inclusive, adding 10001 one-tick notes to measure 2.
  for (int n = 0; n <= 10000; ++n) AddNote(crowded, 1, 4, 1, 0);
  score->SaveUndoMeasure(step, &crowded, 2);
  // The failed write leaves the count and the stream size as they were after the first entry, so
  // nothing of it stays behind.
  EXPECT_EQ(step->EntryCount, 1u);
  EXPECT_EQ(step->Stream.Size(), size);
  // Steps of the other list are not written by the undo writers.
  TECUndoStep stray;
  // stray was not begun by this score, so the writer records nothing in it.
  score->SaveUndoMeasure(&stray, Upper(*score).GetMeasure(0), 0);
  EXPECT_EQ(stray.EntryCount, 0u);
}

TEST(Undo, ADamagedEntryLeavesTheMeasuresItDidNotReach) {
  auto score = MakeUndoScore();
  TECUndoStep* step = score->BeginUndoStep(1);
  score->SaveUndoMeasure(step, Upper(*score).GetMeasure(0), 0);
  // The offset where the second entry will begin.
  const std::int64_t second = step->Stream.Size();
  score->SaveUndoMeasure(step, Upper(*score).GetMeasure(2), 2);
  // The second entry's measure block loses its marker.
  auto& data = const_cast<Bytes&>(step->Stream.Data());
  // Offset 16 is the first byte after the entry's 4-byte end offset and its three 4-byte indexes
  // (4 + 3 × 4), which is where the measure block starts.
  data[static_cast<std::size_t>(second) + 16] = 0;
  // Clearing the notes under the lock records nothing, so the only undo step is still the one
  // holding both entries.
  score->SetLockUndo(true);
  Upper(*score).GetMeasure(0)->Notes.clear();
  Upper(*score).GetMeasure(2)->Notes.clear();
  score->SetLockUndo(false);
  // The first entry is applied before the damaged one throws. Measure 0 gets its three notes back,
  // measure 2 stays empty and the step stays in the undo list.
  EXPECT_THROW(score->Undo(1), EStreamError);
  EXPECT_EQ(Upper(*score).GetMeasure(0)->Notes.size(), 3u);
  EXPECT_TRUE(Upper(*score).GetMeasure(2)->Notes.empty());
  EXPECT_EQ(score->UndoCount(), 1);
}

TEST(Undo, RedoOfAPageObjectMoveMovesItAgain) {
  auto score = MakeUndoScore();
  TECPageObject* line = First(*score).TextsRow().Objects[0].get();
  ASSERT_EQ(line->Kind, ek::PageLine);
  // A step begun by hand, with only this page object saved, before the move.
  TECUndoStep* step = score->BeginUndoStep(20);
  score->SaveUndoPageObject(step, line);
  // The move is made after the save, so the step holds the old position. Redo can only restore the
  // move if undo recorded the moved state.
  static_cast<TECPageLine*>(line)->X1 += 40;
  const Saved moved(*score);
  score->Undo(1);
  EXPECT_NE(Saved(*score), moved);
  score->Redo(1);
  EXPECT_EQ(Saved(*score), moved);
}

TEST(Undo, UndoingAnAddedRowEndsTheRequest) {
  auto score = MakeUndoScore();
  Upper(*score).SetClef(0, 2);
  // AddRow(false) records a step on top of the clef step.
  First(*score).AddRow(false);
  // The request for three steps ends after taking back the added row. The row count returns to 2
  // and the clef step is left undone.
  score->Undo(3);
  EXPECT_EQ(First(*score).GetRowCount(), 2);
  EXPECT_EQ(score->UndoCount(), 1);
  EXPECT_EQ(score->GetRedoStep(0)->Kind, undo_kind::AddRow);
}

// The steps that adding and deleting an instrument record.
void AddInstrumentRecorded(TECMusicScore& score) {
  TECInstrument* instrument = score.AppendInstrument();
  instrument->SetName("Oboe");
  // The step is saved after the instrument is appended, so it holds the new instrument. While undo
  // is locked, begin returns nullptr and nothing is saved.
  if (TECUndoStep* step = score.BeginUndoStep(undo_kind::AddInstrument)) score.SaveUndoInstrument(step, instrument);
}

void DeleteInstrumentRecorded(TECMusicScore& score, int i) {
  TECInstrument* instrument = score.GetInstrumentAt(i);
  // The header is written while the instrument still exists, before DeleteInstrumentAt removes it.
  if (TECUndoStep* step = score.BeginUndoStep(undo_kind::DeleteInstrument))
    WriteUndoInstrumentHeader(step->Stream, *instrument);
  score.DeleteInstrumentAt(i);
}

// The steps that inserting and deleting measures at measure c record.
void AddMeasuresRecorded(TECMusicScore& score, int c, int count) {
  TECInstrument& instrument = First(score);
  TECUndoStep* step = score.BeginUndoStep(undo_kind::InsertMeasures);
  for (int n = 0; n < count; ++n) {
    for (int r = 0; r < instrument.GetRowCount(); ++r) {
      TECRow* row = instrument.GetRow(r);
      if (row->MeasureCount() > c) score.SaveUndoMeasure(step, row->InsertMeasure(c), c);
    }
    auto& entries = instrument.SymbolsRow().Entries;
    if (static_cast<int>(entries.size()) > c) {
      auto entry = std::make_unique<TECSymbolEntry>();
      entry->Owner = &instrument;
      score.SaveUndoAttachment(step, entries.insert(entries.begin() + c, std::move(entry))->get(), c);
    }
  }
  // Insertion shifts later symbol entries, so every MeasureIndex is renumbered to the entry's
  // position.
  for (int i = 0; i < instrument.SymbolsRow().Count(); ++i) instrument.SymbolsRow().At(i)->MeasureIndex = i;
}

void DeleteMeasuresRecorded(TECMusicScore& score, int c, int count) {
  TECInstrument& instrument = First(score);
  TECUndoStep* step = score.BeginUndoStep(undo_kind::DeleteMeasures);
  // All measures and symbol entries are saved at their original indexes before anything is
  // deleted. The null checks skip the ones a row does not have.
  for (int r = 0; r < instrument.GetRowCount(); ++r)
    for (int m = c; m < c + count; ++m)
      if (TECMeasure* measure = instrument.GetRow(r)->GetMeasure(m)) score.SaveUndoMeasure(step, measure, m);
  for (int m = c; m < c + count; ++m)
    if (TECSymbolEntry* entry = instrument.SymbolsRow().At(m)) score.SaveUndoAttachment(step, entry, m);
  // Each pass deletes at c, since the deletion before it shifted the next measure into c. With c 0
  // and count 2, measures 0 and 1 go.
  for (int n = 0; n < count; ++n) {
    for (int r = 0; r < instrument.GetRowCount(); ++r) instrument.GetRow(r)->DeleteMeasure(c);
    if (TECSymbolEntry* entry = instrument.SymbolsRow().At(c)) instrument.FreeSymbolEntry(entry);
  }
  // Deletion shifts the later symbol entries down, so MeasureIndex is renumbered as in
  // AddMeasuresRecorded.
  for (int i = 0; i < instrument.SymbolsRow().Count(); ++i) instrument.SymbolsRow().At(i)->MeasureIndex = i;
}

// Undo gives back the score before, redo the score after, and the step redo
// recorded takes the edit back again.
void ExpectUndoRedoUndo(TECMusicScore& score, const Saved& before, const Saved& after) {
  // The caller's edit must be the newest single step, since each call takes one step.
  score.Undo(1);
  EXPECT_EQ(Saved(score), before);
  score.Redo(1);
  EXPECT_EQ(Saved(score), after);
  score.Undo(1);
  EXPECT_EQ(Saved(score), before);
}

TEST(Undo, InsertedAndDeletedMeasuresComeBack) {
  const std::vector<std::pair<const char*, std::function<void(TECMusicScore&)>>> edits = {
      {"insert two", [](TECMusicScore& s) { AddMeasuresRecorded(s, 1, 2); }},
      {"delete two", [](TECMusicScore& s) { DeleteMeasuresRecorded(s, 0, 2); }},
      {"delete the tied one", [](TECMusicScore& s) { DeleteMeasuresRecorded(s, 1, 1); }},
  };
  for (const auto& [name, edit] : edits) {
    auto score = MakeUndoScore();
    const Saved before(*score);
    edit(*score);
    const Saved after(*score);
    ASSERT_NE(after, before) << name;
    SCOPED_TRACE(name);
    ExpectUndoRedoUndo(*score, before, after);
  }
}

TEST(Undo, AddedAndDeletedInstrumentsComeBackWhole) {
  const std::vector<std::pair<const char*, std::function<void(TECMusicScore&)>>> edits = {
      {"add", [](TECMusicScore& s) { AddInstrumentRecorded(s); }},
      {"delete first", [](TECMusicScore& s) { DeleteInstrumentRecorded(s, 0); }},
      {"delete last", [](TECMusicScore& s) { DeleteInstrumentRecorded(s, 1); }},
  };
  for (const auto& [name, edit] : edits) {
    auto score = MakeUndoScore();
    // These setters run unlocked, but the before snapshot is taken after them, so only the
    // instrument edit is the step being tested.
    First(*score).SetMidiInstrument(71);
    First(*score).SetName("Clarinet");
    First(*score).SetVolume(80);
    First(*score).SetAccolade(1);
    const Saved before(*score);
    edit(*score);
    const Saved after(*score);
    SCOPED_TRACE(name);
    ExpectUndoRedoUndo(*score, before, after);
  }
}

TEST(Undo, ClefAndKeyThatDoNotChangeRecordNothing) {
  auto score = MakeUndoScore();
  // The repeated clef at measure 0 records nothing the second time, and one of the two key calls
  // changes nothing, so four calls leave two steps.
  Upper(*score).SetClef(0, 2);
  Upper(*score).SetClef(0, 2);
  Upper(*score).SetKeySignature(0, 33);
  Upper(*score).SetKeySignature(0, 3);
  EXPECT_EQ(score->UndoCount(), 2);
}

TEST(Undo, NothingWhileReadOnlyOrPreviewing) {
  auto score = MakeUndoScore();
  Upper(*score).SetClef(0, 2);
  // Neither read-only nor the page preview style lets Undo run. The clef stays 2 and its step
  // stays listed.
  score->ReadOnly = true;
  score->Undo(1);
  score->ReadOnly = false;
  score->SetStyle(TScoreStyle::ssPreviewPages);
  score->Undo(1);
  EXPECT_EQ(score->UndoCount(), 1);
  EXPECT_EQ(Upper(*score).GetClef(0), 2);
}

// One instrument of one row with `measures` measures of the given time,
// laid out, undo unlocked.
std::unique_ptr<TECMusicScore> MakeLaidOutScore(int measures, int numerator = 4, int denominator = 4) {
  // The time is set for the whole score before the layout, and undo is unlocked last, so none of
  // this setup is recorded.
  auto score = MakeScore(1, measures);
  score->SetTimeSignature(numerator, denominator, 0, true);
  score->LayoutScore(0, false);
  score->SetLockUndo(false);
  return score;
}

TEST(Undo, RepeatSignsOfVariantZeroKeepTheirValue) {
  // Both repeat kinds are inserted with variant 0, and the first note's Value must still be 0
  // after undo and redo.
  for (const int kind : {ek::RepeatNotes, ek::RepeatBar}) {
    auto score = MakeLaidOutScore(1);
    TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
    ASSERT_NE(row.InsertRepeatSign(kind, 0), nullptr);
    const Saved after(*score);
    score->Undo(1);
    score->Redo(1);
    EXPECT_EQ(Saved(*score), after) << kind;
    EXPECT_EQ(row.GetMeasure(0)->Notes.front()->Value, 0) << kind;
  }
}

TEST(Undo, LockUndoDoesNotCountBelowZero) {
  TECMusicScore score;
  score.SetLockUndo(false);
  // The second unlock must not push the lock below zero, or the single lock after it would leave
  // the score unlocked.
  score.SetLockUndo(false);
  EXPECT_FALSE(score.GetLockUndo());
  score.SetLockUndo(true);
  EXPECT_TRUE(score.GetLockUndo());
}

// A chord that runs past the cursor measure: every measure it reaches,
// the ones it appends included, belongs to its step.
TEST(Undo, ChordsAcrossBarLinesAreTakenBackWhole) {
  const struct {
    const char* name;
    int numerator, denominator, measures, measure, tick, duration;
    int measuresAfter;
  } cases[] = {
      {"into a new measure", 4, 4, 1, 0, 96, 64, 2},
      {"over three measures of 3/16", 3, 16, 1, 0, 0, 64, 3},
      {"past the row's end", 4, 4, 2, 1, 71, 64, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto score = MakeLaidOutScore(c.measures, c.numerator, c.denominator);
    TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
    score->GoToMeasure(c.measure);
    score->SetCursorPosition(c.tick);
    const Saved before(*score);
    row.ReplaceWithChordNotes({{60}, {64}}, true, c.duration);
    ASSERT_EQ(row.MeasureCount(), c.measuresAfter);
    // The last measure holds the chord's tail, both of its two notes.
    ASSERT_EQ(row.GetMeasure(c.measuresAfter - 1)->Notes.size(), 2u);
    ASSERT_EQ(score->UndoCount(), 1);
    const Saved after(*score);
    ExpectUndoRedoUndo(*score, before, after);
    // The final undo also removes the measures the chord appended.
    EXPECT_EQ(row.MeasureCount(), c.measures);
  }
}

TEST(Undo, ALocalTimeSignatureInARowWithoutMeasuresIsTakenBack) {
  auto score = MakeLaidOutScore(0);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  const Saved before(*score);
  // Setting the time from the cursor on an empty row creates one measure, and undo takes it away
  // again.
  score->SetTimeSignature(3, 4, 0, false);
  ASSERT_EQ(row.MeasureCount(), 1);
  const Saved after(*score);
  ExpectUndoRedoUndo(*score, before, after);
  EXPECT_EQ(row.MeasureCount(), 0);
}

TEST(Undo, APickupChangeComesBackWithItsWord) {
  auto score = MakeLaidOutScore(1);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  {
    ScopedUndoLock lock(*score);
    AddNote(*row.GetMeasure(0), 1, 5, 64, 0);
    AddNote(*row.GetMeasure(0), 3, 5, 64, 64);
  }
  const Saved before(*score);
  const std::uint16_t word = score->AufTaktWord();
  // A quarter's pickup holds neither half note.
  score->SetAufTakt(1, 4);
  ASSERT_TRUE(row.GetMeasure(0)->Notes.empty());
  ASSERT_EQ(score->UndoCount(), 1);
  EXPECT_EQ(score->GetUndoStep(0)->Kind, undo_kind::Pickup);
  const Saved after(*score);
  ExpectUndoRedoUndo(*score, before, after);
  // The pickup word itself is given back, not only the deleted notes.
  EXPECT_EQ(score->AufTaktWord(), word);
  EXPECT_EQ(row.GetMeasure(0)->Notes.size(), 2u);
}

// A pickup change that deletes nothing is a step too: the steps before it
// hold measures of the old length, and undo gives the word back first.
TEST(Undo, APickupChangeThatDeletesNothingIsTakenBackBeforeOlderSteps) {
  auto score = MakeLaidOutScore(1);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  {
    ScopedUndoLock lock(*score);
    // A single 32-tick note at tick 64, which the delete below removes.
    AddNote(*row.GetMeasure(0), 1, 5, 32, 64);
  }
  const Saved start(*score);
  score->GoToMeasure(0);
  score->SetCursorPosition(64);
  row.DeleteAtCursor(false);
  ASSERT_EQ(score->GetUndoStep(0)->Kind, undo_kind::DeleteAtCursor);
  const Saved deleted(*score);
  // Nothing is left to delete, yet the change still records a Pickup step on top of the
  // DeleteAtCursor step.
  score->SetAufTakt(1, 4);
  ASSERT_EQ(score->UndoCount(), 2);
  EXPECT_EQ(score->GetUndoStep(1)->Kind, undo_kind::Pickup);
  const Saved pickup(*score);
  score->Undo(1);
  EXPECT_EQ(Saved(*score), deleted);
  score->Undo(1);
  EXPECT_EQ(Saved(*score), start);
  // With both steps undone, measure 0 has its full 4/4 length of 128 again.
  EXPECT_EQ(score->GetMeasureLength(0), 128);
  score->Redo(2);
  EXPECT_EQ(Saved(*score), pickup);
}

// The beam-group length follows the time signature back and forth.
TEST(Undo, ATimeSignatureStepGivesTheBeamGroupLengthBack) {
  auto score = MakeLaidOutScore(2);
  score->SetUnionStyle(TECUnionStyle::usHalf);
  // Both lengths are half a measure: 128 / 2 in 4/4 and 96 / 2 in 3/4.
  ASSERT_EQ(score->UnionLength(), 64);
  score->SetTimeSignature(3, 4, 0, true);
  ASSERT_EQ(score->UnionLength(), 48);
  score->Undo(1);
  EXPECT_EQ(score->UnionLength(), 64);
  score->Redo(1);
  EXPECT_EQ(score->UnionLength(), 48);
}

// A note that holds two links: taking back a note inserted before their
// partners gives the links back in their order.
TEST(Undo, ANoteHoldingTwoLinksKeepsTheirOrder) {
  // In 6/8 a measure is 96 ticks. The slurred note sits at tick 32 and the tied note at 48, and
  // both link to later in measure 1.
  auto score = MakeLaidOutScore(2, 6, 8);
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  {
    ScopedUndoLock lock(*score);
    TECNote* slurred = AddNote(*row.GetMeasure(0), 7, 4, 32, 32, 1);
    TECNote* tied = AddNote(*row.GetMeasure(0), 1, 5, 32, 48);
    TECNote* later = AddNote(*row.GetMeasure(1), 1, 5, 64, 0);
    // later receives the tie first and the slur second, and this order must survive the undo.
    LinkNotes(tied, later, ek::LinkBelow);
    LinkNotes(slurred, later, ek::LinkBelow);
    score->LayoutScore(0, false);
  }
  score->GoToMeasure(0);
  score->SetCursorPosition(0);
  const Saved before(*score);
  // The note is inserted at tick 0, before both notes that link to later.
  ASSERT_NE(row.InsertNote(6, 3, false, 0, 0, 0, {}, 128), nullptr);
  const Saved after(*score);
  ExpectUndoRedoUndo(*score, before, after);
}

// A note that holds links from a note of another row and from one of its
// own: deleting the other row and taking the deletion back gives both links
// back in their order, and redo and undo again do the same. The note is
// tied on to a note that holds a link from the other row as well.
TEST(Undo, DeletedRowGivesBackTheLinksOtherRowsHeldOnIt) {
  auto score = MakeLaidOutScore(3);
  TECInstrument& instrument = *score->GetInstrumentAt(0);
  {
    ScopedUndoLock lock(*score);
    TECRow& lower = *instrument.AppendRow();
    TECRow& upper = *instrument.GetRow(0);
    TECNote* later = AddNote(*upper.GetMeasure(1), 4, 5, 32, 0);
    TECNote* fromOwnRow = AddNote(*upper.GetMeasure(0), 1, 5, 32, 0);
    // Notes in the lower row that link onto upper-row notes. Deleting that row removes links held
    // by later and by tiedTo.
    TECNote* fromOtherRow = AddNote(*lower.AddMeasure(), 5, 4, 32, 0);
    LinkNotes(fromOtherRow, later, ek::LinkBelow);
    LinkNotes(fromOwnRow, later, ek::LinkAbove);
    TECNote* tiedTo = AddNote(*upper.GetMeasure(2), 4, 5, 32, 0);
    LinkNotes(later, tiedTo, ek::LinkAbove);
    LinkNotes(AddNote(*lower.AddMeasure(), 6, 4, 32, 0), tiedTo, ek::LinkBelow);
    score->LayoutScore(0, false);
  }
  const Saved before(*score);
  instrument.DeleteRow(1);
  const Saved after(*score);
  ExpectUndoRedoUndo(*score, before, after);
}

// Random edits of the kinds built so far, undone and redone completely in
// batches that fit the undo depth.
class RandomEdits {
 public:
  // The same seed gives the same sequence of picks, so a failing run can be repeated.
  explicit RandomEdits(unsigned seed) : random_(seed) {}

  // Moves the cursor to a random place; that records nothing.
  void MoveCursor(TECMusicScore& score) {
    // Locked, so moving the cursor never becomes an undo step. Ticks come from 0, 16, 32 and 48,
    // and measures from 0 to 3.
    ScopedUndoLock lock(score);
    score.SetActiveInstrument(Pick(score.InstrumentCount()));
    TECInstrument& instrument = *score.CurrentInstrument();
    instrument.SetActiveRow(Pick(instrument.GetRowCount()));
    score.GoToMeasure(Pick(4));
    score.SetCursorPosition(Pick(4) * 16);
  }

  // One random edit at the cursor.
  void Edit(TECMusicScore& score) {
    TECInstrument& instrument = *score.CurrentInstrument();
    TECRow& row = *score.CurrentRow();
    // Cases 0 to 20. Note insertion has three cases (10 to 12), so it is picked 3 times in 21, and
    // case 20 falls to default.
    switch (Pick(21)) {
      case 0:
        row.SetClef(Pick(6), 1 + Pick(11));
        break;
      case 1:
        // The key value comes from 30 to 37 or from 40 to 47, each with equal chance.
        row.SetKeySignature(Pick(6), Pick(2) ? 30 + Pick(8) : 40 + Pick(8));
        break;
      case 2: {
        static constexpr int kTimes[][2] = {{4, 4}, {3, 4}, {2, 4}, {6, 8}, {5, 8}, {2, 2}};
        const auto& t = kTimes[Pick(6)];
        // The third argument ranges over 0 to 2. Half the picks set the time for the whole score
        // and half from the cursor.
        score.SetTimeSignature(t[0], t[1], static_cast<std::uint8_t>(Pick(3)), Pick(2) == 0);
        break;
      }
      case 3:
        // Row adding and duplicating stop at four rows, while deleting has no lower bound here.
        if (instrument.GetRowCount() < 4) instrument.AddRow(Pick(2) == 0);
        break;
      case 4:
        if (instrument.GetRowCount() < 4) instrument.DuplicateRow(Pick(instrument.GetRowCount()));
        break;
      case 5:
        instrument.DeleteRow(Pick(instrument.GetRowCount()));
        break;
      case 6:
        instrument.AddPageText(Pick(100), Pick(100), {"t" + std::to_string(Pick(9))}, "Arial", 10, 0, 0);
        break;
      case 7:
        instrument.AddPageLine(Pick(50), Pick(50), Pick(50), Pick(50), 1, 0, 0);
        break;
      case 8: {
        static constexpr std::uint8_t kSymbols[] = {71, 72, 76, 80, 81, 82, 85, 86, 87};
        instrument.AddSymbol(kSymbols[Pick(9)], Pick(5), Pick(3));
        break;
      }
      case 9:
        instrument.AddTempoMark(Pick(8), 40 + Pick(100));
        break;
      case 10:
      case 11:
      case 12: {
        static constexpr int kDurations[] = {8, 16, 24, 32, 48, 64, 96, 128};
        row.InsertNote(1 + Pick(7), 3 + Pick(3), false, 0, 0, 0, {}, kDurations[Pick(8)]);
        break;
      }
      case 13:
        // Rest lengths of 16, 32, 64 or 128 ticks (16 shifted left by 0 to 3).
        row.InsertRest(16 << Pick(3), 0);
        break;
      case 14:
        row.DeleteAtCursor(Pick(2) == 0);
        break;
      case 15: {
        const std::vector<std::uint8_t> code = {1, 0, static_cast<std::uint8_t>(Pick(12))};
        row.SetChordSymbol(&code, nullptr, Pick(2) == 0);
        break;
      }
      case 16:
        row.AddMeasureSymbol(60 + Pick(10), 0, 0, 0, 0);
        break;
      case 17:
        row.AddTextItems({"la", "li", "lo"}, "Arial", {1, 2, 3, 4, 5}, 0, static_cast<std::uint8_t>(Pick(2)));
        break;
      case 18:
        LinkTwoNotes(row);
        break;
      case 19:
        ChordOverTheBarLine(score, row);
        break;
      default:
        row.ReplaceWithChordNotes({{static_cast<std::uint16_t>(55 + Pick(12))}, {static_cast<std::uint16_t>(64 + Pick(5))}},
                                  Pick(2) == 0, 32);
        break;
    }
  }

  // Sets every instrument back to one page. The layout pass only ever adds
  // pages, and how many depends on the passes before as well as on the
  // music, so the page counts are left out of what is compared.
  static void Settle(TECMusicScore& score) {
    ScopedUndoLock lock(score);
    const int active = score.GetActiveInstrument();
    // The active instrument last: making an instrument active lays it out.
    for (int n = 1; n <= score.InstrumentCount(); ++n) {
      // Starting from active + 1 ends on the active instrument. With two instruments and
      // instrument 0 active, the order is 1 then 0.
      score.SetActiveInstrument((active + n) % score.InstrumentCount());
      score.SetActivePage(0);
      // One page, without the pass that would append the pages again.
      const ScopedLayoutSuspension suspended(score);
      score.CurrentInstrument()->SetPageCount(1);
    }
  }

 private:
  // Returns 0 to n - 1 from the generator, so n must be positive.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // A chord from the keyboard that starts late in one of the last measures
  // and runs over the bar line, often past the row's end into new measures.
  void ChordOverTheBarLine(TECMusicScore& score, TECRow& row) {
    {
      ScopedUndoLock lock(score);
      // The last or second-to-last measure. The cursor goes 8 to 48 ticks before that measure's
      // end, clamped at 0. In 4/4 a pick of 2 puts it at 128 - 24 = 104.
      const int m = std::max(0, row.MeasureCount() - 1 - Pick(2));
      score.GoToMeasure(m);
      score.SetCursorPosition(std::max(0, score.GetMeasureLength(m) - 8 * (1 + Pick(6))));
    }
    std::vector<TECChordEntry> chord = {{static_cast<std::uint16_t>(48 + Pick(12))},
                                        {static_cast<std::uint16_t>(60 + Pick(12))}};
    if (Pick(2)) chord.push_back({static_cast<std::uint16_t>(67 + Pick(12))});
    // The duration is 32 to 160 ticks in steps of 16, enough to run well past a bar line from such
    // late starts.
    row.ReplaceWithChordNotes(chord, Pick(2) == 0, 16 * (2 + Pick(9)));
  }

  // Ties the first note of the cursor measure to a note of the next one.
  void LinkTwoNotes(TECRow& row) {
    const TECMusicScore& score = *row.Score();
    TECMeasure* here = row.GetMeasure(score.CursorMeasure());
    // The next measure is either the cursor measure itself or the one after it. If either measure
    // is missing or empty, no link is made.
    TECMeasure* next = row.GetMeasure(score.CursorMeasure() + Pick(2));
    if (!here || !next || here->Notes.empty() || next->Notes.empty()) return;
    row.LinkNotes(here->Notes.front().get(), next->Notes[Pick(static_cast<int>(next->Notes.size()))].get(),
                  1 + Pick(2));
  }

  std::mt19937 random_;
};

// Runs `batches` batches of `edits` random edits from `seed`, each undone
// and redone completely.
void RunRandomEdits(unsigned seed, int batches, int edits) {
  SCOPED_TRACE("seed " + std::to_string(seed) + " (NOTAVISTRA_UNDO_SEED repeats it)");
  auto score = MakeUndoScore();
  // The depth of 99 is above the edits per batch used here (80 and 20).
  score->SetMaxUndo(99);
  RandomEdits random(seed);
  for (int batch = 0; batch < batches; ++batch) {
    random.MoveCursor(*score);
    // Page counts are settled before every snapshot and every edit, so layout-driven page growth
    // never shows in a comparison.
    RandomEdits::Settle(*score);
    const Saved before(*score);
    for (int n = 0; n < edits; ++n) {
      if (n > 0) random.MoveCursor(*score);
      RandomEdits::Settle(*score);
      random.Edit(*score);
    }
    RandomEdits::Settle(*score);
    const Saved after(*score);
    // A request ends at an added row; the rest follows in further calls.
    while (score->CanUndo()) score->Undo(score->UndoCount());
    RandomEdits::Settle(*score);
    ASSERT_EQ(Saved(*score), before) << "batch " << batch;
    while (score->CanRedo()) score->Redo(score->RedoCount());
    RandomEdits::Settle(*score);
    ASSERT_EQ(Saved(*score), after) << "batch " << batch;
    // Emptying both lists makes each batch start and end its own steps, with the previous batch's
    // state as its before snapshot.
    score->ClearUndoLists();
  }
}

// The seed given by NOTAVISTRA_UNDO_SEED, if any.
std::optional<unsigned> GivenSeed() {
  const char* given = std::getenv("NOTAVISTRA_UNDO_SEED");
  if (!given) return std::nullopt;
  // std::stoul throws if the value does not start with a number.
  return static_cast<unsigned>(std::stoul(given));
}

TEST(Undo, RandomEditsUndoneAndRedoneCompletely) {
  std::vector<unsigned> seeds = {1, 2, 3};
  // A given seed replaces the default three. Each seed runs four batches of 80 edits.
  if (const auto given = GivenSeed()) seeds = {*given};
  for (unsigned seed : seeds) {
    RunRandomEdits(seed, 4, 80);
    // Stopping at the first fatal failure leaves the failing seed's trace as the last one
    // reported.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Many seeds with shorter runs, in shards that CTest runs side by side, ten
// seeds each so that a shard stays well under a minute on a loaded machine
// (a seed takes about a third of a second of processor time with the
// sanitizers).
constexpr unsigned kSeedsPerShard = 10;

class RandomUndoSeeds : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomUndoSeeds, ShortRunsUndoneAndRedoneCompletely) {
  // The shard's first seed. The shard runs it and the next nine.
  const unsigned first = GetParam();
  const auto given = GivenSeed();
  for (unsigned seed = first; seed < first + kSeedsPerShard; ++seed) {
    // With a given seed, only the shard whose range contains it runs anything.
    if (given && seed != *given) continue;
    RunRandomEdits(seed, 2, 20);
    if (HasFatalFailure()) return;
  }
}

// The parameters are 1, 11, …, 491: 50 shards covering seeds 1 to 500, named like From1To10.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUndoSeeds, ::testing::Range(1u, 501u, kSeedsPerShard), [](const auto& info) {
  return "From" + std::to_string(info.param) + "To" + std::to_string(info.param + kSeedsPerShard - 1);
});

}  // namespace
