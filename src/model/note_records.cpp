/*
 * Reads and writes note-related records as fixed byte layouts and keeps the links between notes
 * consistent. Each record type has a Layout that maps members to byte offsets. Store, Load and
 * Copy all go through that same Layout, so Clone copies exactly the stored fields plus whatever it
 * adds by hand. Notes and attributes are allocated from their own block pools. A link is held as
 * an attribute of the later note that points at the earlier one, while the earlier note lists the
 * later one in LinkedNotes. LinkNotes builds both sides, and the destructor and RemoveAttribute
 * undo both.
 */
#include "model/note_records.h"

#include <algorithm>

#include "model/block_pool.h"
#include "model/measure.h"
#include "model/record_layout.h"
#include "model/row.h"

using recbytes::Field;
using recbytes::Layout;

namespace {

// The stored forms. Spare bytes (a link's 5-7, a play note's 9-12) are
// stored as zero.
using AttributeLayout =
    Layout<8, Field<&TECNoteAttribute::Kind, 0>, Field<&TECNoteAttribute::Data, 1>, Field<&TECNoteAttribute::Value, 4>>;
using LinkLayout = Layout<8, Field<&TECLinkAttribute::Kind, 0>, Field<&TECLinkAttribute::StartOffset, 1>,
                          Field<&TECLinkAttribute::EndOffset, 2>, Field<&TECLinkAttribute::Thickness, 3>,
                          Field<&TECLinkAttribute::LinkStyle, 4>>;
using GraceGroupLayout = Layout<4, Field<&TECGraceGroup::Kind, 0>, Field<&TECGraceGroup::Data, 1>>;
using GraceNoteLayout =
    Layout<TECGraceNote::StoredSize, Field<&TECGraceNote::Kind, 0>, Field<&TECGraceNote::Step, 1>,
           Field<&TECGraceNote::Octave, 2>, Field<&TECGraceNote::Position, 3>, Field<&TECGraceNote::Length, 5>,
           Field<&TECGraceNote::Velocity, 7>, Field<&TECGraceNote::Spare, 8>>;
using PlayNoteLayout =
    Layout<TECPlayNote::StoredSize, Field<&TECPlayNote::Kind, 0>, Field<&TECPlayNote::Step, 1>,
           Field<&TECPlayNote::Octave, 2>, Field<&TECPlayNote::Start, 3>, Field<&TECPlayNote::Length, 5>,
           Field<&TECPlayNote::Accidental, 7>, Field<&TECPlayNote::Velocity, 8>>;
// The build fails if either pooled record needs wider alignment than a pointer.
static_assert(alignof(TECNote) <= alignof(void*) && alignof(TECNoteAttribute) <= alignof(void*),
              "pooled records align to a pointer at most");

// Leaked on purpose: records freed while static objects are destroyed still
// find their pool.
TECBlockPool& NotePool() {
  static auto* pool = new TECBlockPool(sizeof(TECNote));
  return *pool;
}
TECBlockPool& AttributePool() {
  static auto* pool = new TECBlockPool(sizeof(TECNoteAttribute));
  return *pool;
}

// Shared by the layout and by Load, which uses it to spot records that end before the velocity
// byte.
constexpr std::size_t kVelocityOffset = 8;
using NoteLayout =
    Layout<TECNote::StoredSize, Field<&TECNote::Kind, 0>, Field<&TECNote::Octave, 1>, Field<&TECNote::Value, 2>,
           Field<&TECNote::Position, 4>, Field<&TECNote::ChordMark, 6>, Field<&TECNote::Flags, 7>,
           Field<&TECNote::Velocity, kVelocityOffset>, Field<&TECNote::SoundingLength, 9>, Field<&TECNote::StartOffset, 11>,
           Field<&TECNote::Length, 12>, Field<&TECNote::Start, 14>, Field<&TECNote::Voice, 16>,
           Field<&TECNote::Options, 17>, Field<&TECNote::Extra, 18>>;
using RestLayout =
    Layout<TECRest::StoredSize, Field<&TECRest::Kind, 0>, Field<&TECRest::Value, 1>, Field<&TECRest::Position, 3>,
           Field<&TECRest::Step, 5>, Field<&TECRest::Octave, 6>, Field<&TECRest::Length, 7>,
           Field<&TECRest::Start, 9>, Field<&TECRest::Flags, 11>, Field<&TECRest::Voice, 12>>;

}  // namespace

// --- attributes --------------------------------------------------------------

void TECNoteAttribute::Store(std::span<std::uint8_t> out) const { AttributeLayout::Store(*this, out); }

void TECNoteAttribute::Load(std::span<const std::uint8_t> stored) { AttributeLayout::Load(*this, stored); }

// Only layout fields are copied; the copy gets the given owner, not this one's.
std::unique_ptr<TECNoteAttribute> TECNoteAttribute::Clone(TECElement* owner) const {
  auto copy = std::make_unique<TECNoteAttribute>(Kind, owner);
  AttributeLayout::Copy(*this, *copy);
  return copy;
}

// Every new and delete of this class, and of derived classes that declare none of their own, goes
// through the one attribute pool.
void* TECNoteAttribute::operator new(std::size_t size) { return AllocateRecord(AttributePool(), size); }

void TECNoteAttribute::operator delete(void* block, std::size_t size) noexcept {
  FreeRecord(AttributePool(), block, size);
}

bool TECNoteAttribute::IsAccidental() const {
  // Relies on the codes from Flat to Natural being contiguous.
  return (Kind >= ek::Flat && Kind <= ek::Natural) || Kind == ek::NaturalFlat || Kind == ek::NaturalSharp;
}

void TECLinkAttribute::Store(std::span<std::uint8_t> out) const { LinkLayout::Store(*this, out); }

void TECLinkAttribute::Load(std::span<const std::uint8_t> stored) { LinkLayout::Load(*this, stored); }

std::unique_ptr<TECNoteAttribute> TECLinkAttribute::Clone(TECElement* owner) const {
  auto copy = std::make_unique<TECLinkAttribute>(Kind, owner);
  LinkLayout::Copy(*this, *copy);
  return copy;
}

TECNote* TECLinkAttribute::OwnerNote() const {
  // Yields null for an attribute held by something other than a note, such as a rest or a grace
  // note.
  return Owner && Owner->Type() == TECElementType::Note ? static_cast<TECNote*>(Owner) : nullptr;
}

void TECGraceNote::Store(std::span<std::uint8_t> out) const { GraceNoteLayout::Store(*this, out); }

void TECGraceNote::Load(std::span<const std::uint8_t> stored) { GraceNoteLayout::Load(*this, stored); }

std::unique_ptr<TECGraceNote> TECGraceNote::Clone(TECGraceGroup* group) const {
  auto copy = std::make_unique<TECGraceNote>(group);
  GraceNoteLayout::Copy(*this, *copy);
  // The copy is deep: each attribute is cloned with the new grace note as its owner.
  for (const auto& mark : Attributes) copy->Attributes.push_back(mark->Clone(copy.get()));
  return copy;
}

void TECGraceGroup::Store(std::span<std::uint8_t> out) const { GraceGroupLayout::Store(*this, out); }

void TECGraceGroup::Load(std::span<const std::uint8_t> stored) { GraceGroupLayout::Load(*this, stored); }

std::unique_ptr<TECNoteAttribute> TECGraceGroup::Clone(TECElement* owner) const {
  auto copy = std::make_unique<TECGraceGroup>(owner);
  GraceGroupLayout::Copy(*this, *copy);
  // XOffset is not part of the stored layout, so it is copied by hand.
  copy->XOffset = XOffset;
  for (const auto& note : Notes) copy->Notes.push_back(note->Clone(copy.get()));
  return copy;
}

std::unique_ptr<TECNoteAttribute> MakeNoteAttribute(std::uint8_t code, TECElement* owner) {
  const ek::KindTraits* traits = ek::TraitsOf(ek::KindHolder::Attributes, code);
  // A code with no traits falls back to a plain attribute.
  switch (traits != nullptr ? traits->Record : ek::KindRecord::Attribute) {
    case ek::KindRecord::LinkAttribute:
      return std::make_unique<TECLinkAttribute>(code, owner);
    case ek::KindRecord::GraceGroup:
      return std::make_unique<TECGraceGroup>(owner);
    default:
      return std::make_unique<TECNoteAttribute>(code, owner);
  }
}

// --- play notes ---------------------------------------------------------------

void TECPlayNote::Store(std::span<std::uint8_t> out) const { PlayNoteLayout::Store(*this, out); }

void TECPlayNote::Load(std::span<const std::uint8_t> stored) { PlayNoteLayout::Load(*this, stored); }

// --- notes ----------------------------------------------------------------------

TECNote::~TECNote() {
  // Later notes drop the links whose partner this note is.
  std::vector<TECNote*> later;
  // The list is moved into a local vector first, so the loop walks a copy that nothing else
  // reaches, and this note's own list is left empty.
  if (lists_) later.swap(lists_->LinkedNotes);
  for (TECNote* note : later) note->RemoveLinksFrom(this);
  // Earlier partners forget this note.
  for (const auto& attribute : Attributes) {
    // Here this note is the later one: each partner it links to drops it from its LinkedNotes.
    // Only the first matching entry is erased.
    if (!ek::IsLink(attribute->Kind)) continue;
    auto* link = static_cast<TECLinkAttribute*>(attribute.get());
    if (TECNote* partner = link->Partner) {
      auto& list = partner->EditLinkedNotes();
      if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
      link->Partner = nullptr;
    }
  }
}

const std::vector<TECNote*>& TECNote::LinkedNotes() const {
  static const std::vector<TECNote*> none;
  // Reading never allocates: a note without lists hands back one shared empty vector.
  return lists_ ? lists_->LinkedNotes : none;
}

const std::vector<std::unique_ptr<TECPlayNote>>& TECNote::PlayNotes() const {
  static const std::vector<std::unique_ptr<TECPlayNote>> none;
  return lists_ ? lists_->PlayNotes : none;
}

std::vector<TECNote*>& TECNote::EditLinkedNotes() { return EditLists().LinkedNotes; }

std::vector<std::unique_ptr<TECPlayNote>>& TECNote::EditPlayNotes() { return EditLists().PlayNotes; }

TECNote::Lists& TECNote::EditLists() {
  // The lists are created on the first edit and kept from then on.
  if (!lists_) lists_ = std::make_unique<Lists>();
  return *lists_;
}

void* TECNote::operator new(std::size_t size) { return AllocateRecord(NotePool(), size); }

void TECNote::operator delete(void* block, std::size_t size) noexcept { FreeRecord(NotePool(), block, size); }

void TECNote::Store(std::span<std::uint8_t> out) const {
  NoteLayout::Store(*this, out);
  // Byte 7 is rewritten after the layout stores Flags. Whatever stroke bits Flags holds are
  // replaced by TremoloStrokes() shifted up four bits.
  out[7] = static_cast<std::uint8_t>((Flags & ~StrokeBits) | (TremoloStrokes() << 4));
}

void TECNote::Load(std::span<const std::uint8_t> stored) {
  NoteLayout::Load(*this, stored);
  // Only these zeros stand for a default: a value of 0 is the "Repeat notes"
  // sign's variant, and position 0 holds a tuplet member that starts later.
  if (Length == 0) Length = Value;
  if (Start == 0) Start = Position;
  // A record of kVelocityOffset bytes or fewer ends before the velocity byte. An 8-byte record
  // holds only bytes 0-7, so Velocity takes the default.
  if (stored.size() <= kVelocityOffset) Velocity = DefaultVelocity;
}

// Copies layout fields only; attributes, linked notes and play notes stay as they are.
void TECNote::CopyStoredFields(const TECNote& from) { NoteLayout::Copy(from, *this); }

TECLinkAttribute* TECNote::LinkFrom(const TECNote* earlier) const {
  for (const auto& attribute : Attributes) {
    if (!ek::IsLink(attribute->Kind)) continue;
    auto* link = static_cast<TECLinkAttribute*>(attribute.get());
    if (link->Partner == earlier) return link;
  }
  return nullptr;
}

// Every link to `earlier` goes, and its Partner is cleared before the attribute is destroyed. The
// earlier note's LinkedNotes is not touched; the destructor has already emptied it before calling
// this.
void TECNote::RemoveLinksFrom(const TECNote* earlier) {
  erase_if(Attributes, [earlier](const std::unique_ptr<TECNoteAttribute>& attribute) {
    if (!ek::IsLink(attribute->Kind)) return false;
    auto* link = static_cast<TECLinkAttribute*>(attribute.get());
    if (link->Partner != earlier) return false;
    link->Partner = nullptr;
    return true;
  });
}

// Does nothing for an attribute this note does not hold. For a link, this note is first removed
// from the partner's LinkedNotes; erasing then destroys the attribute, so the pointer must not be
// used afterwards.
void TECNote::RemoveAttribute(TECNoteAttribute* attribute) {
  auto it = std::find_if(Attributes.begin(), Attributes.end(),
                         [attribute](const auto& a) { return a.get() == attribute; });
  if (it == Attributes.end()) return;
  if (ek::IsLink(attribute->Kind)) {
    auto* link = static_cast<TECLinkAttribute*>(attribute);
    if (TECNote* partner = link->Partner) {
      auto& list = partner->EditLinkedNotes();
      if (auto p = std::find(list.begin(), list.end(), this); p != list.end()) list.erase(p);
    }
  }
  Attributes.erase(it);
}

// --- rests ----------------------------------------------------------------------

void TECRest::Store(std::span<std::uint8_t> out) const { RestLayout::Store(*this, out); }

void TECRest::Load(std::span<const std::uint8_t> stored) { RestLayout::Load(*this, stored); }

std::unique_ptr<TECRest> TECRest::Clone(TECMeasure* owner) const {
  auto copy = std::make_unique<TECRest>(owner);
  RestLayout::Copy(*this, *copy);
  // Each attribute is cloned with the new rest as owner.
  for (const auto& attribute : Attributes) copy->Attributes.push_back(attribute->Clone(copy.get()));
  return copy;
}

std::uint16_t DottedLength(std::uint16_t value, int dots) {
  // Two or more dots are treated as two. For 480, one dot gives 720 and two give 840. Halves
  // truncate, so a value of 3 with one dot gives 4, and sums over 65535 wrap in the cast.
  if (dots >= 2) return static_cast<std::uint16_t>(value + value / 2 + value / 4);
  if (dots == 1) return static_cast<std::uint16_t>(value + value / 2);
  return value;
}

// --- links ----------------------------------------------------------------------

namespace {
int RowIndexOf(const TECNote* note) {
  // A note outside a measure or row gets -1, and a note outside a measure gets measure 0.
  return note->Owner && note->Owner->Owner ? note->Owner->Owner->GetIndex() : -1;
}
int MeasureIndexOf(const TECNote* note) { return note->Owner ? note->Owner->Index : 0; }
}  // namespace

TECLinkAttribute* LinkNotes(TECNote* first, TECNote* second, std::uint8_t code) {
  // Returns null for a missing note, a note linked to itself or a code that is not a link.
  if (!first || !second || first == second || !ek::IsLink(code)) return nullptr;
  bool firstEarlier;
  // First counts as earlier when its row index is lower. Otherwise, if the measure indices differ,
  // the lower one decides; otherwise first needs the lower or equal start, so two notes at tick
  // 480 make first the earlier.
  if (RowIndexOf(first) < RowIndexOf(second)) {
    firstEarlier = true;
  } else if (MeasureIndexOf(first) != MeasureIndexOf(second)) {
    firstEarlier = MeasureIndexOf(first) < MeasureIndexOf(second);
  } else {
    firstEarlier = first->Start <= second->Start;
  }
  TECNote* earlier = firstEarlier ? first : second;
  TECNote* later = firstEarlier ? second : first;
  auto link = std::make_unique<TECLinkAttribute>(code, later);
  link->Partner = earlier;
  TECLinkAttribute* result = link.get();
  // The link is part of what the later note's measure is laid out from.
  if (later->Owner) later->Owner->MarkChanged();
  // No check is made for an existing link: linking the same pair twice adds a second attribute and
  // a second LinkedNotes entry.
  later->Attributes.push_back(std::move(link));
  earlier->EditLinkedNotes().push_back(later);
  return result;
}
