#include "document/print_thread.h"

#include <exception>

#include "platform/failure.h"

namespace nv::document {

TPrintThread::TPrintThread(PrintHost& host, platform::MessagePrompt& prompt, const platform::FormTexts& texts)
    : host_(host), prompt_(prompt), texts_(texts) {}

void TPrintThread::ShowError(const std::exception& error) {
  platform::ShowErrorMessage(prompt_, texts_, platform::FailureMessage(error, {}, texts_));
}

void TPrintThread::PrintActiveScore() {
  if (Printing()) return;
  const int pages = host_.PageCount();
  PrintChoices offer;
  offer.MaxPage = pages;
  offer.ToPage = pages;
  const std::optional<PrintChoices> chosen = host_.Ask(offer);
  if (!chosen) return;
  choices_ = *chosen;
  state_ = State::Queued;
  try {
    host_.SetWaitCursor(true);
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
  if (state_ == State::Queued) Run();
  return true;
}

}  // namespace nv::document
