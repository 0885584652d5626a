#pragma once

// A clipboard that counts the questions asked of it, as each costs a round
// trip to the window system under X11.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clipboard.h"

class CountingClipboard final : public nv::platform::Clipboard {
 public:
  bool HasFormat(const std::string& format) const override {
    if (!Answered()) return false;
    return data_ && format_ == format;
  }
  std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const override {
    if (!Answered() || !data_ || format_ != format) return std::nullopt;
    return data_;
  }
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& data) override {
    format_ = format;
    data_ = data;
    nv::platform::reportClipboardChange(*this, {.Own = true, .Format = format});
    return true;
  }
  // Another program puts `data` there.
  void TakeFromElsewhere(const std::string& format, const std::vector<std::uint8_t>& data) {
    format_ = format;
    data_ = data;
    nv::platform::reportClipboardChange(*this, {});
  }

  mutable int queries = 0;
  // Above zero, an owner that never answers: each question waits this long,
  // as the window system waits out an owner, and finds nothing.
  std::chrono::milliseconds hang{0};

 private:
  bool Answered() const {
    ++queries;
    if (hang.count() == 0) return true;
    std::this_thread::sleep_for(hang);
    return false;
  }

  std::string format_;
  std::optional<std::vector<std::uint8_t>> data_;
};
