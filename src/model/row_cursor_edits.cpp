// Edits at the score cursor that do not go through note insertion: rests,
// measure items, chord symbols, deletion and chords from the keyboard.
#include <algorithm>
#include <array>

#include "model/duration_split.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/note_placement.h"
#include "model/row.h"
#include "model/row_edit_support.h"
#include "model/undo_recorder.h"
#include "model/undo_step.h"

namespace {

using row_edit::MeasureLength;
using row_edit::MoveCursor;
using row_edit::TakesNotes;

// Layout from the active page, the cursor's page, and the change notice.
void Finish(TECRow& row, TECMusicScore& score) {
  // Layout runs first, before the cursor page is shown and the change notice goes out, so both
  // steps see the edited measures already laid out.
  score.LayoutScore(score.GetActivePage(), false);
  score.ShowCursorPage();
  score.InvalidateChanges();
  score.DoChanged(&row);
}

// Appends empty measures until the cursor measure exists, so the result is never past the row's
// end. For example, with 3 measures and the cursor on measure 5, measures 3, 4 and 5 are appended.
TECMeasure* CursorMeasure(TECRow& row, const TECMusicScore& score) {
  while (row.MeasureCount() <= score.CursorMeasure()) row.AddMeasure();
  return row.GetMeasure(score.CursorMeasure());
}

// Walks each unbroken tuplet of the voice member by member from its Position and returns the first
// one whose member covers `tick`, along with that member's start and length. For example, Position
// 0 with Lengths {16, 16, 16} and tick 20 gives start 16 and length 16. No hit returns null and
// leaves the outputs untouched.
const TECTuplet* TupletAt(const TECMeasure& measure, int tick, int voice, int& memberStart, int& memberLength) {
  for (const auto& item : measure.Items) {
    if (item->Kind != ek::Tuplet || item->Voice != voice) continue;
    const auto* tuplet = static_cast<const TECTuplet*>(item.get());
    if (tuplet->Flags & TECTuplet::Broken) continue;
    int start = tuplet->Position;
    for (std::uint8_t length : tuplet->Lengths) {
      if (tick >= start && tick < start + length) {
        memberStart = start;
        memberLength = length;
        return tuplet;
      }
      start += length;
    }
  }
  return nullptr;
}

// Curve points of a bend by its type 1..6.
std::array<std::uint16_t, 6> BendCurve(int type) {
  // Types with fewer than six points leave the remaining entries zero, because the array is
  // value-initialised. An unknown type gets all zeros.
  switch (type) {
    case 1: return {1000, 980};
    case 2: return {1010, 980};
    case 3: return {1000, 980, 1010, 1000};
    case 4: return {1010, 980, 1020, 1000};
    case 5: return {1000, 980, 1010, 980, 1020, 1000};
    case 6: return {1010, 980, 1020, 980, 1030, 1000};
    default: return {};
  }
}

}  // namespace

TECRest* TECRow::InsertRest(int value, std::uint8_t dots) {
  TECMusicScore* score = Score();
  // Only powers of two from 2 to 128 pass. For example, 12 & 11 is 8, so 12 is refused, while 16 &
  // 15 is 0, so 16 passes.
  if (!score || value < 2 || value > 128 || (value & (value - 1)) != 0) return nullptr;
  int m = score->CursorMeasure();
  int t = score->CursorTick();
  // A single-voice row always puts the rest in voice 0, whatever the cursor voice is.
  const int voice = voiceMode_ > 0 ? score->CursorVoice() : 0;
  const int dotCount = dots == ek::DoubleDot ? 2 : (dots == ek::Dot ? 1 : 0);
  int restValue = value;
  int length = DottedLength(static_cast<std::uint16_t>(value), dotCount);
  const TECMeasure* here = GetMeasure(m);
  int memberStart = 0;
  int memberLength = 0;
  const TECTuplet* tuplet = here ? TupletAt(*here, t, voice, memberStart, memberLength) : nullptr;
  // Inside a tuplet, the rest is sized by the covering member and not by `value`. A value of at
  // least the tuplet's unit fills the whole member. A shorter value takes its share of the member,
  // and it is stretched to the member's end when less than 2 ticks would be left over.
  if (tuplet) {
    const int unit = std::max<int>(1, tuplet->UnitValue);
    if (value >= unit) {
      restValue = unit;
      length = memberLength;
    } else {
      // For example, with a member at 0 of length 16, unit 8, value 4 and t 10, the length is
      // 16*4/8 = 8. That would end at 18, leaving 16 - 18 = -2 ticks, which is under 2, so the
      // length becomes 16 - 10 = 6.
      length = memberLength * value / unit;
      if (memberStart + memberLength - (t + length) < 2) length = memberStart + memberLength - t;
    }
  }
  // Rests are not split over bar lines: one that does not fit goes to the
  // next measure, and one longer than a measure is refused.
  if (t + length > MeasureLength(*this, m)) {
    // The rest restarts at tick 0 of the next measure, which may lie past the row's end; the
    // measures up to it are appended below.
    ++m;
    t = 0;
  }
  if (length > MeasureLength(*this, m)) return nullptr;
  // The refusals above come before undo is opened, so a refused rest records no step.
  if (!TakesNotes(*this, m)) return nullptr;
  while (MeasureCount() <= m) AddMeasure();
  TECMeasure* measure = GetMeasure(m);
  for (const auto& note : measure->Notes)
    if (note->Voice == voice && NoteOverlaps(*note, t, t + length)) return nullptr;

  UndoRecorder undo(score, undo_kind::Rest);
  undo.Save(measure);
  // The voice's rests before the new one stay; the others are rebuilt
  // around it.
  erase_if(measure->Rests, [&](const auto& rest) {
    // Rests of the voice that end after t are dropped, whether they overlap the new rest or follow
    // it. RebuildVoiceUnions refills the gap behind it.
    return rest->Voice == voice && rest->Start + rest->Length > t;
  });
  auto rest = std::make_unique<TECRest>(measure);
  rest->Value = static_cast<std::uint16_t>(restValue);
  rest->Length = static_cast<std::uint16_t>(length);
  rest->Position = rest->Start = static_cast<std::uint16_t>(t);
  rest->Voice = static_cast<std::uint8_t>(voice);
  // A dot is attached only outside a tuplet, since a rest inside a tuplet took its length from the
  // member.
  if (dotCount > 0 && !tuplet) rest->Attributes.push_back(MakeNoteAttribute(dots, rest.get()));
  TECRest* placed = rest.get();
  measure->Rests.push_back(std::move(rest));
  // Passing t + length as keepRestsTick keeps the new rest and the earlier ones as they are. The
  // gaps after it are filled with the largest values that fit.
  RebuildVoiceUnions(measure, voice, false, t + length, true);
  const int end = t + length;
  // The cursor moves past the rest, and to tick 0 of the next measure when the rest reaches the
  // bar line.
  if (end >= MeasureLength(*this, m))
    MoveCursor(*score, m + 1, 0);
  else
    MoveCursor(*score, m, end);
  Finish(*this, *score);
  return placed;
}

TECMeasureItem* TECRow::AddMeasureSymbol(int kind, std::uint8_t param, std::uint16_t value, std::uint8_t param2,
                                         std::uint8_t param3) {
  TECMusicScore* score = Score();
  if (!score || kind <= 0 || kind > 255) return nullptr;
  // Codes below 100 are shifted up by 100, with the clef change as the only exception; for example
  // 30 becomes 130.
  if (kind < 100 && kind != ek::ClefChange) kind += 100;
  if (kind > 255) return nullptr;
  TECMeasure* measure = CursorMeasure(*this, *score);
  const int tick = score->CursorTick();
  UndoRecorder undo(score, undo_kind::Symbol);
  // At most one clef change is kept per tick. An existing one is updated in place, and when it
  // already has the value the call returns it without recording undo or laying out.
  if (kind == ek::ClefChange) {
    for (const auto& item : measure->Items) {
      if (item->Kind != ek::ClefChange || item->Position != tick) continue;
      if (item->Second == value) return item.get();
      undo.Save(measure);
      item->Second = value;
      Finish(*this, *score);
      return item.get();
    }
  }
  undo.Save(measure);
  std::unique_ptr<TECMeasureItem> item = MakeMeasureItem(static_cast<std::uint8_t>(kind), measure);
  item->Position = static_cast<std::uint16_t>(tick);
  // A bend takes `param` as its type and builds its curve from it, with param2 and param3 as its
  // parameters. Other items keep `value` in Second, and a clef change ignores the voice and the
  // two params.
  if (kind == ek::Bend) {
    auto& bend = static_cast<TECBend&>(*item);
    bend.BendType = param;
    bend.BendParams = {param2, param3};
    bend.Curve = BendCurve(param);
  } else {
    item->Second = value;
    if (kind != ek::ClefChange) {
      item->Voice = param;
      item->Params[0] = param2;
      item->Params[1] = param3;
    }
  }
  measure->Items.push_back(std::move(item));
  TECMeasureItem* added = measure->Items.back().get();
  score->FollowNewSymbolItem(*measure, tick, kind);
  Finish(*this, *score);
  return added;
}

TECMeasureItem* TECRow::AddBarre(const std::array<std::uint8_t, 4>& params, std::uint16_t value,
                                 std::uint8_t voice) {
  TECMusicScore* score = Score();
  if (!score) return nullptr;
  TECMeasure* measure = CursorMeasure(*this, *score);
  UndoRecorder undo(score, undo_kind::Symbol);
  undo.Save(measure);
  std::unique_ptr<TECMeasureItem> item = MakeMeasureItem(ek::Barre, measure);
  item->Position = static_cast<std::uint16_t>(score->CursorTick());
  item->Second = value;
  item->Voice = voice;
  // All four bytes of `params` are copied to the item as given.
  item->Params = params;
  measure->Items.push_back(std::move(item));
  TECMeasureItem* added = measure->Items.back().get();
  Finish(*this, *score);
  return added;
}

TECMeasureItem* TECRow::AddMeasureDrawing(const std::vector<const TECPageObject*>& objects, std::uint8_t param,
                                          std::uint8_t param2) {
  TECMusicScore* score = Score();
  // Only an empty list is refused. Null entries are skipped below, so a list made only of nulls
  // still adds a group with no objects.
  if (!score || objects.empty()) return nullptr;
  TECMeasure* measure = CursorMeasure(*this, *score);
  UndoRecorder undo(score, undo_kind::Symbol);
  undo.Save(measure);
  auto group = std::make_unique<TECObjectGroup>(measure);
  group->Position = static_cast<std::uint16_t>(score->CursorTick());
  group->Voice = param;
  group->Params[0] = param2;
  for (const TECPageObject* object : objects)
    if (object) group->Objects.push_back(object->Clone());
  measure->Items.push_back(std::move(group));
  TECMeasureItem* added = measure->Items.back().get();
  Finish(*this, *score);
  return added;
}

bool TECRow::AddTextItems(const std::vector<std::string>& lines, const std::string& fontName,
                          const std::array<std::uint8_t, 5>& style, std::int32_t value, std::uint8_t options) {
  TECMusicScore* score = Score();
  if (!score || lines.empty()) return false;
  UndoRecorder undo(score, undo_kind::Text);
  auto add = [&](TECMeasure* measure, int tick, std::vector<std::string> text) {
    undo.Save(measure);
    auto box = std::make_unique<TECTextBox>(measure);
    box->Position = static_cast<std::uint16_t>(tick);
    box->Style = style;
    box->Value32 = value;
    box->FontName = fontName;
    box->Lines = std::move(text);
    measure->Items.push_back(std::move(box));
  };
  // The first box stands earliest; velocities are recomputed from there.
  TECMeasure* first = nullptr;
  int firstTick = 0;
  bool added = false;
  // With bit 0 clear, every line goes into one box at the cursor tick.
  if (!(options & 1)) {
    first = CursorMeasure(*this, *score);
    firstTick = score->CursorTick();
    add(first, firstTick, lines);
    added = true;
  } else {
    // One line under each note from the cursor on; a chord takes one line.
    std::size_t next = 0;
    int from = score->CursorTick();
    // The search starts at the cursor tick in the cursor measure and at tick 0 in each later
    // measure. It stops at the row's end, and any lines still left are not placed.
    for (int m = score->CursorMeasure(); m < MeasureCount() && next < lines.size(); ++m, from = 0) {
      TECMeasure* measure = GetMeasure(m);
      while (next < lines.size()) {
        // Picks the earliest note start at or after `from`. Moving `from` one past it makes the
        // notes of a chord, which share a start, take a single line. For example, with notes at 0,
        // 0 and 8 and lines a and b, a goes at 0 and b at 8.
        int start = -1;
        for (const auto& note : measure->Notes)
          if (note->Start >= from && (start < 0 || note->Start < start)) start = note->Start;
        if (start < 0) break;
        add(measure, start, {lines[next++]});
        // The earliest box is remembered so that FollowNewSymbolItem is called on it alone.
        if (!added) first = measure, firstTick = start;
        added = true;
        from = start + 1;
      }
    }
  }
  if (!added) return false;
  score->FollowNewSymbolItem(*first, firstTick, ek::TextBox);
  Finish(*this, *score);
  return true;
}

void TECRow::SetChordSymbol(const std::vector<std::uint8_t>* code, const std::vector<TECChordPiece>* pieces,
                            bool flag) {
  TECMusicScore* score = Score();
  if (!score) return;
  TECMeasure* measure = CursorMeasure(*this, *score);
  const int tick = score->CursorTick();
  UndoRecorder undo(score, undo_kind::ChordSymbol);
  undo.Save(measure);
  TECChordSymbol* symbol = nullptr;
  // When several chord symbols share the tick, the last one in item order is reused.
  for (const auto& item : measure->Items)
    if (item->Kind == ek::ChordSymbol && item->Position == tick) symbol = static_cast<TECChordSymbol*>(item.get());
  if (!symbol) {
    auto created = std::make_unique<TECChordSymbol>(measure);
    created->Position = static_cast<std::uint16_t>(tick);
    symbol = created.get();
    measure->Items.push_back(std::move(created));
  }
  // The flag is kept as voice byte 64, or 0 when clear.
  symbol->Voice = flag ? 64 : 0;
  // The block holds its own size: byte 0 + byte 1 + 2, within what is given.
  std::vector<std::uint8_t> block{0, 0};
  // For example, a 10-byte code starting 3, 1 keeps its first 3 + 1 + 2 = 6 bytes. A shorter code
  // is kept whole, and a null code or one under 2 bytes becomes {0, 0}.
  if (code && code->size() >= 2)
    block.assign(code->begin(),
                 code->begin() + std::min<std::size_t>(code->size(), std::size_t{(*code)[0]} + (*code)[1] + 2));
  symbol->Code = std::move(block);
  if (pieces) {
    symbol->Pieces = *pieces;
  } else {
    symbol->Pieces.clear();
    // Without GetAccordText set, the pieces stay empty.
    if (score->GetAccordText) score->GetAccordText(this, symbol->Code, symbol->Pieces);
  }
  Finish(*this, *score);
}

void TECRow::RemoveChordSymbol(int n) {
  TECMusicScore* score = Score();
  TECMeasure* measure = score ? GetMeasure(score->CursorMeasure()) : nullptr;
  if (!measure || n < 0) return;
  const int tick = score->CursorTick();
  UndoRecorder undo(score, undo_kind::ChordSymbol);
  // Only the first chord symbol at the tick is removed, and when there is none the call ends
  // without recording or laying out.
  if (n == 0) {
    auto it = std::find_if(measure->Items.begin(), measure->Items.end(), [tick](const auto& item) {
      return item->Kind == ek::ChordSymbol && item->Position == tick;
    });
    if (it == measure->Items.end()) return;
    undo.Save(measure);
    measure->Items.erase(it);
  } else {
    std::vector<TECNote*> chordNotes;
    for (const auto& note : measure->Notes)
      if (note->ChordMark != 0 && note->Start >= tick && note->Start <= tick + n) chordNotes.push_back(note.get());
    if (chordNotes.empty()) return;
    undo.Save(measure);
    // Voices are marked by their low 4 bits, so each affected voice is rebuilt once after all
    // deletions. A keepRestsTick of -1 refills its rests by the beat.
    std::array<bool, 16> voices{};
    for (TECNote* note : chordNotes) {
      voices[note->Voice & 15] = true;
      // The note and its links are recorded before DeleteNote frees them.
      undo.SaveLinked(*note);
      DeleteNote(note);
    }
    for (int v = 0; v < 16; ++v)
      if (voices[v]) RebuildVoiceUnions(measure, v, false, -1, true);
  }
  Finish(*this, *score);
}

void TECRow::DeleteAtCursor(bool before) {
  TECMusicScore* score = Score();
  if (!score) return;
  int m = score->CursorMeasure();
  const int tick = score->CursorTick();
  // Finds the note starting latest before `limit`, taking the higher voice on a tie.
  auto latestBelow = [](TECMeasure* measure, int limit) {
    TECNote* found = nullptr;
    for (const auto& note : measure->Notes)
      if (note->Start < limit && (!found || note->Start > found->Start ||
                                  (note->Start == found->Start && note->Voice > found->Voice)))
        found = note.get();
    return found;
  };
  TECMeasure* measure = GetMeasure(m);
  TECNote* target = nullptr;
  if (measure && !measure->Notes.empty()) {
    if (before) {
      target = latestBelow(measure, tick);
    } else {
      // Forward deletion takes the earliest note starting at or after the tick, again the higher
      // voice on a tie.
      for (const auto& note : measure->Notes)
        if (note->Start >= tick && (!target || note->Start < target->Start ||
                                    (note->Start == target->Start && note->Voice > target->Voice)))
          target = note.get();
    }
  } else if ((!measure || before) && m > 0 && GetMeasure(m - 1)) {
    // Beyond the row, or backwards from an empty measure: the last note of
    // the measure before. Nothing before the first measure.
    measure = GetMeasure(--m);
    target = latestBelow(measure, MeasureLength(*this, m));
    if (target) {
      // The cursor moves to the deleted note's place in the previous measure.
      score->GoToMeasure(m);
      score->SetCursorPosition(target->Start);
    }
  }
  if (target) {
    UndoRecorder undo(score, undo_kind::DeleteAtCursor);
    undo.Save(measure);
    const int voice = target->Voice;
    // The chord mark is read before DeleteNote frees the note.
    const std::uint8_t mark = target->ChordMark;
    undo.SaveLinked(*target);
    DeleteNote(target);
    ClearLoneChordMarkIn(measure, mark);
    RebuildVoiceUnions(measure, voice, false, -1, true);
    if (measure->Notes.empty()) SnapCursor();
    // The empty measures at the row's end go too, recorded first; a call
    // that deletes nothing changes nothing.
    for (int i = MeasureCount() - 1; i >= 0 && GetMeasure(i)->IsEmpty(); --i) undo.Save(GetMeasure(i));
    TrimEmptyMeasures();
    Finish(*this, *score);
  }
}

void TECRow::ReplaceWithChordNotes(const std::vector<TECChordEntry>& entries, bool spell, int duration) {
  TECMusicScore* score = Score();
  if (!score || duration <= 0) return;
  const int m = score->CursorMeasure();
  const int t = score->CursorTick();
  const int length = MeasureLength(*this, m);
  const bool multiVoice = voiceMode_ > 0;
  // The cursor voice filters the replaced notes only in a multi-voice row; a single-voice row
  // replaces notes of every voice.
  const int voice = score->CursorVoice();
  // The notes that the chord replaces: those of the voice starting under it.
  auto under = [&](const TECMeasure* in, int from, int to) {
    std::vector<TECNote*> found;
    if (in != nullptr)
      for (const auto& note : in->Notes)
        if ((!multiVoice || note->Voice == voice) && note->Start >= from && note->Start < to)
          found.push_back(note.get());
    return found;
  };
  // Without entries the call only removes the notes at the cursor.
  if (entries.empty() && under(GetMeasure(m), t, t + duration).empty() &&
      (t + duration <= length || under(GetMeasure(m + 1), 0, t + duration - length).empty()))
    return;
  // Every measure the chord reaches belongs to its step, the ones it
  // appends as well: they are appended before the step begins and saved
  // empty.
  const int measures = MeasureCount();
  int last = m;
  // Steps through the measures that the overhang beyond the bar line reaches. For example, with
  // length 16, t 12 and duration 24, the overhang is 20, which gives last = m+1 with 4 ticks left
  // and then last = m+2.
  for (int rest = duration - (length - t); rest > 0; rest -= MeasureLength(*this, last)) ++last;
  while (MeasureCount() <= last) AddMeasure();
  TECMeasure* measure = GetMeasure(m);
  // Only the first measure after the bar line has its notes cleared, even when the chord reaches
  // further.
  TECMeasure* next = t + duration > length ? GetMeasure(m + 1) : nullptr;
  UndoRecorder undo(score, undo_kind::InsertNote);
  for (int i = m; i <= last; ++i) undo.Save(GetMeasure(i));
  // The lock is held for the rest of the call, while the measures it touches are already saved in
  // the step above.
  ScopedUndoLock lock(*score);
  // Each replaced note is recorded with its links before deletion, and its chord mark is cleared
  // if it is left alone. The measure's beams and rests are then rebuilt.
  auto clear = [&](TECMeasure* in, int from, int to) {
    for (TECNote* note : under(in, from, to)) {
      const std::uint8_t mark = note->ChordMark;
      undo.SaveLinked(*note);
      DeleteNote(note);
      ClearLoneChordMarkIn(in, mark);
    }
    RebuildUnions(in, true, false);
  };
  clear(measure, t, t + duration);
  if (next) clear(next, 0, t + duration - length);

  // kStep maps a semitone 0..11 to a diatonic step 0..6 in sharp spelling, and kBlack marks the
  // black keys.
  static constexpr std::array<std::uint8_t, 12> kStep = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  static constexpr std::array<bool, 12> kBlack = {false, true, false, true, false, false,
                                                  true, false, true, false, true, false};
  {
    // Layout stays suspended while the entries are inserted; Finish lays out once afterwards.
    const ScopedLayoutSuspension suspended(*score);
    int previousOctave = 0;
    int previousSemitone = 0;
    bool firstPitch = true;
    for (const TECChordEntry& entry : entries) {
      InsertOptions options{};
      int step = entry.Step;
      int octave = entry.Octave;
      // An entry with a step is taken as given, with its own accidental. An entry with only a
      // pitch is spelled from it, for example Pitch 61 gives octave 5, semitone 1, step 1 and flat
      // step 2. An entry with neither is skipped.
      if (entry.Step != 0) {
        options[0] = entry.Accidental;
      } else if (entry.Pitch != 0) {
        octave = entry.Pitch / 12;
        const int semitone = entry.Pitch % 12;
        step = kStep[semitone] + 1;
        const int sharpStep = step;
        const int flatStep = kStep[(semitone + 1) % 12] + 1;
        // Spelling order: a black key whose sharp the key already gives stays on that step with no
        // accidental. Next, a black key whose flat the key gives moves to the flat step. A white
        // key on a letter the key alters gets a natural. Any other black key is written sharp.
        if (spell && kBlack[semitone] && KeyAccidentalForStep(sharpStep) == 1) {
          // The key gives the accidental, which is not written again.
        } else if (spell && kBlack[semitone] && KeyAccidentalForStep(flatStep) == -1) {
          step = flatStep;
        } else if (spell && !kBlack[semitone]) {
          // A white key on a letter the key alters needs its natural.
          if (KeyAccidentalForStep(step) != 0) options[0] = ek::Natural;
        } else if (kBlack[semitone]) {
          options[0] = ek::Sharp;
          if (spell && !firstPitch) {
            // The distance counts octaves as 7 plus the semitone difference, and a negative value
            // becomes 6 - d, for example -1 becomes 7. So only a rise of 0..3 from the previous
            // pitch entry switches to the flat. For example, from semitone 0 to 3 in the same
            // octave, d is 3, so the note is written as a flat on step kStep[4] + 1 = 3.
            int d = (octave - previousOctave) * 7 + semitone - previousSemitone;
            if (d < 0) d = 6 - d;
            if (d < 4) {
              // Spelled as the flat of the next step up.
              step = flatStep;
              options[0] = ek::Flat;
            }
          }
        }
        previousOctave = octave;
        previousSemitone = semitone;
        firstPitch = false;
      } else {
        continue;
      }
      // Every entry is inserted at the full duration, and the cursor is put back to the chord's
      // start after each one, so all entries begin there.
      InsertNote(step, octave, false, 0, 0, 0, options, duration);
      MoveCursor(*score, m, t);
    }
  }
  // The row's measure count from before the appending is passed on, so measures appended for the
  // chord can be dropped again.
  row_edit::DropAppendedMeasures(*this, measures);
  Finish(*this, *score);
}
