#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/stream.h"

// Reads another stream's bytes, from its position to its innermost read
// limit, through a window of its own: a reader that wants many small reads
// served from memory gets them without the whole data held at once.
// Positions count from where the source stood; the source must not be moved
// or limited otherwise while this stream reads it, and is left wherever the
// last window was read.
class WindowedStream : public ByteStream {
 public:
  static constexpr std::size_t kWindowSize = 64 * 1024;

  explicit WindowedStream(ByteStream& source, std::size_t windowSize = kWindowSize);

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  std::size_t DoWrite(const void* buffer, std::size_t count) override;
  std::int64_t DoSeek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t DoTell() const override { return position_; }
  std::int64_t DoSize() const override { return size_; }

 private:
  // Reads the window that starts at the position; false when the source
  // gave nothing there.
  bool Fill();

  ByteStream& source_;
  std::int64_t start_;
  std::int64_t size_;
  std::int64_t position_ = 0;
  std::vector<std::uint8_t> window_;
  // Where the window's bytes begin; they fill window_ up to its size.
  std::int64_t windowStart_ = 0;
  std::size_t windowCapacity_;
};
