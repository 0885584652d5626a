/*
 * Tests ClipboardNotes, which tells whether the installed clipboard holds notes in
 * TVORadizClipboard::kFormat and raises Changed when that may have changed. CountingClipboard
 * counts the questions asked of it and can hold an answer back (hang) until AnswerTheWaitingAsk.
 * TakeFromElsewhere plays another program taking the clipboard. The fixture installs the counting
 * clipboard for each test and removes it afterwards.
 */
#include "document/clipboard_notes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "document_fixture.h"
#include "editing/note_clipboard.h"
#include "support/counting_clipboard.h"

namespace {

using nv::document::ClipboardNotes;

class ClipboardNotesTest : public ::testing::Test {
 protected:
  void SetUp() override { nv::platform::installClipboard(&clipboard); }
  void TearDown() override { nv::platform::installClipboard(nullptr); }
  CountingClipboard clipboard;
};

TEST_F(ClipboardNotesTest, AChangeByAnotherProgramIsAskedOnceAndOnlyThen) {
  ClipboardNotes notes;
  int changes = 0;
  const auto listener = notes.Changed.Subscribe([&] { ++changes; });
  EXPECT_FALSE(notes.HoldsNotes());
  // Reset after construction, so only questions caused by the three changes are counted.
  clipboard.queries = 0;
  const struct {
    const char* format;
    bool notes;
  } cases[] = {{"text/plain", false}, {TVORadizClipboard::kFormat, true}, {"image/png", false}};
  for (const auto& c : cases) {
    clipboard.TakeFromElsewhere(c.format, {1, 2, 3});
    EXPECT_EQ(notes.HoldsNotes(), c.notes) << c.format;
    // Asked twice after one change, yet one question each time: the answer is kept until the next
    // change, giving 3 questions and 3 Changed for 3 changes.
    EXPECT_EQ(notes.HoldsNotes(), c.notes) << c.format;
  }
  EXPECT_EQ(clipboard.queries, 3);
  EXPECT_EQ(changes, 3);
}

TEST_F(ClipboardNotesTest, AChangeByAnOwnerThatNeverAnswersIsAskedWithoutWaiting) {
  clipboard.TakeFromElsewhere(TVORadizClipboard::kFormat, {1});
  ClipboardNotes notes;
  ASSERT_TRUE(notes.HoldsNotes());
  int changes = 0;
  const auto listener = notes.Changed.Subscribe([&] { ++changes; });
  // With a 300 ms hang the answer is not waited for: HoldsNotes says false and Changed fires for
  // the change, with no question counted yet. The late answer then raises Changed again and turns
  // HoldsNotes true.
  clipboard.hang = std::chrono::milliseconds(300);
  clipboard.queries = 0;
  clipboard.TakeFromElsewhere(TVORadizClipboard::kFormat, {2});
  // Nothing is known of the new contents yet, and no question waits for them.
  EXPECT_FALSE(notes.HoldsNotes());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clipboard.queries, 0);
  clipboard.AnswerTheWaitingAsk();
  EXPECT_TRUE(notes.HoldsNotes());
  EXPECT_EQ(changes, 2);
}

// The other program held notes when asked; by the time it answers, the
// program's own copy of text has replaced them, or the listener is gone.
TEST_F(ClipboardNotesTest, AnAnswerThatComesTooLateIsDropped) {
  for (const bool gone : {false, true}) {
    auto notes = std::make_unique<ClipboardNotes>();
    clipboard.hang = std::chrono::milliseconds(300);
    clipboard.TakeFromElsewhere(TVORadizClipboard::kFormat, {1});
    // Either the notes object is destroyed before the answer comes, or the program's own text
    // replaces the clipboard; in both cases the late answer must not make HoldsNotes true.
    if (gone)
      notes.reset();
    else
      ASSERT_TRUE(clipboard.SetData("text/plain", {1}));
    clipboard.AnswerTheWaitingAsk();
    if (!gone) {
      EXPECT_FALSE(notes->HoldsNotes());
    }
  }
}

TEST_F(ClipboardNotesTest, TheProgramsOwnCopyIsKnownWithoutAsking) {
  ClipboardNotes notes;
  auto document = document_fixture::LoadedDocument();
  TECMusicScore& score = document->Score();
  score.SelectElement(document_fixture::NoteAt(score, 32), 0);
  clipboard.queries = 0;
  // The program's own copy is known without asking: HoldsNotes and CanPasteInto are true with zero
  // questions.
  ASSERT_TRUE(score.CopyToClipboard());
  EXPECT_TRUE(notes.HoldsNotes());
  EXPECT_TRUE(notes.CanPasteInto(score));
  EXPECT_EQ(clipboard.queries, 0);
}

TEST_F(ClipboardNotesTest, AnotherClipboardInstalledIsAskedAgain) {
  clipboard.TakeFromElsewhere(TVORadizClipboard::kFormat, {1});
  ClipboardNotes notes;
  EXPECT_TRUE(notes.HoldsNotes());
  CountingClipboard empty;
  // Installing another clipboard drops the kept answer; the empty one holds no notes, and with no
  // clipboard at all HoldsNotes is false.
  nv::platform::installClipboard(&empty);
  EXPECT_FALSE(notes.HoldsNotes());
  nv::platform::installClipboard(nullptr);
  EXPECT_FALSE(notes.HoldsNotes());
}

}  // namespace
