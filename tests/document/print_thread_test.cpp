/*
 * Tests TPrintThread through Printer, a fake PrintHost for a three-page score. Printing asks the
 * dialog through Ask, makes a copy with MakeCopy and hands the job to Queue, and RunQueue later
 * prints from the copy and frees it. Printer's UpdateActions reads job->Printing to set whether
 * print and preview are enabled, so the fixture points job at the thread before any test runs.
 * Failures reach the user through RecordingPrompt, and ExpectIdle checks that a finished job left
 * no copy, no wait cursor and both commands enabled again.
 */
#include "document/print_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/command_states.h"
#include "startup_fixture.h"

namespace {

using nv::document::PrintChoices;
using nv::document::TPrintThread;

class Printer : public nv::document::PrintHost {
 public:
  int PageCount() const override { return 3; }
  // The dialog's offer is the page range with the last printer filled in.
  PrintChoices DialogOffer(const PrintChoices& pages) const override {
    PrintChoices offer = pages;
    offer.Printer = "last";
    return offer;
  }
  // Keeps the offer so tests can check what the dialog was given; returning nullopt stands for a
  // cancelled dialog.
  std::optional<PrintChoices> Ask(const PrintChoices& o) override {
    offer = o;
    // When confirmed, the answer changes the choices to start at page 2 with 2 copies, so a test
    // can tell the user's choices from the offer.
    if (!confirm) return std::nullopt;
    PrintChoices chosen = o;
    chosen.FromPage = 2;
    chosen.Copies = 2;
    return chosen;
  }
  // The copy stands before the score is copied into it.
  void MakeCopy() override {
    ++copies;
    if (copyFails) throw std::runtime_error("out of memory");
  }
  void PrintCopy(const PrintChoices& choices) override {
    // The job must print from its copy, so exactly one copy exists while printing.
    EXPECT_EQ(copies, 1) << "printed without its copy";
    // Lets a test act in the middle of printing, such as asking to exit.
    if (whilePrinting) whilePrinting();
    if (targetFails) throw std::runtime_error("/missing/folder/out.pdf cannot be written");
    printed.push_back(choices);
  }
  void FreeCopy() override { --copies; }
  void Queue(std::function<void()> job) override { queue.push_back(std::move(job)); }
  void SetWaitCursor(bool wait) override { waiting = wait; }
  void RepaintStatus() override {}
  void UpdateActions() override {
    nv::document::CommandState state;
    state.HasDocument = true;
    state.Printing = job->Printing();
    printEnabled = nv::document::UpdateActions("file.print", state)->Enabled;
    previewEnabled = nv::document::UpdateActions("file.preview", state)->Enabled;
  }
  // The queue is moved out before its jobs run, so a job queued while they run waits for the next
  // RunQueue; clear leaves the moved-from vector empty.
  void RunQueue() {
    auto jobs = std::move(queue);
    queue.clear();
    for (auto& run : jobs) run();
  }

  const TPrintThread* job = nullptr;
  PrintChoices offer;
  std::vector<PrintChoices> printed;
  std::vector<std::function<void()>> queue;
  std::function<void()> whilePrinting;
  bool confirm = true;
  bool copyFails = false;
  bool targetFails = false;
  bool waiting = false;
  bool printEnabled = true;
  bool previewEnabled = true;
  int copies = 0;
};

class PrintThreadTest : public ::testing::Test {
 protected:
  PrintThreadTest() { printer_.job = &job_; }
  // Printing is over and left nothing behind.
  void ExpectIdle() {
    EXPECT_FALSE(job_.Printing());
    EXPECT_EQ(printer_.copies, 0);
    EXPECT_TRUE(printer_.printEnabled);
    EXPECT_TRUE(printer_.previewEnabled);
    EXPECT_FALSE(printer_.waiting);
  }

  Printer printer_;
  startup_fixture::RecordingPrompt prompt_;
  startup_fixture::NumberedTexts texts_;
  // Members are built in declaration order, so the printer, prompt and texts exist before the
  // thread that holds them.
  TPrintThread job_{printer_, prompt_, texts_};
};

TEST_F(PrintThreadTest, AThreePageScoreOffersPages1To3AndOneCopyOnTheLastPrinter) {
  // A cancelled dialog starts nothing: no job, an empty queue and no copy.
  printer_.confirm = false;
  job_.PrintActiveScore();
  EXPECT_EQ(printer_.offer, (PrintChoices{1, 3, 1, 3, 1, false, "last"}));
  EXPECT_FALSE(job_.Printing());
  EXPECT_TRUE(printer_.queue.empty());
  EXPECT_EQ(printer_.copies, 0);
}

TEST_F(PrintThreadTest, TheJobRunsLaterFromTheCopyWithPrintAndPreviewDisabledMeanwhile) {
  job_.PrintActiveScore();
  EXPECT_TRUE(job_.Printing());
  EXPECT_FALSE(printer_.printEnabled);
  EXPECT_FALSE(printer_.previewEnabled);
  EXPECT_TRUE(printer_.printed.empty());
  // A second Print while the first job waits adds nothing to the queue.
  job_.PrintActiveScore();  // a second Print while the first waits does nothing
  EXPECT_EQ(printer_.queue.size(), 1u);
  printer_.RunQueue();
  ASSERT_EQ(printer_.printed.size(), 1u);
  EXPECT_EQ(printer_.printed[0].FromPage, 2);
  EXPECT_EQ(printer_.printed[0].Copies, 2);
  ExpectIdle();
  EXPECT_TRUE(prompt_.Shown.empty());
}

// Without the dialog the job prints what it would have offered.
TEST_F(PrintThreadTest, PrintingAsOfferedAsksNothingAndPrintsEveryPageOnce) {
  job_.PrintActiveScoreAsOffered();
  // A default offer shows that Ask was never called.
  EXPECT_EQ(printer_.offer, PrintChoices{}) << "the dialog was asked";
  EXPECT_TRUE(job_.Printing());
  job_.PrintActiveScoreAsOffered();
  printer_.RunQueue();
  // What is printed equals what the dialog would have offered, and the second request adds no job.
  EXPECT_EQ(printer_.printed, (std::vector<PrintChoices>{{1, 3, 1, 3, 1, false, "last"}}));
  ExpectIdle();
  EXPECT_TRUE(prompt_.Shown.empty());
}

TEST(ProposedPrintFile, IsTheScoresNameWithPdfBesideItOrUntitled) {
  EXPECT_EQ(nv::document::ProposedPrintFile("/home/u/scores/minuet.sfd"), "/home/u/scores/minuet.pdf");
  // Only the last extension is replaced, so "song.v2.mid" becomes "song.v2.pdf".
  EXPECT_EQ(nv::document::ProposedPrintFile("/home/u/song.v2.mid"), "/home/u/song.v2.pdf");
  EXPECT_EQ(nv::document::ProposedPrintFile(""), "Untitled.pdf");
}

TEST_F(PrintThreadTest, ATargetThatFailsShowsTheErrorAndPrintIsEnabledAgain) {
  printer_.targetFails = true;
  job_.PrintActiveScore();
  printer_.RunQueue();
  // The message is the numbered texts, a newline, then the exception's words.
  EXPECT_EQ(prompt_.Shown, std::vector<std::string>{"text 21: text 7\n/missing/folder/out.pdf cannot be written"});
  ExpectIdle();
}

// MakeCopy raises the count before it throws, so ExpectIdle's count of 0 shows that the thread
// frees the copy after a failed MakeCopy.
TEST_F(PrintThreadTest, ACopyThatCannotBeMadeStartsNoJob) {
  printer_.copyFails = true;
  job_.PrintActiveScore();
  EXPECT_EQ(prompt_.Shown.size(), 1u);
  EXPECT_TRUE(printer_.queue.empty());
  ExpectIdle();
}

TEST_F(PrintThreadTest, ExitPrintsAQueuedJobAtOnceAndOnlyOnce) {
  job_.PrintActiveScore();
  // FinishBeforeExit prints the queued job at once and allows the exit.
  EXPECT_TRUE(job_.FinishBeforeExit());
  EXPECT_EQ(printer_.printed.size(), 1u);
  ExpectIdle();
  // The queued job still runs but must not print a second time.
  printer_.RunQueue();
  EXPECT_EQ(printer_.printed.size(), 1u);
  EXPECT_TRUE(job_.FinishBeforeExit());
}

TEST_F(PrintThreadTest, ExitAskedWhileTheJobPrintsIsToldToWait) {
  std::optional<bool> mayExit;
  // Exit is asked while PrintCopy runs: the answer must be false, and true once the job is over.
  printer_.whilePrinting = [&] { mayExit = job_.FinishBeforeExit(); };
  job_.PrintActiveScore();
  printer_.RunQueue();
  EXPECT_EQ(mayExit, false);
  ExpectIdle();
  EXPECT_TRUE(job_.FinishBeforeExit());
}

}  // namespace
