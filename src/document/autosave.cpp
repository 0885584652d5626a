/*
 * Drives periodic autosave: Tick, called from the main timer, limits itself to one pass per 30 s
 * of the injected clock, asks the host for the open documents, and saves each one that Due accepts
 * through the host's Save. Failed saves are remembered per document key, together with the
 * revision and save time they had, so a failing document is not retried on every pass. The
 * running_ flag keeps a pass from starting inside another.
 */
#include "document/autosave.h"

#include <chrono>
#include <exception>
#include <set>

#include "document/program_settings.h"
#include "platform/failure.h"

namespace nv::document {

namespace {

// Minimum gap between passes. lastCheck_ starts at 0, so the first pass runs only once the clock
// reads more than 30 000 ms.
constexpr std::int64_t kCheckEveryMs = 30'000;

class SteadyUptimeClock final : public UptimeClock {
 public:
  std::int64_t NowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

const UptimeClock& UptimeClock::System() {
  static const SteadyUptimeClock clock;
  return clock;
}

Autosave::Autosave(AutosaveHost& host, const UptimeClock& clock, platform::MessagePrompt& prompt,
                   const platform::FormTexts& texts)
    : host_(host), clock_(clock), prompt_(prompt), texts_(texts) {}

bool Autosave::Due(const AutosaveCandidate& document, std::int64_t now, std::int64_t interval) const {
  // A modified document becomes due only after more than interval ms have passed. For example, one
  // saved at 10 000 with a 60 000 interval is first due at 70 001.
  if (!document.Modified || !document.HasFile || document.AwaitsOverwriteAnswer) return false;
  if (now - document.LastSavedMs <= interval) return false;
  // A recorded failure blocks the save only while both the revision and the last save time are
  // unchanged, so an edit or a manual save lifts the block.
  const auto failure = failed_.find(document.Key);
  return failure == failed_.end() || failure->second.revision != document.Revision ||
         failure->second.lastSaved != document.LastSavedMs;
}

void Autosave::SaveOne(const AutosaveCandidate& document) {
  bool saved = false;
  try {
    // An exception counts as a failed save after its message is shown; a false return means the
    // host has already shown why.
    saved = host_.Save(document.Key);
  } catch (const std::exception& error) {
    platform::ShowErrorMessage(prompt_, texts_, platform::FailureMessage(error, {}, texts_));
  }
  if (saved)
    failed_.erase(document.Key);
  else
    failed_[document.Key] = {document.Revision, document.LastSavedMs};
}

void Autosave::Tick(bool enabled, int intervalSetting) {
  if (!enabled || running_) return;
  const std::int64_t now = clock_.NowMs();
  if (now - lastCheck_ <= kCheckEveryMs) return;
  lastCheck_ = now;
  running_ = true;
  // Resets running_ whenever the pass leaves, by any path, including an exception from Candidates
  // or Save.
  const struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  const std::vector<AutosaveCandidate> documents = host_.Candidates();
  // Failures of documents since closed are forgotten.
  std::set<std::uint64_t> open;
  for (const AutosaveCandidate& document : documents) open.insert(document.Key);
  std::erase_if(failed_, [&open](const auto& entry) { return !open.contains(entry.first); });
  const std::int64_t interval = AutosaveIntervalMs(intervalSetting);
  for (const AutosaveCandidate& document : documents)
    if (Due(document, now, interval)) SaveOne(document);
}

}  // namespace nv::document
