#pragma once

#include <string>

// The main window's messages about its MIDI devices, in the interface
// language: the port layer gives a result code and the window the device's
// name, and these turn both into the main window's numbered texts.
namespace nv::app::midi_message {

// The main window's texts, each naming the device.
inline constexpr int kOutputFails = 28;
inline constexpr int kInputFails = 29;
inline constexpr int kCannotUse = 78;
inline constexpr int kOutputNotClosed = 79;
inline constexpr int kInputNotClosed = 80;

// Text `text` naming `device`, with the reason for the port layer's `code`
// on its own line when the layer names one.
std::string DeviceMessage(int text, const std::string& device, int code);

// The reason for the port layer's `code`, empty for a code it names none for.
std::string Reason(int code);

}  // namespace nv::app::midi_message
