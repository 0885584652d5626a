/*
 * Tests NoteEntry, which turns piano-key clicks and guitar chords into calls on the host's active
 * ScoreEdits and into note previews. A ToolState over ProgramSettings supplies the active page and
 * the piano buttons that are down. The Host fake hands out the edits and records each preview as
 * key, length and mode. Most tests compare the call strings recorded by the RecordingEdits fake.
 * The last runs the same entry on a real score through ScoreEditCalls, checking the notes written
 * and the undo steps.
 */
#include "document/note_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "document/program_settings.h"
#include "document/tool_state.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/note_records.h"
#include "model/row.h"
#include "support/edit_harness.h"
#include "tool_fakes.h"

namespace nv::document {
namespace {

using Calls = std::vector<std::string>;
using Previews = std::vector<std::tuple<int, int, int>>;  // key, length, mode

// A null edits pointer stands for no open document; previews keep every sound request in order.
struct Host : NoteEntryHost {
  ScoreEdits* edits = nullptr;
  Previews previews;
  ScoreEdits* ActiveEdits() override { return edits; }
  void PreviewNote(int key, int length, int mode) override { previews.emplace_back(key, length, mode); }
};

class NoteEntryTest : public ::testing::Test {
 protected:
  NoteEntryTest() {
    // Entry only writes on the piano page, so the fixture starts there.
    tools.SetActivePage(ToolPage::Piano);
    host.edits = &edits;
  }
  // Presses exactly these piano buttons (CBKNote is down from the start).
  void Down(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) tools.SetDown(name, true);
  }

  ProgramSettings settings;
  ToolState tools{settings};
  tool_fakes::RecordingEdits edits;
  Host host;
  // tools is built from settings and entry from tools and host, so all three are declared before
  // it.
  NoteEntry entry{tools, host};
};

TEST_F(NoteEntryTest, AKeyWritesItsNoteWithThePianoButtonsDown) {
  EXPECT_TRUE(tools.IsDown("CBKNote"));
  struct Case {
    std::initializer_list<std::string_view> down;
    int octave, note, tone;
    std::string written;
  };
  // Each case gives the buttons down, then octave, note and tone for the click, and the one call
  // expected; the first three arguments of that call follow the spelled tone, the octave and the
  // length.
  const Case cases[] = {
      {{}, 5, 0, 1, "InsertNote(1, 5, 32, [0,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{}, 5, 1, 1, "InsertNote(1, 5, 32, [105,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      // The flat button spells the key after C as D flat; E flat stays E flat.
      {{"CBKBemol"}, 5, 1, 1, "InsertNote(2, 5, 32, [103,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{"CBKBemol"}, 5, -1, 3, "InsertNote(3, 5, 32, [103,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{"CBKBemol"}, 5, 0, 4, "InsertNote(4, 5, 32, [0,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{"CBKDiesis"}, 5, -1, 7, "InsertNote(7, 5, 32, [103,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{"CBKBecarre"}, 5, 1, 4, "InsertNote(4, 5, 32, [107,0,0,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{"CBKLong", "CBKStaccato"}, 4, 0, 5, "InsertNote(5, 4, 32, [0,101,109,0,0,0,0,0,0], 0, 0, 0, 1)"},
      {{"CBKDLong", "CBKPortamento", "CBKDrumNote"}, 4, 0, 5,
       "InsertNote(5, 4, 32, [0,102,108,0,0,0,122,0,0], 0, 0, 0, 1)"},
      {{"CBKTremolo", "CBKTreole", "CBKBlankNote"}, 4, 0, 5,
       "InsertNote(5, 4, 32, [0,0,0,0,112,3,123,0,0], 0, 0, 0, 1)"},
  };
  for (const Case& c : cases) {
    // Fresh settings and state per case, so no button stays down from an earlier case.
    ProgramSettings fresh;
    ToolState state{fresh};
    state.SetActivePage(ToolPage::Piano);
    // Both up-downs are set to 3, the value that appears in the tremolo case's list.
    state.UpDown(UpDownId::KTremolo).Set(3);
    state.UpDown(UpDownId::KTreole).Set(3);
    for (std::string_view name : c.down) state.SetDown(name, true);
    tool_fakes::RecordingEdits written;
    Host to;
    to.edits = &written;
    // Position 2 gives length 32 in every case, since PianoDuration(2) is 128 >> 2.
    NoteEntry(state, to).PianoKeyClick(c.octave, c.note, c.tone, 2);
    EXPECT_EQ(written.Calls, Calls{c.written}) << c.written;
  }
}

TEST_F(NoteEntryTest, ARestCarriesNoModifiersWhateverIsDown) {
  Down({"CBKPause", "CBKBecarre", "CBKLong", "CBKStaccato", "CBKTremolo", "CBKTreole", "CBKDrumNote"});
  // Neither a written attribute nor a preview comes from the buttons down when the rest button is
  // pressed.
  entry.PianoKeyClick(5, 1, 1, 2);
  EXPECT_EQ(edits.Calls, Calls{"InsertRest(32, [0,0,0,0,0,0,0,0,0])"});
  EXPECT_TRUE(host.previews.empty());
}

TEST_F(NoteEntryTest, DurationPositionsGiveTheNoteValues) {
  // Each position halves the length from 128, so 6 gives 2; -1 and 9 give the two ends, 128 and 2.
  for (int position = 0; position < 7; ++position) EXPECT_EQ(PianoDuration(position), 128 >> position);
  EXPECT_EQ(PianoDuration(-1), 128);
  EXPECT_EQ(PianoDuration(9), 2);
}

TEST_F(NoteEntryTest, ThePreviewSoundsTheWrittenNoteInTheKey) {
  edits.KeyAccidentals[4] = 1;  // G major: F is sharp
  entry.PianoKeyClick(5, 0, 4, 2);  // F: the key makes it F sharp
  tools.SetDown("CBKBecarre", true);
  entry.PianoKeyClick(5, 0, 4, 2);  // a natural F
  tools.SetDown("CBKBemol", true);
  entry.PianoKeyClick(5, 1, 1, 3);  // C sharp written D flat
  entry.PianoKeyClick(5, -1, 3, 3);  // E flat as it is
  // The key's accidental lifts the F preview to 66 against 65 with the natural button; the flat
  // spelling still sounds 61, and position 3 halves the length to 16.
  EXPECT_EQ(host.previews, (Previews{{66, 32, 0}, {65, 32, 0}, {61, 16, 0}, {63, 16, 0}}));
  settings.PlayKeyboard = false;
  // With PlayKeyboard off, no further preview is recorded.
  entry.PianoKeyClick(5, 0, 1, 2);
  EXPECT_EQ(host.previews.size(), 4u);
}

TEST_F(NoteEntryTest, NothingIsWrittenOnAnotherPageOrWithoutADocument) {
  // The click on the Notes page is ignored; then the null edits pointer stops both the key and the
  // chord.
  tools.SetActivePage(ToolPage::Notes);
  entry.PianoKeyClick(5, 0, 1, 2);
  tools.SetActivePage(ToolPage::Piano);
  host.edits = nullptr;
  entry.PianoKeyClick(5, 0, 1, 2);
  entry.GuitarChord({76, 0, 0, 0, 0, 0});
  EXPECT_TRUE(edits.Calls.empty());
  EXPECT_TRUE(host.previews.empty());
}

TEST_F(NoteEntryTest, AChordPreviewsFirstFurtherAndLast) {
  settings.GuitarDuration = 64;
  // Zero strings are skipped. The mode is 0 for the first sounding string, 1 between and 2 for the
  // last, and 3 when only one string sounds. Every preview takes GuitarDuration, 64 here.
  entry.GuitarChord({76, 0, 67, 62, 0, 0});
  entry.GuitarChord({0, 0, 0, 0, 57, 0});
  EXPECT_EQ(edits.Calls, (Calls{"ReplaceWithChordNotes([76,0,67,62,0,0], 64)", "ReplaceWithChordNotes([0,0,0,0,57,0], 64)"}));
  EXPECT_EQ(host.previews, (Previews{{76, 64, 0}, {67, 64, 1}, {62, 64, 2}, {57, 64, 3}}));
}

TEST_F(NoteEntryTest, GuitarDurationDoublesAndWraps) {
  // Doubles up to 64, which wraps to 2; 128 and 0 also give 2.
  EXPECT_EQ(NextGuitarDuration(2), 4);
  EXPECT_EQ(NextGuitarDuration(32), 64);
  EXPECT_EQ(NextGuitarDuration(64), 2);
  EXPECT_EQ(NextGuitarDuration(128), 2);
  EXPECT_EQ(NextGuitarDuration(0), 2);
}

TEST_F(NoteEntryTest, TheCommandsRunTheEntryAndReportItsErrors) {
  struct Errors : ErrorReporter {
    std::vector<std::string> seen;
    void Report(const std::string& id, const std::exception&) override { seen.push_back(id); }
  } errors;
  CommandRegistry registry;
  registry.SetReporter(&errors);
  AddNoteEntryCommands(registry, entry);
  // piano.key takes octave, note, tone and position as text; guitar.chord takes the string keys
  // and uses GuitarDuration, 16 here.
  EXPECT_TRUE(registry.Run("piano.key", {"5", "0", "5", "3"}));
  EXPECT_TRUE(registry.Run("guitar.chord", {"76", "71"}));
  EXPECT_EQ(edits.Calls, (Calls{"InsertNote(5, 5, 16, [0,0,0,0,0,0,0,0,0], 0, 0, 0, 1)", "ReplaceWithChordNotes([76,71], 16)"}));
  // Both a failing edit and a key with too few arguments make Run return false and report under
  // the command's id.
  edits.Fail = true;
  EXPECT_FALSE(registry.Run("piano.key", {"5", "0", "5", "3"}));
  EXPECT_FALSE(registry.Run("piano.key", {"5"}));
  EXPECT_EQ(errors.seen, (std::vector<std::string>{"piano.key", "piano.key"}));
}

// The same through the score's own calls on a score in G major.
TEST(NoteEntryOnAScore, WritesSpelledNotesAndChordsAtTheCursor) {
  edit_harness::EditFixture fixture(1, 2);
  TECMusicScore& score = fixture.score();
  score.SetCursorPosition(0);
  // Key signature 1 at the cursor gives the score the key the preview test fakes with
  // KeyAccidentals.
  score.SetKeySignatureAtCursor(1);
  ProgramSettings settings;
  ToolState tools{settings};
  tools.SetActivePage(ToolPage::Piano);
  tools.SetDown("CBKBemol", true);
  ScoreEditCalls calls(score);
  Host host;
  host.edits = &calls;
  NoteEntry entry(tools, host);
  entry.PianoKeyClick(5, 1, 1, 2);
  const TECMeasure& first = fixture.measure(0);
  ASSERT_EQ(first.Notes.size(), 1u);
  const TECNote& flat = *first.Notes[0];
  EXPECT_EQ(flat.Kind, ek::NoteC + 1);  // D
  EXPECT_EQ(flat.Length, 32);
  ASSERT_FALSE(flat.Attributes.empty());
  EXPECT_EQ(flat.Attributes[0]->Kind, 103);
  EXPECT_EQ(host.previews, (Previews{{61, 32, 0}}));
  // Kept to show that the chord below adds exactly one undo step.
  const std::size_t steps = score.UndoCount();
  EXPECT_GE(steps, 1u);

  // A chord of two strings after it, one undo step.
  settings.GuitarDuration = 32;
  entry.GuitarChord({76, 0, 0, 0, 57, 0});
  std::vector<int> heights;
  for (const auto& note : fixture.measure(0).Notes)
    if (note->Start != 0) heights.push_back(note->Diatonic());
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(heights, (std::vector<int>{4 * 7 + 6, 6 * 7 + 3}));  // A4 and E6
  EXPECT_EQ(score.UndoCount(), steps + 1);
}

}  // namespace
}  // namespace nv::document
