#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace nv::platform {

// Where the time of one edit goes, for the edit benchmarks: the command,
// the layout pass, the refresh of the commands' states, the panes and
// panels below and beside the score, and the score's paint. A scoped timer
// adds the time it runs, less that of the timers opened inside it, to its
// phase. Two clock readings a timer; the totals belong to the thread.
enum class EditPhase : std::uint8_t { Command, Layout, States, Panes, Paint };
inline constexpr std::size_t kEditPhaseCount = 5;

using EditPhaseTotals = std::array<std::chrono::nanoseconds, kEditPhaseCount>;

// The thread's totals since the last reset.
const EditPhaseTotals& EditPhaseTimes();
// Sets the totals to zero; timers open now count from now on.
void ResetEditPhaseTimes();

class EditPhaseTimer {
 public:
  explicit EditPhaseTimer(EditPhase phase);
  ~EditPhaseTimer();
  EditPhaseTimer(const EditPhaseTimer&) = delete;
  EditPhaseTimer& operator=(const EditPhaseTimer&) = delete;

 private:
  friend void ResetEditPhaseTimes();
  EditPhase phase_;
  EditPhaseTimer* outer_;
  std::chrono::steady_clock::time_point since_;
};

}  // namespace nv::platform
