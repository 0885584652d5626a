#include "model/shown_page.h"

#include <algorithm>
#include <functional>
#include <string>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/music_score.h"
#include "model/page_systems.h"
#include "model/row.h"
#include "model/stamp.h"
#include "model/symbols_row.h"
#include "model/units.h"

namespace {

std::uint64_t TextStamp(const std::string& text) { return std::hash<std::string>{}(text); }

// True when the selection is of a staff row's or the symbols row's
// elements, held by measure, rather than of page objects.
bool SelectionInMeasures(const TECMusicScore& score, const TECInstrument& instrument) {
  if (score.SelectedRow == &instrument.SymbolsRow()) return true;
  for (int r = 0; r < instrument.GetRowCount(); ++r)
    if (score.SelectedRow == instrument.GetRow(r)) return true;
  return false;
}

// The selected elements of measures first..last, or all with last < first.
void StampSelection(Stamp& stamp, const TECMusicScore& score, int first, int last) {
  for (const TECSelected& entry : score.Selection) {
    if (last >= first && (entry.Measure < first || entry.Measure > last)) continue;
    stamp << score.SelectedRow << entry.Measure;
    for (const TECElement* element : entry.Elements) stamp << element;
  }
}

// Everything the page's drawing reads besides its systems' measures.
std::uint64_t PageStamp(const TECMusicScore& score, const TECInstrument& instrument) {
  Stamp stamp;
  const int page = score.GetActivePage();
  const TECPageLayout& layout = score.PageLayout;
  stamp << &instrument << instrument.Serial << page << instrument.PageCount() << score.PageFirstMeasure(page)
        << layout.FirstSystem << layout.SystemCount << layout.Interval;
  stamp << score.GetZoom() << score.GetScale() << score.ZoomFactor() << score.GetResolution()
        << static_cast<int>(score.GetStyle()) << score.Page().PixelWidth() << score.Page().PixelHeight()
        << score.PageLeft(TECMetrix::rmPixels) << score.PageTop(TECMetrix::rmPixels)
        << score.PageRightEdge(TECMetrix::rmPixels) << score.PageBottomEdge(TECMetrix::rmPixels);
  stamp << int{score.GetMeasureNumeration()} << static_cast<int>(score.GetNumberStyle()) << int{score.GetPrintNumber()}
        << int{score.GetPrintLines()} << int{score.GetPrintEmpty()} << score.GetStartBarNumber()
        << int{score.VelocityMode()} << int{score.Host() != nullptr && score.Host()->Enabled()};
  stamp << TextStamp(instrument.Name()) << instrument.Accolade() << instrument.GetRowCount()
        << instrument.VisibleRowCount() << instrument.LaidOutRows << int{instrument.LayoutValid};
  for (const auto& pair : instrument.Pairs) stamp << pair[0] << pair[1];
  // A system's height moves the systems below it.
  for (int s = layout.FirstSystem; s < layout.FirstSystem + layout.SystemCount; ++s)
    if (s >= 0 && s < static_cast<int>(instrument.Systems.size()))
      for (const std::int32_t offset : instrument.Systems[s].RowOffsets) stamp << offset;
  for (int r = 0; r < instrument.GetRowCount(); ++r) {
    const TECRow& row = *instrument.GetRow(r);
    stamp << &row << int{row.United()} << int{row.FiveLineStaff()} << TextStamp(row.Name());
  }
  for (const auto& object : instrument.TextsRow().Objects) stamp << object.get();
  // The selection in measures goes with their systems.
  stamp << score.SelectedRowGroup;
  if (score.SelectedRow == &instrument.TextsRow()) StampSelection(stamp, score, 0, -1);
  // What the pages around it carry onto this one.
  for (const auto* lists : {&layout.SystemObjects, &layout.SystemSymbols})
    for (int p = page - 1; p <= page; ++p)
      if (p >= 0 && p < static_cast<int>(lists->size()))
        for (const TECCarryRef& ref : (*lists)[p])
          stamp << static_cast<int>(ref.Kind) << ref.Row << ref.Measure << ref.Element << ref.Attribute;
  return stamp.Value();
}

void StampRecord(Stamp& stamp, const TECMeasureLayout& record) {
  stamp << record.HeaderWidth << record.ExtraWidth << record.ContentWidth << record.ClosingWidth
        << int{record.FirstLeftExtra} << std::uint64_t{record.BarNumber} << int{record.RehearsalCounter}
        << int{record.RehearsalStyle} << std::uint64_t{record.JustificationPixels} << int{record.SpaceAfterBar}
        << int{record.MeasureLength} << int{record.Numerator} << int{record.Denominator} << int{record.PageBreak}
        << std::uint64_t{record.StartTick} << int{record.SystemStart} << int{record.SystemEnd}
        << record.BarNumberItem << std::uint64_t{record.SystemIndex} << std::uint64_t{record.Page};
  for (const std::int32_t x : record.Positions) stamp << x;
  for (const TECExtentPair& pair : record.Extents) stamp << (pair.Before << 8 | pair.After);
}

// The systems of the active page with the stamps of what they draw; none
// when the records do not place them.
std::optional<std::vector<TECShownSystem>> ShownSystems(const TECMusicScore& score, const TECInstrument& instrument) {
  const auto placed = PageSystems(score, instrument);
  if (!placed) return std::nullopt;
  const int firstSystem = score.PageLayout.FirstSystem;
  std::vector<TECShownSystem> systems(placed->size());
  for (std::size_t s = 0; s < systems.size(); ++s) {
    TECShownSystem& system = systems[s];
    static_cast<TECPageSystem&>(system) = (*placed)[s];
    Stamp stamp;
    const int index = firstSystem + static_cast<int>(s);
    if (index < static_cast<int>(instrument.Systems.size())) {
      const TECRowInfo& info = instrument.Systems[index];
      stamp << info.LeftIndent << info.RightIndent << int{info.OwnSettings} << int{info.Density}
            << int{info.SpacingMode} << int{info.MeasureCount} << int{info.HorzAlign};
      for (const std::int32_t offset : info.RowOffsets) stamp << offset;
    }
    if (SelectionInMeasures(score, instrument)) StampSelection(stamp, score, system.FirstMeasure, system.LastMeasure);
    for (int m = system.FirstMeasure; m <= system.LastMeasure; ++m) {
      stamp << m;
      StampRecord(stamp, *instrument.LayoutAt(m));
      const TECSymbolEntry* entry = instrument.SymbolsRow().At(m);
      stamp << entry << (entry ? entry->Revision : 0);
      for (int r = 0; r < instrument.GetRowCount(); ++r) {
        const TECMeasure* measure = instrument.GetRow(r)->GetMeasure(m);
        stamp << measure;
        if (measure)
          stamp << measure->Revision << int{measure->ClefInForce} << int{measure->KeyInForce} << measure->Page;
      }
    }
    system.Stamp = stamp.Value();
  }
  return systems;
}

const TECInstrument* ShownInstrument(const TECMusicScore& score) {
  const TECInstrument* instrument = score.CurrentInstrument();
  if (instrument == nullptr || !instrument->LayoutValid || score.GetStyle() != TScoreStyle::ssPages) return nullptr;
  // Velocities shown as numbers follow marks anywhere in the instrument.
  if (score.VelocityMode() == 1) return nullptr;
  return instrument;
}

// The shown instrument while the page still stands as the latest drawing
// placed it; null when nothing was shown or a setting, row, page object or
// a system's height changed since.
const TECInstrument* StandingInstrument(const TECMusicScore& score) {
  const TECInstrument* instrument = ShownInstrument(score);
  const std::uint64_t shown = score.PageLayout.Shown.Stamp;
  return shown != 0 && instrument != nullptr && PageStamp(score, *instrument) == shown ? instrument : nullptr;
}

// The band of each shown system: from the last staff of the one above to
// the first staff of the one below, over the ink it draws between them;
// the first from the page's top, the last down to the page's bottom or
// below, where the view shows more than the page.
std::vector<TECRect> Bands(const TECMusicScore& score) {
  const std::vector<TECShownSystem>& systems = score.PageLayout.Shown.Systems;
  const int count = static_cast<int>(systems.size());
  const int staffHeight = 4 * StaffSpace(score.GetResolution(), score.ZoomFactor());
  const int width = score.Page().PixelWidth();
  int end = score.Page().PixelHeight();
  if (score.Host() != nullptr)
    end = std::max(end, score.VertScrollBar.Position + score.ClientScoreBottom() - score.RulerSize());
  std::vector<TECRect> bands;
  bands.reserve(count);
  for (int s = 0; s < count; ++s) {
    const int top = s > 0 ? systems[s - 1].LastStaffTop : 0;
    const int bottom = s + 1 < count ? systems[s + 1].FirstStaffTop + staffHeight + 1 : end;
    bands.push_back({0, top, width, bottom});
  }
  return bands;
}

// The bands of the shown systems marked; neighbours marked make one band.
std::vector<TECRect> SystemAreas(const TECMusicScore& score, const std::vector<bool>& marked) {
  const std::vector<TECRect> bands = Bands(score);
  std::vector<TECRect> areas;
  for (std::size_t s = 0; s < bands.size(); ++s) {
    if (!marked[s]) continue;
    if (s > 0 && marked[s - 1])
      areas.back().Bottom = bands[s].Bottom;
    else
      areas.push_back(bands[s]);
  }
  return areas;
}

}  // namespace

void RememberShownPage(TECMusicScore& score) {
  TECShownPage& shown = score.PageLayout.Shown;
  shown = {};
  const TECInstrument* instrument = ShownInstrument(score);
  if (instrument == nullptr) return;
  auto systems = ShownSystems(score, *instrument);
  if (!systems) return;
  // The staves as drawn, which must hold the measures the records place.
  for (std::size_t s = 0; s < systems->size(); ++s) {
    TECShownSystem& system = (*systems)[s];
    bool drawn = false;
    for (const TECDrawnMeasure& measure : score.PageLayout.DrawnMeasures) {
      if (measure.PageSystem != static_cast<int>(s)) continue;
      if (measure.Measure < system.FirstMeasure || measure.Measure > system.LastMeasure) return;
      system.FirstStaffTop = drawn ? std::min(system.FirstStaffTop, measure.StaffTop) : measure.StaffTop;
      system.LastStaffTop = drawn ? std::max(system.LastStaffTop, measure.StaffTop) : measure.StaffTop;
      drawn = true;
    }
    if (!drawn) return;
  }
  shown.Systems = std::move(*systems);
  shown.Stamp = PageStamp(score, *instrument);
}

std::optional<std::vector<TECRect>> ChangedPageAreas(const TECMusicScore& score) {
  const TECShownPage& shown = score.PageLayout.Shown;
  const TECInstrument* instrument = StandingInstrument(score);
  if (instrument == nullptr) return std::nullopt;
  const auto now = ShownSystems(score, *instrument);
  if (!now || now->size() != shown.Systems.size()) return std::nullopt;
  const int count = static_cast<int>(now->size());
  std::vector<bool> changed(count, false);
  bool any = false;
  for (int s = 0; s < count; ++s) {
    const TECShownSystem& before = shown.Systems[s];
    const TECShownSystem& after = (*now)[s];
    if (before.Stamp == after.Stamp && before.FirstMeasure == after.FirstMeasure &&
        before.LastMeasure == after.LastMeasure)
      continue;
    any = true;
    // What the system's ties and slurs reach, before and after the edit.
    const int first = std::min(before.ReachFirst, after.ReachFirst);
    const int last = std::max(before.ReachLast, after.ReachLast);
    if (first < 0 || last >= count) return std::nullopt;
    for (int t = first; t <= last; ++t) changed[t] = true;
  }
  if (!any) return std::nullopt;
  return SystemAreas(score, changed);
}

std::optional<std::vector<TECRect>> SelectionAreas(const TECMusicScore& score) {
  const TECShownPage& shown = score.PageLayout.Shown;
  const TECInstrument* instrument = ShownInstrument(score);
  if (shown.Stamp == 0 || instrument == nullptr || score.SelectedRowGroup >= 0 ||
      !SelectionInMeasures(score, *instrument))
    return std::nullopt;
  const int count = static_cast<int>(shown.Systems.size());
  std::vector<bool> changed(count, false);
  for (const TECSelected& entry : score.Selection) {
    bool found = false;
    for (int s = 0; s < count; ++s) {
      const TECShownSystem& system = shown.Systems[s];
      if (entry.Measure < system.FirstMeasure || entry.Measure > system.LastMeasure) continue;
      if (system.ReachFirst < 0 || system.ReachLast >= count) return std::nullopt;
      for (int t = system.ReachFirst; t <= system.ReachLast; ++t) changed[t] = true;
      found = true;
    }
    // A spanner or tie from another page, or a measure not shown.
    if (!found) return std::nullopt;
  }
  return SystemAreas(score, changed);
}

std::optional<std::vector<TECRect>> ShownSystemBands(const TECMusicScore& score) {
  if (StandingInstrument(score) == nullptr) return std::nullopt;
  return Bands(score);
}
