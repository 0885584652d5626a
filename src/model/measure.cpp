/*
 * Gives measures their own block pool for allocation, and gives the clef, key and time records
 * their stored byte forms through layouts that list each stored member with its place in a record
 * of the class's StoredSize. Store, Load and CopyStoredFields of all three only forward to their
 * layout, so a member is stored only while it is listed there. The measure methods stamp a new
 * revision, look up the clef at a tick and test whether anything is written.
 */
#include "model/measure.h"

#include "model/block_pool.h"
#include "model/record_layout.h"
#include "model/row.h"

using recbytes::Field;
using recbytes::Layout;

namespace {

// The stored forms: a clef record stores only its code, a key record its
// code and mode.
using ClefLayout = Layout<TECClef::StoredSize, Field<&TECClef::Kind, 0>>;
using KeyLayout =
    Layout<TECKeySignature::StoredSize, Field<&TECKeySignature::Kind, 0>, Field<&TECKeySignature::Minor, 1>>;
using TimeLayout = Layout<TECTimeSignature::StoredSize, Field<&TECTimeSignature::Kind, 0>,
                          Field<&TECTimeSignature::Word, 2>, Field<&TECTimeSignature::Style, 4>>;

// Leaked on purpose, as the note pool: measures freed while static objects
// are destroyed still find their pool.
TECBlockPool& MeasurePool() {
  // Created on first use and never deleted; each block holds one TECMeasure.
  static auto* pool = new TECBlockPool(sizeof(TECMeasure));
  return *pool;
}

}  // namespace

void* TECMeasure::operator new(std::size_t size) { return AllocateRecord(MeasurePool(), size); }

void TECMeasure::operator delete(void* block, std::size_t size) noexcept { FreeRecord(MeasurePool(), block, size); }

void TECClef::Store(std::span<std::uint8_t> out) const { ClefLayout::Store(*this, out); }
void TECClef::Load(std::span<const std::uint8_t> stored) { ClefLayout::Load(*this, stored); }
void TECClef::CopyStoredFields(const TECClef& from) { ClefLayout::Copy(from, *this); }

void TECKeySignature::Store(std::span<std::uint8_t> out) const { KeyLayout::Store(*this, out); }
void TECKeySignature::Load(std::span<const std::uint8_t> stored) { KeyLayout::Load(*this, stored); }
void TECKeySignature::CopyStoredFields(const TECKeySignature& from) { KeyLayout::Copy(from, *this); }

void TECTimeSignature::Store(std::span<std::uint8_t> out) const { TimeLayout::Store(*this, out); }
void TECTimeSignature::Load(std::span<const std::uint8_t> stored) { TimeLayout::Load(*this, stored); }
void TECTimeSignature::CopyStoredFields(const TECTimeSignature& from) { TimeLayout::Copy(from, *this); }

// The row takes the very same value, so comparing either one with a remembered revision reveals
// the change.
void TECMeasure::MarkChanged() {
  Revision = NewContentRevision();
  if (Owner) Owner->Revision = Revision;
}

// With a four-entry table, ticks 0 to 3 read the table, while tick 4 or -1 falls back to
// ClefInForce.
std::uint8_t TECMeasure::ClefAt(int tick) const {
  if (tick >= 0 && tick < static_cast<int>(ClefPerTick.size())) return ClefPerTick[tick];
  return ClefInForce;
}

bool TECMeasure::IsEmpty() const {
  return !Clef && !KeySignature && !TimeSignature && Notes.empty() && Rests.empty() && Items.empty();
}
