// The instrument's layout records and settings, its symbols row and the time
// of its measures.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"

namespace {
// Minimum usable width between a system's indents, base pixels.
constexpr int kMinimumSystemWidth = 112;
// Extra system records added past the needed index whenever SystemOfCursor has to grow Systems.
// For example, index 3 with two records present resizes Systems to 13.
constexpr int kGrowSystems = 10;
}  // namespace

// --- layout records ------------------------------------------------------------------

TECMeasureLayout* TECInstrument::LayoutAt(int i) const {
  // An index out of range, negative included, gives nullptr and never grows the list; EnsureLayout
  // is the growing counterpart.
  return i >= 0 && i < static_cast<int>(layouts_.size()) ? layouts_[i].get() : nullptr;
}

// Appends default records until index i exists, so callers such as ReadLayouts can fill records in
// order. A negative index gives nullptr.
TECMeasureLayout* TECInstrument::EnsureLayout(int i) {
  if (i < 0) return nullptr;
  while (static_cast<int>(layouts_.size()) <= i) layouts_.push_back(std::make_unique<TECMeasureLayout>());
  return layouts_[i].get();
}

// Finds the cursor measure's system in three steps: the active row's Placement entry for the
// measure's place on the active page, then the layout record's SystemIndex, then 0. It grows
// Systems if that index has no record yet. The returned reference points into Systems, so a later
// call that resizes Systems leaves it dangling.
TECRowInfo& TECInstrument::SystemOfCursor(int growBy) {
  int index = 0;
  if (score_) {
    // Placement is indexed from the page's first measure. For example, cursor measure 12 on a page
    // starting at measure 10 reads Placement[2].
    const int onPage = score_->CursorMeasure() - score_->PageFirstMeasure(score_->GetActivePage());
    const TECRow* row = GetActiveRow();
    if (row && onPage >= 0 && onPage < static_cast<int>(row->Placement.size()))
      index = std::max(0, row->Placement[onPage].System);
    else if (const TECMeasureLayout* layout = LayoutAt(score_->CursorMeasure()))
      index = static_cast<int>(layout->SystemIndex);
  }
  if (static_cast<int>(Systems.size()) <= index) {
    const std::size_t before = Systems.size();
    // Records past `before` are default-constructed; the loop below gives them their current page
    // from the layout records.
    Systems.resize(index + growBy);
    // A pass starting on a later page leaves the records of earlier systems
    // alone, so new records take the page their system is laid out on now,
    // as a pass from page 0 would write it.
    for (const auto& layout : layouts_)
      if (layout->SystemIndex >= before && layout->SystemIndex < Systems.size())
        Systems[layout->SystemIndex].Page = layout->Page;
  }
  return Systems[index];
}

// Adds delta to the active row's offset within the cursor's system. A negative active row counts
// as row 0, and missing offsets are filled with 0, so row 3 with one stored offset resizes
// RowOffsets to four.
void TECInstrument::MoveRowInSystem(int delta) {
  TECRowInfo& system = SystemOfCursor(kGrowSystems);
  const std::size_t row = static_cast<std::size_t>(std::max(activeRow_, 0));
  if (system.RowOffsets.size() <= row) system.RowOffsets.resize(row + 1, 0);
  system.RowOffsets[row] += delta;
  // Without a score the offset is stored but nothing is laid out again.
  if (!score_) return;
  score_->LayoutScore(score_->GetActivePage(), false);
  score_->InvalidateScore();
  score_->FireChanged(this);
}

void TECInstrument::ShiftSystemLeftIndent(int delta) { ShiftSystemIndent(true, delta); }

void TECInstrument::ShiftSystemRightIndent(int delta) { ShiftSystemIndent(false, delta); }

void TECInstrument::ShiftSystemIndent(bool left, int delta) {
  if (!score_) return;
  // This first call may grow Systems. It reports whether the cursor's system already had a record,
  // and only such a record has its indents limited; a new one takes delta as given.
  const bool existed = [&] {
    const std::size_t before = Systems.size();
    SystemOfCursor(kGrowSystems);
    return Systems.size() == before;
  }();
  // Taken after any resize, so this reference stays valid for the rest of the method.
  TECRowInfo& system = SystemOfCursor(kGrowSystems);
  if (existed) {
    // Limits in base pixels: the page read at Zoom 100 and Scale 100.
    const int zoom = std::max(1, score_->GetZoom());
    const int scale = std::max(1, score_->GetScale());
    // Page pixels are converted to base pixels. For example, 1200 px at zoom 200 and scale 100
    // gives 600.
    const double pageLeft = score_->PageLeft(TECMetrix::rmPixels) * 100.0 / zoom * 100.0 / scale;
    const double pageRight = score_->PageRightEdge(TECMetrix::rmPixels) * 100.0 / zoom * 100.0 / scale;
    // With 600 base pixels of page, the room for both indents is 600 − 112 = 488.
    const int room = static_cast<int>(pageRight - pageLeft) - kMinimumSystemWidth;
    const int used = system.LeftIndent + system.RightIndent;
    // Only growth past the room is clamped. With used 480, delta 20 and room 488, delta becomes 8.
    // If the indents already exceed the room, delta turns negative and pulls them back to fit. A
    // negative delta within the room passes unchanged.
    if (used + delta > room) delta = room - used;
    // A change clamped to nothing leaves the score untouched, with no layout pass and no change
    // event.
    if (delta == 0) return;
  }
  // The indent change and the layout pass sit inside one rules update, and the caret stays hidden
  // while the layout runs.
  score_->BeginRulesUpdate();
  (left ? system.LeftIndent : system.RightIndent) += delta;
  score_->ShowCaret(false);
  score_->LayoutScore(score_->GetActivePage(), false);
  score_->ShowCaret(true);
  score_->InvalidateScore();
  score_->EndRulesUpdate();
  score_->FireChanged(this);
}

// The integer settings are narrowed to bytes, so values above 255 wrap.
void TECInstrument::SetSystemAlignment(bool own, int spacingMode, bool horzAlign, int measureCount, bool density) {
  TECRowInfo& system = SystemOfCursor(kGrowSystems);
  system.OwnSettings = own ? 1 : 0;
  system.SpacingMode = static_cast<std::uint8_t>(spacingMode);
  system.HorzAlign = horzAlign ? 1 : 0;
  system.MeasureCount = static_cast<std::uint8_t>(measureCount);
  system.Density = density ? 1 : 0;
  if (!score_) return;
  const TECMeasureLayout* layout = LayoutAt(score_->CursorMeasure());
  const int page = layout ? static_cast<int>(layout->Page) : score_->GetActivePage();
  // The earlier of the measure's recorded page and the active page is used, so a system laid out
  // before the active page is redone from its own page.
  score_->LayoutScore(std::min(page, score_->GetActivePage()), false);
  score_->InvalidateScore();
  score_->FireChanged(this);
}

// Appends placeholder records up to the cursor measure so that a setting can be stored before any
// layout pass has reached it. Each placeholder has Positions sized to the measure length plus one
// and a 4/4 time. Only record 0 gets a header width, and only when withHeader is set. Without a
// score it returns nullptr.
TECMeasureLayout* TECInstrument::LayoutForCursorSetting(bool withHeader) {
  if (!score_) return nullptr;
  const int cursor = score_->CursorMeasure();
  while (static_cast<int>(layouts_.size()) <= cursor) {
    const int index = static_cast<int>(layouts_.size());
    // The minimum of 1 keeps MeasureLength nonzero and gives Positions at least two entries.
    const int length = std::max(1, score_->GetMeasureLength(index));
    auto layout = std::make_unique<TECMeasureLayout>();
    layout->ContentWidth = 56;
    layout->Positions.assign(length + 1, 0);
    layout->Positions[0] = 10;
    layout->MeasureLength = static_cast<std::uint16_t>(length);
    layout->Numerator = 4;
    layout->Denominator = 4;
    if (withHeader && index == 0) layout->HeaderWidth = 38;
    layouts_.push_back(std::move(layout));
  }
  return layouts_[cursor].get();
}

// Never trims below LaidOutAll, and a negative LaidOutAll counts as 0. LaidOutRows is capped at
// the new record count on each pop.
void TECInstrument::TrimTrailingLayouts() {
  // Records that hold no user setting go again from the end.
  while (static_cast<int>(layouts_.size()) > std::max(LaidOutAll, 0) && layouts_.back()->SpaceAfterBar == 0 &&
         layouts_.back()->PageBreak == 0) {
    layouts_.pop_back();
    LaidOutRows = std::min(LaidOutRows, static_cast<int>(layouts_.size()));
  }
}

// Keeps the space in 0..999, the same range ReadLayouts accepts. For example, space 3 with delta
// −5 becomes 0, while space 0 with delta −1 returns without change. Results of 1000 or more are
// refused.
void TECInstrument::ChangeSpaceAfterBar(int delta) {
  TECMeasureLayout* layout = LayoutForCursorSetting(true);
  if (!layout) return;
  int space = layout->SpaceAfterBar + delta;
  if (space < 0) {
    if (layout->SpaceAfterBar == 0) return;
    space = 0;
  }
  // An unchanged value triggers no layout pass and no event.
  if (space >= 1000 || space == layout->SpaceAfterBar) return;
  layout->SpaceAfterBar = static_cast<std::uint16_t>(space);
  LaidOutRows = score_->CursorMeasure() + 1;
  // Clearing the space can leave placeholder records with no setting at the end, so they are
  // trimmed.
  if (space == 0) TrimTrailingLayouts();
  // The layout is redone from page 0, because the spacing moves every later measure.
  score_->LayoutScore(0, false);
  score_->InvalidateScore();
  score_->FireChanged(this);
}

void TECInstrument::SetPageBreak(bool flag) {
  TECMeasureLayout* layout = LayoutForCursorSetting(false);
  // Setting a flag that is already set does nothing.
  if (!layout || layout->PageBreak == (flag ? 1 : 0)) return;
  layout->PageBreak = flag ? 1 : 0;
  if (!flag) TrimTrailingLayouts();
  score_->LayoutScore(0, false);
  score_->InvalidateScore();
  score_->FireChanged(this);
}

int TECInstrument::LaidOutBarNumber(int i) const {
  const TECMeasureLayout* layout = LayoutAt(i);
  // Measures past LaidOutAll, or without a record, read bar number 1.
  return layout && i < LaidOutAll ? static_cast<int>(layout->BarNumber) : 1;
}

// --- symbols row ----------------------------------------------------------------------

TECSymbolEntry* TECInstrument::GetSymbolMeasure(int i, bool clear) {
  // A negative index gives nullptr. Otherwise the row grows with empty entries owned by this
  // instrument, each one recording its own slot as MeasureIndex.
  if (i < 0) return nullptr;
  while (symbols_.Count() <= i) {
    auto entry = std::make_unique<TECSymbolEntry>();
    entry->Owner = this;
    entry->MeasureIndex = symbols_.Count();
    symbols_.Entries.push_back(std::move(entry));
  }
  TECSymbolEntry* entry = symbols_.Entries[i].get();
  if (clear) entry->Items.clear();
  return entry;
}

void TECInstrument::TrimSymbolMeasures() {
  while (!symbols_.Entries.empty() && symbols_.Entries.back()->Items.empty()) symbols_.Entries.pop_back();
}

bool TECInstrument::IsSymbolMeasureEmpty(int i) const {
  const TECSymbolEntry* entry = symbols_.At(i);
  // A missing entry counts as empty.
  return !entry || entry->Items.empty();
}

void TECInstrument::FreeSymbolEntry(TECSymbolEntry* entry) {
  const int index = symbols_.IndexOf(entry);
  // An entry not in the row is ignored. Erasing moves every later entry down one slot.
  if (index >= 0) symbols_.Entries.erase(symbols_.Entries.begin() + index);
}

// Updates an item of the same kind in place, swaps one barline kind for another, or appends a new
// item. It handles the cursor measure's entry, and the values are narrowed to bytes.
void TECInstrument::AddSymbol(std::uint8_t kind, int value1, int value2) {
  if (!score_) return;
  const int measure = score_->CursorMeasure();
  if (measure < 0) return;
  const auto v1 = static_cast<std::uint8_t>(value1);
  const auto v2 = static_cast<std::uint8_t>(value2);
  // An item changed in place is recorded as a new one is.
  auto record = [&](TECSymbolEntry* entry) {
    // The entry is saved to the undo step before it changes, and only when a step is opened.
    if (TECUndoStep* step = score_->BeginUndoStep(8)) score_->SaveUndoAttachment(step, entry, measure);
  };
  // The entry is made only for a new item, so that a refused one leaves
  // the symbols row as it was.
  TECSymbolEntry* existing = symbols_.At(measure);
  // This empty list lets the loop run over nothing when the measure has no entry, without creating
  // one.
  static const std::vector<std::unique_ptr<TECSymbolItem>> kNoItems;
  for (const auto& item : existing ? existing->Items : kNoItems) {
    if (item->Kind == kind) {
      // Only these four kinds are updated in place. Any other duplicate kind reaches the default
      // case and returns, so it is refused with no change and no undo record.
      if (kind == ek::SymbolMultiRest || kind == ek::SymbolBarNumber || kind == ek::SymbolVolta ||
          kind == ek::SymbolRehearsal)
        record(existing);
      switch (kind) {
        case ek::SymbolMultiRest:
        case ek::SymbolBarNumber:
          item->SetByte(1, v1);
          // Bar numbers and multi-rests are laid out again from page 0. Rehearsal marks start from
          // the active page, and voltas trigger no layout pass here.
          score_->LayoutScore(0, false);
          break;
        case ek::SymbolVolta:
          item->SetByte(2, v1);
          item->SetByte(1, v2);
          break;
        case ek::SymbolRehearsal:
          item->SetByte(3, v1);
          item->SetByte(4, v2);
          score_->LayoutScore(score_->GetActivePage(), false);
          break;
        default:
          return;
      }
      existing->MarkChanged();
      score_->InvalidateChanges();
      score_->DoChanged(this);
      return;
    }
    // An end repeat can become a final or double barline, and a double barline can become a final
    // barline or an end repeat. A final barline is never swapped, so a new barline for that
    // measure is appended beside it.
    const bool barlineSwap = (item->Kind == ek::SymbolEndRepeat &&
                              (kind == ek::SymbolFinalBarline || kind == ek::SymbolDoubleBarline)) ||
                             (item->Kind == ek::SymbolDoubleBarline &&
                              (kind == ek::SymbolFinalBarline || kind == ek::SymbolEndRepeat));
    if (barlineSwap) {
      record(existing);
      item->Kind = kind;
      existing->MarkChanged();
      score_->InvalidateChanges();
      score_->DoChanged(this);
      return;
    }
  }
  // A multi-rest is refused when any row's measure holds notes or rests, and this check runs
  // before any entry is made.
  if (kind == ek::SymbolMultiRest) {
    for (const auto& row : rows_) {
      const TECMeasure* m = row->GetMeasure(measure);
      if (m && (!m->Notes.empty() || !m->Rests.empty())) return;
    }
  }
  // This is the first point at which a missing entry is created.
  TECSymbolEntry* entry = GetSymbolMeasure(measure, false);
  auto item = std::make_unique<TECSymbolItem>(kind, entry);
  switch (kind) {
    case ek::SymbolRehearsal:
      item->SetByte(3, v1);
      item->SetByte(4, v2);
      break;
    case ek::SymbolBarNumber:
      item->SetByte(1, v1);
      break;
    case ek::SymbolVolta:
      item->SetByte(2, v1);
      item->SetByte(1, v2);
      break;
    case ek::SymbolMultiRest:
      item->SetByte(1, v1);
      // The entry is flagged whenever it holds a multi-rest, as LoadMeasureItems and
      // ChangeMeasureLength also do.
      entry->Flag = 1;
      break;
    default:
      break;
  }
  // The entry is saved for undo before the new item is in it.
  record(entry);
  entry->Items.push_back(std::move(item));
  entry->MarkChanged();
  score_->LayoutScore(score_->GetActivePage(), false);
  score_->InvalidateChanges();
  score_->DoChanged(this);
}

// Always appends, even when the measure already has a tempo mark. A negative cursor measure gives
// no entry and returns. The cursor tick and the tempo are narrowed to 16 bits.
void TECInstrument::AddTempoMark(int value, int tempo) {
  if (!score_) return;
  const int measure = score_->CursorMeasure();
  TECSymbolEntry* entry = GetSymbolMeasure(measure, false);
  if (!entry) return;
  auto item = std::make_unique<TECSymbolItem>(ek::TempoMark, entry);
  item->SetTick(static_cast<std::uint16_t>(score_->CursorTick()));
  item->SetByte(3, static_cast<std::uint8_t>(value));
  item->SetTempo(static_cast<std::uint16_t>(tempo));
  if (TECUndoStep* step = score_->BeginUndoStep(8)) score_->SaveUndoAttachment(step, entry, measure);
  entry->Items.push_back(std::move(item));
  entry->MarkChanged();
  score_->DoChanged(this);
  score_->LayoutScore(score_->GetActivePage(), false);
  score_->InvalidateChanges();
}

// Applies one measure's symbol items to its layout record: rehearsal counter, bar number item,
// volta registration, and extra widths. It does nothing unless both the entry and the record
// exist.
void TECInstrument::LayoutMeasureSymbols(int i) {
  TECSymbolEntry* entry = symbols_.At(i);
  TECMeasureLayout* layout = LayoutAt(i);
  if (!entry || !layout) return;
  int leftExtra = 0;
  int rightExtra = 0;
  for (const auto& item : entry->Items) {
    switch (item->Kind) {
      case ek::SymbolRehearsal:
        layout->RehearsalCounter =
            item->Byte(4) != 0 ? static_cast<std::uint16_t>(item->Byte(4) + 1) : layout->RehearsalCounter + 1;
        layout->RehearsalStyle = item->Byte(3);
        break;
      case ek::SymbolBarNumber:
        // RunningBarNumber belongs to the instrument, not the record, so the value stays set after
        // this measure.
        RunningBarNumber = item->Byte(1);
        layout->BarNumberItem = item.get();
        break;
      case ek::SymbolFinalBarline:
      case ek::SymbolDoubleBarline:
        // The widest barline wins: a double barline together with an end repeat gives 8.
        rightExtra = std::max(rightExtra, 4);
        break;
      case ek::SymbolEndRepeat:
        rightExtra = std::max(rightExtra, 8);
        break;
      case 85:
        leftExtra = std::max(leftExtra, 8);
        break;
      case ek::SymbolVolta:
        if (score_) score_->AddSystemSymbol(item.get());
        break;
      default:
        break;
    }
  }
  int sum = 0;
  for (std::size_t t = 0; t < layout->Positions.size(); ++t) {
    // Every eighth position (0, 8, 16, …) that is 0 becomes 1 before summing, so a record with
    // nine positions has its position 8 raised to 1.
    if (t % 8 == 0 && layout->Positions[t] == 0) layout->Positions[t] = 1;
    sum += layout->Positions[t];
  }
  // ContentWidth only grows. A sum of 40 with rightExtra 4 asks for 45, so a width of 56 stays 56.
  layout->ContentWidth = std::max(layout->ContentWidth, sum + 1 + rightExtra);
  layout->ExtraWidth = std::max(layout->ExtraWidth, leftExtra);
}

// --- time ------------------------------------------------------------------------------

int TECInstrument::MaxMeasureCount() const {
  int count = 0;
  for (const auto& row : rows_) count = std::max(count, row->MeasureCount());
  return count;
}

int TECInstrument::MeasureLength(int i) {
  const int fallback = score_ ? score_->DefaultMeasureLength() : 128;
  // A pickup measure 0 is given by the score directly, without reading any record.
  if (i == 0 && score_ && score_->AufTaktWord() >= 256) return score_->PickupLength();
  if (!LayoutValid) UpdateMeasureTimes();
  const int n = static_cast<int>(layouts_.size());
  int length = fallback;
  // Past the last record, the last record's length is used, but only when there are at least two
  // records. With three records, measure 7 reads record 2; with one record it reads the fallback.
  // A nonpositive length also reads the fallback (score default, or 128 without a score).
  if (i >= 0 && i < n)
    length = layouts_[i]->MeasureLength;
  else if (i >= n && n >= 2)
    length = layouts_[n - 1]->MeasureLength;
  return length > 0 ? length : fallback;
}

int TECInstrument::MeasureNumerator(int i) {
  const int fallback = score_ ? score_->GetNumerator() : 4;
  // Follows the same rules as MeasureLength, for the numerator.
  if (i == 0 && score_ && score_->AufTaktWord() >= 256) return score_->GetAufTaktNotes();
  if (!LayoutValid) UpdateMeasureTimes();
  const int n = static_cast<int>(layouts_.size());
  int numerator = fallback;
  if (i >= 0 && i < n)
    numerator = layouts_[i]->Numerator;
  else if (i >= n && n >= 2)
    numerator = layouts_[n - 1]->Numerator;
  return numerator > 0 ? numerator : fallback;
}

// Takes the largest count over all rows. With inForce set, a missing measure reads the row's last
// measure, and KeyInForce values above 10 lose 10 (13 gives 3). Otherwise the measure's own key
// signature code is used: above 40 it loses 40 (43 gives 3), from 30 to 40 it loses 30 (35 gives
// 5), and lower codes give 0.
int TECInstrument::MaxKeyAccidentals(int i, bool inForce) const {
  int most = 0;
  for (const auto& row : rows_) {
    int count = 0;
    if (inForce) {
      const TECMeasure* measure = row->GetMeasure(i);
      if (!measure && row->MeasureCount() > 0) measure = row->GetMeasure(row->MeasureCount() - 1);
      if (measure) count = measure->KeyInForce <= 10 ? measure->KeyInForce : measure->KeyInForce - 10;
    } else if (const TECMeasure* measure = row->GetMeasure(i); measure && measure->KeySignature) {
      const int code = measure->KeySignature->Code();
      count = code > 40 ? code - 40 : (code >= 30 ? code - 30 : 0);
    }
    most = std::max(most, count);
  }
  return most;
}

int TECInstrument::MeasureWidth(int page, int i) const {
  // A laid-out measure is as wide as the sum of its four widths.
  if (const TECMeasureLayout* layout = LayoutAt(i))
    return layout->HeaderWidth + layout->ExtraWidth + layout->ContentWidth + layout->SpaceAfterBar;
  // Not laid out: an estimate, with room for clef and key when the measure
  // opens the page's first system.
  const bool opensSystem = i == 0 || (score_ && i == score_->PageFirstMeasure(page));
  if (!opensSystem) return 56;
  const TECRow* row = GetActiveRow();
  if (!row || row->MeasureCount() == 0) return i == 0 ? 94 : 76;
  const int key = row->GetMeasure(row->MeasureCount() - 1)->KeyInForce;
  // The width grows by 6 per unit of the active row's last key in force. For example, KeyInForce
  // 13 counts 3 and gives 78 + 18 = 96.
  return 78 + 6 * (key <= 10 ? key : key - 10);
}

// First adds records until there are as many as the longest row has measures. Then it walks every
// record, carrying forward the time set by the first row's time signatures; no other row's
// signatures count. StartTick accumulates, so lengths 128, 128 and 96 give starts 0, 128 and 256.
void TECInstrument::UpdateMeasureTimes() {
  const int defaultLength = score_ ? score_->DefaultMeasureLength() : 128;
  const int numerator = score_ ? score_->GetNumerator() : 4;
  const int denominator = score_ ? score_->GetDenominator() : 4;
  const bool pickup = score_ && score_->AufTaktWord() >= 256;
  while (static_cast<int>(layouts_.size()) < MaxMeasureCount()) {
    auto layout = std::make_unique<TECMeasureLayout>();
    layout->MeasureLength = static_cast<std::uint16_t>(
        layouts_.empty() && pickup ? score_->PickupLength() : defaultLength);
    layout->Numerator = static_cast<std::uint8_t>(numerator);
    layout->Denominator = static_cast<std::uint8_t>(denominator);
    layouts_.push_back(std::move(layout));
  }
  const TECRow* first = GetRow(0);
  int inForce = defaultLength;
  // The beats of the time in force: beams and rests are rebuilt by them
  // before the layout pass runs.
  int numeratorInForce = numerator;
  int denominatorInForce = denominator;
  std::uint32_t start = 0;
  for (int m = 0; m < static_cast<int>(layouts_.size()); ++m) {
    const TECMeasure* measure = first ? first->GetMeasure(m) : nullptr;
    if (measure && measure->TimeSignature) {
      // A word that gives no ticks (damaged file) keeps the time in force.
      if (const int length = TimeWordTicks(measure->TimeSignature->Word); length > 0) {
        inForce = length;
        numeratorInForce = measure->TimeSignature->Numerator();
        denominatorInForce = measure->TimeSignature->Denominator();
      }
    }
    TECMeasureLayout& layout = *layouts_[m];
    // A pickup replaces only measure 0's length. Its numerator and denominator are still the time
    // in force.
    layout.MeasureLength = static_cast<std::uint16_t>(m == 0 && pickup ? score_->PickupLength() : inForce);
    layout.Numerator = static_cast<std::uint8_t>(numeratorInForce);
    layout.Denominator = static_cast<std::uint8_t>(denominatorInForce);
    layout.StartTick = start;
    start += layout.MeasureLength;
  }
  // MeasureLength and MeasureNumerator skip this recomputation until LayoutValid is cleared again,
  // as ClearInstrument does.
  LayoutValid = true;
}

// Rebars every row, then moves the symbol items of later measures to the measure that holds their
// absolute tick under the new lengths. Entries before `keep` stay where they are. A nonpositive
// length does nothing.
void TECInstrument::ChangeMeasureLength(int length, int fromMeasure) {
  if (length <= 0) return;
  fromMeasure = std::max(0, fromMeasure);
  for (const auto& row : rows_) row->RebarNotes(length, fromMeasure);

  const bool pickup = score_ && score_->AufTaktWord() >= 256;
  const int pickupLength = pickup ? score_->PickupLength() : 0;
  const TECRow* first = GetRow(0);
  // Old lengths come from the layout records, which this method does not update.
  auto oldLength = [&](int m) { return MeasureLength(m); };
  // New lengths: unchanged before `fromMeasure`, then `length`, replaced by
  // the first row's later time signatures.
  std::vector<int> newLengths;
  // Fills lazily and caches. Each measure from fromMeasure on takes the previous value unless the
  // first row has a time signature there that gives ticks. For example, fromMeasure 2, length 96,
  // and a 128-tick signature at measure 4 give 96, 96, 128, 128, ….
  auto newLength = [&](int m) {
    if (m == 0 && pickup) return pickupLength;
    if (m < fromMeasure) return oldLength(m);
    while (static_cast<int>(newLengths.size()) <= m - fromMeasure) {
      const int k = fromMeasure + static_cast<int>(newLengths.size());
      int value = newLengths.empty() ? length : newLengths.back();
      const TECMeasure* measure = first ? first->GetMeasure(k) : nullptr;
      // The first changed measure always takes `length`, even when it has its own time signature.
      if (k > fromMeasure && measure && measure->TimeSignature) {
        if (const int l = TimeWordTicks(measure->TimeSignature->Word); l > 0) value = l;
      }
      newLengths.push_back(value);
    }
    return newLengths[m - fromMeasure];
  };

  std::vector<std::unique_ptr<TECSymbolEntry>> old;
  old.swap(symbols_.Entries);
  // With a pickup, measure 0 is always kept as it is.
  const int keep = std::max(fromMeasure, pickup ? 1 : 0);
  long long oldStart = 0;
  for (int m = 0; m < static_cast<int>(old.size()); ++m) {
    auto& entry = old[m];
    const int lengthBefore = oldLength(m);
    if (m < keep) {
      // GetSymbolMeasure grows the new row with fresh entries up to m, and the old entry then
      // replaces the fresh one in slot m.
      GetSymbolMeasure(m, false);
      symbols_.Entries[m] = std::move(entry);
      oldStart += lengthBefore;
      continue;
    }
    for (auto& item : entry->Items) {
      // Only tempo marks carry a tick inside the measure; every other item is anchored at the
      // measure's start.
      const int offset = item->Kind == ek::TempoMark ? item->Tick() : 0;
      long long absolute = oldStart + offset;
      // Find the new measure that holds the item's tick.
      int target = 0;
      long long newStart = 0;
      while (newStart + newLength(target) <= absolute) newStart += newLength(target++);
      const int lengthAfter = newLength(target);
      if (item->Kind == ek::SymbolVolta || item->Kind == ek::SymbolMultiRest) {
        // The count keeps covering the same music.
        const long long count = static_cast<long long>(item->Byte(1)) * lengthBefore / lengthAfter;
        item->SetByte(1, static_cast<std::uint8_t>(std::clamp<long long>(count, 1, 255)));
      }
      if (item->Kind == ek::TempoMark) item->SetTick(static_cast<std::uint16_t>(absolute - newStart));
      TECSymbolEntry* destination = GetSymbolMeasure(target, false);
      item->Entry = destination;
      if (item->Kind == ek::SymbolMultiRest) destination->Flag = 1;
      destination->Items.push_back(std::move(item));
    }
    oldStart += lengthBefore;
  }
  for (int m = 0; m < symbols_.Count(); ++m) {
    if (!symbols_.Entries[m]) GetSymbolMeasure(m, false);
    // Renumbers each entry so its MeasureIndex matches its new slot.
    symbols_.Entries[m]->MeasureIndex = m;
  }
}

// Fits measure 0's contents into the pickup length. With length 32, a tempo tick of 40 becomes 31,
// a note starting at 24 with length 16 ends at 40 and is deleted, and any item placed at 32 or
// later moves to 31.
void TECInstrument::FitFirstMeasure() {
  if (!score_) return;
  const int length = score_->PickupLength();
  if (TECSymbolEntry* entry = symbols_.At(0))
    for (const auto& item : entry->Items)
      if (item->Kind == ek::TempoMark && item->Tick() >= length)
        item->SetTick(static_cast<std::uint16_t>(length - 1));
  for (const auto& row : rows_) {
    TECMeasure* measure = row->GetMeasure(0);
    if (!measure) continue;
    // Notes are collected first so that deleting them does not disturb the loop over Notes.
    std::vector<TECNote*> past;
    for (const auto& note : measure->Notes)
      if (note->Start + note->Length > length) past.push_back(note.get());
    for (TECNote* note : past) row->DeleteNote(note);
    row->RebuildUnions(measure, true, false);
    for (const auto& item : measure->Items)
      if (item->Position >= length) item->Position = static_cast<std::uint16_t>(length - 1);
  }
}

void TECInstrument::RebuildUnionsFrom(int i, bool rebuildRests, bool noBeams) {
  // While the score defers unions, nothing is rebuilt.
  if (score_ && score_->DeferUnions) return;
  for (const auto& row : rows_) row->RebuildUnionsFrom(i, rebuildRests, noBeams);
}

// Moves the cursor to the nearest note or rest start in the cursor measure across all rows. With
// tick 50 and starts 32 and 64, it picks 64 (14 < 18). On a tie, the first one found stays.
void TECInstrument::SnapCursor() {
  if (!score_) return;
  const int tick = score_->CursorTick();
  int best = 999;
  for (const auto& row : rows_) {
    const TECMeasure* measure = row->GetMeasure(score_->CursorMeasure());
    if (!measure) continue;
    for (const auto& note : measure->Notes)
      if (std::abs(note->Start - tick) < std::abs(best - tick)) best = note->Start;
    for (const auto& rest : measure->Rests)
      if (std::abs(rest->Start - tick) < std::abs(best - tick)) best = rest->Start;
  }
  // When nothing was found, the starting value 999 remains, and it becomes 0 if the measure is
  // shorter than that.
  if (best > score_->GetMeasureLength(score_->CursorMeasure())) best = 0;
  score_->SetCursorPosition(best);
}
