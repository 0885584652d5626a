#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "model/element.h"

namespace drawn_boxes {

// Chunks are kept for the life of the process; a freed slot goes to the
// next drawn element. Everything here is trivially destructible, so that
// elements freed during static destruction still find it.
constinit TECDrawnBoxes* Chunks[kChunkCount] = {};
constinit const TECDrawnBoxes kNotDrawn{};

namespace {

constinit std::mutex gMutex;
// Slot 0 stands for none.
constinit std::uint32_t gUsed = 1;
// Freed slots, linked through their box's Left.
constinit std::uint32_t gFreeHead = 0;

}  // namespace

std::uint32_t TakeSlot() {
  std::lock_guard lock(gMutex);
  if (gFreeHead != 0) {
    const std::uint32_t slot = gFreeHead;
    TECDrawnBoxes& entry = Entry(slot);
    gFreeHead = static_cast<std::uint32_t>(entry.Box.Left);
    entry = {};
    return slot;
  }
  const std::uint32_t slot = gUsed;
  if ((slot >> kChunkBits) >= kChunkCount) throw std::length_error("too many drawn elements");
  TECDrawnBoxes*& chunk = Chunks[slot >> kChunkBits];
  if (chunk == nullptr) chunk = new TECDrawnBoxes[kChunkSize]();
  ++gUsed;
  return slot;
}

void GiveSlot(std::uint32_t slot) noexcept {
  std::lock_guard lock(gMutex);
  TECDrawnBoxes& entry = Entry(slot);
  entry = {};
  entry.Box.Left = static_cast<std::int32_t>(gFreeHead);
  gFreeHead = slot;
}

}  // namespace drawn_boxes
