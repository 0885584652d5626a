/*
 * Builds the main window's messages about a MIDI device from the interface language's texts.
 * DeviceMessage puts the device's name into the numbered text and adds Reason's line for the port
 * layer's code. Reason maps codes 1 to 10 onto texts 30 to 39.
 */
#include "app/midi_device_messages.h"

#include "platform/format_text.h"
#include "platform/form_texts.h"
#include "widgets/language.h"

namespace nv::app::midi_message {

namespace {

// The reasons of the port layer's codes 1 .. 10, one text each from the first.
constexpr int kFirstReasonText = 30;
constexpr int kReasonCount = 10;

}  // namespace

std::string Reason(int code) {
  if (code < 1 || code > kReasonCount) return {};
  // Code 3, for example, reads text 30 + 3 - 1 = 32.
  return nv::widgets::LanguageTexts().GetString(nv::platform::form_key::kMainWindow, kFirstReasonText + code - 1);
}

std::string DeviceMessage(int text, const std::string& device, int code) {
  std::string message = nv::platform::FormatText(
      nv::widgets::LanguageTexts().GetString(nv::platform::form_key::kMainWindow, text), device);
  if (const std::string reason = Reason(code); !reason.empty()) message += "\n" + reason;
  return message;
}

}  // namespace nv::app::midi_message
