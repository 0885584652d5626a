// The score's calls into the layout and drawing engine installed above the
// model (see score_layout_engine.h).
#include "model/music_score.h"
#include "model/score_layout_engine.h"
#include "platform/edit_phases.h"

namespace {

// The one engine for the whole program; it stays null until installed, and each TECMusicScore call
// below then does nothing.
ScoreLayoutEngine* installedEngine = nullptr;

}  // namespace

ScoreLayoutEngine* InstalledScoreLayoutEngine() { return installedEngine; }

// Replaces any engine installed before, and null uninstalls it. Only the raw pointer is kept, so
// the engine must outlive every call made through it here.
void InstallScoreLayoutEngine(ScoreLayoutEngine* engine) { installedEngine = engine; }

void TECMusicScore::LayoutScore(int page, bool twoPages) {
  // The timer is built before the null check, so the layout phase is timed even when no engine is
  // installed.
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Layout);
  if (installedEngine != nullptr) installedEngine->LayoutScore(*this, page, twoPages);
}

void TECMusicScore::AddSystemSymbol(TECSymbolItem* item) {
  if (installedEngine != nullptr) installedEngine->AddSystemSymbol(*this, item);
}

void TECMusicScore::DrawPage(nv::platform::Canvas& canvas, int hzoom, int vzoom,
                             const nv::render::PaintSelection* selection) {
  if (installedEngine != nullptr) installedEngine->DrawPage(*this, canvas, hzoom, vzoom, selection);
}
