/*
 * Runs one print job at a time from a private copy of the score: Start records the choices, makes
 * the copy and queues Run on the user-interface thread, and Run prints and then calls End, which
 * frees the copy, returns to Idle and refreshes the window whether the job printed or failed.
 */
#include "document/print_thread.h"

#include <exception>
#include <filesystem>

#include "document/file_paths.h"
#include "platform/failure.h"

namespace nv::document {

std::string ProposedPrintFile(const std::string& scorePath) {
  return std::filesystem::path(scorePath.empty() ? kUntitledFileName : scorePath).replace_extension(".pdf").string();
}

TPrintThread::TPrintThread(PrintHost& host, platform::MessagePrompt& prompt, const platform::FormTexts& texts)
    : host_(host), prompt_(prompt), texts_(texts) {}

void TPrintThread::ShowError(const std::exception& error) {
  platform::ShowErrorMessage(prompt_, texts_, platform::FailureMessage(error, {}, texts_));
}

PrintChoices TPrintThread::Offer() const {
  PrintChoices pages;
  pages.MaxPage = host_.PageCount();
  pages.ToPage = pages.MaxPage;
  return host_.DialogOffer(pages);
}

void TPrintThread::PrintActiveScore() {
  if (Printing()) return;
  if (const std::optional<PrintChoices> chosen = host_.Ask(Offer())) Start(*chosen);
}

void TPrintThread::PrintActiveScoreAsOffered() {
  if (!Printing()) Start(Offer());
}

void TPrintThread::Start(const PrintChoices& choices) {
  choices_ = choices;
  state_ = State::Queued;
  try {
    host_.SetWaitCursor(true);
    // Set before MakeCopy so that a copy that fails halfway is still freed by End.
    hasCopy_ = true;
    host_.MakeCopy();
    host_.SetWaitCursor(false);
  } catch (const std::exception& error) {
    host_.SetWaitCursor(false);
    End();
    ShowError(error);
    return;
  }
  host_.RepaintStatus();
  host_.UpdateActions();
  // Each start bumps job_, so a queued run that FinishBeforeExit already did, or one from an
  // earlier start, finds state_ Idle or another number and does nothing.
  host_.Queue([this, job = ++job_] {
    if (job == job_ && state_ == State::Queued) Run();
  });
}

void TPrintThread::Run() {
  state_ = State::Running;
  try {
    host_.PrintCopy(choices_);
  } catch (const std::exception& error) {
    End();
    ShowError(error);
    return;
  }
  End();
}

void TPrintThread::End() {
  if (hasCopy_) host_.FreeCopy();
  hasCopy_ = false;
  state_ = State::Idle;
  host_.RepaintStatus();
  host_.UpdateActions();
}

bool TPrintThread::FinishBeforeExit() {
  if (state_ == State::Running) return false;
  // Runs the queued job right away; its End sets Idle, so the lambda still in the queue then
  // skips.
  if (state_ == State::Queued) Run();
  return true;
}

}  // namespace nv::document
