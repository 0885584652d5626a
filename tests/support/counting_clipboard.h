#pragma once

// A clipboard that counts the questions asked of it, as each costs a round
// trip to the window system under X11.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"

class CountingClipboard final : public nv::platform::Clipboard {
 public:
  bool HasFormat(const std::string& format) const override {
    ++queries;
    return data_ && format_ == format;
  }
  std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const override {
    ++queries;
    if (!data_ || format_ != format) return std::nullopt;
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

 private:
  std::string format_;
  std::optional<std::vector<std::uint8_t>> data_;
};
