#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "model/element.h"

namespace drawn_boxes {

// Chunks are kept for the life of the process; a freed slot goes to the
// next drawn element. Everything here is trivially destructible, so that
// elements freed during static destruction still find it.
constinit TECElementBox* Boxes[kChunkCount] = {};
constinit TECElementBox* Heads[kChunkCount] = {};
constinit const TECElementBox kNone{};

namespace {

constinit std::mutex gMutex;
// Slot 0 stands for none.
constinit std::uint32_t gUsed = 1;
// Freed slots, linked through their box's Left.
constinit std::uint32_t gFreeHead = 0;

void Clear(std::uint32_t slot) {
  Box(slot) = {};
  if (TECElementBox* head = Heads[slot >> kChunkBits]) head[slot & (kChunkSize - 1)] = {};
}

}  // namespace

std::uint32_t TakeSlot() {
  std::lock_guard lock(gMutex);
  if (gFreeHead != 0) {
    const std::uint32_t slot = gFreeHead;
    gFreeHead = static_cast<std::uint32_t>(Box(slot).Left);
    Clear(slot);
    return slot;
  }
  const std::uint32_t slot = gUsed;
  if ((slot >> kChunkBits) >= kChunkCount) throw std::length_error("too many drawn elements");
  TECElementBox*& chunk = Boxes[slot >> kChunkBits];
  if (chunk == nullptr) chunk = new TECElementBox[kChunkSize]();
  ++gUsed;
  return slot;
}

void GiveSlot(std::uint32_t slot) noexcept {
  std::lock_guard lock(gMutex);
  Clear(slot);
  Box(slot).Left = static_cast<std::int32_t>(gFreeHead);
  gFreeHead = slot;
}

TECElementBox& EditHead(std::uint32_t slot) {
  TECElementBox*& chunk = Heads[slot >> kChunkBits];
  if (chunk == nullptr) {
    std::lock_guard lock(gMutex);
    if (chunk == nullptr) chunk = new TECElementBox[kChunkSize]();
  }
  return chunk[slot & (kChunkSize - 1)];
}

}  // namespace drawn_boxes
