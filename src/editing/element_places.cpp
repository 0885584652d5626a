/*
 * Finds where records sit in the active instrument and works out their repaint boxes. PlaceOf and
 * MeasureOf follow owner pointers up from a record to its row and measure, and HoldingEvent climbs
 * from attributes and grace notes to their note or rest. HoldsRecord and HeldAnywhere go the other
 * way: they scan the rows downward and compare addresses only, so a pointer can be checked before
 * anyone dereferences it. BoxOf and BoxesOf start from the box a painter wrote back into the
 * element and adjust it for a few kinds. The length helpers scale by the score's zoom factor,
 * where 10000 is 100 %.
 */
#include "editing/element_places.h"

#include <algorithm>
#include <cmath>

#include "model/instrument.h"
#include "model/measure.h"
#include "model/measure_items.h"
#include "model/row.h"
#include "model/units.h"
#include "render/painter_context.h"

namespace nv::editing {
namespace {

// Play notes are never selectable, and every type other than attributes and measure items always
// is. Attributes and measure items are rejected when their kind is dynamics or falls in one of the
// listed code ranges.
bool Selectable(const TECElement& element) {
  if (element.Type() == TECElementType::PlayNote) return false;
  if (element.Type() != TECElementType::Attribute && element.Type() != TECElementType::MeasureItem) return true;
  const int k = element.Kind;
  return !(k == ek::Dynamics || (k >= 110 && k <= 113) || (k >= 121 && k <= 123) || k == 129);
}

// Records that point straight at their measure answer directly. Attributes and grace notes first
// climb to their note or rest through HoldingEvent and take that event's measure. The check
// against the element itself stops the recursion from asking again about the same record.
TECMeasure* MeasureOf(TECElement& element) {
  switch (element.Type()) {
    case TECElementType::Clef: return static_cast<TECClef&>(element).Owner;
    case TECElementType::KeySignature: return static_cast<TECKeySignature&>(element).Owner;
    case TECElementType::TimeSignature: return static_cast<TECTimeSignature&>(element).Owner;
    case TECElementType::Note: return static_cast<TECNote&>(element).Owner;
    case TECElementType::Rest: return static_cast<TECRest&>(element).Owner;
    case TECElementType::MeasureItem: return static_cast<TECMeasureItem&>(element).Owner;
    default: break;
  }
  TECElement* event = HoldingEvent(element);
  return event != nullptr && event != &element ? MeasureOf(*event) : nullptr;
}

// Compares addresses only and looks one level into grace groups, so a grace note counts as held by
// the note or rest whose group contains it.
bool AttributesHold(const TECAttributeList& attributes, const TECElement* element) {
  for (const auto& attribute : attributes) {
    if (attribute.get() == element) return true;
    if (attribute->Kind == ek::GraceNotes && attribute->Type() == TECElementType::Attribute)
      for (const auto& grace : static_cast<const TECGraceGroup&>(*attribute).Notes)
        if (grace.get() == element) return true;
  }
  return false;
}

// Tries the clef, key and time records, then each note and rest together with its attributes, then
// the measure items. No pointer taken from the element is dereferenced.
bool MeasureHolds(const TECMeasure& measure, const TECElement* element) {
  if (element == measure.Clef.get() || element == measure.KeySignature.get() || element == measure.TimeSignature.get())
    return true;
  for (const auto& note : measure.Notes)
    if (note.get() == element || AttributesHold(note->Attributes, element)) return true;
  for (const auto& rest : measure.Rests)
    if (rest.get() == element || AttributesHold(rest->Attributes, element)) return true;
  for (const auto& item : measure.Items)
    if (item.get() == element) return true;
  return false;
}

}  // namespace

// The owner decides where to search. The texts row ignores `measure`, the symbols row looks only
// in the entry at `measure`, and a staff row is found by matching its address against each row of
// the instrument. An owner that matches none of these gives false.
bool HoldsRecord(const TECMusicScore& score, const TECModelObject* owner, int measure, const TECElement* element) {
  const TECInstrument* instrument = score.CurrentInstrument();
  if (instrument == nullptr || owner == nullptr) return false;
  if (owner == &instrument->TextsRow()) {
    for (const auto& object : instrument->TextsRow().Objects)
      if (object.get() == element) return true;
    return false;
  }
  if (owner == &instrument->SymbolsRow()) {
    const TECSymbolEntry* entry = instrument->SymbolsRow().At(measure);
    if (entry != nullptr)
      for (const auto& item : entry->Items)
        if (item.get() == element) return true;
    return false;
  }
  for (int r = 0; r < instrument->GetRowCount(); ++r)
    if (instrument->GetRow(r) == owner) {
      const TECMeasure* held = instrument->GetRow(r)->GetMeasure(measure);
      return held != nullptr && MeasureHolds(*held, element);
    }
  return false;
}

// Tries the texts row once, each symbols-row entry index, and every measure of every row, so the
// cost grows with the size of the instrument. The element is only compared, never dereferenced.
bool HeldAnywhere(const TECMusicScore& score, const TECElement* element) {
  const TECInstrument* instrument = score.CurrentInstrument();
  if (instrument == nullptr) return false;
  if (HoldsRecord(score, &instrument->TextsRow(), 0, element)) return true;
  for (int m = 0; m < instrument->SymbolsRow().Count(); ++m)
    if (HoldsRecord(score, &instrument->SymbolsRow(), m, element)) return true;
  for (int r = 0; r < instrument->GetRowCount(); ++r)
    for (int m = 0; m < instrument->GetRow(r)->MeasureCount(); ++m)
      if (HoldsRecord(score, instrument->GetRow(r), m, element)) return true;
  return false;
}

// Climbs owner links until it reaches a note or rest. For example, an attribute on a grace note
// goes to the grace note, then to its group (itself an attribute), then to the note holding the
// group. Any other type, or a missing link, gives nullptr.
TECElement* HoldingEvent(TECElement& element) {
  if (element.Type() == TECElementType::Note || element.Type() == TECElementType::Rest) return &element;
  TECElement* owner = nullptr;
  if (element.Type() == TECElementType::Attribute) owner = static_cast<TECNoteAttribute&>(element).Owner;
  if (element.Type() == TECElementType::GraceNote) owner = static_cast<TECGraceNote&>(element).Group;
  return owner != nullptr ? HoldingEvent(*owner) : nullptr;
}

std::optional<ElementPlace> PlaceOf(const TECMusicScore& score, const TECElement& constElement) {
  // The owner links are typed as non-const pointers, so the element is reached through a non-const
  // reference. The function itself changes nothing.
  auto& element = const_cast<TECElement&>(constElement);
  TECInstrument* instrument = score.CurrentInstrument();
  if (instrument == nullptr || !Selectable(element)) return std::nullopt;
  if (element.Type() == TECElementType::PageObject) {
    // A page object has a place only while the instrument's texts row lists it, and its measure is
    // always 0.
    if (instrument->TextsRow().IndexOf(&static_cast<TECPageObject&>(element)) < 0) return std::nullopt;
    return ElementPlace{&instrument->TextsRow(), 0};
  }
  if (element.Type() == TECElementType::SymbolItem) {
    const TECSymbolEntry* entry = static_cast<TECSymbolItem&>(element).Entry;
    const int index = instrument->SymbolsRow().IndexOf(entry);
    if (index < 0) return std::nullopt;
    return ElementPlace{&instrument->SymbolsRow(), index};
  }
  TECMeasure* measure = MeasureOf(element);
  // The measure's row must belong to the active instrument; a record from another instrument has
  // no place.
  if (measure == nullptr || measure->Owner == nullptr || measure->Owner->Owner() != instrument) return std::nullopt;
  return ElementPlace{measure->Owner, measure->Index};
}

// Stored coordinates count from 1000 at the page corner, so that offset comes off before zooming.
// For example, stored 1500 at zoom factor 20000 gives 500 * 20000 / 10000 = 1000 pixels.
int PageObjectPixels(const TECMusicScore& score, int stored) { return Zoomed(score, stored - 1000); }

// For example, corners (30, 5) and (10, 40) give left 10, top 5, right 30, bottom 40.
TECRect NormalisedRect(TECPoint a, TECPoint b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TECRect Moved(const TECRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

int StaffSpacePixels(const TECMusicScore& score) {
  return StaffSpace(score.GetResolution(), score.ZoomFactor());
}

int StaffStepAt(const TECMusicScore& score, int staffTop, int y) {
  // Steps are half spaces counted up from one space below the bottom line;
  // a point within a quarter space of a line or space centre takes that step.
  const int d = StaffSpacePixels(score);
  // Worked with d = 10 and staffTop = 100, so the bottom line sits at 140. For y = 140, twice = 2
  // * 10 + 5 = 25, giving step 2. For y = 150, twice = 5, giving step 0.
  const int twice = 2 * (staffTop + 5 * d - y) + d / 2;
  // Division rounds toward minus infinity here. For y = 155, twice = -5 gives -1, where plain
  // integer division would give 0 and merge two steps.
  return twice >= 0 ? twice / d : -((-twice + d - 1) / d);
}

const TECDrawnMeasure* DrawnMeasureOf(const TECMusicScore& score, int row, int m) {
  return score.PageLayout.Drawn(row, m);
}

TECRect BoxOf(const TECMusicScore& score, const TECElement& element, int part) {
  const TECElementBox& b = element.Box();
  TECRect box = RectOf(b);
  const int k = element.Kind;
  // A note whose Extra[4] is non-zero is widened by 6 pixels at 100 % on each side.
  if (element.Type() == TECElementType::Note && static_cast<const TECNote&>(element).Extra[4] != 0) {
    const int widen = Zoomed(score, 6);
    box.Left -= widen;
    box.Right += widen;
  } else if (element.Type() == TECElementType::Attribute && (k == ek::LinkAbove || k == ek::LinkBelow)) {
    const auto& link = static_cast<const TECLinkAttribute&>(element);
    const TECElementBox& first = link.PartBoxes[0];
    const TECElementBox& second = link.PartBoxes[1];
    // Parts 1 and 2 return that part's own box and skip the element's general box. Any other part
    // number returns the union of both parts.
    if (part == 1) return {first.Left, first.Top, first.Right, first.Bottom};
    if (part == 2) return {second.Left, second.Top, second.Right, second.Bottom};
    return {std::min(first.Left, second.Left), std::min(first.Top, second.Top), std::max(first.Right, second.Right),
            std::max(first.Bottom, second.Bottom)};
  } else if (element.Type() == TECElementType::SymbolItem &&
             (k == ek::SymbolBarNumber || k == ek::SymbolVolta || k == ek::SymbolMultiRest)) {
    const TECInstrument* instrument = score.CurrentInstrument();
    // Falls back to one row when there is no active instrument. For example, with a staff space of
    // 8 and 3 visible rows the top rises by 4 * 8 * 3 = 96 pixels.
    const int rows = instrument != nullptr ? instrument->VisibleRowCount() : 1;
    // Drawn once per row above the stored box: grown upward to cover them.
    box.Top -= 4 * StaffSpacePixels(score) * rows;
  }
  return box;
}

std::vector<TECRect> BoxesOf(const TECMusicScore& score, const TECElement& element, int part) {
  // Only spanner measure items use their per-system segment boxes, and for them `part` is not
  // used. A spanner with no segment boxes yields an empty list.
  if (element.Type() != TECElementType::MeasureItem || !ek::IsSpanner(element.Kind)) return {BoxOf(score, element, part)};
  std::vector<TECRect> boxes;
  for (const TECElementBox& b : static_cast<const TECMeasureItem&>(element).SegmentBoxes)
    boxes.push_back(RectOf(b));
  return boxes;
}

}  // namespace nv::editing
