/*
 * Holds a score's instruments, its page and time settings, and the cursor, and keeps the view in
 * step with them. Editing entry points change the score's fields, lay the score out again through
 * LayoutScore, repaint it, and then report through the On… handlers. Every cursor move runs
 * through FindPageOf and SwitchToPage, and the page tables pageStarts_ and pageBars_ tie measures
 * to pages. Caret and ruler updates are bracketed: ShowCaret(false) pairs with ShowCaret(true),
 * and BeginRulesUpdate pairs with EndRulesUpdate, so the old marks are cleared before the new ones
 * are drawn. Undo steps record the old state before the change is made.
 */
#include "model/music_score.h"

#include <algorithm>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/playback.h"
#include "model/row.h"
#include "model/scoped_flag.h"
#include "model/undo_recorder.h"
#include "model/undo_step.h"
#include "model/units.h"

// The page is built with the score as both of its first two arguments, so it lives as long as the
// score and is owned by it.
TECMusicScore::TECMusicScore() : page_(std::make_unique<TECScorePage>(this, this)) {}

TECMusicScore::~TECMusicScore() {
  // The play thread reads nothing of the score, but its handlers may.
  Playback.reset();
  // Instruments and rows raise no destroyed events while the score goes.
  destroying_ = true;
  instruments_.clear();
}

void TECMusicScore::Assign(const TECMusicScore& source) {
  // Self-assignment would clear the very instruments that are about to be copied.
  if (&source == this) return;
  ClearInstruments();
  AssignTimeSettings(source);
  vertAlign_ = source.vertAlign_;
  horzAlign_ = source.horzAlign_;
  printEmpty_ = source.printEmpty_;
  printLines_ = source.printLines_;
  printNumber_ = source.printNumber_;
  noteInterval_ = source.noteInterval_;
  measureCount_ = source.measureCount_;
  density_ = source.density_;
  scale_ = source.scale_;
  // Only the scale is copied; the score's own zoom_ is kept, so the zoom factor is built again
  // from both.
  zoomFactor_ = scale_ * zoom_;
  for (const auto& from : source.instruments_) {
    TECInstrument* instrument = AppendInstrument();
    // The stave-added notice goes out before the instrument's content is copied, so handlers see
    // an empty instrument at that moment.
    FireStaveChanged(this, TECStaveOperation::soAdded, instrument);
    instrument->Assign(*from);
  }
  AssignDrumHeads(source);
  // The index is copied after all instruments exist, so it points into a list as long as the
  // source's.
  activeInstrument_ = source.activeInstrument_;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::AssignTimeSettings(const TECMusicScore& source) {
  timeWord_ = source.timeWord_;
  sizeStyle_ = source.sizeStyle_;
  defaultMeasureLength_ = source.defaultMeasureLength_;
  unionStyle_ = source.unionStyle_;
  unionCount_ = source.unionCount_;
  unionLength_ = source.unionLength_;
  aufTakt_ = source.aufTakt_;
}

void TECMusicScore::AdoptInstruments(TECMusicScore& source) {
  if (&source == this) return;
  // Instruments are moved, not copied, so afterwards source is left with none.
  ClearInstruments();
  instruments_ = std::move(source.instruments_);
  // A moved-from vector is valid but its contents are unspecified; clearing it leaves the source
  // plainly empty.
  source.instruments_.clear();
  // Each adopted instrument now points back to this score rather than to source.
  for (const auto& instrument : instruments_) instrument->score_ = this;
}

void TECMusicScore::AssignDrumHeads(const TECMusicScore& source) {
  // Each head is copied in depth, and each shape through Clone, so the two scores share no drum
  // head or shape objects.
  drumHeads_.clear();
  for (const auto& head : source.drumHeads_) {
    auto copy = std::make_unique<TECDrumHead>();
    copy->Name = head->Name;
    copy->First = head->First;
    copy->Second = head->Second;
    copy->Third = head->Third;
    for (const auto& shape : head->Shapes) copy->Shapes.push_back(shape->Clone());
    drumHeads_.push_back(std::move(copy));
  }
}

// --- page geometry -------------------------------------------------------------

// Reads the page in `unit` through a passing override; the page's own unit
// override, which the page block stores, is given back as it was.
template <typename Read>
double TECMusicScore::ReadPageIn(TECMetrix unit, Read read) const {
  struct Restore {
    TECScorePage& page;
    TECMetrix unit;
    bool overridden;
    ~Restore() {
      page.SetUnitOverride(unit);
      if (!overridden) page.ClearUnitOverride();
    }
  } restore{*page_, page_->OverrideUnit(), page_->HasUnitOverride()};
  page_->SetUnitOverride(unit);
  return read(*page_);
}

double TECMusicScore::PageUsableHeight(TECMetrix unit) const {
  // Height less both vertical margins: for example, a height of 297 with margins of 20 and 15
  // gives 262 in the asked unit.
  return ReadPageIn(unit, [](const TECScorePage& p) { return p.Height() - p.TopMargin() - p.BottomMargin(); });
}

double TECMusicScore::PageLeft(TECMetrix unit) const {
  return ReadPageIn(unit, [](const TECScorePage& p) { return p.LeftMargin(); });
}

double TECMusicScore::PageTop(TECMetrix unit) const {
  return ReadPageIn(unit, [](const TECScorePage& p) { return p.TopMargin(); });
}

double TECMusicScore::PageRightEdge(TECMetrix unit) const {
  return ReadPageIn(unit, [](const TECScorePage& p) { return p.Width() - p.RightMargin(); });
}

double TECMusicScore::PageBottomEdge(TECMetrix unit) const {
  return ReadPageIn(unit, [](const TECScorePage& p) { return p.Height() - p.BottomMargin(); });
}

double TECMusicScore::PageInterval(TECMetrix unit) const {
  return ReadPageIn(unit, [](const TECScorePage& p) { return p.Interval(); });
}

// --- instruments ---------------------------------------------------------------

TECInstrument* TECMusicScore::GetInstrumentAt(int i) const {
  // An out-of-range index gives nullptr rather than failing.
  return i >= 0 && i < InstrumentCount() ? instruments_[i].get() : nullptr;
}

TECRow* TECMusicScore::CurrentRow() const {
  TECInstrument* instrument = CurrentInstrument();
  return instrument ? instrument->GetActiveRow() : nullptr;
}

int TECMusicScore::IndexOfInstrument(const TECInstrument* instrument) const {
  for (int i = 0; i < InstrumentCount(); ++i)
    if (instruments_[i].get() == instrument) return i;
  // -1 means the instrument is not in this score.
  return -1;
}

TECInstrument* TECMusicScore::AppendInstrument() { return InsertInstrument(InstrumentCount()); }

TECInstrument* TECMusicScore::InsertInstrument(int index) {
  // Out-of-range indices are clamped, so -3 inserts at the front and any index past the end
  // appends.
  index = std::clamp(index, 0, InstrumentCount());
  auto it = instruments_.insert(instruments_.begin() + index, std::make_unique<TECInstrument>(this));
  return it->get();
}

void TECMusicScore::MoveInstrumentInList(int from, int to) {
  // Invalid or equal indices do nothing; to is the index in the final list, since the insert
  // happens after the erase.
  if (from < 0 || from >= InstrumentCount() || to < 0 || to >= InstrumentCount() || from == to) return;
  std::unique_ptr<TECInstrument> moving = std::move(instruments_[from]);
  instruments_.erase(instruments_.begin() + from);
  instruments_.insert(instruments_.begin() + to, std::move(moving));
}

void TECMusicScore::DeleteInstrumentAt(int i) {
  if (i < 0 || i >= InstrumentCount()) return;
  // Any selection is released before the list changes.
  ReleaseSelection();
  // Detach first so that handlers of the destroyed event see a consistent
  // instrument list.
  std::unique_ptr<TECInstrument> gone = std::move(instruments_[i]);
  instruments_.erase(instruments_.begin() + i);
}

void TECMusicScore::ClearInstruments() {
  Stop();
  while (!instruments_.empty()) DeleteInstrumentAt(InstrumentCount() - 1);
  ClearUndoLists();
}

void TECMusicScore::SetActiveInstrument(int i) {
  // Setting the same instrument again, or an index out of range, does nothing.
  if (i == activeInstrument_ || i < 0 || i >= InstrumentCount()) return;
  // The selection belongs to the active instrument.
  ReleaseSelection();
  ShowCaret(false);
  BeginRulesUpdate();
  activeInstrument_ = i;
  TECInstrument* instrument = CurrentInstrument();
  // If the new instrument has fewer pages than the active page needs, the active page falls to its
  // last page, for example from page 5 to page 2 when it has 3 pages, and the page change is
  // reported.
  if (instrument->PageCount() < activePage_ + 1) {
    const int oldPage = activePage_;
    activePage_ = instrument->PageCount() - 1;
    LayoutScore(0, false);
    FitCursorToPage(oldPage);
    ScrollToCursor();
    if (OnActivePageChanged) OnActivePageChanged(this);
  } else {
    LayoutScore(0, false);
    ScrollToCursor();
    InvalidateScore();
  }
  // A cursor measure outside the shown page moves to that page's first measure.
  if (PageLastMeasure(activePage_) < cursorMeasure_ || cursorMeasure_ < PageFirstMeasure(activePage_))
    GoToMeasure(PageFirstMeasure(activePage_));
  InvalidatePageTabs();
  EndRulesUpdate();
  ShowCaret(true);
  FireStaveChanged(this, TECStaveOperation::soActiveChanged, instrument);
  if (OnPositionChanged) OnPositionChanged(this);
}

void TECMusicScore::LayoutInactiveInstrument(int i) {
  if (i == activeInstrument_ || i < 0 || i >= InstrumentCount()) return;
  // The layout pass lays out the active instrument around the active page;
  // both are lent to instrument i for the one pass.
  struct Lend {
    TECMusicScore& score;
    // The default member initializers run in declaration order after score is bound, so they
    // capture the active instrument, the active page and the handler before anything changes; the
    // destructor puts them back even if the layout throws.
    int instrument = score.activeInstrument_;
    int page = score.activePage_;
    TECNotifyEvent pageCountChanged = std::move(score.OnPageCountChanged);
    ~Lend() {
      score.activeInstrument_ = instrument;
      score.activePage_ = page;
      score.OnPageCountChanged = std::move(pageCountChanged);
    }
  } lend{*this};
  // A moved-from std::function is left in an unspecified state, so the handler is cleared
  // explicitly; page-count notices from this borrowed pass then reach no one.
  OnPageCountChanged = nullptr;
  activeInstrument_ = i;
  activePage_ = 0;
  LayoutScore(0, false);
}

void TECMusicScore::SetActivePage(int p) {
  TECInstrument* instrument = CurrentInstrument();
  // Without an instrument, or when the page is the same one or out of range, nothing happens.
  if (!instrument || p == activePage_ || p < 0 || p >= instrument->PageCount()) return;
  // pageSwitching_ stays set for the whole of this method and is reset when switching goes out of
  // scope.
  const ScopedFlag switching(pageSwitching_);
  ShowCaret(false);
  BeginRulesUpdate();
  {
    // One repaint of the score when the switch is done.
    ScopedInvalidationLock lock(*this);
    const int oldPage = activePage_;
    activePage_ = p;
    FitCursorToPage(oldPage);
    // Every edit lays out from its page to the end, so the pages are laid
    // out already: the page shown (and the next) only takes the active
    // page's own state. Laying out to the end made stepping through a long
    // score quadratic.
    LayoutScore(p, true);
    ScrollToCursor();
  }
  EndRulesUpdate();
  InvalidatePageTabs();
  ShowCaret(true);
  if (OnActivePageChanged) OnActivePageChanged(this);
}

// --- cursor -------------------------------------------------------------------------

int TECMusicScore::FindPageOf(int m, bool extend) {
  TECInstrument* instrument = CurrentInstrument();
  // The search starts at the active page. Example: with pages starting at measures 0, 4 and 8,
  // page 0 active and m 5, page 0 ends at 3, which is before 5, so p becomes 1; page 1 ends at 7,
  // so the walk stops at page 1.
  int p = activePage_;
  // A page holds at least one measure, so the page of m is at most m.
  while (p < m) {
    int last = PageLastMeasure(p);
    // A page whose end is not yet known (0) is taken to end at DrawnMeasureCount.
    if (last == 0) last = DrawnMeasureCount;
    if (!(last >= 1 && last < m)) break;
    ++p;
    // Past the last page, the search fails with -1 unless extend is set, in which case one page is
    // added per step.
    if (p >= instrument->PageCount()) {
      if (!extend) return -1;
      instrument->SetPageCount(instrument->PageCount() + 1);
    }
  }
  while (p > 0 && m < PageFirstMeasure(p)) --p;
  return p;
}

void TECMusicScore::SwitchToPage(int p, bool fromGoTo) {
  if (p == activePage_) return;
  ShowCaret(false);
  if (fromGoTo) DrawNavigatorFrame(false);
  const int oldPage = activePage_;
  activePage_ = p;
  TECRow* row = CurrentRow();
  if (!row) return;
  ShowCaret(true);
  if (fromGoTo) DrawNavigatorFrame(true);
  // Layout starts from the earlier of the two pages so that both are current.
  LayoutScore(std::min(oldPage, p), false);
  // A voice above the row's voice mode is brought down to it.
  if (fromGoTo && row->VoiceMode() < cursorVoice_) SetCursorVoice(row->VoiceMode());
  row->SnapCursor();
  InvalidateScore();
  InvalidatePageTabs();
  if (OnActivePageChanged) OnActivePageChanged(this);
}

bool TECMusicScore::MoveCursorToMeasure(int m) {
  if (!CurrentInstrument() || m == cursorMeasure_ || m < 0) return false;
  // The page must already exist; no page is added here.
  const int p = FindPageOf(m, false);
  if (p < 0) return false;
  ShowCaret(false);
  DrawNavigatorFrame(false);
  BeginRulesUpdate();
  // The measure is set before the page switch so that the new page's layout and the caret already
  // use it.
  cursorMeasure_ = m;
  SwitchToPage(p, true);
  ScrollToCursor();
  EndRulesUpdate();
  ShowCaret(true);
  DrawNavigatorFrame(true);
  return true;
}

void TECMusicScore::GoToMeasure(int m) {
  // A position notice goes out only when the cursor actually moved and notices are not suppressed.
  if (MoveCursorToMeasure(m) && !SuppressChanged && OnPositionChanged) OnPositionChanged(this);
}

void TECMusicScore::GoToMeasureExtending(int m) {
  if (!CurrentInstrument() || m == cursorMeasure_ || m < 0) return;
  // With extend set, FindPageOf adds pages as needed and never gives -1.
  const int p = FindPageOf(m, true);
  ShowCaret(false);
  // The rulers mark the cursor measure's end: an entry that carries the
  // cursor on would otherwise leave the old mark standing.
  BeginRulesUpdate();
  cursorMeasure_ = m;
  SwitchToPage(p, false);
  ScrollToCursor();
  EndRulesUpdate();
  ShowCaret(true);
  if (OnPositionChanged) OnPositionChanged(this);
}

void TECMusicScore::ShowCursorPage() {
  if (!CurrentInstrument()) return;
  const int p = FindPageOf(cursorMeasure_, false);
  if (p < 0) return;
  ShowCaret(false);
  SwitchToPage(p, false);
  ScrollToCursor();
  ShowCaret(true);
}

void TECMusicScore::SetCursorPosition(int tick) {
  if (tick == cursorTick_ || tick < 0) return;
  ShowCaret(false);
  // Example: in a 96-tick measure, tick 95 stays in that measure, and tick 96 becomes tick 0 of
  // the next measure.
  if (tick < GetMeasureLength(cursorMeasure_)) {
    cursorTick_ = tick;
  } else {
    // Past the end: the start of the next measure. Its move reports no
    // position of its own; the one notice below covers both changes.
    cursorTick_ = 0;
    MoveCursorToMeasure(cursorMeasure_ + 1);
  }
  ScrollToCursor();
  ShowCaret(true);
  if (OnPositionChanged) OnPositionChanged(this);
}

void TECMusicScore::SetCursorVoice(int voice) {
  // Voices range from 0 to 15.
  if (voice < 0 || voice > 15 || voice == cursorVoice_) return;
  ShowCaret(false);
  cursorVoice_ = voice;
  if (TECRow* row = CurrentRow()) row->SnapCursor();
  ShowCaret(true);
}

void TECMusicScore::SetCursorPitch(int line) {
  // The line is clamped to 0..127, so 130 becomes 127.
  line = std::clamp(line, 0, 127);
  if (line == cursorPitch_) return;
  ShowCaret(false);
  cursorPitch_ = line;
  ShowCaret(true);
}

// The ticks of all earlier measures plus the offset in this one: with a 32-tick pickup and
// 128-tick measures, tick 40 of measure 2 gives 32 + 128 + 40 = 200.
int TECMusicScore::GetAbsolutePosition() const { return SumMeasureLengths(0, cursorMeasure_ - 1) + cursorTick_; }

void TECMusicScore::SetAbsolutePosition(int ticks) {
  // Walk the real lengths so that a pickup and local time signatures count,
  // as GetAbsolutePosition does.
  int measure = 0;
  // Example: 200 ticks with a 32-tick pickup and 128-tick measures leaves 168 after measure 0 and
  // 40 after measure 1, so the cursor goes to tick 40 of measure 2. A length of 0 ends the walk.
  for (int length = GetMeasureLength(0); length > 0 && ticks >= length; length = GetMeasureLength(++measure))
    ticks -= length;
  GoToMeasureExtending(measure);
  SetCursorPosition(ticks);
}

// --- page tables --------------------------------------------------------------------

int TECMusicScore::PageFirstMeasure(int p) const {
  // pageStarts_[p] is the first measure of page p; an unknown page gives 0.
  return p >= 0 && p < static_cast<int>(pageStarts_.size()) ? pageStarts_[p] : 0;
}

int TECMusicScore::PageLastMeasure(int p) const {
  // A page's last measure is one before the next page's start: with starts {0, 4, 8}, page 1 ends
  // at 7. The last page, or a next start of 0, gives 0, meaning not known.
  if (p + 1 >= 0 && p + 1 < static_cast<int>(pageStarts_.size()) && pageStarts_[p + 1] > 0)
    return pageStarts_[p + 1] - 1;
  return 0;
}

void TECMusicScore::SetNextPageStart(int p, int m) {
  // p is the page that ends, so p = -1 sets page 0's start; the table grows with zeros as needed.
  if (p < -1) return;
  if (static_cast<int>(pageStarts_.size()) < p + 2) pageStarts_.resize(p + 2, 0);
  pageStarts_[p + 1] = m;
}

int TECMusicScore::PageLastBarNumber(int p) const {
  return p >= 0 && p < static_cast<int>(pageBars_.size()) ? pageBars_[p] : 0;
}

void TECMusicScore::SetPageLastBarNumber(int p, int n) {
  if (p < 0) return;
  // The table grows with zeros, so pages before p that have not been set read as 0.
  if (static_cast<int>(pageBars_.size()) < p + 1) pageBars_.resize(p + 1, 0);
  pageBars_[p] = n;
}

// --- time signature and pickup ------------------------------------------------------

void TECMusicScore::SetTimeSignature(int numerator, int denominator, std::uint8_t sizeStyle, bool wholeScore) {
  // A zero numerator would make every measure 0 ticks long.
  if (!ValidTimeSignature(numerator, denominator)) return;
  // Lengths are in ticks, with 128 to a whole note: 4/4 gives 128, and 3/4 or 6/8 gives 96.
  const int length = numerator * 128 / denominator;
  if (wholeScore) {
    const std::uint16_t oldWord = timeWord_;
    const std::uint8_t oldSizeStyle = sizeStyle_;
    // The numerator is packed into the high byte and the denominator into the low byte, so 3/4
    // becomes 0x0304.
    timeWord_ = static_cast<std::uint16_t>(numerator << 8 | denominator);
    sizeStyle_ = sizeStyle;
    const bool relength = length != defaultMeasureLength_;
    // A new word of the same length (2/4 to 4/8) is a change of its own,
    // recorded by the header alone.
    TECUndoStep* step = nullptr;
    // A step is opened only if something really changes; BeginUndoStep may give nullptr, and then
    // nothing is recorded but the change still happens.
    if (relength || timeWord_ != oldWord || sizeStyle_ != oldSizeStyle) step = BeginUndoStep(35);
    if (step) {
      step->Stream.WriteU8(ek::ScoreStream);
      step->Stream.WriteU16(oldWord);
      // The size style goes with the word, so that undo gives both back.
      step->Stream.WriteU8(oldSizeStyle);
    }
    if (relength) {
      if (step) {
        // Since every measure of every instrument is cut again, the whole music of each instrument
        // is saved before the lengths change.
        for (const auto& instrument : instruments_) {
          for (int e = 0; e < instrument->SymbolsRow().Count(); ++e) SaveUndoAttachment(step, instrument->SymbolsRow().At(e), e);
          for (int r = 0; r < instrument->GetRowCount(); ++r)
            for (const auto& measure : instrument->GetRow(r)->Measures())
              SaveUndoMeasure(step, measure.get(), measure->Index);
        }
      }
      // The lock is held for the whole re-barring; the lengths, the times, the unions and the
      // velocities are updated in that order because each step uses the result of the one before.
      ScopedUndoLock lock(*this);
      ChangeAllMeasureLengths(length, 0);
      defaultMeasureLength_ = length;
      UpdateUnionLength();
      for (const auto& instrument : instruments_) instrument->UpdateMeasureTimes();
      RebuildAllUnions(0, true, false);
      // The marks were re-barred with the notes.
      for (const auto& instrument : instruments_) instrument->RecalcVelocitiesFrom(0);
    }
    // A new word of the same length still changes what measure 0 shows.
    if (relength || timeWord_ != oldWord || sizeStyle_ != oldSizeStyle) LayoutScore(0, false);
    InvalidateScore();
    FireChanged(this);
    return;
  }
  // The MIDI import branch sets the time signature from the cursor measure on, in every
  // instrument, and records no undo step.
  if (ImportingMidi) {
    ScopedUndoLock lock(*this);
    ChangeAllMeasureLengths(length, cursorMeasure_);
    for (const auto& instrument : instruments_) {
      for (int r = 0; r < instrument->GetRowCount(); ++r)
        instrument->GetRow(r)->SetTimeSignature(cursorMeasure_, numerator, denominator, 0);
      instrument->UpdateMeasureTimes();
    }
    RebuildAllUnions(cursorMeasure_, true, false);
  } else {
    TECInstrument* instrument = CurrentInstrument();
    if (!instrument) return;
    // Only the current instrument is changed here, so only its music is saved.
    if (TECUndoStep* step = BeginUndoStep(35)) SaveUndoInstrumentMusic(step);
    ScopedUndoLock lock(*this);
    instrument->ChangeMeasureLength(length, cursorMeasure_);
    for (int r = 0; r < instrument->GetRowCount(); ++r)
      instrument->GetRow(r)->SetTimeSignature(cursorMeasure_, numerator, denominator, sizeStyle);
    instrument->UpdateMeasureTimes();
    instrument->RebuildUnionsFrom(cursorMeasure_, true, false);
    instrument->RecalcVelocitiesFrom(cursorMeasure_);
  }
  LayoutScore(activePage_, false);
  InvalidateScore();
  FireChanged(this);
}

void TECMusicScore::SaveUndoInstrumentMusic(TECUndoStep* step) {
  TECInstrument* instrument = CurrentInstrument();
  if (!step || !instrument) return;
  // The block records which instrument it is for, followed by the instrument's attachments and
  // each of its rows' measures.
  step->Stream.WriteU8(ek::InstrumentBlock);
  step->Stream.WriteU32(static_cast<std::uint32_t>(activeInstrument_));
  for (int e = 0; e < instrument->SymbolsRow().Count(); ++e) SaveUndoAttachment(step, instrument->SymbolsRow().At(e), e);
  for (int r = 0; r < instrument->GetRowCount(); ++r)
    for (const auto& measure : instrument->GetRow(r)->Measures()) SaveUndoMeasure(step, measure.get(), measure->Index);
}

void TECMusicScore::SetAufTakt(int notes, int value) {
  // The pickup may not exceed 192 ticks: 3 halves give 3 * 128 / 2 = 192 and are accepted, while
  // 13 eighths give 208 and are refused. Values above 16, and the value 6, are refused too.
  if (notes < 0 || value < 1 || value > 16 || value == 6 || notes * 128 / value > 192) return;
  // The count goes in the high byte and the value in the low byte, so one quarter becomes 0x0104.
  const auto word = static_cast<std::uint16_t>(notes << 8 | value);
  if (word == aufTakt_) return;
  // Every change of the word is a step, whether or not it deletes notes:
  // later steps hold measures cut to this length, and undo must give the
  // word back before it gives them back.
  UndoRecorder recorder(this, undo_kind::Pickup);
  if (recorder.Begin()) {
    // The word first: undo gives it back with the notes.
    recorder.Step()->Stream.WriteU16(aufTakt_);
    for (const auto& instrument : instruments_) {
      // Tempo marks past the new end move back.
      recorder.SaveAttachment(instrument->SymbolsRow().At(0), 0);
      for (int r = 0; r < instrument->GetRowCount(); ++r) {
        TECMeasure* first = instrument->GetRow(r)->GetMeasure(0);
        if (!first) continue;
        recorder.Save(first);
        // Notes cut off take their ties and slurs off later notes.
        for (const auto& note : first->Notes) recorder.SaveLinked(*note);
      }
    }
  }
  aufTakt_ = word;
  // Each instrument fits its first measure to the new pickup after the undo record has been taken.
  for (const auto& instrument : instruments_) instrument->FitFirstMeasure();
  LayoutScore(0, false);
  InvalidateScore();
  DoChanged();
}

void TECMusicScore::UpdateUnionLength() {
  // For example, with 96-tick measures, usHalf gives 48 and usQuarter gives 24; any other style
  // keeps the current unionLength_.
  switch (unionStyle_) {
    case TECUnionStyle::usFull:
      unionLength_ = defaultMeasureLength_;
      break;
    case TECUnionStyle::usHalf:
      unionLength_ = defaultMeasureLength_ >> 1;
      break;
    case TECUnionStyle::usQuarter:
      unionLength_ = defaultMeasureLength_ >> 2;
      break;
    default:
      break;
  }
}

void TECMusicScore::RebuildEveryUnion() {
  for (const auto& instrument : instruments_)
    for (int r = 0; r < instrument->GetRowCount(); ++r) {
      TECRow* row = instrument->GetRow(r);
      for (const auto& measure : row->Measures()) row->RebuildUnions(measure.get(), true, false);
    }
}

// --- settings -------------------------------------------------------------------------

void TECMusicScore::SetStyle(TScoreStyle v) {
  if (v == style_) return;
  style_ = v;
  InvalidateScore();
}

void TECMusicScore::SetScale(int v) {
  // Scales outside kLowestZoom..kHighestZoom are ignored.
  if (v < kLowestZoom || v > kHighestZoom || v == scale_) return;
  ShowCaret(false);
  BeginRulesUpdate();
  scale_ = v;
  zoomFactor_ = zoom_ * scale_;
  LayoutScore(0, false);
  InvalidateScore();
  ShowCaret(true);
  EndRulesUpdate();
}

void TECMusicScore::SetMeasureNumeration(bool v) {
  if (v == measureNumeration_) return;
  measureNumeration_ = v;
  InvalidateScore();
}

void TECMusicScore::SetMaxUndo(int v) {
  // Values outside 1..99 are ignored.
  if (v < 1 || v > 99) return;
  maxUndo_ = v;
}

void TECMusicScore::SetCursorType(TECCursorType v) {
  if (v == cursorType_) return;
  ShowCaret(false);
  cursorType_ = v;
  ShowCaret(true);
}

void TECMusicScore::SetCursorColor(std::int32_t v) {
  if (v == cursorColor_) return;
  ShowCaret(false);
  DrawNavigatorFrame(false);
  cursorColor_ = v;
  ShowCaret(true);
  DrawNavigatorFrame(true);
}

void TECMusicScore::SetUnionStyle(TECUnionStyle v) {
  if (v == unionStyle_) return;
  unionStyle_ = v;
  UpdateUnionLength();
  RebuildEveryUnion();
  InvalidateScore();
}

void TECMusicScore::SetUnionCount(int v) {
  if (v == unionCount_) return;
  unionCount_ = v;
  UpdateUnionLength();
  RebuildEveryUnion();
  InvalidateScore();
}

void TECMusicScore::SetStartBarNumber(int v) {
  if (v == startBarNumber_) return;
  startBarNumber_ = v;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::SetNumberStyle(TECNumberStyle v) {
  if (v == numberStyle_) return;
  numberStyle_ = v;
  InvalidateScore();
}

void TECMusicScore::SetRules(bool v) {
  if (v == rules_) return;
  rules_ = v;
  // The rulers take their strips of the client and the page moves.
  InvalidateClientArea();
}

void TECMusicScore::SetVertAlign(bool v) {
  if (v == vertAlign_) return;
  vertAlign_ = v;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::SetHorzAlign(bool v) {
  if (v == horzAlign_) return;
  horzAlign_ = v;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::SetCursor(int v) {
  if (v == cursor_) return;
  cursor_ = v;
  // The mouse cursor is handed on only when a host is set.
  if (host_) host_->SetMouseCursor(v);
}

void TECMusicScore::SetDensity(bool v) {
  if (v == density_) return;
  density_ = v;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::SetNoteInterval(std::uint8_t mode) {
  // Unlike most setters here, the two below lay out again even if the value is unchanged.
  noteInterval_ = mode;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::SetMeasureCount(int n) {
  measureCount_ = n;
  LayoutScore(0, false);
  InvalidateScore();
}

void TECMusicScore::SetVelocityMode(std::uint8_t mode) {
  velocityMode_ = mode;
  InvalidateScore();
}

// --- ruler markers -------------------------------------------------------------------

// Where the rulers mark the cursor's system and measure; all 0 without rulers
// or before the active row is laid out.
TECMusicScore::RulerMarkers TECMusicScore::ComputeRulerMarkers() const {
  RulerMarkers markers;
  const TECInstrument* instrument = CurrentInstrument();
  const TECRow* row = CurrentRow();
  if (!rules_ || !row) return markers;
  // The cursor measure's index within the active page selects the row's placement on that page.
  const int onPage = cursorMeasure_ - PageFirstMeasure(activePage_);
  if (onPage < 0 || onPage >= static_cast<int>(row->Placement.size())) return markers;
  const TECMeasurePlace& place = row->Placement[onPage];
  int leftIndent = 0;
  int rightIndent = 0;
  // A system index out of range leaves both indents at 0.
  if (place.System >= 0 && place.System < static_cast<int>(instrument->Systems.size())) {
    leftIndent = instrument->Systems[place.System].LeftIndent;
    rightIndent = instrument->Systems[place.System].RightIndent;
  }
  // Indents and widths times the zoom factor, and the sums, can pass 32 bits.
  const auto held = [](std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)); };
  const auto left = static_cast<std::int64_t>(PageLeft(TECMetrix::rmPixels));
  const auto right = static_cast<std::int64_t>(PageRightEdge(TECMetrix::rmPixels));
  markers.X1 = held(left + ByZoomFactor(leftIndent, zoomFactor_));
  markers.X2 = held(right - ByZoomFactor(rightIndent, zoomFactor_));
  markers.Y = place.Y;
  const int width = instrument->MeasureWidth(activePage_, cursorMeasure_);
  markers.X3 = held(place.X + std::int64_t{ByZoomFactor(width, zoomFactor_)});
  return markers;
}

void TECMusicScore::BeginRulesUpdate() {
  // Only the outermost Begin records the markers, so nested updates compare against the state from
  // before the first change.
  if (rulesNesting_++ == 0) rulerMarkers_ = ComputeRulerMarkers();
}

void TECMusicScore::EndRulesUpdate() {
  // An unmatched End does nothing; only the last End repaints.
  if (rulesNesting_ == 0 || --rulesNesting_ > 0) return;
  const RulerMarkers now = ComputeRulerMarkers();
  auto horizontal = [&](int value, int top, int bottom) {
    const int x = RulerWidth + value - HorzScrollBar.Position;
    // The repaint covers x - 4 to x + 7, where x is the marker in client coordinates after the
    // ruler and the scroll offset.
    InvalidateClientRect({x - 4, top, x + 7, bottom});
  };
  auto vertical = [&](int value) {
    const int y = RulerWidth + value - VertScrollBar.Position;
    InvalidateClientRect({3, y - 4, 12, y + 7});
  };
  const RulerMarkers was = rulerMarkers_;
  // Each moved marker repaints both its old and its new spot; X1 and X2 share the upper strip (3
  // to 12), and X3 uses the lower one (12 to 21).
  if (now.X1 != was.X1) horizontal(was.X1, 3, 12), horizontal(now.X1, 3, 12);
  if (now.X2 != was.X2) horizontal(was.X2, 3, 12), horizontal(now.X2, 3, 12);
  if (now.X3 != was.X3) horizontal(was.X3, 12, 21), horizontal(now.X3, 12, 21);
  if (now.Y != was.Y) vertical(was.Y), vertical(now.Y);
  rulerMarkers_ = now;
}

// --- change notices ------------------------------------------------------------------

void TECMusicScore::DoChanged(TECModelObject* sender) {
  // DoChanged honours SuppressChanged and sends this when the sender is null; FireChanged below
  // does neither.
  if (!SuppressChanged && OnChanged) OnChanged(sender ? sender : this);
}

void TECMusicScore::FireChanged(TECModelObject* sender) {
  if (OnChanged) OnChanged(sender);
}

void TECMusicScore::FireStaveChanged(TECModelObject* sender, TECStaveOperation op, TECModelObject* stave) {
  if (OnStaveChanged) OnStaveChanged(sender, op, stave);
}

void TECMusicScore::SetTempo(int v) {
  // Tempos outside 8..512 are ignored, and the player is told of each accepted change.
  if (v == tempo_ || v < 8 || v > 512) return;
  tempo_ = v;
  if (Playback) Playback->TempoChanged();
  DoChanged();
}

void TECMusicScore::SetTempoScale(int v) {
  if (v == tempoScale_ || v <= 0) return;
  tempoScale_ = v;
  if (Playback) Playback->TempoChanged();
  DoChanged();
}

void TECMusicScore::Play() {
  if (Playback) Playback->Play();
}

void TECMusicScore::Stop() {
  if (Playback) Playback->Stop();
}

void TECMusicScore::FollowPlayback() {
  if (Playback) Playback->FollowPlayback();
}

void TECMusicScore::SendProgramChange(std::uint8_t channel) {
  const TECInstrument* instrument = CurrentInstrument();
  if (!instrument || !OnPlayShort) return;
  const TECRow* row = CurrentRow();
  // The row's MIDI instrument takes precedence when it is set (0 or above); otherwise the
  // instrument's is used.
  const int program = row && row->MidiInstrument() >= 0 ? row->MidiInstrument() : instrument->MidiInstrument();
  if (program < 0 || program > 127) return;
  // 0xC0 is the MIDI program change status, and the channel is masked to 0..15, so channel 17
  // gives 0xC1.
  FirePlayShort(this, static_cast<std::uint8_t>(0xC0 + (channel & 15)), static_cast<std::uint8_t>(program), 0);
}

void TECMusicScore::FirePlayShort(TECModelObject* sender, std::uint8_t message, std::uint8_t data1,
                                  std::uint8_t data2) {
  if (OnPlayShort) OnPlayShort(sender, message, data1, data2);
}
