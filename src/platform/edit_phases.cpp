/*
 * Open timers form a thread-local stack through outer_: opening one charges the enclosing timer's
 * time so far, closing one charges its own and restarts the enclosing one, so nested time counts
 * once; timers must close in reverse order.
 */
#include "platform/edit_phases.h"

namespace nv::platform {
namespace {

thread_local EditPhaseTotals totals{};
// The innermost open timer of the thread.
thread_local EditPhaseTimer* innermost = nullptr;

}  // namespace

const EditPhaseTotals& EditPhaseTimes() { return totals; }

void ResetEditPhaseTimes() {
  totals = {};
  const auto now = std::chrono::steady_clock::now();
  // Restarting open timers keeps time before the reset out of the new totals.
  for (EditPhaseTimer* timer = innermost; timer != nullptr; timer = timer->outer_) timer->since_ = now;
}

EditPhaseTimer::EditPhaseTimer(EditPhase phase)
    : phase_(phase), outer_(innermost), since_(std::chrono::steady_clock::now()) {
  // The enclosing phase stops while this one runs.
  if (outer_ != nullptr) totals[static_cast<std::size_t>(outer_->phase_)] += since_ - outer_->since_;
  innermost = this;
}

EditPhaseTimer::~EditPhaseTimer() {
  const auto now = std::chrono::steady_clock::now();
  totals[static_cast<std::size_t>(phase_)] += now - since_;
  innermost = outer_;
  if (outer_ != nullptr) outer_->since_ = now;
}

}  // namespace nv::platform
