/*
 * Manages one instrument's staff rows, symbols row, page objects, layout records and MIDI settings
 * inside a TECMusicScore. The plain list edits (AppendRow, InsertRow, RemoveRow, MoveRowInList)
 * change rows_ without events or undo. The row commands build on them: when a score is attached
 * they open an undo step first, then recompute velocities, lay the score out again and fire change
 * events. Most setters return early on an unchanged or out-of-range value, and they reach the
 * score only when score_ is set, so a detached instrument is edited silently. Every page object
 * goes in through InsertPageObject, which keeps the list ordered by page and records the undo
 * step.
 */
#include "model/instrument.h"

#include <algorithm>

#include "model/music_score.h"
#include "model/page_object_stream.h"
#include "model/play_preparation.h"
#include "model/row.h"
#include "model/undo_entries.h"
#include "model/velocity_marks.h"

TECInstrument::TECInstrument(TECMusicScore* score) : score_(score), symbols_(this), texts_(this) {}

TECInstrument::~TECInstrument() {
  // The event fires while the rows still exist, so handlers can still reach them; the score is not
  // told when it is tearing itself down.
  if (score_ && !score_->Destroying())
    score_->FireStaveChanged(this, TECStaveOperation::soDestroyed, this);
  while (!rows_.empty()) rows_.pop_back();
}

int TECInstrument::GetIndex() const { return score_ ? score_->IndexOfInstrument(this) : -1; }

void TECInstrument::Assign(const TECInstrument& source) {
  // Without this guard, clearing rows_ would free the source's own rows before they were copied.
  if (&source == this) return;
  while (!rows_.empty()) rows_.pop_back();
  name_ = source.name_;
  accolade_ = source.accolade_;
  pageCount_ = source.pageCount_;
  asMusicScore_ = source.asMusicScore_;
  program_ = source.program_;
  channel_ = source.channel_;
  mute_ = source.mute_;
  layouts_.clear();
  // Only Positions, SpaceAfterBar and PageBreak are carried over; any other field of a new record
  // keeps its default.
  for (const auto& from : source.layouts_) {
    auto layout = std::make_unique<TECMeasureLayout>();
    layout->Positions = from->Positions;
    layout->SpaceAfterBar = from->SpaceAfterBar;
    layout->PageBreak = from->PageBreak;
    layouts_.push_back(std::move(layout));
  }
  Systems = source.Systems;
  for (const auto& from : source.rows_) {
    // Each row is appended and announced as added before its content is copied into it.
    TECRow* row = AppendRow();
    if (score_) score_->FireStaveChanged(this, TECStaveOperation::soAdded, row);
    row->Assign(*from);
  }
  symbols_.Entries.clear();
  for (const auto& from : source.symbols_.Entries) {
    auto entry = std::make_unique<TECSymbolEntry>();
    entry->Owner = this;
    entry->Flag = from->Flag;
    entry->MeasureIndex = from->MeasureIndex;
    for (const auto& item : from->Items) {
      const std::uint8_t k = item->Kind;
      // Only item kinds in these ranges, and tempo marks, are carried over; any other item is
      // dropped, so a copied entry can end up with no items.
      const bool copied = (k >= 71 && k <= 76) || (k >= 80 && k <= 82) || (k >= 85 && k <= 88) || k == ek::TempoMark;
      if (!copied) continue;
      auto copy = std::make_unique<TECSymbolItem>(k, entry.get());
      // Each item is passed through an 8-byte buffer: Store fills it and Load reads back
      // StoredSize() bytes, which therefore must not exceed 8.
      std::array<std::uint8_t, 8> bytes{};
      item->Store(bytes);
      copy->Load(std::span<const std::uint8_t>(bytes.data(), item->StoredSize()));
      entry->Items.push_back(std::move(copy));
    }
    symbols_.Entries.push_back(std::move(entry));
  }
  texts_.Objects.clear();
  for (const auto& object : source.texts_.Objects) {
    // Clones are re-owned by this instrument so that they do not point back at the source.
    auto copy = object->Clone();
    copy->Owner = this;
    texts_.Objects.push_back(std::move(copy));
  }
  Pairs = source.Pairs;
  // The copied records hold no measure lengths, and the rows were read in
  // before their time signatures: the lengths are read again from the
  // rows, or an instrument that is not laid out keeps the score's.
  LayoutValid = false;
  if (score_) score_->FireStaveChanged(this, TECStaveOperation::soChanged, this);
}

// --- rows ----------------------------------------------------------------------------

int TECInstrument::IndexOfRow(const TECRow* row) const {
  // Linear search by pointer; a row that is not in this instrument gives -1.
  for (int i = 0; i < GetRowCount(); ++i)
    if (rows_[i].get() == row) return i;
  return -1;
}

void TECInstrument::SetActiveRow(int i) {
  // Out-of-range and unchanged indexes are ignored without an event.
  if (i == activeRow_ || i < 0 || i >= GetRowCount()) return;
  if (!score_) {
    activeRow_ = i;
    return;
  }
  // The index changes while the caret is hidden and inside a rules-update bracket, and the event
  // is fired only after both have ended.
  score_->ShowCaret(false);
  score_->BeginRulesUpdate();
  activeRow_ = i;
  score_->ShowCaret(true);
  score_->EndRulesUpdate();
  score_->FireStaveChanged(this, TECStaveOperation::soActiveChanged, GetActiveRow());
}

int TECInstrument::VisibleRowCount() const {
  // Rows for which United() is true are not counted.
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return !r->United(); }));
}

TECRow* TECInstrument::AppendRow() { return InsertRow(GetRowCount()); }

TECRow* TECInstrument::InsertRow(int index) {
  // For example, with 4 rows, -3 inserts at 0 and 99 appends at 4.
  index = std::clamp(index, 0, GetRowCount());
  auto it = rows_.insert(rows_.begin() + index, std::make_unique<TECRow>(this));
  return it->get();
}

void TECInstrument::RemoveRow(int index) {
  if (index < 0 || index >= GetRowCount()) return;
  // The row is held here so that it is destroyed only after erase has removed its slot, when the
  // function returns.
  std::unique_ptr<TECRow> gone = std::move(rows_[index]);
  rows_.erase(rows_.begin() + index);
}

TECRow* TECInstrument::AddRow(bool copyHeaders) {
  TECRow* row = AppendRow();
  // The new row has already been appended, so a count above one means there was an existing first
  // row to copy from.
  if (copyHeaders && GetRowCount() > 1) {
    // The new row takes the key and time records of the first row, quietly:
    // the row as a whole is the one undo entry.
    const TECRow& first = *rows_.front();
    for (const auto& measure : first.Measures()) {
      if (!measure->KeySignature && !measure->TimeSignature) continue;
      while (row->MeasureCount() <= measure->Index) row->AddMeasure();
      TECMeasure* target = row->GetMeasure(measure->Index);
      if (measure->KeySignature)
        target->KeySignature = std::make_unique<TECKeySignature>(measure->KeySignature->Code(), target);
      if (measure->TimeSignature) {
        target->TimeSignature = std::make_unique<TECTimeSignature>(target);
        target->TimeSignature->Word = measure->TimeSignature->Word;
        target->TimeSignature->Style = measure->TimeSignature->Style;
      }
    }
  }
  return ReportAddedRow(row);
}

TECRow* TECInstrument::DuplicateRow(int i) {
  if (rows_.empty()) return nullptr;
  // An invalid index falls back to the clamped active row. For example, i = -1 with activeRow_ 5
  // and 3 rows duplicates row 2 into index 3.
  if (i < 0 || i >= GetRowCount()) i = std::clamp(activeRow_, 0, GetRowCount() - 1);
  TECRow* row = InsertRow(i + 1);
  // Inserting at i + 1 leaves the source at index i, so rows_[i] is still the row being copied.
  row->Assign(*rows_[i]);
  return ReportAddedRow(row);
}

// A row added by a command is recorded for undo, laid out and reported. The
// step begins before the layout, so that it keeps the pages as they were
// and undo gives their count back.
TECRow* TECInstrument::ReportAddedRow(TECRow* row) {
  if (!score_) return row;
  // Undo is recorded only when BeginUndoStep yields a step.
  if (TECUndoStep* step = score_->BeginUndoStep(50)) score_->SaveUndoRow(step, row);
  // A copied row's marks reach the other rows' notes too.
  RecalcVelocitiesFrom(FirstMarkedMeasure(*row));
  score_->LayoutScore(0, false);
  score_->InvalidateScore();
  score_->FireStaveChanged(this, TECStaveOperation::soAdded, row);
  score_->FireChanged(this);
  return row;
}

void TECInstrument::RecalcVelocitiesFrom(std::optional<int> measure) {
  if (score_ && score_->AutoVelocity && measure) RecalcVelocityForPlay(*score_, *this, *measure, 0);
}

void TECInstrument::DeleteRow(int i) {
  // The last remaining row is never deleted, so an instrument keeps at least one row.
  if (i < 0 || i >= GetRowCount() || GetRowCount() < 2) return;
  TECRow* row = rows_[i].get();
  // Taken before removal, because the row is gone by the time the velocities are recomputed.
  const std::optional<int> marked = FirstMarkedMeasure(*row);
  if (score_) {
    if (TECUndoStep* step = score_->BeginUndoStep(51)) {
      WriteUndoRowHeader(step->Stream, *row);
      // An empty row is saved whole, since there are no measures to save. Measures of other rows
      // returned by MeasuresHoldingLinksOn are saved as well, so undo restores them with this row.
      if (row->MeasureCount() == 0) score_->SaveUndoRow(step, row);
      for (const auto& measure : row->Measures()) score_->SaveUndoMeasure(step, measure.get(), measure->Index);
      for (TECMeasure* holder : MeasuresHoldingLinksOn(*row)) score_->SaveUndoMeasure(step, holder, holder->Index);
    }
  }
  RemoveRow(i);
  // For example, deleting from 3 rows with active row 2 leaves 2 rows and active row 1.
  activeRow_ = std::min(activeRow_, GetRowCount() - 1);
  if (!score_) return;
  // The other rows' notes no longer hear the row's marks.
  RecalcVelocitiesFrom(marked);
  score_->LayoutScore(0, false);
  // The cursor is snapped on whichever row is active after the deletion.
  if (TECRow* active = GetActiveRow()) active->SnapCursor();
  score_->InvalidateScore();
  score_->FireChanged(this);
}

void TECInstrument::MoveRowInList(int from, int to) {
  // `to` counts positions after `from` has been taken out. With 4 rows, moving 0 to 3 erases row 0
  // and then inserts at 3, which makes it the last row.
  if (from < 0 || from >= GetRowCount() || to < 0 || to >= GetRowCount()) return;
  std::unique_ptr<TECRow> moving = std::move(rows_[from]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(moving));
  // The moved row becomes active even when a different row was active before.
  activeRow_ = to;
}

void TECInstrument::MoveActiveRow(int delta) {
  if (rows_.empty()) return;
  const int from = std::clamp(activeRow_, 0, GetRowCount() - 1);
  // For example, with 4 rows, active row 1 and delta -3, the target clamps to 0.
  const int to = std::clamp(from + delta, 0, GetRowCount() - 1);
  if (to == from) return;
  // Steps name rows by their index. The move's own step puts the order
  // back before any older step is taken back, so each of them finds the
  // rows where it named them.
  if (score_) {
    const int staff = score_->IndexOfInstrument(this);
    // No undo step is written when the score does not list this instrument.
    if (TECUndoStep* step = staff >= 0 ? score_->BeginUndoStep(undo_kind::MoveRow) : nullptr)
      WriteUndoMove(*step, staff, from, to);
  }
  MoveRowInList(from, to);
  if (!score_) return;
  score_->LayoutScore(0, false);
  score_->FireStaveChanged(this, TECStaveOperation::soMoved, GetActiveRow());
  score_->FireChanged(this);
}

// --- settings -----------------------------------------------------------------------

void TECInstrument::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  if (!score_) return;
  score_->FireStaveChanged(this, TECStaveOperation::soChanged, this);
  score_->FireChanged(this);
}

void TECInstrument::SetMidiInstrument(int program) {
  // A call with the same program still clears a custom name; it returns early only when the name
  // is already empty.
  if (program == program_ && name_.empty()) return;
  program_ = program;
  // An empty name shows the program's name.
  name_.clear();
  if (!score_) return;
  score_->FireStaveChanged(this, TECStaveOperation::soChanged, this);
  score_->DoChanged(this);
}

void TECInstrument::SetChannel(int channel) {
  // Channels are numbered 1 to 16.
  if (channel < 1 || channel > 16 || channel == channel_) return;
  channel_ = channel;
  if (!score_) return;
  score_->FireStaveChanged(this, TECStaveOperation::soChanged, this);
  score_->DoChanged(this);
}

void TECInstrument::SetVolume(int volume) { SetControllerSetting(volume_, volume, 7); }

void TECInstrument::SetPan(int pan) { SetControllerSetting(pan_, pan, 10); }

// Volume and pan (-1: not set); during playback a change is sent at once as a
// control change on the instrument's channel.
void TECInstrument::SetControllerSetting(int& setting, int value, int controller) {
  // -1 means not set; any other accepted value lies between 0 and 127.
  if (value < -1 || value > 127 || value == setting) return;
  setting = value;
  if (!score_) return;
  score_->FireStaveChanged(this, TECStaveOperation::soChanged, this);
  score_->FireChanged(this);
  // The status byte is 0xB0 with the zero-based channel in its low bits: channel 10 gives 0xB9.
  // Nothing is sent when the setting is -1.
  if (score_->Playing && channel_ > 0 && setting >= 0)
    score_->FirePlayShort(this, static_cast<std::uint8_t>(0xB0 | ((channel_ - 1) & 15)),
                          static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(setting));
}

void TECInstrument::SetAccolade(int style) {
  if (style == accolade_) return;
  accolade_ = style;
  if (!score_) return;
  score_->DoChanged(this);
  score_->InvalidateScore();
}

void TECInstrument::SetMute(bool v) {
  if (v == Mute()) return;
  mute_ = v ? 1 : 0;
  if (!score_) return;
  score_->FireStaveChanged(this, TECStaveOperation::soChanged, this);
  score_->FireChanged(this);
}

void TECInstrument::SetAsMusicScore(bool v) {
  if (v == AsMusicScore()) return;
  asMusicScore_ = v ? 1 : 0;
  if (!score_) return;
  score_->LayoutScore(0, false);
  score_->InvalidateScore();
  score_->FireChanged(this);
}

void TECInstrument::SetPageCount(int n) {
  if (n <= 0 || n == pageCount_) return;
  const int old = pageCount_;
  pageCount_ = n;
  if (!score_) return;
  // If the active page still exists, layout runs from the old page count. Otherwise the active
  // page moves to the new last page: n = 3 with active page 4 selects page 2.
  if (score_->GetActivePage() < n)
    score_->LayoutScore(old, false);
  else
    score_->SetActivePage(n - 1);
  // The callback is optional and is called only when it has been set.
  if (score_->OnPageCountChanged) score_->OnPageCountChanged(this);
  score_->InvalidatePageTabs();
  score_->FireChanged(this);
}

// --- page objects -----------------------------------------------------------------------

void TECInstrument::InsertPageObject(std::unique_ptr<TECPageObject> object, std::uint8_t undoKind) {
  // A detached instrument places the object on page 0.
  const int page = score_ ? score_->GetActivePage() : 0;
  object->Page = page;
  object->Owner = this;
  // Objects stay ordered by page: before the first on this page or later.
  auto at = std::find_if(texts_.Objects.begin(), texts_.Objects.end(),
                         [page](const auto& o) { return o->Page >= page; });
  // For example, with pages [0, 2, 2, 5] and page 2, the object goes in at index 1, ahead of both
  // page-2 objects.
  TECPageObject* added = texts_.Objects.insert(at, std::move(object))->get();
  if (!score_) return;
  // The undo step is saved after the insertion, so it refers to the object already in the list.
  if (TECUndoStep* step = score_->BeginUndoStep(undoKind)) score_->SaveUndoPageObject(step, added);
  score_->InvalidateScore();
  score_->FireChanged(this);
}

TECPageText* TECInstrument::AddPageText(int x, int y, const std::vector<std::string>& lines,
                                        const std::string& fontName, int fontSize, int fontStyle,
                                        std::int32_t color) {
  auto text = std::make_unique<TECPageText>();
  text->X = static_cast<std::int16_t>(x);
  text->Y = static_cast<std::int16_t>(y);
  text->Lines = lines;
  text->FontName = fontName;
  text->FontSize = static_cast<std::uint8_t>(fontSize);
  text->FontStyle = static_cast<std::uint8_t>(fontStyle);
  text->Color = color;
  TECPageText* result = text.get();
  InsertPageObject(std::move(text), 6);
  return result;
}

TECPagePicture* TECInstrument::AddPagePicture(int x, int y, int width, int height, TECPicture picture) {
  auto object = std::make_unique<TECPagePicture>();
  // Unlike page text, the stored position is the given one plus 1000, so x = -200 stores 800.
  object->X = static_cast<std::int16_t>(x + 1000);
  object->Y = static_cast<std::int16_t>(y + 1000);
  object->Width = static_cast<std::int16_t>(width);
  object->Height = static_cast<std::int16_t>(height);
  // An empty frame holds no picture rather than one with nothing in it.
  if (HoldsPicture(picture)) object->Picture = std::move(picture);
  TECPagePicture* result = object.get();
  InsertPageObject(std::move(object), 9);
  return result;
}

TECPageLine* TECInstrument::AddPageLine(int x1, int y1, int x2, int y2, int penWidth, std::int32_t penColor,
                                        int penStyle) {
  auto line = std::make_unique<TECPageLine>();
  line->X1 = static_cast<std::int16_t>(x1 + 1000);
  line->Y1 = static_cast<std::int16_t>(y1 + 1000);
  line->X2 = static_cast<std::int16_t>(x2 + 1000);
  line->Y2 = static_cast<std::int16_t>(y2 + 1000);
  line->PenWidth = static_cast<std::uint8_t>(penWidth);
  line->PenColor = penColor;
  line->PenStyle = static_cast<std::uint8_t>(penStyle);
  TECPageLine* result = line.get();
  InsertPageObject(std::move(line), 10);
  return result;
}

namespace {
void FillShape(TECPageShape& shape, int x, int y, int width, int height, int penWidth, std::int32_t penColor,
               int penStyle, std::int32_t brushColor, int brushStyle) {
  shape.X = static_cast<std::int16_t>(x + 1000);
  shape.Y = static_cast<std::int16_t>(y + 1000);
  shape.Width = static_cast<std::int16_t>(width);
  shape.Height = static_cast<std::int16_t>(height);
  shape.PenWidth = static_cast<std::uint8_t>(penWidth);
  shape.PenColor = penColor;
  shape.PenStyle = static_cast<std::uint8_t>(penStyle);
  shape.BrushColor = brushColor;
  shape.BrushStyle = static_cast<std::uint8_t>(brushStyle);
}
}  // namespace

TECPageShape* TECInstrument::AddPageShape(std::uint8_t kind, int x, int y, int width, int height, int penWidth,
                                          std::int32_t penColor, int penStyle, std::int32_t brushColor,
                                          int brushStyle) {
  // Any other kind returns nullptr and adds nothing.
  if (kind != ek::PageRectangle && kind != ek::PageEllipse) return nullptr;
  auto shape = std::make_unique<TECPageShape>(kind);
  FillShape(*shape, x, y, width, height, penWidth, penColor, penStyle, brushColor, brushStyle);
  TECPageShape* result = shape.get();
  InsertPageObject(std::move(shape), 10);
  return result;
}

TECPageArc* TECInstrument::AddArcObject(std::uint8_t kind, int x, int y, int width, int height, int penWidth,
                                        std::int32_t penColor, int penStyle, std::int32_t brushColor,
                                        int brushStyle) {
  // Kinds outside PageArc to PageChord return nullptr and add nothing.
  if (kind < ek::PageArc || kind > ek::PageChord) return nullptr;
  auto arc = std::make_unique<TECPageArc>(kind);
  FillShape(*arc, x, y, width, height, penWidth, penColor, penStyle, brushColor, brushStyle);
  // The arc runs from the box's top-left corner to its opposite corner.
  arc->StartX = arc->X;
  arc->StartY = arc->Y;
  arc->EndX = static_cast<std::int16_t>(arc->X + width);
  arc->EndY = static_cast<std::int16_t>(arc->Y + height);
  TECPageArc* result = arc.get();
  InsertPageObject(std::move(arc), 10);
  return result;
}
