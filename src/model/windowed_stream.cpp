/*
 * Serves a source's remaining bytes from a buffer of at most windowCapacity_ bytes: DoRead copies
 * from it and calls Fill whenever the position lies outside it, and DoSeek only moves position_,
 * so the next read decides whether to refill.
 */
#include "model/windowed_stream.h"

#include <algorithm>
#include <cstring>

WindowedStream::WindowedStream(ByteStream& source, std::size_t windowSize)
    : source_(source),
      start_(source.Position()),
      size_(source.Remaining()),
      windowCapacity_(std::max<std::size_t>(1, windowSize)) {}

bool WindowedStream::Fill() {
  // Capped at the bytes left: a capacity of 65536, size_ 100000 and position_ 65536 give a window
  // of 34464 bytes.
  const auto count =
      static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(windowCapacity_), size_ - position_));
  window_.resize(count);
  source_.SetPosition(start_ + position_);
  // A short read shrinks the window, so inWindow never counts bytes the source did not give.
  window_.resize(source_.Read(window_.data(), count));
  windowStart_ = position_;
  return !window_.empty();
}

std::size_t WindowedStream::DoRead(void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count && position_ < size_) {
    const bool inWindow =
        position_ >= windowStart_ && position_ < windowStart_ + static_cast<std::int64_t>(window_.size());
    if (!inWindow && !Fill()) break;
    const auto offset = static_cast<std::size_t>(position_ - windowStart_);
    const std::size_t n = std::min(count - done, window_.size() - offset);
    std::memcpy(static_cast<std::uint8_t*>(buffer) + done, window_.data() + offset, n);
    done += n;
    position_ += static_cast<std::int64_t>(n);
  }
  return done;
}

// Read only.
std::size_t WindowedStream::DoWrite(const void*, std::size_t) { return 0; }

std::int64_t WindowedStream::DoSeek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == SeekOrigin::soCurrent) base = position_;
  if (origin == SeekOrigin::soEnd) base = size_;
  const std::int64_t position = base + offset;
  // A negative target leaves position_ unchanged; one past size_ is kept, and reads there return
  // 0.
  if (position < 0) return -1;
  position_ = position;
  return position_;
}
