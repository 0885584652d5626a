#include "platform/failure.h"

#include "platform/format_text.h"

namespace nv::platform {

namespace {

// The main window's text of each reason, in the order of FailureReason
// from kFileCut.
constexpr int kFirstReasonText = 42;

std::string Named(std::string_view name, std::string_view words) {
  return name.empty() ? std::string(words) : std::string(name) + ": " + std::string(words);
}

}  // namespace

std::string FailureMessage(const Failure& failure, std::string_view name, const FormTexts& texts) {
  const std::string_view named = failure.name.empty() ? name : std::string_view(failure.name);
  if (failure.reason == FailureReason::kOwnWords) return Named(named, failure.words);
  const int number = kFirstReasonText + static_cast<int>(failure.reason) - static_cast<int>(FailureReason::kFileCut);
  const std::string text = texts.GetString(form_key::kMainWindow, number);
  // Without its text the language file is older than the program: the
  // English words still say why.
  if (text.empty()) return Named(named, failure.words);
  std::string message = text.find("%s") == std::string::npos ? text : FormatText(text, named);
  if (!failure.systemWords.empty()) message += " " + failure.systemWords;
  return message;
}

std::string FailureMessage(const std::exception& error, std::string_view name, const FormTexts& texts) {
  if (const auto* failure = dynamic_cast<const EFailure*>(&error))
    return FailureMessage(failure->Failed(), name, texts);
  return Named(name, error.what());
}

}  // namespace nv::platform
