// Undo gives the pages back as they were drawn before the step: their count
// and every drawing call, slurs across systems included; the file saved
// after it opens with those pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "slurred_score.h"
#include "model/measure.h"
#include "model/undo_step.h"

namespace {

using slurred_score::MakeSlurredScore;

// Every page's drawing calls, as the window draws it: no layout first.
std::vector<std::vector<std::string>> Pages(TECMusicScore& score) {
  // Restores the page that was active on entry, so collecting the drawing leaves the score's
  // active page as it was.
  std::vector<std::vector<std::string>> pages;
  const int active = score.GetActivePage();
  for (int p = 0; p < score.PageCount(); ++p) {
    score.SetActivePage(p);
    nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(800, 1200));
    // Draws from the stored layout at the score's zoom without laying out again, so it shows what
    // the model holds after the step or the undo.
    score.DrawPage(canvas, score.GetZoom(), score.GetZoom());
    pages.push_back(canvas.lines());
  }
  score.SetActivePage(active);
  return pages;
}

TEST(UndoDrawing, EveryStepUndoneDrawsThePagesAsBefore) {
  const struct {
    const char* Name;
    std::function<void(TECMusicScore&)> Step;
  } steps[] = {
      {"add row", [](TECMusicScore& s) { s.CurrentInstrument()->AddRow(true); }},
      {"delete row",
       [](TECMusicScore& s) {
         // A row is added before row 0 is deleted.
         s.CurrentInstrument()->AddRow(false);
         s.CurrentInstrument()->DeleteRow(0);
       }},
      {"time signature", [](TECMusicScore& s) { s.SetTimeSignature(3, 4, 0, true); }},
      {"note",
       [](TECMusicScore& s) {
         s.GoToMeasure(5);
         s.SetCursorPosition(32);
         s.CurrentRow()->InsertNote(3, 6, false, 0, 0, 0, {}, 128);
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    auto score = MakeSlurredScore();
    // Undo is unlocked so that each step is recorded. Every step starts from a fresh score of more
    // than two pages.
    score->SetLockUndo(false);
    const int pages = score->PageCount();
    ASSERT_GT(pages, 2);
    const auto before = Pages(*score);
    const int undoBefore = score->UndoCount();
    step.Step(*score);
    if (step.Name == std::string("add row")) {
      EXPECT_GT(score->PageCount(), pages) << "the row takes more pages";
    }
    // Undoes all entries the step added, since a single step may record more than one.
    score->Undo(score->UndoCount() - undoBefore);
    EXPECT_EQ(score->PageCount(), pages);
    const auto after = Pages(*score);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t p = 0; p < after.size(); ++p) {
      EXPECT_EQ(after[p].size(), before[p].size()) << "page " << p;
      // Lists each call the undone drawing has beyond the original's count.
      for (std::size_t i = before[p].size(); i < after[p].size(); ++i) ADD_FAILURE() << "extra " << after[p][i];
      // Reports only the first differing call of each page, so one shift does not flood the
      // output.
      for (std::size_t i = 0; i < std::min(after[p].size(), before[p].size()); ++i)
        if (after[p][i] != before[p][i]) {
          ADD_FAILURE() << "page " << p << " call " << i << ": " << after[p][i] << " instead of " << before[p][i];
          break;
        }
    }
    // The file saved after the undo opens with those pages.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("undo-drawing-" + std::to_string(::getpid()) + ".sfd")).string();
    score->SaveToFile(file);
    TECMusicScore reopened;
    reopened.LoadFromFile(file);
    std::filesystem::remove(file);
    // Laid out before drawing, because Pages only draws what the layout already holds.
    reopened.LayoutScore(0, false);
    EXPECT_EQ(reopened.PageCount(), pages);
    EXPECT_TRUE(Pages(reopened) == before) << "the reopened file draws otherwise";
  }
}

}  // namespace
