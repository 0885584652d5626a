// Edits at the cursor of the active row: thin wrappers over the row and
// instrument code, which record their own undo steps.
#include <algorithm>

#include "editing/edit_transaction.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "model/undo_step.h"

namespace {

// The row that shares the staff with row i: the next one when i is united
// with it, else the previous one when that is united with i.
TECRow* StaffPartner(const TECInstrument& instrument, int i) {
  const TECRow* row = instrument.GetRow(i);
  if (row != nullptr && row->United() && i + 1 < instrument.GetRowCount()) return instrument.GetRow(i + 1);
  if (const TECRow* previous = instrument.GetRow(i - 1); previous != nullptr && previous->United())
    return instrument.GetRow(i - 1);
  return nullptr;
}

}  // namespace

// The selection is cleared before the row inserts the note, and the score is invalidated
// afterwards even when the row returns null.
TECNote* TECMusicScore::InsertNote(int step, int octave, bool accidentalRule, std::uint8_t lastSpare,
                                   std::uint8_t thirdSpare, std::uint8_t optionBits,
                                   const std::array<std::uint8_t, 7>& options, int duration) {
  TECRow* row = CurrentRow();
  if (row == nullptr) return nullptr;
  ClearSelection();
  TECNote* note = row->InsertNote(step, octave, accidentalRule, lastSpare, thirdSpare, optionBits, options, duration);
  InvalidateChanges();
  return note;
}

TECNote* TECMusicScore::InsertNoteAtCursorPitch(bool accidentalRule, std::uint8_t lastSpare, std::uint8_t thirdSpare,
                                                std::uint8_t optionBits, const std::array<std::uint8_t, 7>& options,
                                                int duration) {
  const int line = CursorPitch();
  return InsertNote(line % 7 + 1, line / 7, accidentalRule, lastSpare, thirdSpare, optionBits, options, duration);
}

TECNote* TECMusicScore::InsertRepeatSign(int kind, int variant) {
  TECRow* row = CurrentRow();
  if (row == nullptr) return nullptr;
  ClearSelection();
  TECNote* sign = row->InsertRepeatSign(kind, variant);
  // Only a sign that was actually inserted invalidates the whole score.
  if (sign != nullptr) InvalidateScore();
  return sign;
}

void TECMusicScore::InsertRest(int value, std::uint8_t dots) {
  if (TECRow* row = CurrentRow()) {
    row->InsertRest(value, dots);
    InvalidateChanges();
  }
}

void TECMusicScore::ReplaceWithChordNotes(const std::vector<TECChordEntry>& entries, bool spell, int duration) {
  if (!nv::editing::EditsAllowed(*this)) return;
  TECRow* row = CurrentRow();
  if (row == nullptr) return;
  // The row lays out from the active page itself.
  row->ReplaceWithChordNotes(entries, spell, duration);
  InvalidateChanges();
}

void TECMusicScore::ReflowNote(TECNote* note, int duration, std::uint8_t startOffset, std::uint8_t velocity) {
  // The note must sit in a measure that belongs to a row, because the reflow is done by that row.
  if (note == nullptr || note->Owner == nullptr || note->Owner->Owner == nullptr) return;
  // The note is freed and replaced: it leaves the selection first.
  ReleaseSelection();
  note->Owner->Owner->ReflowNote(note, duration, startOffset, velocity);
  InvalidateChanges();
}

void TECMusicScore::AddMeasureSymbol(int kind, std::uint8_t param, std::uint16_t value, std::uint8_t param2,
                                     std::uint8_t param3) {
  // Unlike the note inserts, this neither clears the selection nor invalidates.
  if (TECRow* row = CurrentRow()) row->AddMeasureSymbol(kind, param, value, param2, param3);
}

void TECMusicScore::AddInstrumentSymbol(std::uint8_t kind, int value1, int value2) {
  if (TECInstrument* instrument = CurrentInstrument()) instrument->AddSymbol(kind, value1, value2);
}

void TECMusicScore::AddTempoMark(int value, int tempo) {
  if (TECInstrument* instrument = CurrentInstrument()) instrument->AddTempoMark(value, tempo);
}

void TECMusicScore::LinkNotes(TECNote* first, TECNote* second, int kind) {
  if (first == nullptr || second == nullptr || first->Owner == nullptr || second->Owner == nullptr) return;
  TECRow* row = first->Owner->Owner;
  if (row == nullptr) return;
  // The earlier of the two notes' pages is taken before linking, so layout restarts where the
  // first affected note lies.
  const int page = std::min(first->Owner->Page, second->Owner->Page);
  if (row->LinkNotes(first, second, kind) == nullptr) return;
  LayoutScore(page, false);
  InvalidateChanges();
  DoChanged();
}

void TECMusicScore::DeleteAtCursor(bool backward) {
  if (!nv::editing::EditsAllowed(*this)) return;
  // The row deletes at the cursor only when there was no selection to delete; the score is
  // invalidated either way.
  if (!DeleteSelection())
    if (TECRow* row = CurrentRow()) row->DeleteAtCursor(backward);
  InvalidateChanges();
}

namespace {

// Sets the clef or key of the cursor measure in the active row and in the
// row sharing its staff, as one step.
void SetStaffRecord(TECMusicScore& score, std::uint8_t kind, void (TECRow::*set)(int, int), int code) {
  TECInstrument* instrument = score.CurrentInstrument();
  TECRow* row = score.CurrentRow();
  if (row == nullptr) return;
  nv::editing::EditTransaction edit(score, kind);
  if (!edit.Allowed()) return;
  const int m = score.CursorMeasure();
  // A key code from 0 to 29 is compared with the stored value as code + 30, so 5 is checked
  // against 35; the setter still receives the raw code.
  const int wanted = kind == undo_kind::Key && code >= 0 && code < 30 ? code + 30 : code;
  // The active row comes first, then its staff partner, which may be null.
  for (TECRow* target : {row, StaffPartner(*instrument, instrument->GetActiveRowIndex())}) {
    if (target == nullptr) continue;
    const int before = kind == undo_kind::Clef ? target->GetClef(m) : target->GetKeySignature(m);
    // A row that already has the wanted value, or that has no measure m, is left untouched and
    // records nothing.
    if (before == wanted || m >= target->MeasureCount()) continue;
    // The measure is saved before it changes. The setter then runs under ScopedUndoLock, so the
    // saved measure covers the change within this one step.
    edit.SaveMeasure(*target->GetMeasure(m));
    {
      ScopedUndoLock lock(score);
      (target->*set)(m, code);
    }
    edit.Touch();
  }
}

}  // namespace

void TECMusicScore::SetClefAtCursor(int clef) {
  if (CurrentRow() == nullptr) return;
  // A clef set inside a measure becomes a ClefChange symbol at the cursor; only at tick 0 does it
  // replace the measure's own clef, in both rows of the staff.
  if (CursorTick() != 0) {
    AddMeasureSymbol(ek::ClefChange, 0, static_cast<std::uint16_t>(clef), 7, 2);
    return;
  }
  SetStaffRecord(*this, undo_kind::Clef, &TECRow::SetClef, clef);
}

// Keys have no mid-measure form: the measure's key is always set.
void TECMusicScore::SetKeySignatureAtCursor(int key) { SetStaffRecord(*this, undo_kind::Key, &TECRow::SetKeySignature, key); }

void TECMusicScore::SetChordSymbol(const std::vector<std::uint8_t>* code, const std::vector<TECChordPiece>* pieces,
                                   bool flag) {
  if (TECRow* row = CurrentRow()) row->SetChordSymbol(code, pieces, flag);
}

void TECMusicScore::RemoveChordSymbol(int n) {
  if (TECRow* row = CurrentRow()) row->RemoveChordSymbol(n);
}

const std::vector<std::uint8_t>* TECMusicScore::ChordSymbolAtCursor() const {
  const TECRow* row = CurrentRow();
  return row != nullptr ? row->ChordSymbolAtCursor() : nullptr;
}

void TECMusicScore::AddBarre(const std::array<std::uint8_t, 4>& params, std::uint16_t value, std::uint8_t voice) {
  if (TECRow* row = CurrentRow()) {
    row->AddBarre(params, value, voice);
    // Barres and drawings invalidate the whole score, not only the changes.
    InvalidateScore();
  }
}

void TECMusicScore::AddMeasureDrawing(const std::vector<const TECPageObject*>& objects, std::uint8_t param,
                                      std::uint8_t param2) {
  if (TECRow* row = CurrentRow()) {
    row->AddMeasureDrawing(objects, param, param2);
    InvalidateScore();
  }
}

bool TECMusicScore::AddTextItems(const std::vector<std::string>& lines, const std::string& fontName,
                                 const std::array<std::uint8_t, 5>& style, std::int32_t value, std::uint8_t options) {
  TECRow* row = CurrentRow();
  if (row == nullptr) return false;
  const bool added = row->AddTextItems(lines, fontName, style, value, options);
  // The score is invalidated even when nothing was added.
  InvalidateScore();
  return added;
}

void TECMusicScore::CopyTimeSignatures(TECRow* row) {
  if (row == nullptr || row->Owner() == nullptr) return;
  const TECRow* source = row->Owner()->GetRow(0);
  // A lone row copies from the first instrument's first row, and only when the score has a second
  // instrument. With several rows the source is this instrument's row 0, so row 0 itself gets
  // nothing.
  if (row->Owner()->GetRowCount() < 2) {
    if (InstrumentCount() < 2) return;
    source = GetInstrumentAt(0)->GetRow(0);
  }
  if (source == nullptr || source == row) return;
  // Measures are matched by index; a source measure without a time signature leaves the target's
  // measure as it is.
  for (int m = 0; m < source->MeasureCount(); ++m)
    if (const TECTimeSignature* time = source->GetMeasure(m)->TimeSignature.get())
      row->SetTimeSignature(m, time->Numerator(), time->Denominator(), time->Style);
}
