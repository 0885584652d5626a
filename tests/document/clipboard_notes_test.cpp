#include "document/clipboard_notes.h"

#include <gtest/gtest.h>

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
  clipboard.queries = 0;
  const struct {
    const char* format;
    bool notes;
  } cases[] = {{"text/plain", false}, {TVORadizClipboard::kFormat, true}, {"image/png", false}};
  for (const auto& c : cases) {
    clipboard.TakeFromElsewhere(c.format, {1, 2, 3});
    EXPECT_EQ(notes.HoldsNotes(), c.notes) << c.format;
    EXPECT_EQ(notes.HoldsNotes(), c.notes) << c.format;
  }
  EXPECT_EQ(clipboard.queries, 3);
  EXPECT_EQ(changes, 3);
}

TEST_F(ClipboardNotesTest, TheProgramsOwnCopyIsKnownWithoutAsking) {
  ClipboardNotes notes;
  auto document = document_fixture::LoadedDocument();
  TECMusicScore& score = document->Score();
  score.SelectElement(document_fixture::NoteAt(score, 32), 0);
  clipboard.queries = 0;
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
  nv::platform::installClipboard(&empty);
  EXPECT_FALSE(notes.HoldsNotes());
  nv::platform::installClipboard(nullptr);
  EXPECT_FALSE(notes.HoldsNotes());
}

}  // namespace
