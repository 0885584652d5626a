#pragma once

// A clipboard that counts the questions asked of it, as each costs a round
// trip to the window system under X11, and the asks that wait for no answer.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
  // An owner that never answers keeps the ask waiting, unasked, with what
  // it held then; one that answers does at once, which counts as a question.
  void AskHasFormat(const std::string& format, std::function<void(bool)> answer) override {
    ++asks;
    if (hang.count() > 0) {
      waiting_ = [answer = std::move(answer), holds = data_ && format_ == format] { answer(holds); };
      return;
    }
    answer(HasFormat(format));
  }
  // The owner answers the ask that waits, at last, and answers at once from
  // then on.
  void AnswerTheWaitingAsk() {
    hang = std::chrono::milliseconds(0);
    const auto answer = std::move(waiting_);
    waiting_ = nullptr;
    if (answer) answer();
  }
  // Another program puts `data` there.
  void TakeFromElsewhere(const std::string& format, const std::vector<std::uint8_t>& data) {
    format_ = format;
    data_ = data;
    nv::platform::reportClipboardChange(*this, {});
  }

  mutable int queries = 0;
  int asks = 0;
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
  std::function<void()> waiting_;
};
