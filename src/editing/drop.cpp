// Drag and drop of TECMusicScore: the handles of selected page objects, the
// ghost note's switch and DropAtPoint, which applies a drag as one step.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "editing/drag_overlay.h"
#include "editing/drop_geometry.h"
#include "editing/edit_transaction.h"
#include "editing/offset_bytes.h"
#include "editing/element_places.h"
#include "editing/hit_candidates.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/play_preparation.h"
#include "model/row.h"
#include "model/symbols_row.h"
#include "model/undo_step.h"

namespace nv::editing {
namespace {

// Stored page-object values are 16-bit: a drop clamps instead of wrapping.
std::int16_t Clamp16(long value) { return static_cast<std::int16_t>(std::clamp<long>(value, SHRT_MIN, SHRT_MAX)); }

// The four box fields of a picture, rectangle, ellipse, arc, pie or chord.
struct BoxFields {
  // Pointers into the object itself, so DragBox writes the new values straight back into its
  // 16-bit fields.
  std::int16_t* X;
  std::int16_t* Y;
  std::int16_t* Width;
  std::int16_t* Height;
};

// Only a picture and the five box-drawn shapes yield fields. Text, lines and every other kind get
// nullopt, which is how PageObject and HandleOf tell box-shaped objects from the rest.
std::optional<BoxFields> BoxFieldsOf(TECPageObject& object) {
  switch (object.Kind) {
    case ek::PagePicture: {
      auto& p = static_cast<TECPagePicture&>(object);
      return BoxFields{&p.X, &p.Y, &p.Width, &p.Height};
    }
    case ek::PageRectangle:
    case ek::PageEllipse:
    case ek::PageArc:
    case ek::PagePie:
    case ek::PageChord: {
      auto& s = static_cast<TECPageShape&>(object);
      return BoxFields{&s.X, &s.Y, &s.Width, &s.Height};
    }
    default: return std::nullopt;
  }
}

// Relies on the arc, pie and chord kinds having consecutive values from PageArc to PageChord.
bool IsArc(int kind) { return kind >= ek::PageArc && kind <= ek::PageChord; }

// Widens each side by the size of the move on its axis, so one rectangle covers both the old and
// the new place. For example, {10,10,50,50} with dx -5 and dy 3 gives {5,7,55,53}.
TECRect Grown(const TECRect& r, int dx, int dy) {
  return {r.Left - std::abs(dx), r.Top - std::abs(dy), r.Right + std::abs(dx), r.Bottom + std::abs(dy)};
}

// Resizes or moves a box by the handle's edges; an edge dragged past the
// opposite one turns the box over (it is normalised), so no size goes
// negative.
void DragBox(BoxFields box, int handle, int du, int dv) {
  // Sums are kept in long so a move can pass the 16-bit range before Clamp16 limits it.
  long x = *box.X, y = *box.Y, w = *box.Width, h = *box.Height;
  const HandleEdges edges = EdgesOf(handle);
  // Handle 0 drags the whole object: x and y shift and the size stays. Handles 1 to 8 move only
  // the edges EdgesOf gives them.
  const bool whole = handle == 0;
  if (whole || edges.Left) {
    x += du;
    if (!whole) w -= du;
  }
  if (whole || edges.Top) {
    y += dv;
    if (!whole) h -= dv;
  }
  if (edges.Right) w += du;
  if (edges.Bottom) h += dv;
  // Example: x 100 and width 20 with the right edge dragged by -30 gives width -10, so x becomes
  // 90 and width 10.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  *box.X = Clamp16(x);
  *box.Y = Clamp16(y);
  *box.Width = Clamp16(w);
  *box.Height = Clamp16(h);
}

// The six-pixel square centred on a point.
TECRect Square(int x, int y) { return {x - 3, y - 3, x + 3, y + 3}; }

// Eight 6-pixel squares lie just inside the box, numbered 1 to 8 clockwise from the top-left
// corner: 1 top-left, 2 top middle, 3 top-right, 4 right middle, 5 bottom-right, 6 bottom middle,
// 7 bottom-left, 8 left middle. The first square holding the point wins, and 0 means none.
int BoxHandleAt(const TECElementBox& b, TECPoint p) {
  const int midX = (b.Left + b.Right) / 2;
  const int midY = (b.Top + b.Bottom) / 2;
  const TECRect squares[8] = {
      {b.Left, b.Top, b.Left + 6, b.Top + 6},           {midX - 3, b.Top, midX + 3, b.Top + 6},
      {b.Right - 6, b.Top, b.Right, b.Top + 6},         {b.Right - 6, midY - 3, b.Right, midY + 3},
      {b.Right - 6, b.Bottom - 6, b.Right, b.Bottom},   {midX - 3, b.Bottom - 6, midX + 3, b.Bottom},
      {b.Left, b.Bottom - 6, b.Left + 6, b.Bottom},     {b.Left, midY - 3, b.Left + 6, midY + 3}};
  for (int i = 0; i < 8; ++i)
    if (Contains(squares[i], p)) return i + 1;
  return 0;
}

// Returns the handle under the point. For an arc, pie or chord, 9 and 10 are the start and end
// radial points, checked before the box handles so they win where they overlap. For a line, 1 and
// 2 are its two ends. Every other kind gives 0.
int HandleOf(const TECMusicScore& score, TECPageObject& object, TECPoint p) {
  const TECElementBox& b = object.Box();
  if (IsArc(object.Kind)) {
    const auto& arc = static_cast<TECPageArc&>(object);
    // Stored radial coordinates become pixels through PageObjectPixels, and Square centres the
    // 6-pixel hit square on them.
    if (Contains(Square(PageObjectPixels(score, arc.StartX), PageObjectPixels(score, arc.StartY)), p)) return 9;
    if (Contains(Square(PageObjectPixels(score, arc.EndX), PageObjectPixels(score, arc.EndY)), p)) return 10;
  }
  if (BoxFieldsOf(object)) return BoxHandleAt(b, p);
  if (object.Kind == ek::PageLine) {
    const auto& line = static_cast<TECPageLine&>(object);
    // Each end sits in the box corner its coordinates give.
    const int x1 = line.X2 < line.X1 ? b.Right - 6 : b.Left;
    const int y1 = line.Y2 < line.Y1 ? b.Bottom - 6 : b.Top;
    const int x2 = line.X2 < line.X1 ? b.Left : b.Right - 6;
    const int y2 = line.Y2 < line.Y1 ? b.Top : b.Bottom - 6;
    // Where both ends' squares hold the point, the first end wins.
    if (Contains({x1, y1, x1 + 6, y1 + 6}, p)) return 1;
    if (Contains({x2, y2, x2 + 6, y2 + 6}, p)) return 2;
  }
  return 0;
}

// Staff steps of a symbols-row offset: (top - lines x D - y) x 2 div D, one
// less when negative.
int OffsetSteps(int firstRowTop, int lines, int d, int y) {
  // Example: top 100, 3 lines, D 10 and y 60 give twice = 20 and 2 steps. With y 80, twice = -20,
  // so t is -2 and the result -3.
  const int twice = (firstRowTop - lines * d - y) * 2;
  const int t = twice / d;
  return twice < 0 ? t - 1 : t;
}

// A chord symbol keeps its vertical offset where other items keep their step.
std::uint8_t& ChordSymbolOffset(TECMeasureItem& item) { return item.Voice; }

// The item byte that holds a symbols-row mark's offset: byte 6 for a tempo mark, 1 for a rehearsal
// mark, 3 for the rest.
std::size_t SymbolOffsetByte(int kind) { return kind == ek::TempoMark ? 6 : kind == ek::SymbolRehearsal ? 1 : 3; }

// Applies one drop. The constructor opens an EditTransaction of the Drop kind and turns the pixel
// drag into stored units. Run dispatches on the element type, then Finish lays out, repaints and
// reports once.
class Drop {
 public:
  // Dereferences CurrentInstrument; DropAtPoint returns before this when there is none.
  Drop(TECMusicScore& score, TECPoint p)
      : score_(score), edit_(score, undo_kind::Drop), p_(p), instrument_(*score.CurrentInstrument()) {
    const int zoom = score.ZoomFactor();
    // Pixels become stored units through the zoom factor, truncated toward zero. At zoom 10000
    // they are equal; at 20000 a 30-pixel drag gives 15.
    du_ = (p.X - score.DragStart.X) * 10000 / zoom;
    dv_ = (p.Y - score.DragStart.Y) * 10000 / zoom;
  }

  void Run(TECElement& element) {
    // Returning here skips Finish, but the transaction's destructor still runs it, and with
    // nothing touched it changes nothing.
    if (!edit_.Allowed()) return;
    switch (element.Type()) {
      case TECElementType::PageObject: PageObject(static_cast<TECPageObject&>(element)); break;
      case TECElementType::SymbolItem: SymbolItem(static_cast<TECSymbolItem&>(element)); break;
      case TECElementType::Note: Note(static_cast<TECNote&>(element)); break;
      case TECElementType::GraceNote: GraceNote(static_cast<TECGraceNote&>(element)); break;
      case TECElementType::Rest: Rest(static_cast<TECRest&>(element)); break;
      case TECElementType::MeasureItem: Item(static_cast<TECMeasureItem&>(element)); break;
      default: break;
    }
    edit_.Finish();
  }

 private:
  // The old box is taken before any change so its place can be repainted. dx and dy stay in pixels
  // for repainting, while du_ and dv_ change the stored values.
  void PageObject(TECPageObject& object) {
    const TECRect old = BoxOf(score_, object, 0);
    const int dx = p_.X - score_.DragStart.X;
    const int dy = p_.Y - score_.DragStart.Y;
    // With no move, or when the undo entry cannot be written, the object is left as it was.
    if ((du_ == 0 && dv_ == 0) || !edit_.SavePageObject(object)) return;
    const int handle = score_.DragHandle;
    if (object.Kind == ek::PageText) {
      auto& text = static_cast<TECPageText&>(object);
      // Text moves as a whole whatever the handle, and its position is kept at 0 or above.
      text.X = Clamp16(std::max<long>(0, text.X + du_));
      text.Y = Clamp16(std::max<long>(0, text.Y + dv_));
      score_.InvalidateArea(old);
      score_.InvalidateArea(Moved(old, dx, dy));
    } else if (object.Kind == ek::PageLine) {
      auto& line = static_cast<TECPageLine&>(object);
      // Handle 1 moves only the first end and handle 2 only the second. Handle 0 moves both, which
      // drags the whole line.
      if (handle != 2) {
        line.X1 = Clamp16(line.X1 + du_);
        line.Y1 = Clamp16(line.Y1 + dv_);
      }
      if (handle != 1) {
        line.X2 = Clamp16(line.X2 + du_);
        line.Y2 = Clamp16(line.Y2 + dv_);
      }
      score_.InvalidateArea(old);
      // The cached box is rebuilt from the new ends before BoxOf gives the new place to repaint.
      RebuildLineBox(line);
      score_.InvalidateArea(BoxOf(score_, line, 0));
    } else if (auto box = BoxFieldsOf(object)) {
      // Radial points move with handle 9 (start only), 10 (end only) or 0 (both, together with the
      // box).
      if (IsArc(object.Kind) && (handle == 9 || handle == 10 || handle == 0)) {
        auto& arc = static_cast<TECPageArc&>(object);
        if (handle != 10) {
          arc.StartX = Clamp16(arc.StartX + du_);
          arc.StartY = Clamp16(arc.StartY + dv_);
        }
        if (handle != 9) {
          arc.EndX = Clamp16(arc.EndX + du_);
          arc.EndY = Clamp16(arc.EndY + dv_);
        }
      }
      // Handles 9 and 10 leave the box alone; 0 to 8 move or resize it.
      if (handle <= 8) DragBox(*box, handle, du_, dv_);
      // A single repaint of the old box grown by the move covers the new place, since no edge
      // moves farther than dx or dy.
      score_.InvalidateArea(Grown(old, dx, dy));
    } else {
      return;
    }
    edit_.Touch();
    // Finish will not lay out for this drop; the repaints above cover the change.
    edit_.SkipLayout();
  }

  // The line's cached box from its end points: per axis from the smaller to
  // the larger, widened by 4 pixels (at 100 %) where the first end is the
  // smaller, else by 10.
  void RebuildLineBox(TECPageLine& line) {
    // Example at 100 %: ends 5 and 20 widen by 4 each side, so the box runs from pixels(5) - 4 to
    // pixels(20) + 4. With the ends reversed, 20 and 5, it widens by 10.
    auto axis = [this](int a, int b, std::int32_t& low, std::int32_t& high) {
      const int widen = Zoomed(score_, a <= b ? 4 : 10);
      low = PageObjectPixels(score_, std::min(a, b)) - widen;
      high = PageObjectPixels(score_, std::max(a, b)) + widen;
    };
    TECElementBox& box = line.EditBox();
    axis(line.X1, line.X2, box.Left, box.Right);
    axis(line.Y1, line.Y2, box.Top, box.Bottom);
  }

  // The first row's drawn measure a symbols-row mark is dropped on: across
  // the point's x, in the system whose staff lies nearest the point.
  const TECDrawnMeasure* SymbolDropMeasure() const {
    // Only first-row measures count. On a tie in distance the measure found first stays, since the
    // comparison is strict.
    const TECDrawnMeasure* best = nullptr;
    for (const TECDrawnMeasure& drawn : score_.PageLayout.DrawnMeasures)
      if (drawn.Row == 0 && p_.X >= drawn.StartX && p_.X <= drawn.EndX &&
          (best == nullptr || std::abs(drawn.StaffTop - p_.Y) < std::abs(best->StaffTop - p_.Y)))
        best = &drawn;
    return best;
  }

  // Bar numbers and voltas change only their vertical offset, within -5 to 39. Marks from segno to
  // rehearsal, and tempo marks, may also move to another measure, and a tempo mark also to another
  // tick. A negative index means the entry is not in the symbols row.
  void SymbolItem(TECSymbolItem& item) {
    const int kind = item.Kind;
    const int d = StaffSpacePixels(score_);
    const bool tempo = kind == ek::TempoMark;
    const TECDrawnMeasure* drop = SymbolDropMeasure();
    TECSymbolEntry* entry = item.Entry;
    const int from = instrument_.SymbolsRow().IndexOf(entry);
    if (from < 0 || drop == nullptr) return;
    // Tempo marks measure their offset from 5 staff lines, other marks from 3.
    const int t = OffsetSteps(drop->StaffTop, tempo ? 5 : 3, d, p_.Y);
    const std::size_t at = SymbolOffsetByte(kind);
    if (kind == ek::SymbolBarNumber || kind == ek::SymbolVolta) {
      if (t < -5 || t > 39 || FromOnesComplement(item.Byte(at)) == t || !edit_.SaveSymbolEntry(*entry)) return;
      item.SetByte(at, OnesComplement(t));
      edit_.Touch();
      return;
    }
    const bool moving = (kind >= ek::SymbolSegno && kind <= ek::SymbolRehearsal) || tempo;
    if (!moving) return;
    const int to = drop->Measure;
    const bool inRange = tempo ? t >= -29 && t <= 29 : t >= -9 && t <= 29;
    int tick = item.Tick();
    // A tempo mark's tick snaps to the event position nearest the drop in the first row's measure.
    // With no such measure the tick stays.
    if (tempo)
      if (const TECMeasure* measure = instrument_.GetRow(0)->GetMeasure(to))
        tick = NearestEventPosition(score_, *measure, *drop, p_.X);
    // An offset out of range keeps the old offset, while a change of measure or tick still
    // applies.
    const bool offsetChanges = inRange && FromOnesComplement(item.Byte(at)) != t;
    const bool positionChanges = tempo && tick != item.Tick();
    if (!offsetChanges && !positionChanges && to == from) return;
    if (!edit_.SaveSymbolEntry(*entry)) return;
    if (inRange) item.SetByte(at, OnesComplement(t));
    if (tempo) {
      item.SetTick(static_cast<std::uint16_t>(tick));
      item.SetByte(7, 0);
    }
    // The item leaves the selection before its owning pointer moves. The source entry is looked up
    // again by index after GetSymbolMeasure, and the pointer read before that call is not used.
    if (to != from) {
      Forget(item);
      TECSymbolEntry* target = instrument_.GetSymbolMeasure(to, false);
      entry = instrument_.SymbolsRow().At(from);
      edit_.SaveSymbolEntry(*target);
      auto it = std::find_if(entry->Items.begin(), entry->Items.end(), [&item](const auto& i) { return i.get() == &item; });
      std::unique_ptr<TECSymbolItem> moved = std::move(*it);
      entry->Items.erase(it);
      moved->Entry = target;
      target->Items.push_back(std::move(moved));
      // Symbols-row entries left at the end are trimmed after the move.
      instrument_.TrimSymbolMeasures();
    }
    edit_.Touch();
  }

  // The pitch line under the drop point for a staff whose top is given.
  int PitchLine(int staffTop, int clefOffset) const {
    return StaffStepAt(score_, staffTop, p_.Y) + clefOffset + 35;
  }

  // Moves a note's pitch, and its position or measure, but only within its own row. Rows other
  // than the drop's and pitch lines outside 0 to 69 are ignored.
  void Note(TECNote& note) {
    if (!ek::IsNoteStep(note.Kind) || note.Owner == nullptr || note.Owner->Owner == nullptr) return;
    TECRow& row = *note.Owner->Owner;
    const auto place = StaffPlaceAt(score_, p_);
    if (!place || instrument_.GetRow(place->Row) != &row) return;
    TECMeasure* target = row.GetMeasure(place->Drawn->Measure);
    if (target == nullptr) return;
    const int line = PitchLine(place->Drawn->StaffTop, row.ClefOffsetAt(target->Index));
    if (line < 0 || line / 7 > 9) return;
    const int octave = line / 7;
    const int kind = ek::NoteC + line % 7;
    const int position = NearestEventPosition(score_, *target, *place->Drawn, p_.X);
    TECMeasure* source = note.Owner;
    // A drop that changes nothing saves nothing.
    if (kind == note.Kind && octave == note.Octave && target == source && position == note.Start) return;
    if (!edit_.SaveMeasure(*source) || !edit_.SaveMeasure(*target)) return;
    // The note may be replaced by new records: it leaves the selection first.
    Forget(note);
    // Measures of linked notes are saved before the change so undo can restore them; these results
    // are not checked.
    for (TECNote* later : note.LinkedNotes())
      if (later->Owner != nullptr) edit_.SaveMeasure(*later->Owner);
    note.Kind = static_cast<std::uint8_t>(kind);
    note.Octave = static_cast<std::uint8_t>(octave);
    TECNote* placed = &note;
    // Same measure and position: only the pitch changed, so the note is re-sorted within its
    // chord.
    if (target == source && position == note.Start) {
      row.SortChordNote(&note);
    } else {
      // The note leaves the source measure's notes and beams. A chord mark left alone there is
      // cleared, and its own mark is reset before it joins the target.
      if (target != source) {
        auto it = std::find_if(source->Notes.begin(), source->Notes.end(),
                               [&note](const auto& n) { return n.get() == &note; });
        std::unique_ptr<TECNote> moving = std::move(*it);
        source->Notes.erase(it);
        erase(source->Beams, &note);
        row.ClearLoneChordMarkIn(source, moving->ChordMark);
        moving->ChordMark = 0;
        moving->Owner = target;
        target->Notes.push_back(std::move(moving));
        edit_.RebuildBeams(*source);
      }
      note.Position = note.Start = static_cast<std::uint16_t>(position);
      // ReflowNote runs with undo locked; the measures it touches were saved above.
      ScopedUndoLock lock(score_);
      // ReflowNote may hand back another record or null, so the effect expansion below uses its
      // result.
      placed = row.ReflowNote(&note, note.Length, note.StartOffset, note.Velocity);
    }
    // Trimming saves each trimmed measure first, so undo brings it back.
    if (target != source) edit_.TrimEmptyMeasures(row);
    edit_.RebuildBeams(*target);
    if (placed != nullptr && score_.AutoEffect) ExpandNoteForPlay(score_, *placed);
    edit_.Touch();
  }

  // Only a grace note held by a note is moved, and only in pitch. Step runs 1 to 7 and octave 0 to
  // 9.
  void GraceNote(TECGraceNote& grace) {
    TECElement* event = HoldingEvent(grace);
    if (event == nullptr || event->Type() != TECElementType::Note) return;
    TECMeasure* measure = static_cast<TECNote*>(event)->Owner;
    const TECDrawnMeasure* drawn = measure ? DrawnOf(*measure) : nullptr;
    if (drawn == nullptr) return;
    const int line = PitchLine(drawn->StaffTop, measure->Owner->ClefOffsetAt(measure->Index));
    if (line < 0 || line / 7 > 9) return;
    const auto step = static_cast<std::uint8_t>(line % 7 + 1);
    const auto octave = static_cast<std::uint8_t>(line / 7);
    if ((step == grace.Step && octave == grace.Octave) || !edit_.SaveMeasure(*measure)) return;
    grace.Step = step;
    grace.Octave = octave;
    edit_.Touch();
  }

  void Rest(TECRest& rest) {
    TECMeasure* measure = rest.Owner;
    const TECDrawnMeasure* drawn = measure ? DrawnOf(*measure) : nullptr;
    if (drawn == nullptr) return;
    const int d = StaffSpacePixels(score_);
    int y = p_.Y;
    const int voices = measure->Owner->VoiceMode();
    // The point is shifted before the step is read. Example: staff space 8, voice mode 1 and voice
    // 0 give y - 16. A rest longer than 63 moves down one staff space.
    if (rest.Length > 63)
      y += d;
    else if (voices == 1)
      y += rest.Voice == 0 ? -2 * d : 2 * d;
    else if (voices == 2 && rest.Voice != 1)
      y += rest.Voice == 0 ? 2 * d : -2 * d;
    // Rests use +29 and no clef offset, unlike notes.
    const int line = StaffStepAt(score_, drawn->StaffTop, y) + 29;
    if (line < 0 || line / 7 > 9) return;
    const auto step = static_cast<std::uint8_t>(line % 7 + 1);
    const auto octave = static_cast<std::uint8_t>(line / 7);
    if ((step == rest.Step && octave == rest.Octave) || !edit_.SaveMeasure(*measure)) return;
    rest.Step = step;
    rest.Octave = octave;
    edit_.Touch();
  }

  // A chord symbol moves up or down only, its offset kept within -30..120.
  void ChordSymbol(TECMeasureItem& item) {
    if (item.Owner == nullptr) return;
    const int old = FromOnesComplement(ChordSymbolOffset(item));
    // Dragging up raises the offset. Example at zoom 10000: old 100 and a drag 25 pixels up give
    // 125, clamped to 120.
    const int offset = std::clamp(old + (score_.DragStart.Y - p_.Y) * 10000 / score_.ZoomFactor(), -30, 120);
    if (offset == old) return;
    const TECRect box = BoxOf(score_, item, 0);
    if (!edit_.SaveMeasure(*item.Owner)) return;
    ChordSymbolOffset(item) = OnesComplement(offset);
    score_.InvalidateArea(box);
    // The new place is the old box shifted by the zoomed change of offset.
    score_.InvalidateArea(Moved(box, 0, -Zoomed(score_, offset - old)));
    edit_.Touch();
  }

  // Text boxes, barres, bends, clef changes and items from kind 130 on move
  // vertically (step and octave) and, unless spanners, to the drop event.
  void Item(TECMeasureItem& item) {
    const int kind = item.Kind;
    if (kind == ek::ChordSymbol) {
      ChordSymbol(item);
      return;
    }
    // Besides the four named kinds, items from 130 on count, except links and tuplets.
    const bool movable = kind == ek::TextBox || kind == ek::Barre || kind == ek::Bend || kind == ek::ClefChange ||
                         (kind >= 130 && !ek::IsLink(static_cast<std::uint8_t>(kind)) && kind != ek::Tuplet);
    if (!movable || item.Owner == nullptr || item.Owner->Owner == nullptr) return;
    TECMeasure* source = item.Owner;
    TECRow& row = *source->Owner;
    const auto place = StaffPlaceAt(score_, p_);
    if (!place || instrument_.GetRow(place->Row) != &row) return;
    TECMeasure* target = row.GetMeasure(place->Drawn->Measure);
    if (target == nullptr) return;
    const int line = StaffStepAt(score_, place->Drawn->StaffTop, p_.Y) + 35;
    if (line < 0 || line / 7 > 9) return;
    const auto step = static_cast<std::uint8_t>(line % 7 + 1);
    const auto octave = static_cast<std::uint8_t>(line / 7);
    // Spanners (kinds above 219) stay in their own measure and position and change only step and
    // octave.
    const bool spanner = kind > 219;
    if (spanner) target = source;
    const int position = spanner ? item.Position : NearestEventPosition(score_, *target, *place->Drawn, p_.X);
    // These items keep their step in Voice and their octave in Params[0].
    if (step == item.Voice && octave == item.Params[0] && position == item.Position && target == source) return;
    if (!edit_.SaveMeasure(*source) || !edit_.SaveMeasure(*target)) return;
    item.Voice = step;
    item.Params[0] = octave;
    item.Position = static_cast<std::uint16_t>(position);
    if (target != source) {
      // The item leaves the selection before its owning pointer moves to the target.
      Forget(item);
      auto it = std::find_if(source->Items.begin(), source->Items.end(),
                             [&item](const auto& i) { return i.get() == &item; });
      std::unique_ptr<TECMeasureItem> moving = std::move(*it);
      source->Items.erase(it);
      moving->Owner = target;
      target->Items.push_back(std::move(moving));
      edit_.TrimEmptyMeasures(row);
    }
    edit_.Touch();
  }

  // Null when the measure is not drawn; callers then do nothing.
  const TECDrawnMeasure* DrawnOf(const TECMeasure& measure) const {
    return DrawnMeasureOf(score_, instrument_.IndexOfRow(measure.Owner), measure.Index);
  }

  // Takes a record out of the selection before it may be freed.
  void Forget(TECElement& element) {
    for (TECSelected& entry : score_.Selection) std::erase(entry.Elements, &element);
    std::erase_if(score_.Selection, [](const TECSelected& e) { return e.Elements.empty(); });
    // An empty selection has no selected row either.
    if (score_.Selection.empty()) score_.SelectedRow = nullptr;
    if (score_.ClickedElement == &element) score_.ClickedElement = nullptr;
  }

  TECMusicScore& score_;
  // Declared after score_, so it is built after score_ and may use it.
  EditTransaction edit_;
  TECPoint p_;
  TECInstrument& instrument_;
  // Drag distance in stored units, set by the constructor.
  int du_ = 0;
  int dv_ = 0;
};

}  // namespace
}  // namespace nv::editing

// Finds a handle only while the selection lies in the active instrument's texts row, and then only
// on objects of the active page. The first hit sets ClickedElement, which DropAtPoint needs, and
// returns the handle. A miss returns 0 and leaves ClickedElement as it was.
int TECMusicScore::HandleAtPoint(TECPoint point) {
  TECInstrument* instrument = CurrentInstrument();
  if (instrument == nullptr || SelectedRow != &instrument->TextsRow()) return 0;
  for (const TECSelected& entry : Selection)
    for (TECElement* element : entry.Elements) {
      auto& object = static_cast<TECPageObject&>(*element);
      if (!nv::editing::OnActivePage(*this, object)) continue;
      if (const int handle = nv::editing::HandleOf(*this, object, point)) {
        ClickedElement = &object;
        return handle;
      }
    }
  return 0;
}

void TECMusicScore::DropAtPoint(TECPoint point, TECElement* element) {
  // ClickedElement is kept clear of freed records; the element dropped must
  // be it.
  if (CurrentInstrument() == nullptr || ClickedElement == nullptr || element != ClickedElement) return;
  // Run finishes the transaction. The temporary Drop ends with the statement, and its
  // transaction's destructor then releases the kept selection.
  nv::editing::Drop(*this, point).Run(*element);
}

// ChangeOverlay repaints the overlay's places before and after the switch. Resetting HintedStep
// makes the next FollowPitchHint treat the step as changed. The result is the cursor state, which
// NoteCursorRequested then mirrors.
bool TECMusicScore::SetNoteCursor(bool on, std::optional<TECPoint> clientMouse) {
  if (on != NoteCursor) {
    nv::editing::ChangeOverlay(*this, [&] {
      if (on && clientMouse) {
        // The client mouse point is stored in document coordinates.
        LastMouse = *clientMouse;
        ClientToDocument(LastMouse.X, LastMouse.Y);
      }
      NoteCursor = on;
      HintedStep = nv::editing::kNoHintedStep;
    });
    if (on)
      nv::editing::FollowPitchHint(*this);
    else
      nv::editing::HidePitchHint(*this);
  }
  NoteCursorRequested = NoteCursor;
  return NoteCursor;
}
