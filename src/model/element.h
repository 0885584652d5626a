#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// What a record is in memory. Kinds alone are ambiguous (a clef code or a key
// code may equal a rest or play-note kind), so dispatch uses this type.
enum class TECElementType : std::uint8_t {
  Clef,
  KeySignature,
  TimeSignature,
  Note,
  Rest,
  Attribute,
  GraceNote,
  PlayNote,
  MeasureItem,
  PageObject,
  SymbolItem,
};

// The box in which a painter last drew an element (left - 1, top - 1, right,
// bottom, document pixels); hit testing and invalidation read only this.
struct TECElementBox {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// Where the boxes of drawn elements live: entries in chunks that never move,
// so that reading one takes no lock while another thread takes or frees a
// slot. Heads sit apart, so that hit testing walks boxes packed close.
namespace drawn_boxes {
inline constexpr std::uint32_t kChunkBits = 12;
inline constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
inline constexpr std::uint32_t kChunkCount = 1u << 14;
extern TECElementBox* Boxes[kChunkCount];
extern TECElementBox* Heads[kChunkCount];
extern const TECElementBox kNone;
inline TECElementBox& Box(std::uint32_t slot) { return Boxes[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
inline const TECElementBox* Head(std::uint32_t slot) {
  const TECElementBox* chunk = Heads[slot >> kChunkBits];
  return chunk != nullptr ? &chunk[slot & (kChunkSize - 1)] : nullptr;
}
// A cleared slot for a newly drawn element, and the slot of a freed one.
std::uint32_t TakeSlot();
void GiveSlot(std::uint32_t slot) noexcept;
// The head box of a slot, its chunk made on first use.
TECElementBox& EditHead(std::uint32_t slot);
}  // namespace drawn_boxes

// Base of every element record: its own type and its kind byte, the first
// byte of the stored form.
class TECElement {
 public:
  TECElement(TECElementType type, std::uint8_t kind) : Kind(kind), type_(type) {}
  virtual ~TECElement() {
    if (drawnSlot_ != 0) drawn_boxes::GiveSlot(drawnSlot_);
  }
  TECElement(const TECElement&) = delete;
  TECElement& operator=(const TECElement&) = delete;

  TECElementType Type() const { return type_; }

  // Where a painter last drew the element, all zero until then. Only drawn
  // elements have boxes, so they live apart from the records, which a large
  // score holds by the million: drawing and freeing a drawn element happen
  // on one thread.
  const TECElementBox& Box() const { return drawnSlot_ != 0 ? drawn_boxes::Box(drawnSlot_) : drawn_boxes::kNone; }
  TECElementBox& EditBox() { return drawn_boxes::Box(DrawnSlot()); }

 protected:
  // A note's head without the stem.
  const TECElementBox& DrawnHead() const {
    const TECElementBox* head = drawnSlot_ != 0 ? drawn_boxes::Head(drawnSlot_) : nullptr;
    return head != nullptr ? *head : drawn_boxes::kNone;
  }
  TECElementBox& EditDrawnHead() { return drawn_boxes::EditHead(DrawnSlot()); }

 private:
  std::uint32_t DrawnSlot() {
    if (drawnSlot_ == 0) drawnSlot_ = drawn_boxes::TakeSlot();
    return drawnSlot_;
  }

 private:
  // Its entry among the drawn boxes, 0 none; before the kind byte, so that a
  // derived record's fields start in the padding after the two bytes.
  std::uint32_t drawnSlot_ = 0;

 public:
  std::uint8_t Kind;

 private:
  const TECElementType type_;
};

// Little-endian access to the bytes of a record's stored form. Records are
// written and read field by field at fixed offsets, never as memory images.
namespace recbytes {
inline void PutU8(std::span<std::uint8_t> b, std::size_t at, std::uint8_t v) { b[at] = v; }
inline void PutU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutI16(std::span<std::uint8_t> b, std::size_t at, std::int16_t v) {
  PutU16(b, at, static_cast<std::uint16_t>(v));
}
inline void PutI32(std::span<std::uint8_t> b, std::size_t at, std::int32_t v) {
  PutU32(b, at, static_cast<std::uint32_t>(v));
}
inline std::uint8_t GetU8(std::span<const std::uint8_t> b, std::size_t at) { return b[at]; }
inline std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}
inline std::int16_t GetI16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(GetU16(b, at));
}
inline std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(GetU32(b, at));
}

// A stored prefix may be shorter than the record (older writers) or longer
// (newer ones): the record reads what fits and keeps zeros for the rest.
template <std::size_t N>
std::array<std::uint8_t, N> Padded(std::span<const std::uint8_t> stored) {
  std::array<std::uint8_t, N> out{};
  std::copy_n(stored.begin(), std::min(N, stored.size()), out.begin());
  return out;
}
}  // namespace recbytes
