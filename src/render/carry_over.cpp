/*
 * Keeps per-page lists of carry-over references in the score's page layout, each list indexed by
 * BasePage plus an offset, and turns a reference back into the record it names. A layout pass
 * calls PrepareCarryOver before each page, which sets BasePage, and the Add functions then append
 * relative to it. PruneCarryOver follows each page, and TrimCarryOver follows the whole
 * instrument. Each Resolve function returns null when an index is out of range or the record found
 * has another kind.
 */
#include "render/carry_over.h"

#include <algorithm>

#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"
#include "render/layout_context.h"

namespace nv::render {

namespace {

void AddAt(std::vector<std::vector<TECCarryRef>>& list, int page, const TECCarryRef& ref) {
  // A negative page is ignored; otherwise the list grows to page + 1 entries (page 3 on a list of
  // 2 makes 4, the new ones empty).
  if (page < 0) return;
  if (static_cast<int>(list.size()) <= page) list.resize(page + 1);
  list[page].push_back(ref);
}

void ClearAt(std::vector<std::vector<TECCarryRef>>& list, int page) {
  // Pages outside the list are ignored, and the list is never resized here.
  if (page >= 0 && page < static_cast<int>(list.size())) list[page].clear();
}

TECMeasure* MeasureAt(const TECInstrument& instrument, const TECCarryRef& ref) {
  const TECRow* row = instrument.GetRow(ref.Row);
  // A row index with no row resolves to null rather than failing.
  return row ? row->GetMeasure(ref.Measure) : nullptr;
}

template <typename List>
auto* ElementAt(const List& list, int index) {
  // A negative or past-the-end index gives nullptr, so a stale reference resolves to nothing.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// True when the spanner or volta carried from page `page` still reaches the
// first measure of the next page.
bool ReachesNextPage(const LayoutContext& context, const TECCarryRef& ref) {
  const int next = context.NextMeasure;
  // A reference starting at or after the next page's first measure is dropped.
  if (ref.Measure >= next) return false;
  if (ref.Kind == TECCarryRef::RefKind::Volta) {
    const TECSymbolItem* volta = ResolveVolta(context.Instrument, ref);
    // The volta reaches the next page when its start plus Byte(1) passes it: measure 10 with 3 and
    // next 12 gives 13 > 12, kept.
    return volta && ref.Measure + volta->Byte(1) > next;
  }
  const TECMeasureItem* spanner = ResolveSpanner(context.Instrument, ref);
  const TECMeasureLayout* start = context.Instrument.LayoutAt(ref.Measure);
  if (!spanner || !start) return false;
  // Summed in 64 bits so the three ints cannot overflow before the comparison.
  const std::int64_t end = std::int64_t{start->StartTick} + spanner->Position + spanner->Second;
  return end > context.StartTick;
}

}  // namespace

void AddSystemObject(TECMusicScore& score, const TECCarryRef& ref, int offset) {
  // An offset of -1 writes to the entry of the page before the base page.
  AddAt(score.PageLayout.SystemObjects, score.PageLayout.BasePage + offset, ref);
}

void AddSystemSymbol(TECMusicScore& score, const TECCarryRef& ref, int offset) {
  AddAt(score.PageLayout.SystemSymbols, score.PageLayout.BasePage + offset, ref);
}

void AddSystemSymbol(TECMusicScore& score, const TECSymbolItem* item) {
  if (!item || !item->Entry || !item->Entry->Owner) return;
  const TECSymbolsRow& symbols = item->Entry->Owner->SymbolsRow();
  const int measure = symbols.IndexOf(item->Entry);
  const auto& items = item->Entry->Items;
  const auto at = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.get() == item; });
  // An entry absent from the symbols row, or an item absent from its entry, adds nothing.
  if (measure < 0 || at == items.end()) return;
  TECCarryRef ref;
  ref.Kind = TECCarryRef::RefKind::Volta;
  ref.Measure = measure;
  ref.Element = static_cast<std::int32_t>(at - items.begin());
  // Offset 1 puts the volta in the entry of the page after the base page.
  AddSystemSymbol(score, ref, 1);
}

void PrepareCarryOver(TECPageLayout& layout, int page) {
  // Makes index page + 1 valid for both lists.
  if (static_cast<int>(layout.SystemObjects.size()) < page + 2) layout.SystemObjects.resize(page + 2);
  if (static_cast<int>(layout.SystemSymbols.size()) < page + 2) layout.SystemSymbols.resize(page + 2);
  // For page 0 this names entry -1, which ClearAt ignores.
  ClearAt(layout.SystemObjects, page - 1);
  ClearAt(layout.SystemSymbols, page + 1);
  layout.BasePage = page;
}

void TrimCarryOver(TECPageLayout& layout, int pages) {
  // Objects are cleared from pages - 1 on, symbols from pages on: with 3 pages, objects 2 and up,
  // symbols 3 and up.
  for (int page = std::max(pages - 1, 0); page < static_cast<int>(layout.SystemObjects.size()); ++page)
    ClearAt(layout.SystemObjects, page);
  for (int page = std::max(pages, 0); page < static_cast<int>(layout.SystemSymbols.size()); ++page)
    ClearAt(layout.SystemSymbols, page);
}

void PruneCarryOver(const LayoutContext& context, int page) {
  auto& list = context.Score.PageLayout.SystemSymbols;
  // When the next page has no entry, nothing is pruned.
  if (page + 1 >= static_cast<int>(list.size())) return;
  auto& entry = list[page + 1];
  std::erase_if(entry, [&](const TECCarryRef& ref) { return !ReachesNextPage(context, ref); });
}

TECLinkAttribute* ResolveLink(const TECInstrument& instrument, const TECCarryRef& ref) {
  if (ref.Kind != TECCarryRef::RefKind::Link) return nullptr;
  const TECMeasure* measure = MeasureAt(instrument, ref);
  const TECNote* note = measure ? ElementAt(measure->Notes, ref.Element) : nullptr;
  TECNoteAttribute* attribute = note ? ElementAt(note->Attributes, ref.Attribute) : nullptr;
  // The kind is tested before the cast, and the cast can still yield null.
  if (!attribute || !ek::IsLink(attribute->Kind)) return nullptr;
  return dynamic_cast<TECLinkAttribute*>(attribute);
}

TECMeasureItem* ResolveSpanner(const TECInstrument& instrument, const TECCarryRef& ref) {
  if (ref.Kind != TECCarryRef::RefKind::Spanner) return nullptr;
  const TECMeasure* measure = MeasureAt(instrument, ref);
  TECMeasureItem* item = measure ? ElementAt(measure->Items, ref.Element) : nullptr;
  return item && ek::IsSpanner(item->Kind) ? item : nullptr;
}

TECSymbolItem* ResolveVolta(const TECInstrument& instrument, const TECCarryRef& ref) {
  if (ref.Kind != TECCarryRef::RefKind::Volta) return nullptr;
  // A volta's Measure indexes the instrument's symbols row directly; its Row field is not used.
  const TECSymbolEntry* entry = instrument.SymbolsRow().At(ref.Measure);
  TECSymbolItem* item = entry ? ElementAt(entry->Items, ref.Element) : nullptr;
  return item && item->Kind == ek::SymbolVolta ? item : nullptr;
}

}  // namespace nv::render
