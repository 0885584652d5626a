#include "model/page_systems.h"

#include <algorithm>

#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/note_records.h"
#include "model/row.h"
#include "model/symbols_row.h"

namespace {

// A spanner or volta, whose ink may run into any system of the page.
bool HoldsSpanner(const TECInstrument& instrument, int m) {
  for (int r = 0; r < instrument.GetRowCount(); ++r)
    if (const TECMeasure* measure = instrument.GetRow(r)->GetMeasure(m))
      for (const auto& item : measure->Items)
        if (ek::IsSpanner(item->Kind)) return true;
  if (const TECSymbolEntry* entry = instrument.SymbolsRow().At(m))
    for (const auto& item : entry->Items)
      if (ek::IsSpanner(item->Kind) || item->Kind == ek::SymbolVolta) return true;
  return false;
}

// The page system of measure m: -1 before the page, the count after it.
int SystemOfMeasure(const std::vector<TECPageSystem>& systems, int m) {
  if (m < systems.front().FirstMeasure) return -1;
  for (std::size_t s = 0; s < systems.size(); ++s)
    if (m <= systems[s].LastMeasure) return static_cast<int>(s);
  return static_cast<int>(systems.size());
}

void Reach(TECPageSystem& system, int first, int last) {
  system.ReachFirst = std::min(system.ReachFirst, first);
  system.ReachLast = std::max(system.ReachLast, last);
}

// Widens the reaches of system s over the ties and slurs of measure m and
// the systems of their partners.
void ReachLinks(const TECInstrument& instrument, std::vector<TECPageSystem>& systems, int s, int m) {
  const int count = static_cast<int>(systems.size());
  for (int r = 0; r < instrument.GetRowCount(); ++r) {
    const TECMeasure* measure = instrument.GetRow(r)->GetMeasure(m);
    if (measure == nullptr) continue;
    for (const auto& note : measure->Notes)
      for (const auto& attribute : note->Attributes) {
        if (!ek::IsLink(attribute->Kind)) continue;
        const TECNote* partner = static_cast<const TECLinkAttribute&>(*attribute).Partner;
        // Drawn from where the partner was, wherever that is now.
        if (partner == nullptr || partner->Owner == nullptr) {
          Reach(systems[s], -1, count);
          continue;
        }
        const int other = SystemOfMeasure(systems, partner->Owner->Index);
        const int low = std::min(s, other);
        const int high = std::max(s, other);
        Reach(systems[s], low, high);
        Reach(systems[std::clamp(other, 0, count - 1)], low, high);
      }
  }
}

}  // namespace

std::optional<std::vector<TECPageSystem>> PageSystems(const TECMusicScore& score, const TECInstrument& instrument) {
  const TECPageLayout& layout = score.PageLayout;
  const int page = score.GetActivePage();
  const int count = layout.SystemCount;
  if (count <= 0) return std::nullopt;
  auto systemOf = [&](int m) -> int {
    const TECMeasureLayout* record = instrument.LayoutAt(m);
    if (record == nullptr || static_cast<int>(record->Page) != page) return -1;
    const int s = static_cast<int>(record->SystemIndex) - layout.FirstSystem;
    return s >= 0 && s < count ? s : -1;
  };
  std::vector<TECPageSystem> systems(count);
  for (int m = score.PageFirstMeasure(page), s = systemOf(m); s >= 0; s = systemOf(++m)) {
    TECPageSystem& system = systems[s];
    if (system.FirstMeasure < 0) system.FirstMeasure = m;
    else if (system.LastMeasure != m - 1) return std::nullopt;
    system.LastMeasure = m;
  }
  for (int s = 0; s < count; ++s) {
    if (systems[s].FirstMeasure < 0) return std::nullopt;
    systems[s].ReachFirst = systems[s].ReachLast = s;
  }
  for (int s = 0; s < count; ++s)
    for (int m = systems[s].FirstMeasure; m <= systems[s].LastMeasure; ++m) {
      if (HoldsSpanner(instrument, m)) Reach(systems[s], -1, count);
      ReachLinks(instrument, systems, s, m);
    }
  // What the page carries on from the one before draws from its first system.
  if (page < static_cast<int>(layout.SystemSymbols.size()) && !layout.SystemSymbols[page].empty())
    Reach(systems.front(), 0, count - 1);
  return systems;
}
