#pragma once

#include <bit>
#include <cstdint>

// A running 64-bit hash of what a result was computed from; a stamp is
// never 0, which stands for none.
class Stamp {
 public:
  Stamp& operator<<(std::uint64_t value) {
    hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ULL;
    hash_ ^= hash_ >> 29;
    return *this;
  }
  Stamp& operator<<(double value) { return *this << std::bit_cast<std::uint64_t>(value); }
  Stamp& operator<<(std::int64_t value) { return *this << static_cast<std::uint64_t>(value); }
  Stamp& operator<<(int value) { return *this << static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); }
  Stamp& operator<<(const void* address) { return *this << reinterpret_cast<std::uintptr_t>(address); }
  std::uint64_t Value() const { return hash_ | 1; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};
